// The hard disk benchmark's pages driven through their widgets, with instant fake measurements,
// drives counted on real image files, and the error boxes of drives that cannot be measured.
#include "programs/kv_bench_hd/BatchHD.h"
#include "programs/kv_bench_hd/KI99_FamillesHD.h"
#include "programs/kv_bench_hd/KI99_PerfHDChartDlg.h"
#include "programs/kv_bench_hd/KI99_PerfHDDlg.h"
#include "programs/kv_bench_hd/KI99_PerfHDInfoDlg.h"
#include "programs/kv_bench_hd/KI99_SelectionHDDlg.h"
#include "common/noyau/KV99_COMPerf.h"
#include "common/KVApplication.h"
#include "common/KVBureau.h"
#include "common/KVChart.h"
#include "common/KVChiffreAnime.h"
#include "common/KVCouleurs.h"
#include "platform/KVErreur.h"
#include "common/noyau/KVFormes.h"
#include "common/noyau/KV_COM.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"
#include "kernels/disk/KV_disk_nt.h"
#include "programs/commun_disques/KVOutilsDisques.h"
#include "tests/support/OutilsQt.h"
#include "tests/support/PeripheriquesTest.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <memory>
#include <optional>

using kv::KVChart;
using kv::KVChiffreAnime;
using kv::TEnvoyerResultatDlg;
using kv::TEtoileDlg;
using namespace kv::hd;

namespace {

using test::Gras;
using test::Guetteur;
using test::Texte;
using test::Visible;

// Drives the introduction, measurement, disk selection and results pages through their widgets,
// with every measurement replaced by an instant fake from Factices that records each call's name
// and disk code in a Journal, so tests can check the order of the calls and which disk was asked.
// Some tests swap single callbacks for those of NoyauxReels over a TableDisques of real image
// files, a pipe, a missing path or a fixture machine, to see real counting, description and
// refusals. Modal dialogs and message boxes are answered by handlers registered with
// test::QuandModal or test::RepondreBoite before the click that opens them, because that click
// returns only once the whole flow has ended. initTestCase must run first: it installs the star
// and publication dialogs in kv::Formes(), which the results-page tests rely on. Tests that check
// the global kv::IndiceHD reset it to 0 first, so a nonzero value can only come from their own
// run.
struct Chiffres {
    // The default figures: 8 ms and 15 ms access, 6888 and 34867 Ko/s transfer; the full run and
    // the batch text expect index 71 and "Bonnes performances" from them.
    std::int32_t accesMoyen = 8, accesMax = 15, transfertMoyen = 6888, transfertMax = 34867;
    // The access times before truncation, left in the detail as the real measurements do; empty:
    // the detail is left alone.
    std::optional<double> accesMoyenMs, accesMaxMs;
};

// What the fake measurements saw and were asked.
struct Journal {
    // Names of the fakes in call order; codes holds, at the same index, the disk code each one
    // received, 128 for the first disk and 129 for the second in these tests.
    QStringList appels;
    QList<int> codes;
};

// Instant measurements giving chosen figures; the drive count and the verdict are chosen too.
kv::hd::NoyauxHD Factices(Journal* j, Chiffres c = {}, int disques = 1, std::string raison = {})
{
    // The lambda keeps the raw Journal pointer, so the Journal must outlive every NoyauxHD built
    // from it; appending to both lists on each call keeps names and codes aligned by index.
    auto noter = [j](const char* nom, std::uint8_t code) {
        j->appels << QLatin1String(nom);
        j->codes << code;
    };
    kv::hd::NoyauxHD n;
    // With 1 the run goes straight to measuring and no selection dialog is seen; with 2 or more
    // the selection dialog opens first.
    n.compterDisques = [disques] { return disques; };
    // The returned reason is the verdict: with the reason given in
    // disqueIllisibleExpliqueSansIndice the page shows the "Disque dur illisible" box and no
    // measurement follows this call.
    n.verifier = [noter, raison](std::uint8_t code) {
        noter("verifier", code);
        return raison;
    };
    n.parametres = [noter](std::uint8_t code, kv::TParametresDisque& p) {
        noter("parametres", code);
        // Fills the parameters with a fixed set; no test here reads them back.
        p = {255, 63, 1024};
    };
    n.accesMoyen = [noter, c](std::uint8_t code, kv::DetailMesure* d) {
        noter("accesMoyen", code);
        // The decimal value goes into the detail only when the caller passes one and the test
        // chose a value; the whole figure is returned either way, and the index is computed from
        // it.
        if (d && c.accesMoyenMs)
            d->nonTronque = c.accesMoyenMs;
        return c.accesMoyen;
    };
    n.accesMax = [noter, c](std::uint8_t code, kv::DetailMesure* d) {
        noter("accesMax", code);
        if (d && c.accesMaxMs)
            d->nonTronque = c.accesMaxMs;
        return c.accesMax;
    };
    // The transfer fakes ignore the detail: only access times carry decimals in these tests.
    n.transfertMoyen = [noter, c](std::uint8_t code, kv::DetailMesure*) {
        noter("transfertMoyen", code);
        return c.transfertMoyen;
    };
    n.transfertMax = [noter, c](std::uint8_t code, kv::DetailMesure*) {
        noter("transfertMax", code);
        return c.transfertMax;
    };
    return n;
}

// One row of familles_hd.tsv: the object name of the family's radio button, the bar's position,
// its label and its value, matched one by one against the chart's bars.
struct LigneFamille {
    QString radio;
    int position;
    QString libelle;
    int valeur;
};

// Reads the reference table from the KV_DONNEES_HD folder; a file that cannot be opened gives an
// empty list, which then fails the count of 29 in famillesDuGraphique.
QList<LigneFamille> FamillesTranscrites()
{
    QList<LigneFamille> lignes;
    QFile f(QStringLiteral(KV_DONNEES_HD "/familles_hd.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        return lignes;
    // Empty lines and lines starting with '#' are skipped; every other line is split on tabs into
    // its four columns.
    for (const QByteArray& l : f.readAll().split('\n')) {
        if (l.isEmpty() || l.startsWith('#'))
            continue;
        const QList<QByteArray> c = l.split('\t');
        lignes.append({QString::fromUtf8(c[0]), c[1].toInt(), QString::fromUtf8(c[2]), c[3].toInt()});
    }
    return lignes;
}

} // namespace

// QtTest runs the private slots in the order they are declared, each _data slot feeding its rows
// to the slot of the same name without the suffix.
class TestBenchHD : public QObject {
    Q_OBJECT

    std::unique_ptr<TEtoileDlg> etoiles;
    // Both dialogs live for the whole run because kv::Formes() is given only their raw pointers.
    std::unique_ptr<TEnvoyerResultatDlg> publication;

private slots:
    // Runs once before every test, so the results page finds the star and publication dialogs
    // installed.
    void initTestCase()
    {
        etoiles = std::make_unique<TEtoileDlg>();
        publication = std::make_unique<TEnvoyerResultatDlg>(QStringLiteral("HD"));
        kv::Formes().etoiles = etoiles.get();
        kv::Formes().publication = publication.get();
    }

    // Only builds the three pages, never shows them, and compares titles, label texts and button
    // texts; the fake kernels are never called here.
    void textesDesPages()
    {
        Journal j;
        TPerfHDInfoDlg intro;
        TPerfHDDlg test(Factices(&j));
        QCOMPARE(intro.windowTitle(), QStringLiteral("Tester les performances du disque dur"));
        QCOMPARE(Texte(&intro, "Label6"), QStringLiteral("Mesure des performances disque dur"));
        QCOMPARE(Texte(&intro, "Label1"), QStringLiteral("Korvel va évaluer les performances de votre disque dur."));
        QCOMPARE(Texte(&intro, "Label7"),
                 QStringLiteral("La durée des tests varie entre 1 minute et quelques minutes en fonction du type de disque dur."));
        QCOMPARE(Texte(&intro, "Label4"), QStringLiteral("Korvel n'effectue aucune opération d'écriture."));
        QCOMPARE(Texte(&intro, "Label9"),
                 QStringLiteral("Ces tests vont faire travailler votre disque dur. Celui-ci peut avoir une activité \"bruyante\". "));
        QCOMPARE(Texte(&intro, "Label5"), QStringLiteral("Ceci est normal et sans risque pour vos données."));
        // On the introduction page Button3 starts disabled, while Button2 ("&Suivant >") is the
        // one every later test clicks to start.
        QVERIFY(!intro.findChild<QPushButton*>("Button3")->isEnabled());
        QCOMPARE(intro.findChild<QPushButton*>("Button2")->text(), QStringLiteral("&Suivant >"));
        QCOMPARE(intro.findChild<QPushButton*>("Button1")->text(), QStringLiteral("&Annuler"));

        QCOMPARE(test.windowTitle(), QStringLiteral("Test de performances du Disque dur"));
        QCOMPARE(Texte(&test, "Label6"), QStringLiteral("Tests "));
        QCOMPARE(Texte(&test, "Label7"), QStringLiteral("Statut"));
        const char* lignes[] = {"Identification du disque", "Temps d'accès moyen", "Temps d'accès maximum",
                                "Taux de transfert moyen", "Taux de transfert maximum"};
        // Label1 to Label5 of the test page are the five test lines, the identification first and
        // then the four measurements.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(Texte(&test, QStringLiteral("Label%1").arg(i + 1)), QString::fromUtf8(lignes[i]));
        // The bar runs from 0 to 100; the full run sees it at 20, 40, 60 and 80 as each
        // measurement starts.
        QCOMPARE(test.findChild<QProgressBar*>("Progress")->maximum(), 100);

        TPerfHDChartDlg r;
        QCOMPARE(r.windowTitle(), QStringLiteral("Performances Disque dur"));
        QCOMPARE(Texte(&r, "Label5"), QStringLiteral("Résultats de votre disque dur "));
        QCOMPARE(Texte(&r, "Label7"), QStringLiteral("Indice KV-hd: "));
        QCOMPARE(Texte(&r, "Label6"), QStringLiteral("Comparer les performances de votre disque dur aux "));
        QCOMPARE(Texte(&r, "Label1"), QStringLiteral("Temps d'accès moyen :"));
        QCOMPARE(Texte(&r, "Label2"), QStringLiteral("Temps d'accès maximum :"));
        QCOMPARE(Texte(&r, "Label3"), QStringLiteral("Taux de transfert moyen :"));
        QCOMPARE(Texte(&r, "Label4"), QStringLiteral("Taux de transfert maximum :"));
        QCOMPARE(r.findChild<KVChart*>("Chart1")->TitreAxeBas(), QStringLiteral("Indice de performances disque dur KV-hd"));
        const char* boutons[][2] = {{"Button1", "&Imprimer"}, {"Button2", "&Aide"}, {"Button4", "&Publier !"}, {"Button5", "&Fermer"}};
        for (const auto& b : boutons)
            QCOMPARE(r.findChild<QPushButton*>(QLatin1String(b[0]))->text(), QString::fromUtf8(b[1]));
    }

    // One disk, so no selection: the whole path from the introduction to the closed results page,
    // checking the test page's state as each measurement begins.
    void unDisqueParcoursComplet()
    {
        // Reset so that reading 71 afterwards proves the run wrote the index.
        kv::IndiceHD = 0;
        Journal j;
        TPerfHDDlg* page = nullptr;
        struct Vu { QString appel; bool gras[5]; bool puces[5]; int progression; QString statut; };
        QList<Vu> vus;
        auto noyaux = Factices(&j);
        // Wraps a measurement so that, at the moment the page calls it, the progress value, status
        // text, bold labels and visible bullets are recorded before the fake measures. The page
        // pointer is captured by reference because it is only set once the test page exists, after
        // these kernels were handed to it.
        auto avecVue = [&](auto mesure, const char* nom) {
            return [&vus, &page, mesure, nom](std::uint8_t code, kv::DetailMesure* d) {
                Vu v{QLatin1String(nom), {}, {}, page->findChild<QProgressBar*>("Progress")->value(), Texte(page, "Status")};
                for (int i = 0; i < 5; ++i) {
                    v.gras[i] = Gras(page, QStringLiteral("Label%1").arg(i + 1));
                    v.puces[i] = Visible(page, QStringLiteral("puceTest%1").arg(i + 1));
                }
                vus.append(v);
                // Only the first measurement is captured as a screenshot.
                if (vus.size() == 1)
                    test::Capturer(page, QStringLiteral("hd-2-test"));
                return mesure(code, d);
            };
        };
        // The wrapper copies the previous callback by value before the assignment replaces it, so
        // the wrapped version calls the fake and not itself.
        noyaux.accesMoyen = avecVue(noyaux.accesMoyen, "accesMoyen");
        noyaux.accesMax = avecVue(noyaux.accesMax, "accesMax");
        noyaux.transfertMoyen = avecVue(noyaux.transfertMoyen, "transfertMoyen");
        noyaux.transfertMax = avecVue(noyaux.transfertMax, "transfertMax");

        TPerfHDInfoDlg intro;
        TPerfHDDlg test(noyaux);
        page = &test;
        intro.DefinirPageTest(&test);
        intro.show();
        QVERIFY(QTest::qWaitForWindowExposed(&intro));
        test::Capturer(&intro, QStringLiteral("hd-1-introduction"));

        // Counts the selection dialogs that appear; with one disk it must stay at 0.
        Guetteur<TSelectionHDDlg> selection;
        struct Resultat { bool vu = false; QString labels[4], appreciation, famille; int barres = 0; bool udma = false; };
        Resultat r;
        // Registered before the click because the click at Button2 runs the whole flow and returns
        // only after this results page is closed.
        test::QuandModal<TPerfHDChartDlg>([&](TPerfHDChartDlg* p) {
            r.vu = true;
            const char* noms[] = {"LTempsAccesMoyen", "LTempsAccesMax", "LTauxTransfertMoyen", "LTauxTransfertMax"};
            for (int i = 0; i < 4; ++i)
                r.labels[i] = Texte(p, QLatin1String(noms[i]));
            r.appreciation = Texte(p, "Appreciation");
            r.famille = Texte(p, "Famille");
            r.barres = static_cast<int>(p->findChild<KVChart*>("Chart1")->Barres().size());
            r.udma = p->findChild<QRadioButton*>("RadioUDMA")->isChecked();
            // Waits up to 5 s for the results page's timer to stop before the screenshot, so it
            // shows the final counter.
            QTRY_VERIFY_WITH_TIMEOUT(!p->Minuterie()->isActive(), 5000);
            test::Capturer(p, QStringLiteral("hd-3-resultats"));
            // Button5 ("&Fermer") closes the results page, which ends the flow started by the
            // click below.
            p->findChild<QPushButton*>("Button5")->click();
        });
        // Everything checked after this line was recorded during this single call.
        intro.findChild<QPushButton*>("Button2")->click();

        QCOMPARE(selection.Vus(), 0);
        // The page verifies the disk, reads its parameters, then measures in the order of the test
        // lines.
        QCOMPARE(j.appels, (QStringList{"verifier", "parametres", "accesMoyen", "accesMax", "transfertMoyen", "transfertMax"}));
        // One disk and no selection: every call gets 128, the code of the first disk.
        for (int code : j.codes)
            QCOMPARE(code, 128);
        // Each test: its bullet already shown (the test under way), its label alone in bold.
        QCOMPARE(vus.size(), 4);
        const int progressions[] = {20, 40, 60, 80};
        const char* statuts[] = {
            "Korvel a terminé l'analyse de votre disque dur\n\nKorvel évalue maintenant le temps d'accès moyen de votre disque dur...",
            "Korvel a terminé la mesure du temps d'accès moyen\n\nKorvel évalue maintenant le temps d'accès maximum de votre disque dur...",
            "Korvel a terminé la mesure du temps d'accès maximum\n\nKorvel évalue maintenant le taux de transfert moyen de votre disque dur...",
            "Korvel a terminé la mesure du taux de transfert moyen\n\nKorvel évalue maintenant le taux de transfert maximum de votre disque dur...",
        };
        for (int k = 0; k < 4; ++k) {
            const int n = k + 2;  // test line of the measurement
            QCOMPARE(vus[k].progression, progressions[k]);
            QCOMPARE(vus[k].statut, QString::fromUtf8(statuts[k]));
            for (int i = 0; i < 5; ++i) {
                QCOMPARE(vus[k].gras[i], i == n - 1);
                QCOMPARE(vus[k].puces[i], i <= n - 1);
            }
        }
        // Each result label adds its unit to the whole figure when no decimals were measured.
        QVERIFY(r.vu);
        QCOMPARE(r.labels[0], QStringLiteral("8 ms"));
        QCOMPARE(r.labels[1], QStringLiteral("15 ms"));
        QCOMPARE(r.labels[2], QStringLiteral("6888 Ko/s"));
        QCOMPARE(r.labels[3], QStringLiteral("34867 Ko/s"));
        // 71 is what the index gives for 8 ms average access and 6888 Ko/s average transfer; the
        // page also copies it into kv::IndiceHD.
        QCOMPARE(test.Mesures().indice, 71);
        QCOMPARE(kv::IndiceHD, 71);
        QVERIFY(test.Reussi());
        QCOMPARE(r.appreciation, QStringLiteral("Bonnes performances"));
        // The results page opens with the UDMA radio checked, that family's title shown and 13
        // bars in the chart.
        QVERIFY(r.udma);
        QCOMPARE(r.famille, QStringLiteral("Performances de votre disque dur comparées aux disques IDE UDMA66/100 et SATA à 7200tr"));
        QCOMPARE(r.barres, 13);
        // Closing the results page leaves neither the test page nor the introduction visible.
        QVERIFY(!test.isVisible());
        QVERIFY(!intro.isVisible());
    }

    // Only the disk count is real here; the measurements stay fake, so the test checks that
    // choosing the second row sends its code to every kernel.
    void troisDisquesLeSecondEstChoisi()
    {
        // Three real image files: the selection screen counts them by reading their sector 1.
        test::DossierTemporaire d;
        QVERIFY(d.Valide());
        std::vector<std::string> images;
        for (const char* nom : {"a.img", "b.img", "c.img"}) {
            // Each image is 1 MiB, created before the real counter reads them.
            QVERIFY(test::CreerImage(d / nom, 1024 * 1024));
            images.push_back(d / nom);
        }
        Journal j;
        auto noyaux = Factices(&j);
        // Takes only compterDisques from the real kernels over the three images; every other
        // callback stays the fake one.
        noyaux.compterDisques = kv::hd::NoyauxReels(kv::TableDisques(images)).compterDisques;
        TPerfHDInfoDlg intro;
        TPerfHDDlg test(noyaux);
        intro.DefinirPageTest(&test);
        intro.show();

        struct Vu { QStringList items; int courant = 0; bool okAvant = true, okApres = false; QString texteAvant, texteApres, titre; };
        Vu vu;
        // The dialog opens with no row chosen, OK disabled and an empty description; choosing row
        // 1 enables OK and names disk n°2.
        test::QuandModal<TSelectionHDDlg>([&](TSelectionHDDlg* s) {
            auto* combo = s->findChild<QComboBox*>("HDComboBox");
            for (int i = 0; i < combo->count(); ++i)
                vu.items << combo->itemText(i);
            vu.courant = combo->currentIndex();
            vu.titre = s->windowTitle();
            vu.okAvant = s->findChild<QPushButton*>("buttonOK")->isEnabled();
            vu.texteAvant = Texte(s, "DisqueATester");
            test::Capturer(s, QStringLiteral("hd-0-selection"));
            combo->setCurrentIndex(1);
            // setCurrentIndex alone does not emit QComboBox::activated, which Qt sends for user
            // choices, so it is emitted by hand for the dialog to react as to a real pick.
            emit combo->activated(1);
            vu.okApres = s->findChild<QPushButton*>("buttonOK")->isEnabled();
            vu.texteApres = Texte(s, "DisqueATester");
            QTest::mouseClick(s->findChild<QPushButton*>("buttonOK"), Qt::LeftButton);
        });
        // The results page is closed at once; only the selection and the disk code matter here.
        test::QuandModal<TPerfHDChartDlg>([](TPerfHDChartDlg* p) { p->close(); });
        intro.findChild<QPushButton*>("Button2")->click();

        QCOMPARE(vu.titre, QStringLiteral("Sélection du Disque dur "));
        QCOMPARE(vu.items, (QStringList{"Disque dur physique n°1", "Disque dur physique n°2", "Disque dur physique n°3"}));
        QCOMPARE(vu.courant, -1);
        QVERIFY(!vu.okAvant);
        QCOMPARE(vu.texteAvant, QString());
        QVERIFY(vu.okApres);
        QCOMPARE(vu.texteApres, QStringLiteral("Vomark va tester le disque n°2"));
        // The code is 128 plus the chosen row: row 1 gives 129.
        QCOMPARE(test.Disque(), 129);
        // Checked non-empty first, otherwise the loop below would pass with no call at all.
        QVERIFY(!j.codes.isEmpty());
        for (int code : j.codes)
            QCOMPARE(code, 129);
    }

    // The fixture machine's /proc and /sys give four devices; the fakes are told there are 4 disks
    // and only the description of each row comes from the real kernels.
    void selectionMontreChaquePeripheriqueEtSonModele()
    {
        // The laptop of the fixtures: its system disk first, the empty card reader left out.
        const std::string m = KV_FIXTURES_DISQUES "/portable";
        const kv::TableDisques disques =
            kv::TableDisques::DeLaMachine(kv::Racines{.proc = m + "/proc", .sys = m + "/sys", .dev = "/dev"});
        Journal j;
        auto noyaux = Factices(&j, {}, 4);
        noyaux.decrire = kv::hd::NoyauxReels(disques).decrire;
        TPerfHDInfoDlg intro;
        TPerfHDDlg test(noyaux);
        intro.DefinirPageTest(&test);
        intro.show();

        struct Vu { QStringList items, chemins, modeles; QString detailAvant, detailApres, texteApres; int largeurListe = 0, largeurColonnes = 0; };
        Vu vu;
        test::QuandModal<TSelectionHDDlg>([&](TSelectionHDDlg* s) {
            auto* combo = s->findChild<QComboBox*>("HDComboBox");
            for (int i = 0; i < combo->count(); ++i) {
                vu.items << combo->itemText(i);
                // Columns 1 and 2 of the combo's model hold the device path and the model name
                // shown beside each row.
                vu.chemins << combo->model()->index(i, 1).data().toString();
                vu.modeles << combo->model()->index(i, 2).data().toString();
            }
            vu.detailAvant = Texte(s, "Peripherique");
            // The popup needs a moment to be laid out before its widths can be measured.
            combo->showPopup();
            QTest::qWait(200);
            auto* vue = combo->view();
            // The open list must be at least as wide as its three columns together, so no column
            // is cut.
            vu.largeurListe = vue->viewport()->width();
            for (int c = 0; c < 3; ++c)
                vu.largeurColonnes += static_cast<QTreeView*>(vue)->columnWidth(c);
            test::CapturerEcran(QStringLiteral("hd-0-selection-liste"));
            // The second row picked from the open list with the keyboard.
            vue->setCurrentIndex(combo->model()->index(1, 0));
            QTest::keyClick(vue, Qt::Key_Return);
            // Waits up to 250 × 20 ms = 5 s for the list to close by itself; if it is still open
            // it is closed by hand so the checks below still run.
            for (int i = 0; i < 250 && vue->isVisible(); ++i)
                QTest::qWait(20);
            if (vue->isVisible())
                combo->hidePopup();
            vu.detailApres = Texte(s, "Peripherique");
            vu.texteApres = Texte(s, "DisqueATester");
            test::Capturer(s, QStringLiteral("hd-0-selection-choisi"));
            // No row picked: give up on the dialog so that the test fails instead of waiting.
            if (!s->findChild<QPushButton*>("buttonOK")->isEnabled())
                s->reject();
            s->findChild<QPushButton*>("buttonOK")->click();
        });
        test::QuandModal<TPerfHDChartDlg>([](TPerfHDChartDlg* p) { p->close(); });
        intro.findChild<QPushButton*>("Button2")->click();

        QCOMPARE(vu.items, (QStringList{"Disque dur physique n°1", "Disque dur physique n°2", "Disque dur physique n°3",
                                        "Disque dur physique n°4"}));
        // Order follows the fixture machine: the system disk first, and the empty card reader is
        // absent from the list.
        QCOMPARE(vu.chemins, (QStringList{"/dev/nvme0n1", "/dev/sdb", "/dev/sdc", "/dev/mmcblk0"}));
        QCOMPARE(vu.modeles, (QStringList{"Samsung SSD 980 PRO 1TB", "SanDisk Cruzer Blade", "Samsung PSSD T7", "SD64G"}));
        QCOMPARE(vu.detailAvant, QString());
        QVERIFY2(vu.largeurListe >= vu.largeurColonnes, qPrintable(QStringLiteral("%1 < %2").arg(vu.largeurListe).arg(vu.largeurColonnes)));
        // After the pick the detail line shows the path and the model, separated by a dash.
        QCOMPARE(vu.detailApres, QStringLiteral("/dev/sdb — SanDisk Cruzer Blade"));
        QCOMPARE(vu.texteApres, QStringLiteral("Vomark va tester le disque n°2"));
        QCOMPARE(test.Disque(), 129);
    }

    // A named pipe given as the only disk: the real verifier must refuse it without opening it in
    // a way that waits for a writer.
    void tuyauRefuseSansAttendre()
    {
        test::DossierTemporaire d;
        QVERIFY(d.Valide());
        const std::string tuyau = d / "tuyau";
        QVERIFY(test::CreerTuyau(tuyau));
        Journal j;
        auto noyaux = Factices(&j);
        // Both the count and the verdict come from the real kernels over the pipe; the
        // measurements stay fake so any call to them would show up in the journal.
        const auto reels = kv::hd::NoyauxReels(kv::TableDisques({tuyau}));
        noyaux.compterDisques = reels.compterDisques;
        noyaux.verifier = reels.verifier;
        TPerfHDInfoDlg intro;
        TPerfHDDlg test(noyaux);
        intro.DefinirPageTest(&test);
        intro.show();
        // BoiteVue records the message box's title, text and icon; RepondreBoite answers it so the
        // flow goes on.
        test::BoiteVue boite;
        test::RepondreBoite(&boite);
        // BloqueSurTuyau runs the click and reports whether the program ended up blocked on the
        // pipe.
        const bool bloque = test::BloqueSurTuyau(tuyau, [&] { intro.findChild<QPushButton*>("Button2")->click(); });
        QVERIFY2(!bloque, "le programme a attendu un écrivain sur le tube");
        QVERIFY(boite.vue);
        QCOMPARE(boite.titre, QStringLiteral("Disque dur illisible"));
        QVERIFY2(boite.texte.startsWith(QStringLiteral("Korvel ne peut pas lire le disque %1 : ce n'est ni un périphérique de "
                                                       "type bloc ni un fichier image.")
                                            .arg(QString::fromStdString(tuyau))),
                 qPrintable(boite.texte));
        // Empty because the two real callbacks do not write to the journal and no fake measurement
        // ran after the refusal.
        QVERIFY(j.appels.isEmpty());
    }

    // Two disks bring up the selection dialog; its Button2 ends the program before the disk is
    // even verified.
    void selectionAnnuleeTerminePrgrammeSansTest()
    {
        Journal j;
        TPerfHDInfoDlg intro;
        TPerfHDDlg test(Factices(&j, {}, 2));
        intro.DefinirPageTest(&test);
        intro.show();
        QStringList items;
        test::QuandModal<TSelectionHDDlg>([&](TSelectionHDDlg* s) {
            auto* combo = s->findChild<QComboBox*>("HDComboBox");
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            QTest::mouseClick(s->findChild<QPushButton*>("Button2"), Qt::LeftButton);
        });
        intro.findChild<QPushButton*>("Button2")->click();
        QCOMPARE(items.size(), 2);
        // Not even verifier was called: the selection comes before the verification.
        QVERIFY(j.appels.isEmpty());
        QVERIFY(!intro.isVisible());
        QVERIFY(!test.isVisible());
    }

    // A refusing verdict: the page explains it in a critical box, never opens the results and
    // leaves the index at 0.
    void disqueIllisibleExpliqueSansIndice()
    {
        kv::IndiceHD = 0;
        Journal j;
        const std::string raison = "Korvel ne peut pas lire le disque /dev/sda : la lecture d'un disque physique demande "
                                   "les droits du groupe « disk ».";
        TPerfHDInfoDlg intro;
        // A disk count of 0 with a reason; the page still verifies once, with code 128.
        TPerfHDDlg test(Factices(&j, {}, 0, raison));
        intro.DefinirPageTest(&test);
        intro.show();
        test::BoiteVue boite;
        test::RepondreBoite(&boite);
        Guetteur<TPerfHDChartDlg> resultats;
        intro.findChild<QPushButton*>("Button2")->click();
        QVERIFY(boite.vue);
        QCOMPARE(boite.titre, QStringLiteral("Disque dur illisible"));
        QCOMPARE(boite.icone, QMessageBox::Critical);
        QVERIFY(boite.texte.startsWith(QString::fromStdString(raison)));
        // The box adds to the reason a sentence saying that no KV-hd index is computed.
        QVERIFY(boite.texte.endsWith(QStringLiteral("aucun indice KV-hd n'est calculé.")));
        QCOMPARE(j.appels, QStringList{"verifier"});
        QCOMPARE(j.codes, QList<int>{128});
        QCOMPARE(resultats.Vus(), 0);
        QVERIFY(!test.Reussi());
        QCOMPARE(kv::IndiceHD, 0);
        QVERIFY(!test.isVisible());
    }

    // An image path that was never created: the real verifier refuses it as a missing device
    // before any measurement.
    void disqueAbsentAvecLaVraieCouche()
    {
        test::DossierTemporaire d;
        QVERIFY(d.Valide());
        Journal j;
        auto noyaux = Factices(&j);
        const auto reels = kv::hd::NoyauxReels(kv::TableDisques({d / "absent.img"}));
        noyaux.compterDisques = reels.compterDisques;
        noyaux.verifier = reels.verifier;
        TPerfHDInfoDlg intro;
        TPerfHDDlg test(noyaux);
        intro.DefinirPageTest(&test);
        intro.show();
        test::BoiteVue boite;
        test::RepondreBoite(&boite);
        intro.findChild<QPushButton*>("Button2")->click();
        QVERIFY(boite.vue);
        QCOMPARE(boite.titre, QStringLiteral("Disque dur illisible"));
        QVERIFY2(boite.texte.startsWith(QStringLiteral("Korvel ne peut pas lire le disque %1 : ce périphérique n'existe pas.")
                                            .arg(QString::fromStdString(d / "absent.img"))),
                 qPrintable(boite.texte));
        QVERIFY(j.appels.isEmpty());
    }

    // The page rates with the disk ladder (no "Faibles": the bottom is "Performances moyennes");
    // the ladder's bounds themselves are checked once, in tests/kernels/classes.
    void classeDeLEchelle_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<int>("etoiles");
        // The three rows cover the bottom of the ladder and two higher classes: 0 gives no stars,
        // 91 gives 2 and 161 gives 4.
        QTest::newRow("0") << 0 << "Performances moyennes" << 0;
        QTest::newRow("91") << 91 << "Très bonnes performances" << 2;
        QTest::newRow("161") << 161 << "Performances exceptionnelles" << 4;
    }

    // The four figures passed to SetResultats do not matter: only the index chooses the class text
    // and the star image.
    void classeDeLEchelle()
    {
        QFETCH(int, indice);
        QFETCH(QString, classe);
        QFETCH(int, etoiles);
        TPerfHDChartDlg p;
        p.SetResultats(1, 2, 3, 4, indice);
        p.show();
        QCOMPARE(Texte(&p, "Appreciation"), classe);
        // The star image is compared pixel by pixel with one drawn by the same star dialog that
        // initTestCase installed.
        QCOMPARE(p.findChild<QLabel*>("Image1")->pixmap().toImage(), ImageEtoiles(*this->etoiles, etoiles).toImage());
        p.hide();
    }

    // Each family's radio must redraw the chart from the reference table and place the user's bar
    // by its index.
    void famillesDuGraphique()
    {
        const auto transcrites = FamillesTranscrites();
        // 29 reference rows in all, shared among the three families by the radio column.
        QCOMPARE(transcrites.size(), 29);
        TPerfHDChartDlg p;
        p.SetResultats(8, 15, 6888, 34867, 71);
        p.show();
        auto* g = p.findChild<KVChart*>("Chart1");
        const struct { const char* radio; const char* texte; const char* titre; int votre; } attendues[] = {
            {"RadioIDE", "Disques durs IDE/E-IDE", "Performances de votre disque dur comparées aux disques IDE / E-IDE", 6},
            {"RadioUDMA", "Disques durs IDE-UDMA66/100/133 et SATA à 7200 tr/min",
             "Performances de votre disque dur comparées aux disques IDE UDMA66/100 et SATA à 7200tr", 13},
            {"RadioSCSI", "Disques durs SATA et SCSI (I/II/III) 10 000 tr/min - 15 000 tr/min",
             "Performances de votre disque dur comparées aux disques SCSI 2 10k et SATA 10k", 13},
        };
        // Twice, in both orders: a family always replaces the bars of the one before.
        for (int passe = 0; passe < 2; ++passe) {
            for (int k = 0; k < 3; ++k) {
                // The first pass goes IDE, UDMA, SCSI and the second SCSI, UDMA, IDE, so each
                // family is also reached from a different previous one.
                const auto& a = attendues[passe == 0 ? k : 2 - k];
                auto* radio = p.findChild<QRadioButton*>(QLatin1String(a.radio));
                QVERIFY(radio);
                QCOMPARE(radio->text(), QString::fromUtf8(a.texte));
                // Clicked at x = 8, on the radio's circle, so the click lands on the button rather
                // than beside it.
                QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));  // on its circle
                QVERIFY(radio->isChecked());
                QCOMPARE(Texte(&p, "Famille"), QString::fromUtf8(a.titre));
                QList<LigneFamille> lignes;
                for (const auto& l : transcrites) {
                    if (l.radio == QLatin1String(a.radio))
                        lignes.append(l);
                }
                const auto barres = g->Barres();
                // One bar per reference row of the family, in file order, plus the user's bar
                // last.
                QCOMPARE(barres.size(), lignes.size() + 1);
                for (qsizetype i = 0; i < lignes.size(); ++i) {
                    QCOMPARE(barres[i].libelle, lignes[i].libelle);
                    QCOMPARE(barres[i].valeur, double(lignes[i].valeur));
                    QCOMPARE(barres[i].position, lignes[i].position);
                    QCOMPARE(barres[i].couleur, kv::CouleurReference());
                }
                QCOMPARE(barres.back().libelle, QStringLiteral("Votre disque dur"));
                QCOMPARE(barres.back().valeur, 71.0);
                // With index 71 the user's bar sits at position 6 among IDE disks and 13 in the
                // other two families.
                QCOMPARE(barres.back().position, a.votre);
                QCOMPARE(barres.back().couleur, kv::CouleurVotreMachine());
            }
        }
        p.hide();
    }

    // Button1 ("&Imprimer") writes an HTML report, a chart image and a star image into the program
    // folder, then asks for the report to be opened.
    void imprimerEcritLeRapportDuDisque()
    {
        QStringList ouverts;
        // Records the paths that would be opened instead of opening them; the empty function at
        // the end puts the default back.
        kv::DefinirOuvreurFichiers([&ouverts](const QString& c) { ouverts << c; return true; });
        TPerfHDChartDlg p;
        p.SetResultats(8, 15, 6888, 34867, 71);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.findChild<QPushButton*>("Button1")->click();
        kv::DefinirOuvreurFichiers({});
        const QString d = kv::RepertoireProgramme();
        QCOMPARE(ouverts, QStringList{d + QStringLiteral("perf_hd.htm")});
        QFile page(d + QStringLiteral("perf_hd.htm"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QList<QByteArray> lignes = page.readAll().split('\n');
        // The report ends every line with CR LF, so splitting on LF leaves a CR on each piece and
        // an empty 20th piece after the last line.
        QCOMPARE(lignes.size(), 20);  // 19 lines ending in CR LF
        QCOMPARE(lignes[2], QByteArray("<title>Korvel 2008 : Performances Disque dur</title>\r"));
        QCOMPARE(lignes[8], QByteArray("2008 : Performances Disque dur</b></font></p>\r"));
        QCOMPARE(lignes[9], QByteArray("<p><font face=\"Arial\" size=\"2\"><img src=\"perf_hd.bmp\" width=\"596\" height=\"234\" border=\"0\"></font></p>\r"));
        QCOMPARE(lignes[10], QByteArray("<p><font face=\"Arial\" size=\"2\"><b><u>R\xe9sultats de votre disque dur :</u></b></font></p>\r"));
        QCOMPARE(lignes[11], QByteArray("<p><font face=\"Arial\" size=\"2\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<b>Indice KV-hd\r"));
        // The index and the star image share one line, followed by the class text in italics.
        QVERIFY(lignes[12].startsWith(": &nbsp;71&nbsp;&nbsp;&nbsp;&nbsp;<img src=\"hd_stars.bmp\""));
        QVERIFY(lignes[12].contains("<i>Bonnes performances</i>"));
        QVERIFY(!QImage(d + QStringLiteral("perf_hd.bmp")).isNull());
        // The star image is written at 30 × 30 pixels.
        QCOMPARE(QImage(d + QStringLiteral("hd_stars.bmp")).size(), QSize(30, 30));
        p.hide();
    }

    // Publishing from the results page must bring the user back to the same state: the family
    // chosen before, the counter stopped on the index.
    void publierPuisRetourALaFamilleChoisie()
    {
        TPerfHDChartDlg p;
        p.SetResultats(9, 17, 34867, 50000, 294);
        p.show();
        auto* ide = p.findChild<QRadioButton*>("RadioIDE");
        // Switches to IDE first, so the check after publishing shows the choice kept rather than
        // reset to UDMA.
        QTest::mouseClick(ide, Qt::LeftButton, {}, QPoint(8, ide->height() / 2));
        QVERIFY(ide->isChecked());
        // The counter animates up to the index; the test waits for the timer to stop before
        // publishing.
        QTRY_VERIFY_WITH_TIMEOUT(!p.Minuterie()->isActive(), 5000);
        QCOMPARE(p.Compteur(), 294);
        QStringList valeurs;
        QString indice;
        // The publication dialog receives the index, the average access time and the average
        // transfer rate, in that order; its Button2 leaves without sending.
        test::QuandModal<TEnvoyerResultatDlg>([&](TEnvoyerResultatDlg* d) {
            valeurs = {d->Valeur, d->Valeur2, d->Valeur3};
            indice = Texte(d, "Indice");
            d->findChild<QPushButton*>("Button2")->click();
        });
        p.findChild<QPushButton*>("Button4")->click();
        QCOMPARE(valeurs, (QStringList{"294", "9", "34867"}));
        QCOMPARE(indice, QStringLiteral("294"));
        // Back on the page as it was left: the family chosen, the counter at the index, not
        // counting again.
        QVERIFY(!p.findChild<QRadioButton*>("RadioUDMA")->isChecked());
        QVERIFY(p.findChild<QRadioButton*>("RadioIDE")->isChecked());
        QCOMPARE(p.Compteur(), 294);
        QVERIFY(!p.Minuterie()->isActive());
        // The three animated digits show 294 by their frames: 2 hundreds, 9 tens, 4 units.
        QCOMPARE(p.findChild<KVChiffreAnime*>("Centaine")->frame(), 2);
        QCOMPARE(p.findChild<KVChiffreAnime*>("Dizaine")->frame(), 9);
        QCOMPARE(p.findChild<KVChiffreAnime*>("Unite")->frame(), 4);
        p.hide();
    }

    // Access times below 10 ms keep the decimals that matter (an SSD's 0,12 ms is not 0 ms):
    // on the results page after a run, in the report, and in the batch text and JSON, where the
    // whole figures stay as they were. Without decimals measured, the whole figures everywhere.
    void tempsAccesAvecDecimales_data()
    {
        // A negative value in a row leaves the decimals unset, so the fakes fill no detail.
        QTest::addColumn<double>("moyenMs");  // negative: no decimals measured
        QTest::addColumn<double>("maxMs");
        QTest::addColumn<int>("moyen");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("texteMoyen");
        QTest::addColumn<QString>("texteMax");
        // The rows give the display rule by example: below 1 ms two decimals, from 1 to 10 ms one,
        // from 10 ms none, always truncated. So 0.228 shows "0,22", 1.8981 shows "1,8", 9.99 shows
        // "9,9" and 18.981 shows "18", with a comma separator.
        QTest::newRow("0,12 ms") << 0.12 << 0.228 << 0 << 0 << "0,12 ms" << "0,22 ms";
        QTest::newRow("0,05 ms") << 0.05 << 0.095 << 0 << 0 << "0,05 ms" << "0,09 ms";
        QTest::newRow("0,999 ms") << 0.999 << 1.8981 << 0 << 1 << "0,99 ms" << "1,8 ms";
        QTest::newRow("3,456 ms") << 3.456 << 6.5664 << 3 << 6 << "3,4 ms" << "6,5 ms";
        QTest::newRow("9,99 ms") << 9.99 << 18.981 << 9 << 18 << "9,9 ms" << "18 ms";
        QTest::newRow("12,7 ms") << 12.7 << 24.13 << 12 << 24 << "12 ms" << "24 ms";
        QTest::newRow("sans décimales") << -1.0 << -1.0 << 8 << 15 << "8 ms" << "15 ms";
    }

    void tempsAccesAvecDecimales()
    {
        QFETCH(double, moyenMs);
        QFETCH(double, maxMs);
        QFETCH(int, moyen);
        QFETCH(int, max);
        QFETCH(QString, texteMoyen);
        QFETCH(QString, texteMax);
        Chiffres c;
        c.accesMoyen = moyen;
        c.accesMax = max;
        // Only non-negative rows set the decimal values; the whole figures are set in every row.
        if (moyenMs >= 0) {
            c.accesMoyenMs = moyenMs;
            c.accesMaxMs = maxMs;
        }
        // Without decimals the batch JSON must still give the _ms fields, equal to the whole
        // figures.
        const double attenduMoyenMs = moyenMs >= 0 ? moyenMs : moyen;
        const double attenduMaxMs = maxMs >= 0 ? maxMs : max;
        // The expected index comes from the whole average access time and the average transfer
        // rate, so decimals never change it.
        const std::int32_t indice = kv::CalculerIndiceHD(moyen, c.transfertMoyen);

        // The results page of a run, and its report.
        Journal j;
        TPerfHDInfoDlg intro;
        TPerfHDDlg test(Factices(&j, c));
        intro.DefinirPageTest(&test);
        intro.show();
        QString vusMoyen, vusMax;
        QByteArray rapport;
        QStringList ouverts;
        // The report's path is caught here and the file read back inside the modal handler, before
        // the page closes.
        kv::DefinirOuvreurFichiers([&ouverts](const QString& f) { ouverts << f; return true; });
        test::QuandModal<TPerfHDChartDlg>([&](TPerfHDChartDlg* p) {
            vusMoyen = Texte(p, "LTempsAccesMoyen");
            vusMax = Texte(p, "LTempsAccesMax");
            // One screenshot per row, named after the row's data tag.
            test::Capturer(p, QStringLiteral("hd-3-resultats-%1").arg(QString::fromUtf8(QTest::currentDataTag())));
            p->findChild<QPushButton*>("Button1")->click();
            QFile f(ouverts.value(0));
            if (f.open(QIODevice::ReadOnly))
                rapport = f.readAll();
            p->findChild<QPushButton*>("Button5")->click();
        });
        intro.findChild<QPushButton*>("Button2")->click();
        kv::DefinirOuvreurFichiers({});
        QCOMPARE(vusMoyen, texteMoyen);
        QCOMPARE(vusMax, texteMax);
        QCOMPARE(test.Mesures().indice, indice);  // KV-hd from the whole figure, as before
        const QString lignesRapport = QString::fromLatin1(rapport);  // Windows-1252: é and è as in Latin-1
        QVERIFY2(lignesRapport.contains(QStringLiteral("Temps d'accès moyen : %1<br>").arg(texteMoyen)),
                 qPrintable(lignesRapport));
        QVERIFY(lignesRapport.contains(QStringLiteral("Temps d'accès maximum : %1<br>").arg(texteMax)));
        QVERIFY(lignesRapport.contains(QStringLiteral(": &nbsp;%1&nbsp;").arg(indice)));

        // The batch mode: whole figures unchanged, the decimals beside them, the text with them.
        Journal jb;
        // The program is built from a function that turns a disk table into kernels; this one
        // ignores the table and returns fakes with this row's figures.
        const auto programme = kv::hd::ProgrammeBatchHD([&jb, c](const kv::TableDisques&) { return Factices(&jb, c); });
        test::DossierTemporaire d;
        QVERIFY(d.Valide());
        kv::ArgumentsBatch a;
        // The image file is never created; the fake kernels ignore the table built from it.
        a.options.insert(QStringLiteral("disque"), QString::fromStdString(d / "disque.img"));
        const kv::ResultatBatch r = programme.mesurer(a);
        QCOMPARE(r.json.value("temps_acces_moyen").toInt(-1), moyen);
        QCOMPARE(r.json.value("temps_acces_max").toInt(-1), max);
        QCOMPARE(r.json.value("temps_acces_moyen_ms").toDouble(-1), attenduMoyenMs);
        QCOMPARE(r.json.value("temps_acces_max_ms").toDouble(-1), attenduMaxMs);
        QCOMPARE(r.json.value("kv_hd").toInt(), indice);
        // The second publication value stays the whole average access time even when decimals were
        // measured.
        QCOMPARE(r.valeur2, QString::number(moyen));  // the publication keeps whole figures
        QVERIFY2(r.texte.contains(QStringLiteral("Temps d'accès moyen : %1").arg(texteMoyen)), qPrintable(r.texte.join(QLatin1Char('\n'))));
        QVERIFY(r.texte.contains(QStringLiteral("Temps d'accès maximum : %1").arg(texteMax)));
        // The report of the batch mode, written without the page, says the same.
        const QStringList fichiers = r.ecrireRapport();
        QFile page(fichiers.value(0));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString lignesBatch = QString::fromLatin1(page.readAll());
        QVERIFY2(lignesBatch.contains(QStringLiteral("Temps d'accès moyen : %1<br>").arg(texteMoyen)), qPrintable(lignesBatch));
        QVERIFY(lignesBatch.contains(QStringLiteral("Temps d'accès maximum : %1<br>").arg(texteMax)));
    }

    // The batch program with the default fakes gives the same figures, index and class as the full
    // run, then a refusing verdict turns into an exception.
    void modeTexteAvecMesuresFactices()
    {
        Journal j;
        const auto programme = kv::hd::ProgrammeBatchHD([&j](const kv::TableDisques&) { return Factices(&j); });
        test::DossierTemporaire d;
        QVERIFY(d.Valide());
        kv::ArgumentsBatch a;
        a.options.insert(QStringLiteral("disque"), QString::fromStdString(d / "disque.img"));
        const kv::ResultatBatch r = programme.mesurer(a);
        // The JSON reports the path given by the "disque" option as the device.
        QCOMPARE(r.json.value("peripherique").toString(), QString::fromStdString(d / "disque.img"));
        QCOMPARE(r.json.value("temps_acces_moyen").toInt(), 8);
        QCOMPARE(r.json.value("temps_acces_max").toInt(), 15);
        QCOMPARE(r.json.value("taux_transfert_moyen").toInt(), 6888);
        QCOMPARE(r.json.value("taux_transfert_max").toInt(), 34867);
        QCOMPARE(r.json.value("kv_hd").toInt(), 71);
        QCOMPARE(r.json.value("appreciation").toString(), QStringLiteral("Bonnes performances"));
        // The three publication values are the index, the average access time and the average
        // transfer rate, as in the publication dialog.
        QCOMPARE((QStringList{r.valeur, r.valeur2, r.valeur3}), (QStringList{"71", "8", "6888"}));
        QVERIFY(r.texte.contains(QStringLiteral("Indice KV-hd : 71")));
        QVERIFY(r.texte.contains(QStringLiteral("Taux de transfert maximum : 34867 Ko/s")));

        Journal j2;
        // A count of 0 and a reason: the batch program must stop at verification.
        const auto refus =
            kv::hd::ProgrammeBatchHD([&j2](const kv::TableDisques&) { return Factices(&j2, {}, 0, "raison en français"); });
        try {
            // Called with no options at all; the refusal must come out as a kv::Erreur whose
            // message is exactly the reason.
            refus.mesurer({});
            QFAIL("pas d'erreur");
        } catch (const kv::Erreur& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("raison en français"));
        }
        QCOMPARE(j2.appels, QStringList{"verifier"});
    }
};

// The KVApplication must exist before any widget is built; qExec then runs every private slot of
// TestBenchHD in order.
int main(int argc, char** argv)
{
    kv::KVApplication app(argc, argv);
    TestBenchHD t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_kv_bench_hd.moc"
