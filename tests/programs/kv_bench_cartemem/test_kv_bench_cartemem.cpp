// The memory card benchmark's windows driven through their widgets: the selection list on given
// volumes, the room check, the whole run on a temporary folder standing for a card, and the
// results page with its two tabs.
#include "programs/kv_bench_cartemem/KV_PerfMemoireChartDlg.h"
#include "programs/kv_bench_cartemem/KV_PerfMemoireDlg.h"
#include "programs/kv_bench_cartemem/KV_PerfMemoireInfoDlg.h"
#include "programs/kv_bench_cartemem/KV_SelectionLecteurCarteMemoireDlg.h"
#include "common/KVAide.h"
#include "common/KVApplication.h"
#include "common/KVChart.h"
#include "common/KVCurseur.h"
#include "common/KVBureau.h"
#include "common/noyau/KVFormes.h"
#include "common/noyau/KV_COM.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"
#include "kernels/cartemem/MesureCarte.h"
#include "tests/support/OutilsQt.h"
#include "tests/support/PeripheriquesTest.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>

using namespace kv::carte;

KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

namespace {

// A mebibyte in bytes; the volume sizes and free space below are written as multiples, so 15 * Mio
// + 5 is 15,728,645 bytes.
constexpr std::uint64_t Mio = 1'048'576;

// Wraps a fixed volume list in a ListeVolumes. The lambda keeps its own copy of v, so every call
// returns the same list even after the caller's vector is gone.
ListeVolumes Volumes(std::vector<kv::VolumeAmovible> v)
{
    return [v] { return v; };
}

// Builds a MesureEspace that ignores the path and always answers with 64 Mio and libre, so the
// dialog's room check depends on libre alone: 16,000,000 passes in listeDesVolumes and 15,999,999
// fails in espaceInsuffisantPuisFermeture.
MesureEspace EspaceFixe(std::uint64_t libre)
{
    return [libre](const std::string&) { return std::optional<kv::Espace>(kv::Espace{64 * Mio, libre}); };
}

} // namespace

// Qt Test runs each private slot below as one case, in declaration order.
class TestBenchCarte : public QObject {
    Q_OBJECT

private slots:
    // Capacities are worded differently from free space: 15 Mio + 5 bytes shows as 16 Mo and 3815
    // Mio as 4096 Mo. The free figures of 12 Mio and 3000 Mio appear as given, and the space from
    // EspaceFixe is not shown.
    void listeDesVolumes()
    {
        // Only the second volume has a label, CLÉ, and the USB key genre, so only its entry
        // carries a « CLÉ » part.
        TSelectionLecteurCarteMemoireDlg d(Volumes({{"/media/SD", "/dev/mmcblk0p1", "vfat", "mmcblk0", 15 * Mio + 5, 12 * Mio, {},
                                                     {}, kv::GenreSupport::CarteMemoire},
                                                    {"/media/CLÉ", "/dev/sdb1", "vfat", "sdb", 3815 * Mio, 3000 * Mio, {},
                                                     "CLÉ", kv::GenreSupport::CleUsb}}),
                                           EspaceFixe(16'000'000));
        d.show();
        auto* liste = d.findChild<QComboBox*>(QStringLiteral("ListeLecteurs"));
        QVERIFY(liste);
        QCOMPARE(liste->count(), 2);
        QCOMPARE(liste->itemText(0), QStringLiteral("Carte mémoire (/media/SD) : 16 Mo (dont 12 Mo libres)"));
        QCOMPARE(liste->itemText(1), QStringLiteral("Clé USB « CLÉ » (/media/CLÉ) : 4096 Mo (dont 3000 Mo libres)"));
        // The first entry is selected without any user action.
        QCOMPARE(liste->currentIndex(), 0);
        QCOMPARE(d.windowTitle(), QStringLiteral("Sélection lecteur carte mémoire"));
        QCOMPARE(test::Texte(&d, QStringLiteral("Label9")), QStringLiteral("Sélectionnez le lecteur de carte mémoire à tester :"));
        test::Capturer(&d, QStringLiteral("cartemem_selection"));
        liste->setCurrentIndex(1);
        // Button1 runs the room check on the chosen volume. With 16,000,000 bytes free the check
        // passes, the dialog accepts and LecteurChoisi returns the mount point, not the device
        // path.
        d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.LecteurChoisi(), std::string("/media/CLÉ"));
    }

    void espaceInsuffisantPuisFermeture()
    {
        // The volume list says 15 Mio free, but the check uses EspaceFixe's 15,999,999 bytes, one
        // byte below the figure accepted in listeDesVolumes.
        TSelectionLecteurCarteMemoireDlg d(Volumes({{"/media/SD", {}, {}, {}, 32 * Mio, 15 * Mio, {}}}), EspaceFixe(15'999'999));
        d.show();
        test::BoiteVue vue;
        // vue receives the title, text and icon of the message box that RepondreBoite handles, and
        // vue.vue is set once a box has been seen.
        test::RepondreBoite(&vue);
        d.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        // QTRY_VERIFY polls the event loop, because the box can appear after click() has returned.
        QTRY_VERIFY(vue.vue);
        QCOMPARE(vue.titre, QStringLiteral("Espace insuffisant"));
        QCOMPARE(vue.texte, QStringLiteral("Cette carte mémoire ne comporte pas assez d'espace disponible pour effectuer le test."));
        QCOMPARE(vue.icone, QMessageBox::Critical);
        // A refusal does not close the selection window.
        QVERIFY(d.isVisible());
        // Closed by its close box afterwards: no volume, so no test.
        d.close();
        QVERIFY(d.LecteurChoisi().empty());
    }

    void aucunVolume()
    {
        // With an empty list, exec() shows the dialog itself. It reports the missing drive in a
        // critical box and ends Rejected with AucunVolume set.
        TSelectionLecteurCarteMemoireDlg d(Volumes({}), EspaceFixe(0));
        test::BoiteVue vue;
        test::RepondreBoite(&vue);
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        QVERIFY(vue.vue);
        QVERIFY(d.AucunVolume());
        QCOMPARE(vue.titre, QStringLiteral("Aucun lecteur détecté"));
        QVERIFY(vue.texte.startsWith(QStringLiteral("Aucun lecteur de carte mémoire et aucun appareil photo")));
        QCOMPARE(vue.icone, QMessageBox::Critical);
    }

    // Introduction, selection, write, reinsertion prompt, read and results on a temporary folder.
    void deroulementComplet()
    {
        test::DossierTemporaire d;
        QVERIFY(d.Valide());
        // The card already holds this file; the end of the case checks it survives the run.
        std::ofstream(d / "photo.jpg") << "image";
        // Uses the folder's real space. Below the threshold the benchmark would refuse, so the
        // case is skipped rather than failed.
        const auto e = kv::EspaceVolume(d.Chemin());
        QVERIFY(e);
        if (!kv::carte::EspaceSuffisant(e->libre))
            QSKIP("pas 16 Mo de libre dans le dossier temporaire");

        // The intro's only volume is the temporary folder with its real size and free space, so
        // the selection's preselected entry is that folder.
        TPerfMemoireInfoDlg intro(Volumes({{d.Chemin(), {}, {}, {}, e->taille, e->libre, {}}}));
        TPerfMemoireDlg page;
        kv::TEtoileDlg etoiles;
        kv::TEnvoyerResultatDlg publication(QStringLiteral("MEMCARD"));
        // DefinirPageTest gives the intro the test page it hands the run to.
        intro.DefinirPageTest(&page);
        // These global slots point at locals here and are reset to nullptr at the end, so no later
        // case sees them after the locals are destroyed.
        kv::Formes().etoiles = &etoiles;
        kv::Formes().publication = &publication;
        intro.show();
        QCOMPARE(intro.windowTitle(), QStringLiteral("Tester les performances d'une carte mémoire"));
        QCOMPARE(test::Texte(&intro, QStringLiteral("Label6")), QStringLiteral("Mesure des performances carte mémoire"));
        test::Capturer(&intro, QStringLiteral("cartemem_intro"));

        // QuandModal acts once a modal window of that type opens. Here the selection is accepted
        // on its preselected first entry.
        test::QuandModal<TSelectionLecteurCarteMemoireDlg>([](TSelectionLecteurCarteMemoireDlg* s) {
            s->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        });
        test::BoiteVue reinsertion;
        bool resultatsVus = false;
        QString ecriture, lecture;
        // The reinsertion prompt comes between the write and the read. The page capture is taken
        // while the prompt shows, and the results handler is armed only from here.
        test::QuandModal<QMessageBox>([&](QMessageBox* b) {
            reinsertion = {true, b->windowTitle(), b->text(), b->icon()};
            test::Capturer(&page, QStringLiteral("cartemem_test"));
            test::QuandModal<TPerfMemoireChartDlg>([&](TPerfMemoireChartDlg* r) {
                resultatsVus = true;
                ecriture = test::Texte(r, QStringLiteral("LDebitEcriture"));
                lecture = test::Texte(r, QStringLiteral("LDebitLecture"));
                test::Capturer(r, QStringLiteral("cartemem_resultats_ecriture"));
                // Tab 1 holds the read chart; the capture before this line shows tab 0, the write
                // chart.
                r->findChild<QTabWidget*>()->setCurrentIndex(1);
                test::Capturer(r, QStringLiteral("cartemem_resultats_lecture"));
                r->accept();
            });
            // Answering Ok lets the read and then the results window follow.
            b->done(QMessageBox::Ok);
        });
        // Inside the main loop, as in the program: the selection window closing while no other
        // window shows must not end it.
        QTimer::singleShot(0, &intro, [&] {
            // Button1Click returns only after the whole run and its nested modal windows are over;
            // exit(0) then ends the exec below.
            intro.Button1Click();
            QCoreApplication::exit(0);
        });
        QCoreApplication::exec();

        QVERIFY(reinsertion.vue);
        QCOMPARE(reinsertion.titre, QStringLiteral("Retirer/réinsérer la carte mémoire"));
        QCOMPARE(reinsertion.icone, QMessageBox::Information);
        // The Linux desktop, not Windows, may open a window for the card.
        QVERIFY2(reinsertion.texte.contains(QStringLiteral("Si le bureau ouvre une fenêtre automatiquement, refermer la.")),
                 qPrintable(reinsertion.texte));
        QVERIFY(!reinsertion.texte.contains(QStringLiteral("Windows")));
        QVERIFY(resultatsVus);
        // Both rates must be printed in Ko/s and be non-zero, so each half of the run actually
        // measured something.
        QVERIFY(ecriture.endsWith(QStringLiteral(" Ko/s")) && ecriture != QStringLiteral("0 Ko/s"));
        QVERIFY(lecture.endsWith(QStringLiteral(" Ko/s")) && lecture != QStringLiteral("0 Ko/s"));
        QVERIFY(page.DebitEcriture() > 0 && page.DebitLecture() > 0);
        // The card keeps its own files only.
        QVERIFY(!std::filesystem::exists(d / "korvel.txt"));
        QVERIFY(std::filesystem::exists(d / "photo.jpg"));
        kv::Formes().etoiles = nullptr;
        kv::Formes().publication = nullptr;
    }

    // The card taken out comes back under another mount point: the read follows its file system.
    void carteRemonteeAilleurs()
    {
        test::DossierTemporaire d;
        QVERIFY(d.Valide());
        const auto e = kv::EspaceVolume(d.Chemin());
        QVERIFY(e);
        if (!kv::carte::EspaceSuffisant(e->libre))
            QSKIP("pas 16 Mo de libre dans le dossier temporaire");
        namespace fs = std::filesystem;
        const fs::path racine = d.Chemin();
        // Builds a fake sys, proc and dev tree inside the folder. It holds disk sdb marked
        // removable with partition sdb1, a by-uuid link to that partition, and two folders to
        // mount it on.
        for (const char* dossier : {"sys/block/sdb/sdb1", "proc/self", "dev/disk/by-uuid", "media/AVANT", "media/APRES"})
            fs::create_directories(racine / dossier);
        std::ofstream(racine / "sys/block/sdb/removable") << "1\n";
        std::ofstream(racine / "sys/block/sdb/size") << "31116288\n";
        std::ofstream(racine / "sys/block/sdb/sdb1/partition") << "1\n";
        // The relative link resolves from dev/disk/by-uuid to dev/sdb1 inside the fake tree.
        fs::create_symlink("../../sdb1", racine / "dev/disk/by-uuid/4A1B-77C0");
        // Each call rewrites mountinfo from scratch, since ofstream truncates. The file gets a
        // root line plus one line mounting /dev/sdb1 at media/<dossier>, so only the latest mount
        // point exists.
        const auto monter = [&](const char* dossier) {
            std::ofstream(racine / "proc/self/mountinfo")
                << "29 1 259:2 / / rw shared:1 - ext4 /dev/nvme0n1p2 rw\n"
                << "80 29 8:17 / " << (racine / "media" / dossier).string() << " rw shared:40 - vfat /dev/sdb1 rw\n";
        };
        monter("AVANT");

        TPerfMemoireDlg page;
        // The page reads proc, sys and dev from the fake tree instead of the system's.
        page.SetRacines(kv::Racines{.proc = d / "proc", .sys = d / "sys", .dev = d / "dev"});
        page.SetLecteur((racine / "media/AVANT").string());
        // No chart is shown at the end, so no results window has to be answered.
        page.SetAfficherGraphique(false);
        page.show();
        bool deplace = false;
        // After the prompt the card is waited for and read under the clock cursor.
        unsigned long pause = 0;
        bool horlogePendantLaPause = false;
        // Replaces the page's wait after the prompt with one that records the requested duration
        // and whether the clock cursor is up at that moment.
        page.SetPause([&](unsigned long ms) {
            pause = ms;
            horlogePendantLaPause = kv::CurseurHorlogeActif() && QApplication::overrideCursor();
        });
        test::QuandModal<QMessageBox>([&](QMessageBox* b) {
            // The desktop mounts the card again elsewhere.
            std::error_code ec;
            // The error_code overload of rename does not throw; deplace records whether the
            // benchmark's file reached the new mount point.
            fs::rename(racine / "media/AVANT/korvel.txt", racine / "media/APRES/korvel.txt", ec);
            deplace = !ec;
            monter("APRES");
            b->done(QMessageBox::Ok);
        });
        // LancerTests runs write, prompt, wait and read in one call, so the checks below see the
        // finished run.
        page.LancerTests();
        QCOMPARE(pause, 2000ul);
        QVERIFY(horlogePendantLaPause);
        QVERIFY(deplace);
        QVERIFY(page.DebitLecture() > 0);
        // The page found the same device's new mount point in the rewritten mountinfo and now
        // names it as its drive.
        QCOMPARE(page.Lecteur(), (racine / "media/APRES").string());
        // The benchmark's file is removed where the read found it and is left in neither folder.
        QVERIFY(!fs::exists(racine / "media/APRES/korvel.txt"));
        QVERIFY(!fs::exists(racine / "media/AVANT/korvel.txt"));
    }

    void pageResultats()
    {
        TPerfMemoireChartDlg r;
        // Write rate first, then read rate, as the two labels below show.
        r.SetDebits(1400, 7000);
        r.show();
        QCOMPARE(r.windowTitle(), QStringLiteral("Performances carte mémoire"));
        auto* onglets = r.findChild<QTabWidget*>();
        QVERIFY(onglets);
        QCOMPARE(onglets->count(), 2);
        QCOMPARE(onglets->tabText(0), QStringLiteral("Performances écriture"));
        QCOMPARE(onglets->tabText(1), QStringLiteral("Performances lecture"));
        QCOMPARE(test::Texte(&r, QStringLiteral("LDebitEcriture")), QStringLiteral("1400 Ko/s"));
        QCOMPARE(test::Texte(&r, QStringLiteral("LDebitLecture")), QStringLiteral("7000 Ko/s"));
        QCOMPARE(test::Texte(&r, QStringLiteral("Label10")), QStringLiteral("Débit moyen écriture : "));
        QCOMPARE(test::Texte(&r, QStringLiteral("Label3")), QStringLiteral("Débit moyen lecture : "));
        QVERIFY(r.findChild<kv::KVChart*>(QStringLiteral("Chart1")));
        QVERIFY(r.findChild<kv::KVChart*>(QStringLiteral("Chart2")));
        // "&Aide" opens the card's own page, not the memory benchmark's (they share a context).
        r.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        auto* aide = r.findChild<kv::KVFenetreAide*>();
        QVERIFY(aide && aide->isVisible());
        QVERIFY2(aide->Navigateur()->source().toLocalFile().endsWith(QStringLiteral("/aide/carte.html")),
                 qPrintable(aide->Navigateur()->source().toString()));
        aide->close();
        r.accept();
    }

    void rapportAvecLesDeuxGraphiques()
    {
        QStringList ouverts;
        // Records each file the page asks to open and reports success, so no outside program
        // starts. The opener is reset right after the click, before any failing check returns
        // early and leaves it referring to this local list.
        kv::DefinirOuvreurFichiers([&ouverts](const QString& c) { ouverts << c; return true; });
        TPerfMemoireChartDlg p;
        p.SetDebits(1400, 7000);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        kv::DefinirOuvreurFichiers({});
        const QString d = kv::RepertoireProgramme();
        QCOMPARE(ouverts, QStringList{d + QStringLiteral("perf_cartemem.htm")});
        QFile page(d + QStringLiteral("perf_cartemem.htm"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QList<QByteArray> lignes = page.readAll().split('\n');
        // Lines end in \r\n, so splitting on \n leaves a \r on each piece, giving 20 pieces in
        // all.
        QCOMPARE(lignes.size(), 20);
        // Accented letters in the report are single Latin-1 bytes such as \xe9, not UTF-8.
        QCOMPARE(lignes[2], QByteArray("<title>Korvel 2008 : Performances Carte M\xe9moire</title>\r"));
        QVERIFY(lignes[9].contains("<img src=\"perf_cartemem.bmp\" width=\"596\" height=\"234\" border=\"0\"><br><img src=\"perf_cartemem2.bmp\""));
        // The literal is split after each \xe9 because a hex escape would otherwise swallow the
        // following b or c, both hex digits.
        QCOMPARE(lignes[11], QByteArray("<p><font face=\"Arial\" size=\"2\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<b>D\xe9" "bit \xe9" "criture:\r"));
        QVERIFY(lignes[12].startsWith("&nbsp;1400&nbsp;Ko/s<br><br>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;D\xe9" "bit lecture:&nbsp;7000&nbsp;Ko/s"));
        // Both saved charts have the 596 by 234 size that the img tags declare.
        QCOMPARE(QImage(d + QStringLiteral("perf_cartemem.bmp")).size(), QSize(596, 234));
        QCOMPARE(QImage(d + QStringLiteral("perf_cartemem2.bmp")).size(), QSize(596, 234));
        p.hide();
    }
};

// KVApplication is built before any widget exists; qExec then runs the slots of TestBenchCarte.
int main(int argc, char** argv)
{
    kv::KVApplication app(argc, argv);
    TestBenchCarte t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_kv_bench_cartemem.moc"
