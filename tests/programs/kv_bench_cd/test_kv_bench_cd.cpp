// The CD-ROM benchmark's pages driven through their widgets, with instant fake measurements, discs
// that are real image files where the size matters, and every message box of the program.
#include "programs/kv_bench_cd/BatchCD.h"
#include "programs/kv_bench_cd/KI99_PerfCDInfoDlg.h"
#include "programs/kv_bench_cd/KI99_PerfCDROMChartDlg.h"
#include "programs/kv_bench_cd/KI99_PerfCDROMDlg.h"
#include "programs/kv_bench_cd/KI99_SelectionCDROMDlg.h"
#include "common/noyau/KV99_COMPerf.h"
#include "common/KVApplication.h"
#include "common/KVBureau.h"
#include "common/KVChart.h"
#include "common/KVChiffreAnime.h"
#include "common/KVCouleurs.h"
#include "platform/KVErreur.h"
#include "common/noyau/KVFormes.h"
#include "kernels/cdrom/KV_CDROM_NT.h"
#include "common/noyau/KV_COM.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"
#include "tests/support/OutilsQt.h"
#include "tests/support/PeripheriquesTest.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using kv::KVChart;
using kv::KVChiffreAnime;
using kv::TEnvoyerResultatDlg;
using kv::TEtoileDlg;
using namespace kv::cd;

namespace {

using test::Gras;
using test::Guetteur;
using test::Texte;
using test::Visible;

// Default figures returned by the fake measurements: access times in ms and transfer rates in
// Ko/s, as the 85 ms and 1200 Ko/s labels in unLecteurParcoursComplet show.
struct Chiffres {
    std::int32_t accesMoyen = 85, accesMax = 150, transfertMoyen = 1200, transfertMax = 1500;
};

// Records the per-drive kernel calls. appels holds their names in order and lettres holds one
// drive letter per call, so both grow together.
struct Journal {
    QStringList appels;
    QString lettres;
};

// Instant measurements with chosen figures, over the drives and discs the test chooses.
struct Lecteurs {
    // The drive letters on offer; an empty list means the machine has no drive, and presence and
    // compter report that.
    std::vector<char> lettres{'D'};
    std::string raison;           // the drive cannot be opened
    // Setting pret to false makes attendre fail, which leads to the CD-ROM pas prêt box.
    bool pret = true;             // a readable disc
    // Disc size in sectors. 300000 passes the size check and 200000 does not;
    // tailleDuDisqueSurDesImages shows 200001 is accepted.
    std::uint32_t secteurs = 300000;
};

// Builds fake kernels from copies of l and c. Only the calls that take a drive letter are
// journaled, and j must outlive the returned kernels because each lambda keeps the pointer.
kv::cd::NoyauxCD Factices(Journal* j, Lecteurs l = {}, Chiffres c = {})
{
    // Each per-drive call adds its name and its letter to the journal.
    auto noter = [j](const char* nom, char lettre) {
        j->appels << QLatin1String(nom);
        j->lettres += QLatin1Char(lettre);
    };
    kv::cd::NoyauxCD n;
    n.presence = [l] { return !l.lettres.empty(); };
    n.compter = [l] { return static_cast<int>(l.lettres.size()); };
    n.premier = [l] { return l.lettres.empty() ? '[' : l.lettres.front(); };
    n.lettres = [l] { return l.lettres; };
    // An empty raison means the drive opens. Any other text is the refusal, and
    // messagesDuProgramme shows the run stopping right after this call.
    n.diagnostiquer = [noter, l](char x) {
        noter("diagnostiquer", x);
        return l.raison;
    };
    n.attendre = [noter, l](char x) {
        noter("attendre", x);
        return l.pret;
    };
    // Always succeeds, writing the chosen sector count through s.
    n.taille = [noter, l](char x, std::uint32_t& s) {
        noter("taille", x);
        s = l.secteurs;
        return true;
    };
    // Each measurement ignores the DetailMesure pointer and returns its chosen figure at once.
    n.accesMoyen = [noter, c](char x, kv::DetailMesure*) {
        noter("accesMoyen", x);
        return c.accesMoyen;
    };
    n.accesMax = [noter, c](char x, kv::DetailMesure*) {
        noter("accesMax", x);
        return c.accesMax;
    };
    n.transfertMoyen = [noter, c](char x, kv::DetailMesure*) {
        noter("transfertMoyen", x);
        return c.transfertMoyen;
    };
    n.transfertMax = [noter, c](char x, kv::DetailMesure*) {
        noter("transfertMax", x);
        return c.transfertMax;
    };
    return n;
}

} // namespace

class TestBenchCD : public QObject {
    Q_OBJECT

    std::unique_ptr<TEtoileDlg> etoiles;
    // Both dialogs are owned by the test object for its whole life, so the Formes pointers set in
    // initTestCase stay valid in every case.
    std::unique_ptr<TEnvoyerResultatDlg> publication;

    // Runs the program from "&Suivant >" with these kernels; the results page, if any, is closed.
    struct Deroulement {
        // The last message box seen; each one is answered Ok.
        test::BoiteVue boite;
        // Counts of the results and selection windows that opened during the run.
        int resultats = 0;
        int selections = 0;
        bool reussi = false;
    };
    // The watchers are set before the click because the whole run, with every modal window,
    // happens inside click(). The counts and Reussi are read once it has returned.
    Deroulement Derouler(const kv::cd::NoyauxCD& noyaux)
    {
        Deroulement d;
        TPerfCDInfoDlg intro;
        TPerfCDROMDlg test(noyaux);
        intro.DefinirPageTest(&test);
        intro.show();
        Guetteur<QMessageBox> boites([&d](QMessageBox* b) {
            d.boite = {true, b->windowTitle(), b->text(), b->icon()};
            b->done(QMessageBox::Ok);
        });
        Guetteur<TSelectionCDROMDlg> selection;
        Guetteur<TPerfCDROMChartDlg> resultats;
        intro.findChild<QPushButton*>("Button2")->click();
        d.resultats = resultats.Vus();
        d.selections = selection.Vus();
        d.reussi = test.Reussi();
        return d;
    }

private slots:
    // Runs once before the first case and points the global etoiles and publication slots at the
    // dialogs owned by this object.
    void initTestCase()
    {
        etoiles = std::make_unique<TEtoileDlg>();
        publication = std::make_unique<TEnvoyerResultatDlg>(QStringLiteral("CD"));
        kv::Formes().etoiles = etoiles.get();
        kv::Formes().publication = publication.get();
    }

    void textesDesPages()
    {
        Journal j;
        TPerfCDInfoDlg intro;
        TPerfCDROMDlg test(Factices(&j));
        QCOMPARE(intro.windowTitle(), QStringLiteral("Tester les performances du lecteur de CD-ROM"));
        QCOMPARE(Texte(&intro, "Label12"), QStringLiteral("Mesure des performances du CD-ROM"));
        QCOMPARE(Texte(&intro, "Label1"), QStringLiteral("Korvel va évaluer les performances de votre lecteur de CD."));
        QCOMPARE(Texte(&intro, "Label9"),
                 QStringLiteral("Pour effectuer ces tests, vous devez insérer un CD dans le lecteur. Le test ne peut pas être "
                                "effectué avec un CD Audio (musique). Il est également préférable de ne pas effectuer le test "
                                "avec un CD-R (CD gravé)."));
        QCOMPARE(Texte(&intro, "Label7"),
                 QStringLiteral("La durée des tests varie entre 2 minutes et quelques minutes en fonction du type de lecteur de CD-ROM."));
        // Button3 starts disabled on the introduction.
        QVERIFY(!intro.findChild<QPushButton*>("Button3")->isEnabled());

        QCOMPARE(test.windowTitle(), QStringLiteral("Test de performances du CD-ROM"));
        QCOMPARE(Texte(&test, "Label11"), QStringLiteral("Tests "));
        QCOMPARE(Texte(&test, "Label12"), QStringLiteral("Statut"));
        const char* lignes[] = {"Mesure du temps d'accès moyen", "Mesure du temps d'accès maximum",
                                "Mesure du taux de transfert moyen", "Mesure du taux de transfert maximum"};
        // Label1 to Label4 name the four measurements in the order they run.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(Texte(&test, QStringLiteral("Label%1").arg(i + 1)), QString::fromUtf8(lignes[i]));

        TPerfCDROMChartDlg r;
        QCOMPARE(r.windowTitle(), QStringLiteral("Performances lecteur de CD-ROM"));
        QCOMPARE(Texte(&r, "Famille"), QStringLiteral("Performances de votre lecteur de CD comparées aux lecteurs du marché"));
        QCOMPARE(Texte(&r, "Label5"), QStringLiteral("Résultats de votre lecteur CD"));
        QCOMPARE(Texte(&r, "Label7"), QStringLiteral("Indice KV-cd: "));
        QCOMPARE(r.findChild<KVChart*>("Chart1")->TitreAxeBas(), QStringLiteral("Indice de performances lecteur CD KV-cd"));
        QVERIFY(!r.findChild<QRadioButton*>());  // no choice of family
        // Object names paired with their texts; & marks the keyboard shortcut.
        const char* boutons[][2] = {{"Button1", "&Imprimer"}, {"Button2", "&Aide"}, {"Button4", "&Publier !"}, {"Button5", "&Fermer"}};
        for (const auto& b : boutons)
            QCOMPARE(r.findChild<QPushButton*>(QLatin1String(b[0]))->text(), QString::fromUtf8(b[1]));
    }

    void unLecteurParcoursComplet()
    {
        // IndiceCD is global; resetting it shows that the 100 checked below comes from this run.
        kv::IndiceCD = 0;
        Journal j;
        TPerfCDROMDlg* page = nullptr;
        // Snapshot of the test page as each measurement starts: which labels are bold, which
        // bullets show, the progress value and the status text.
        struct Vu { bool gras[4]; bool puces[4]; int progression; QString statut; };
        QList<Vu> vus;
        auto noyaux = Factices(&j);
        // Wraps a measurement so it first takes the snapshot. The wrapper holds its own copy of
        // the old function, so assigning it back to the same member does not make it call itself.
        // page is still null here but is set before any measurement runs.
        auto avecVue = [&](auto mesure) {
            return [&vus, &page, mesure](char l, kv::DetailMesure* d) {
                Vu v{{}, {}, page->findChild<QProgressBar*>("Progress")->value(), Texte(page, "Status")};
                for (int i = 0; i < 4; ++i) {
                    v.gras[i] = Gras(page, QStringLiteral("Label%1").arg(i + 1));
                    v.puces[i] = Visible(page, QStringLiteral("puceTest%1").arg(i + 1));
                }
                vus.append(v);
                // The second snapshot's moment is also the one captured as an image.
                if (vus.size() == 2)
                    test::Capturer(page, QStringLiteral("cd-2-test"));
                return mesure(l, d);
            };
        };
        noyaux.accesMoyen = avecVue(noyaux.accesMoyen);
        noyaux.accesMax = avecVue(noyaux.accesMax);
        noyaux.transfertMoyen = avecVue(noyaux.transfertMoyen);
        noyaux.transfertMax = avecVue(noyaux.transfertMax);

        TPerfCDInfoDlg intro;
        TPerfCDROMDlg test(noyaux);
        page = &test;
        intro.DefinirPageTest(&test);
        intro.show();
        QVERIFY(QTest::qWaitForWindowExposed(&intro));
        test::Capturer(&intro, QStringLiteral("cd-1-introduction"));

        // Counts selection windows; with a single drive none should open.
        Guetteur<TSelectionCDROMDlg> selection;
        struct Resultat { bool vu = false; QString labels[4], appreciation; QList<KVChart::Barre> barres; QImage etoiles; };
        Resultat r;
        test::QuandModal<TPerfCDROMChartDlg>([&](TPerfCDROMChartDlg* p) {
            r.vu = true;
            const char* noms[] = {"LTempsAccesMoyen", "LTempsAccesMax", "LTauxTransfertMoyen", "LTauxTransfertMax"};
            for (int i = 0; i < 4; ++i)
                r.labels[i] = Texte(p, QLatin1String(noms[i]));
            r.appreciation = Texte(p, "Appreciation");
            r.barres = p->findChild<KVChart*>("Chart1")->Barres();
            r.etoiles = p->findChild<QLabel*>("Image1")->pixmap().toImage();
            // Waits up to 5 s for the page's timer to stop, so the capture shows the settled page.
            QTRY_VERIFY_WITH_TIMEOUT(!p->Minuterie()->isActive(), 5000);
            test::Capturer(p, QStringLiteral("cd-3-resultats"));
            // Button5 is &Fermer.
            p->findChild<QPushButton*>("Button5")->click();
        });
        intro.findChild<QPushButton*>("Button2")->click();

        QCOMPARE(selection.Vus(), 0);
        // Checks on drive and disc come first, then the four measurements, all on D.
        QCOMPARE(j.appels, (QStringList{"diagnostiquer", "attendre", "taille", "accesMoyen", "accesMax", "transfertMoyen",
                                        "transfertMax"}));
        QCOMPARE(j.lettres, QStringLiteral("DDDDDDD"));
        // Each test: its label alone in bold; the bullets of the finished tests shown.
        QCOMPARE(vus.size(), 4);
        // Progress rises by 25 for each finished test out of four, so it reads 0, 25, 50 and 75 as
        // each test starts.
        const int progressions[] = {0, 25, 50, 75};
        const char* debuts[] = {"Korvel mesure le temps d'accès moyen de votre lecteur de CD-ROM.\nLe temps d'accès moyen est",
                                "Korvel a terminé la mesure du temps d'accès moyen.\nKorvel mesure maintenant le temps d'accès maximum de votre lecteur de CD-ROM\n\n",
                                "Korvel a terminé la mesure du temps d'accès maximum.\nKorvel mesure maintenant le taux de transfert moyen",
                                "Korvel a terminé la mesure du taux de transfert moyen.\nKorvel mesure maintenant le taux de transfert maximum"};
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(vus[k].progression, progressions[k]);
            QVERIFY2(vus[k].statut.startsWith(QString::fromUtf8(debuts[k])), qPrintable(vus[k].statut));
            for (int i = 0; i < 4; ++i) {
                QCOMPARE(vus[k].gras[i], i == k);
                QCOMPARE(vus[k].puces[i], i < k);
            }
        }
        QVERIFY(vus[3].statut.endsWith(QStringLiteral("Plus le taux de transfert maximum est élevé, plus votre lecteur est rapide.")));
        // 85 ms, 1 200 and 1 500 Ko/s: the "Bon CD-ROM 12X", index 100, no class and no star.
        QVERIFY(r.vu);
        QCOMPARE(r.labels[0], QStringLiteral("85 ms"));
        QCOMPARE(r.labels[1], QStringLiteral("150 ms"));
        QCOMPARE(r.labels[2], QStringLiteral("1200 Ko/s"));
        QCOMPARE(r.labels[3], QStringLiteral("1500 Ko/s"));
        QCOMPARE(test.Mesures().indice, 100);
        QCOMPARE(kv::IndiceCD, 100);
        QCOMPARE(r.appreciation, QString());
        // Zero stars: the same image that ImageEtoiles gives for a count of 0.
        QCOMPARE(r.etoiles, ImageEtoiles(*etoiles, 0).toImage());
        // Eight reference drives plus this one, last at position 9 in the own-machine colour.
        QCOMPARE(r.barres.size(), 9);
        QCOMPARE(r.barres.back().libelle, QStringLiteral("Votre CD-ROM"));
        QCOMPARE(r.barres.back().position, 9);
        QCOMPARE(r.barres.back().valeur, 100.0);
        QCOMPARE(r.barres.back().couleur, kv::CouleurVotreMachine());
        // Closing the results page ends the run with both pages hidden.
        QVERIFY(!test.isVisible());
        QVERIFY(!intro.isVisible());
    }

    void deuxLecteursLeSecondEstChoisi()
    {
        Journal j;
        TPerfCDInfoDlg intro;
        // Two drives, D and E, so the selection window opens before any kernel call.
        TPerfCDROMDlg test(Factices(&j, {{'D', 'E'}, "", true, 300000}));
        intro.DefinirPageTest(&test);
        intro.show();
        struct Vu { QStringList items; int courant = -1; bool okAvant = true, okApres = false; QString texteAvant, texteApres, titre; };
        Vu vu;
        test::QuandModal<TSelectionCDROMDlg>([&](TSelectionCDROMDlg* s) {
            auto* combo = s->findChild<QComboBox*>("ComboCDROM");
            for (int i = 0; i < combo->count(); ++i)
                vu.items << combo->itemText(i);
            vu.courant = combo->currentIndex();
            vu.titre = s->windowTitle();
            // The OK button and the text under the list wait for a choice, even though D is
            // already selected.
            vu.okAvant = s->findChild<QPushButton*>("buttonOK")->isEnabled();
            vu.texteAvant = Texte(s, "CDATester");
            test::Capturer(s, QStringLiteral("cd-0-selection"));
            combo->setCurrentIndex(1);
            // setCurrentIndex does not emit activated, which Qt sends only for user choices, so
            // the signal is emitted by hand.
            emit combo->activated(1);
            vu.okApres = s->findChild<QPushButton*>("buttonOK")->isEnabled();
            vu.texteApres = Texte(s, "CDATester");
            QTest::mouseClick(s->findChild<QPushButton*>("buttonOK"), Qt::LeftButton);
        });
        // The results page is closed as soon as it opens.
        test::QuandModal<TPerfCDROMChartDlg>([](TPerfCDROMChartDlg* p) { p->close(); });
        intro.findChild<QPushButton*>("Button2")->click();
        QCOMPARE(vu.titre, QStringLiteral("Sélection du lecteur de CD-ROM"));
        QCOMPARE(vu.items, (QStringList{"D:", "E:"}));
        QCOMPARE(vu.courant, 0);
        QVERIFY(!vu.okAvant);
        QCOMPARE(vu.texteAvant, QString());
        QVERIFY(vu.okApres);
        QCOMPARE(vu.texteApres, QStringLiteral("Korvel va tester le lecteur E:"));
        QCOMPARE(test.Lecteur(), 'E');
        // Every journaled call used E, the drive picked.
        QCOMPARE(j.lettres, QString(j.appels.size(), QLatin1Char('E')));
        QVERIFY(test.Reussi());
    }

    void selectionMontreLePeripheriqueDeChaqueLettre()
    {
        // The desktop of the fixtures: a SATA burner and a USB one.
        const std::string m = KV_FIXTURES_DISQUES "/bureau";
        // The drive table is read from the fixture's proc and sys trees.
        const kv::TableLecteursCD lecteurs =
            kv::TableLecteursCD::DeLaMachine(kv::Racines{.proc = m + "/proc", .sys = m + "/sys", .dev = "/dev"});
        Journal j;
        auto noyaux = Factices(&j, {{'D', 'E'}, "", true, 300000});
        // Only decrire comes from the real kernels, so the list can name each letter's device
        // while the measurements stay instant.
        noyaux.decrire = kv::cd::NoyauxReels(lecteurs).decrire;
        TPerfCDInfoDlg intro;
        TPerfCDROMDlg test(noyaux);
        intro.DefinirPageTest(&test);
        intro.show();
        struct Vu { QStringList items, chemins, modeles; QString detailAvant, detailApres; };
        Vu vu;
        test::QuandModal<TSelectionCDROMDlg>([&](TSelectionCDROMDlg* s) {
            auto* combo = s->findChild<QComboBox*>("ComboCDROM");
            for (int i = 0; i < combo->count(); ++i) {
                vu.items << combo->itemText(i);
                // Columns 1 and 2 of the combo's model hold the device path and the model name for
                // each letter.
                vu.chemins << combo->model()->index(i, 1).data().toString();
                vu.modeles << combo->model()->index(i, 2).data().toString();
            }
            vu.detailAvant = Texte(s, "Peripherique");
            test::Capturer(s, QStringLiteral("cd-0-selection-detail"));
            combo->showPopup();
            // Gives the opened popup time to draw before the screen capture.
            QTest::qWait(200);
            test::CapturerEcran(QStringLiteral("cd-0-selection-liste"));
            combo->hidePopup();
            combo->setCurrentIndex(1);
            emit combo->activated(1);
            vu.detailApres = Texte(s, "Peripherique");
            QTest::mouseClick(s->findChild<QPushButton*>("buttonOK"), Qt::LeftButton);
        });
        test::QuandModal<TPerfCDROMChartDlg>([](TPerfCDROMChartDlg* p) { p->close(); });
        intro.findChild<QPushButton*>("Button2")->click();
        QCOMPARE(vu.items, (QStringList{"D:", "E:"}));
        QCOMPARE(vu.chemins, (QStringList{"/dev/sr0", "/dev/sr1"}));
        QCOMPARE(vu.modeles, (QStringList{"HL-DT-ST DVDRAM GH24NSD1", "ASUS SDRW-08D2S-U"}));
        // The first letter is selected from the start: its device is named at once.
        QCOMPARE(vu.detailAvant, QStringLiteral("/dev/sr0 — HL-DT-ST DVDRAM GH24NSD1"));
        QCOMPARE(vu.detailApres, QStringLiteral("/dev/sr1 — ASUS SDRW-08D2S-U"));
        QCOMPARE(test.Lecteur(), 'E');
    }

    void selectionAnnuleeSansMessage()
    {
        Journal j;
        TPerfCDInfoDlg intro;
        TPerfCDROMDlg test(Factices(&j, {{'D', 'F', 'G'}, "", true, 300000}));
        intro.DefinirPageTest(&test);
        intro.show();
        QStringList items;
        test::QuandModal<TSelectionCDROMDlg>([&](TSelectionCDROMDlg* s) {
            auto* combo = s->findChild<QComboBox*>("ComboCDROM");
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            // Button2 ends the selection without a choice: no kernel is called, no message box
            // appears, and both pages close.
            QTest::mouseClick(s->findChild<QPushButton*>("Button2"), Qt::LeftButton);
        });
        Guetteur<QMessageBox> boites;
        intro.findChild<QPushButton*>("Button2")->click();
        QCOMPARE(items, (QStringList{"D:", "F:", "G:"}));
        QVERIFY(j.appels.isEmpty());
        QCOMPARE(boites.Vus(), 0);
        QVERIFY(!intro.isVisible());
        QVERIFY(!test.isVisible());
    }

    void messagesDuProgramme_data()
    {
        QTest::addColumn<int>("lecteurs");
        QTest::addColumn<QString>("raison");
        QTest::addColumn<bool>("pret");
        QTest::addColumn<int>("secteurs");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QStringList>("appels");
        // Each row gives the drive count, refusal text, disc readiness and sector count, then the
        // expected box and the calls made before it. The run stops at the first failing check, so
        // later calls never appear.
        QTest::newRow("aucun lecteur") << 0 << "" << true << 300000 << "CD-ROM Introuvable"
                                       << "Votre système ne comporte aucune unité de CD-ROM." << QStringList{};
        QTest::newRow("pas de disque") << 1 << "" << false << 300000 << "CD-ROM pas prêt"
                                       << "Vérifiez que votre lecteur de CD-ROM contient bien un CD (non audio)."
                                       << QStringList{"diagnostiquer", "attendre"};
        QTest::newRow("200 000 secteurs") << 1 << "" << true << 200000 << "Pas assez de données sur CD-ROM"
                                          << "Le CD-ROM dans le lecteur ne contient pas assez de données. Essayez avec un autre CD-ROM."
                                          << QStringList{"diagnostiquer", "attendre", "taille"};
        // When the drive cannot be opened, the box repeats the reason and adds that no index is
        // computed; only diagnostiquer runs.
        QTest::newRow("pas le droit") << 1
                                      << "Korvel ne peut pas lire le lecteur /dev/sr0 : la lecture d'un lecteur de CD-ROM "
                                         "demande les droits du groupe « cdrom »."
                                      << true << 300000 << "CD-ROM illisible"
                                      << "Korvel ne peut pas lire le lecteur /dev/sr0 : la lecture d'un lecteur de CD-ROM "
                                         "demande les droits du groupe « cdrom ».\n\nKorvel ne peut donc pas mesurer ses "
                                         "performances : aucun indice KV-cd n'est calculé."
                                      << QStringList{"diagnostiquer"};
    }

    void messagesDuProgramme()
    {
        QFETCH(int, lecteurs);
        QFETCH(QString, raison);
        QFETCH(bool, pret);
        QFETCH(int, secteurs);
        QFETCH(QString, titre);
        QFETCH(QString, texte);
        QFETCH(QStringList, appels);
        // Reset so the final check shows that a refused run leaves the global index at 0.
        kv::IndiceCD = 0;
        Journal j;
        Lecteurs l;
        // The data gives 0 or 1 drives; with 1 the drive is D.
        l.lettres = lecteurs ? std::vector<char>{'D'} : std::vector<char>{};
        l.raison = raison.toStdString();
        l.pret = pret;
        l.secteurs = static_cast<std::uint32_t>(secteurs);
        const Deroulement d = Derouler(Factices(&j, l));
        QVERIFY(d.boite.vue);
        QCOMPARE(d.boite.titre, titre);
        QCOMPARE(d.boite.texte, texte);
        QCOMPARE(d.boite.icone, QMessageBox::Critical);
        QCOMPARE(j.appels, appels);
        QCOMPARE(d.resultats, 0);
        QVERIFY(!d.reussi);
        QCOMPARE(kv::IndiceCD, 0);
    }

    void tailleDuDisqueSurDesImages_data()
    {
        QTest::addColumn<int>("secteurs");
        QTest::addColumn<bool>("accepte");
        // The boundary: a disc must hold more than 200,000 sectors.
        QTest::newRow("200 000") << 200000 << false;
        QTest::newRow("200 001") << 200001 << true;
    }

    void tailleDuDisqueSurDesImages()
    {
        QFETCH(int, secteurs);
        QFETCH(bool, accepte);
        test::DossierTemporaire dossier;
        QVERIFY(dossier.Valide());
        // An image of that many 2048-byte sectors, so the real size call reads back the same
        // count.
        QVERIFY(test::CreerImage(dossier / "cd.iso", static_cast<std::uint64_t>(secteurs) * 2048));
        // The real layer up to the size; the measurements stay instant.
        Journal j;
        auto noyaux = Factices(&j);
        // Real kernels over a table whose only drive is the image file.
        const auto reels = kv::cd::NoyauxReels(kv::TableLecteursCD({dossier / "cd.iso"}));
        // The real layer is used from presence through taille; the four measurements stay fake.
        noyaux.presence = reels.presence;
        noyaux.compter = reels.compter;
        noyaux.premier = reels.premier;
        noyaux.diagnostiquer = reels.diagnostiquer;
        noyaux.attendre = reels.attendre;
        noyaux.taille = reels.taille;
        const Deroulement d = Derouler(noyaux);
        QCOMPARE(d.boite.vue, !accepte);
        if (!accepte)
            QCOMPARE(d.boite.titre, QStringLiteral("Pas assez de données sur CD-ROM"));
        QCOMPARE(d.resultats, accepte ? 1 : 0);
        QCOMPARE(d.reussi, accepte);
        // The first measurement runs only when the disc was accepted.
        QCOMPARE(j.appels.contains(QStringLiteral("accesMoyen")), accepte);
    }

    // The page rates with the CD ladder (no text and no star up to 100); the ladder's bounds
    // themselves are checked once, in tests/kernels/classes.
    void classeDeLEchelle_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<int>("etoiles");
        // Index 100 gets no appreciation text and zero stars; 126 and 231 get the texts and star
        // counts shown.
        QTest::newRow("100") << 100 << "" << 0;
        QTest::newRow("126") << 126 << "Très bonnes performances" << 2;
        QTest::newRow("231") << 231 << "Performances exceptionnelles" << 4;
    }

    void classeDeLEchelle()
    {
        QFETCH(int, indice);
        QFETCH(QString, classe);
        QFETCH(int, etoiles);
        TPerfCDROMChartDlg p;
        // The four measured figures do not matter here; only the index sets the appreciation and
        // the stars.
        p.SetResultats(1, 2, 3, 4, indice);
        p.show();
        QCOMPARE(Texte(&p, "Appreciation"), classe);
        QCOMPARE(p.findChild<QLabel*>("Image1")->pixmap().toImage(), ImageEtoiles(*this->etoiles, etoiles).toImage());
        p.hide();
    }

    void lecteursDeReference()
    {
        // In the reference file, empty lines and lines starting with # are skipped. The rest are
        // split on tabs into position, label and value.
        QFile f(QStringLiteral(KV_DONNEES_CD "/lecteurs_cd.tsv"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QList<QList<QByteArray>> lignes;
        for (const QByteArray& l : f.readAll().split('\n')) {
            if (!l.isEmpty() && !l.startsWith('#'))
                lignes.append(l.split('\t'));
        }
        QCOMPARE(lignes.size(), 8);
        TPerfCDROMChartDlg p;
        // Index 87 becomes the ninth bar, after the eight reference drives in file order.
        p.SetResultats(90, 180, 900, 1300, 87);
        p.show();
        const auto barres = p.findChild<KVChart*>("Chart1")->Barres();
        QCOMPARE(barres.size(), 9);
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(barres[i].position, lignes[i][0].toInt());
            QCOMPARE(barres[i].libelle, QString::fromUtf8(lignes[i][1]));
            QCOMPARE(barres[i].valeur, lignes[i][2].toDouble());
            QCOMPARE(barres[i].couleur, kv::CouleurReference());
        }
        QCOMPARE(barres[8].valeur, 87.0);
        p.hide();
    }

    void imprimerEcritLeRapportDuCD()
    {
        QStringList ouverts;
        kv::DefinirOuvreurFichiers([&ouverts](const QString& c) { ouverts << c; return true; });
        TPerfCDROMChartDlg p;
        // Index 119 is rated Bonnes performances, as the report line checked below shows.
        p.SetResultats(80, 160, 1500, 3000, 119);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.findChild<QPushButton*>("Button1")->click();
        kv::DefinirOuvreurFichiers({});
        const QString d = kv::RepertoireProgramme();
        QCOMPARE(ouverts, QStringList{d + QStringLiteral("perf_cd.htm")});
        QFile page(d + QStringLiteral("perf_cd.htm"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QList<QByteArray> lignes = page.readAll().split('\n');
        // Lines end in \r\n, leaving a \r on each piece; \xe9 is a single Latin-1 byte, not UTF-8.
        QCOMPARE(lignes.size(), 20);
        QCOMPARE(lignes[2], QByteArray("<title>Korvel 2008 : Performances lecteur CD</title>\r"));
        QCOMPARE(lignes[9], QByteArray("<p><font face=\"Arial\" size=\"2\"><img src=\"perf_cd.bmp\" width=\"596\" height=\"234\" border=\"0\"></font></p>\r"));
        QCOMPARE(lignes[10], QByteArray("<p><font face=\"Arial\" size=\"2\"><b><u>R\xe9sultats de votre lecteur CD :</u></b></font></p>\r"));
        QCOMPARE(lignes[11], QByteArray("<p><font face=\"Arial\" size=\"2\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<b>Indice KV-cd\r"));
        QVERIFY(lignes[12].startsWith(": &nbsp;119&nbsp;&nbsp;&nbsp;&nbsp;<img src=\"cd_stars.bmp\""));
        QVERIFY(lignes[12].contains("<i>Bonnes performances</i>"));
        // The star image is written next to the report at 30 by 30.
        QCOMPARE(QImage(d + QStringLiteral("cd_stars.bmp")).size(), QSize(30, 30));
        QVERIFY(!QImage(d + QStringLiteral("perf_cd.bmp")).isNull());
        p.hide();
    }

    void publierSansQueLeCompteurRepart()
    {
        TPerfCDROMChartDlg p;
        p.SetResultats(80, 160, 1500, 3000, 119);
        p.show();
        // The counter animates up to the index; once its timer stops, Compteur holds 119.
        QTRY_VERIFY_WITH_TIMEOUT(!p.Minuterie()->isActive(), 5000);
        QCOMPARE(p.Compteur(), 119);
        QStringList valeurs;
        test::QuandModal<TEnvoyerResultatDlg>([&](TEnvoyerResultatDlg* d) {
            // The publish dialog gets the index, the average access time and the average transfer
            // rate: 119, 80 and 1500 from SetResultats(80, 160, 1500, 3000, 119).
            valeurs = {d->Valeur, d->Valeur2, d->Valeur3};
            d->findChild<QPushButton*>("Button2")->click();
        });
        p.findChild<QPushButton*>("Button4")->click();
        QCOMPARE(valeurs, (QStringList{"119", "80", "1500"}));
        // The counter stays at the index; it does not count again.
        QCOMPARE(p.Compteur(), 119);
        // Publishing does not restart the timer or change the chart.
        QVERIFY(!p.Minuterie()->isActive());
        QCOMPARE(p.findChild<KVChart*>("Chart1")->Barres().size(), 9);
        QCOMPARE(p.findChild<KVChiffreAnime*>("Unite")->frame(), 9);
        p.hide();
    }

    void modeTexteAvecMesuresFactices()
    {
        Journal j;
        // The factory ignores the drive table and returns fake kernels whose figures of 100, 200,
        // 1500 and 3000 give index 119.
        const auto programme = kv::cd::ProgrammeBatchCD(
            [&j](const kv::TableLecteursCD&) { return Factices(&j, {}, {100, 200, 1500, 3000}); });
        const kv::ResultatBatch r = programme.mesurer({});
        QCOMPARE(r.json.value("kv_cd").toInt(), 119);
        QCOMPARE(r.json.value("temps_acces_moyen").toInt(), 100);
        QCOMPARE(r.json.value("temps_acces_max").toInt(), 200);
        QCOMPARE(r.json.value("taux_transfert_moyen").toInt(), 1500);
        QCOMPARE(r.json.value("taux_transfert_max").toInt(), 3000);
        QCOMPARE(r.json.value("appreciation").toString(), QStringLiteral("Bonnes performances"));
        // The sector count is the default from Lecteurs.
        QCOMPARE(r.json.value("secteurs").toInt(), 300000);
        // The same three values the publish dialog receives: index, average access time and
        // average transfer rate.
        QCOMPARE((QStringList{r.valeur, r.valeur2, r.valeur3}), (QStringList{"119", "100", "1500"}));
        QVERIFY(r.texte.contains(QStringLiteral("Indice KV-cd : 119")));

        // The same four refusals as messagesDuProgramme, thrown here as kv::Erreur. Without a
        // window, the unreadable drive's message is the reason alone, with no added sentence.
        const struct { Lecteurs l; const char* message; } refus[] = {
            {{{}, "", true, 300000}, "Votre système ne comporte aucune unité de CD-ROM."},
            {{{'D'}, "", false, 300000}, "Vérifiez que votre lecteur de CD-ROM contient bien un CD (non audio)."},
            {{{'D'}, "", true, 200000}, "Le CD-ROM dans le lecteur ne contient pas assez de données. Essayez avec un autre CD-ROM."},
            {{{'D'}, "pas le droit", true, 300000}, "pas le droit"},
        };
        for (const auto& c : refus) {
            Journal j2;
            try {
                kv::cd::ProgrammeBatchCD([&](const kv::TableLecteursCD&) { return Factices(&j2, c.l); }).mesurer({});
                // Reached only if mesurer returned without throwing.
                QFAIL("pas d'erreur");
            } catch (const kv::Erreur& e) {
                QCOMPARE(QString::fromUtf8(e.what()), QString::fromUtf8(c.message));
            }
            // No refusal gets as far as a measurement.
            QVERIFY(!j2.appels.contains(QStringLiteral("accesMoyen")));
        }
    }
};

int main(int argc, char** argv)
{
    // KVApplication is built before any widget exists; qExec runs initTestCase and then the cases
    // in order.
    kv::KVApplication app(argc, argv);
    TestBenchCD t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_kv_bench_cd.moc"
