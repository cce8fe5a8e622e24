// The three pages of a benchmark, driven through their widgets: a small demonstration program
// built on the shared bases, from the introduction to the end of the results page.
#include "common/KVApplication.h"
#include "common/KVChart.h"
#include "common/KVChiffreAnime.h"
#include "common/KVCouleurs.h"
#include "common/KVCurseur.h"
#include "common/KVAide.h"
#include "common/KVBureau.h"
#include "common/KVFenetreBandeau.h"
#include "common/noyau/KVFormes.h"
#include "platform/KVErreur.h"
#include "common/KVPageIntro.h"
#include "common/KVPageTest.h"
#include "common/KVPageTestProgression.h"
#include "common/KVPageResultats.h"
#include "common/KVWidgets.h"
#include "common/noyau/KV_COM.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"
#include "tests/support/OutilsQt.h"
#include "tests/support/ServeurHttpTest.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <array>

using kv::KVChart;
using kv::KVChiffreAnime;
using kv::TEnvoyerResultatDlg;
using kv::TEtoileDlg;

namespace {

using test::Texte;

// Drives the introduction, test and results pages of a benchmark through their widgets under
// QtTest, using small subclasses that override the pages' hooks and record what they saw.
// TestDemo's run takes a snapshot (an Etape) after each of its two steps, then opens a
// ResultatsDemo as its own child and lets a test inspect and close it from the surResultats hook.
// IntroAvecEtape logs the calls made between the two pages, and TestParLeCadre, TestAvecBarres,
// FenetreDemo and ResultatsSansIndice each isolate one part of the shared bases. The test slots
// share one star dialog and one publication dialog, which initTestCase registers in kv::Formes()
// before any page is built. Some tests replace the file opener or set an environment variable, and
// reset them before returning.
constexpr kv::PalierClasse Echelle[] = {
    {150, kv::PerformancesExceptionnelles, 4}, {95, kv::ExcellentesPerformances, 3},
    {85, kv::TresBonnesPerformances, 2},       {70, kv::BonnesPerformances, 1},
    {40, kv::PerformancesMoyennes, 0},         {kv::SansSeuil, kv::FaiblesPerformances, 0},
};

// A results page whose index is fixed at construction, with two chart tabs and two family radio
// buttons. Its activation redraws the first chart, and publishing passes the index to the dialog;
// activations lets a test prove that coming back from publication does not activate the page
// again.
class ResultatsDemo : public kv::TKVPageResultats {
    Q_OBJECT
public:
    // Builds a new configuration on each call. The tests read back its caption as the window title
    // ("Performances Démo") and its index label, and the three file names are the ones the print
    // test expects to find in the program directory.
    static kv::ConfigPageResultats Config()
    {
        kv::ConfigPageResultats c;
        c.legende = QStringLiteral("Performances Démo");
        // Help context 201: the help test expects the Aide button of this page to open
        // aide/201.html.
        c.contexteAide = 201;
        c.codePublication = QStringLiteral("CPU");
        c.titreResultat = QStringLiteral("Résultats de votre processeur en monothread");
        c.libelleIndice = QStringLiteral("Indice KV-cpu : ");
        c.ligneIndices = true;
        c.titreComparaison = QStringLiteral("Comparer les performances de votre processeur aux  processeurs de type :");
        // The shared scale. With it, an index of 97 gives "Excellentes performances" and a 90x30
        // star picture in the tests below.
        c.echelle = Echelle;
        c.mots.T = QStringLiteral("Démo");
        c.mots.C = QStringLiteral("perf_demo.bmp");
        c.mots.largeur = 596;
        c.mots.hauteur = 234;
        c.mots.S = QStringLiteral("demo_stars.bmp");
        c.mots.H = QStringLiteral("perf_demo.htm");
        c.mots.R = QStringLiteral("Résultats :");
        c.mots.I = QStringLiteral("Indice KV-demo");
        return c;
    }

    // The tab order here is the order the full run expects in its tab captions: general
    // performance first, ALU second. RadioCeleron is the radio button that fermerLesResultats
    // focuses before pressing Enter.
    ResultatsDemo(int indice, QWidget* parent) : TKVPageResultats(Config(), parent), indice_(indice)
    {
        AjouterOnglet(QStringLiteral("TabSheet4"), QStringLiteral("Performances Générales"), QStringLiteral("Famille"),
                      QStringLiteral("Chart1"), QStringLiteral("Label1"), QStringLiteral("Processeur   (Mémoire-Chipset)"));
        AjouterOnglet(QStringLiteral("TabSheet5"), QStringLiteral("Performances ALU (entiers / logique)"),
                      QStringLiteral("FamilleALU"), QStringLiteral("Chart2"), QStringLiteral("Label2"),
                      QStringLiteral("Processeur   (Mémoire-Chipset)"));
        AjouterFamille(QStringLiteral("RadioPentium"), QStringLiteral("Pentium"), 0, 0);
        AjouterFamille(QStringLiteral("RadioCeleron"), QStringLiteral("Celeron"), 0, 1);
    }

    // Counts FormActivate calls. Tests take the difference across a publication, and the expected
    // 0 shows the page was not activated again.
    int activations = 0;

protected:
    // The index that the base page counts up to and classifies. Here it is simply the
    // constructor's value, so classes and digits can be checked for any chosen number.
    int IndiceAffiche() const override { return indice_; }
    // Runs the base activation first, then writes its own index line and the first tab's chart.
    // The chart gets a fixed reference bar at 18 and the page's own bar, which is why the full run
    // reads back exactly 2 bars from Chart1.
    void FormActivate() override
    {
        ++activations;
        TKVPageResultats::FormActivate();
        // Written after the base call, so this text is what Indices finally shows. For 97 the full
        // run expects "KV-cpu = 97".
        Indices->setText(QStringLiteral("KV-cpu = %1").arg(indice_));
        graphiques_[0]->Effacer();
        graphiques_[0]->AjouterBarre(18, 1, QStringLiteral("Celeron 500Mhz  (SDRAM100-i810E)"), kv::CouleurArgent());
        graphiques_[0]->AjouterBarre(indice_, 2, QStringLiteral("Votre Processeur"), kv::CouleurVotreMachine());
    }
    // Fills the publication dialog's values: the index as text, plus two fixed values. For 97 the
    // dialog's Indice label is expected to read "97".
    void RemplirPublication(TEnvoyerResultatDlg& dlg) const override
    {
        dlg.Valeur = QString::number(indice_);
        dlg.Valeur2 = QStringLiteral("1");
        dlg.Valeur3 = QStringLiteral("2");
    }

private:
    int indice_;
};

// What the test page looked like at each step of its run.
struct Etape {
    // Whether each of the two test labels was bold at the snapshot. In the full run exactly one is
    // bold at a time.
    std::array<bool, 2> gras;
    // Whether each test's bullet was showing. The first bullet appears only once the second test
    // has started.
    std::array<bool, 2> puces;
    // Text of the Status label at the snapshot.
    QString statut;
    // Whether the busy cursor was on. It is expected on at every step and off once the run has
    // ended.
    bool curseurHorloge;
    bool resteOuverte;  // a close request during the run is refused
};

// A two-test page whose run records a snapshot after each step. When the results graph is wanted,
// it then opens a ResultatsDemo whose parent is this page.
class TestDemo : public kv::TKVPageTest {
public:
    // The order of the AjouterTest calls gives the numbers that DebuterTest uses: step 1 bolds the
    // first label and step 2 the second, as the snapshots show.
    explicit TestDemo(int indice)
        : TKVPageTest({QStringLiteral("Test de performances Démo"), QStringLiteral("•  Performances démo"), 201}),
          indice_(indice)
    {
        AjouterTest(QStringLiteral("LabelALU"), QStringLiteral("Test ALU  (Unité arithmétique et logique) "),
                    QStringLiteral("( instructions générales, logique, arithmétique sur entiers, ... )"));
        AjouterTest(QStringLiteral("LabelFPU"), QStringLiteral("Test FPU  (Unité de traitement à virgule flottante)"),
                    QStringLiteral("( traitements sur flottants, fonctions trigonométriques, ... ) "));
    }

    // One entry per Noter call. It stays empty when no test ran, which is how the intro tests tell
    // whether the run started.
    QList<Etape> etapes;
    // Optional hook run on the results page while it is open. The tests use it to inspect the page
    // and then close it with Button5.
    std::function<void(ResultatsDemo*)> surResultats;

    // The order of calls matters here. DebuterTests comes before any step, a snapshot follows each
    // DebuterTest, and TerminerTests comes before the results page. close() comes last, so the
    // page ends closed whether or not results were shown.
    void LancerTests() override
    {
        DebuterTests();
        DebuterTest(1, QStringLiteral("Premier test"));
        Noter();
        DebuterTest(2, QStringLiteral("Second test"));
        Noter();
        TerminerTests();
        // A results page is built only when AfficherGraphique() holds. It is a local object, so it
        // is destroyed as soon as exec() returns.
        if (AfficherGraphique()) {
            ResultatsDemo r(indice_, this);
            if (surResultats)
                test::QuandModal<ResultatsDemo>(surResultats);
            r.exec();
        }
        close();
    }

private:
    // Asks the page to close in the middle of the run, then takes the snapshot. isVisible() read
    // after that request is what resteOuverte records, and it is expected to be true.
    void Noter()
    {
        close();
        etapes.append({{libellesTests_[0]->font().bold(), libellesTests_[1]->font().bold()},
                       {!puces_[0]->isHidden(), !puces_[1]->isHidden()},
                       Status->text(),
                       kv::CurseurHorlogeActif(),
                       isVisible()});
    }
    int indice_;
};

// The introduction shared by every intro test: window title, heading, two body lines, banner and
// help context 201. introductionBoutonsEtTextes looks for the title and the heading, and the
// renaming test finds the heading under LabelTitre.
kv::ConfigPageIntro ConfigIntro()
{
    return {QStringLiteral("Tester les performances du processeur"),
            QStringLiteral("Mesure des performances du processeur"),
            {QStringLiteral("Korvel va évaluer les performances de votre processeur."),
             QStringLiteral("Il va simuler différents traitements effectués couramment par votre ordinateur.")},
            QStringLiteral("•  Performances processeur"),
            201,
            20};
}

// An introduction with its own step between the two pages, recording the order of the calls.
class IntroAvecEtape : public kv::TKVPageIntro {
public:
    // accepter_ is the answer PreparerTests gives: true lets the run go on, false stops it.
    explicit IntroAvecEtape(bool accepter) : TKVPageIntro(ConfigIntro()), accepter_(accepter) {}
    QStringList appels;

protected:
    // Logs the call, adding " (visible)" if either page is showing. The expected plain "preparer"
    // therefore proves the intro is already hidden and the test page is not yet shown.
    bool PreparerTests(kv::TKVPageTest& page) override
    {
        appels << QStringLiteral("preparer") + (isVisible() || page.isVisible() ? QStringLiteral(" (visible)") : QString());
        return accepter_;
    }
    // Logs the end of the run and marks it if the test page is still showing. The expected plain
    // "termines" shows that the page has closed by then.
    void TestsTermines(kv::TKVPageTest& page) override
    {
        appels << QStringLiteral("termines") + (page.isVisible() ? QStringLiteral(" (test visible)") : QString());
    }

private:
    bool accepter_;
};

// A run that fails in its workload.
class TestEnErreur : public kv::TKVPageTest {
public:
    // One test, and a run that throws kv::Erreur once the first step has started. The busy cursor
    // and the run are still active at that moment.
    TestEnErreur() : TKVPageTest({QStringLiteral("Test"), QStringLiteral("•  Test"), 201})
    {
        AjouterTest(QStringLiteral("Label1"), QStringLiteral("Un test"), {});
    }
    void LancerTests() override
    {
        DebuterTests();
        DebuterTest(1, QStringLiteral("En cours"));
        // Thrown in the middle of the run; erreurDuTestRameneLIntroduction checks what is left
        // after the exception has passed through the intro.
        throw kv::Erreur("lecture impossible");
    }
};

// A run that ends through the frame step; the page may say it never shows its results.
class TestParLeCadre : public kv::TKVPageTest {
public:
    // montre_ is this page's own answer to whether it shows its results; the base answer is
    // combined with it.
    explicit TestParLeCadre(bool montre)
        : TKVPageTest({QStringLiteral("Test"), QStringLiteral("•  Test"), 201}), montre_(montre)
    {
        AjouterTest(QStringLiteral("Label1"), QStringLiteral("Un test"), {});
    }
    // Times the fill callback ran. It must equal the number of results pages seen: 1 or 0.
    int remplissages = 0;
    void LancerTests() override
    {
        DebuterTests();
        DebuterTest(1, QStringLiteral("En cours"));
        // The callback only counts fills. The results page gets the index 97.
        TerminerEtMontrerResultats<ResultatsDemo>([this](ResultatsDemo&) { ++remplissages; }, 97);
    }
    // Results are shown only if this page allows it and the base agrees. With AfficherGraphique
    // off the base answer is false, as the "pas demandes" row checks.
    bool MontreSesResultats() const override { return montre_ && TKVPageTest::MontreSesResultats(); }

private:
    bool montre_;
};

// A test page with its bars under the status: the single default one, or two with captions.
class TestAvecBarres : public kv::TKVPageTestProgression {
public:
    // Without a bar list, the base page builds a single default bar named Progress.
    TestAvecBarres() : TKVPageTestProgression(Config()) { Tests(); }
    // Each entry gives a bar name, a caption label name and a caption text. The last entry is the
    // bar that Progression() returns.
    explicit TestAvecBarres(const QList<kv::BarreProgression>& barres) : TKVPageTestProgression(Config(), barres)
    {
        Tests();
    }
    // Empty: the bar test calls Etape by hand instead of running tests.
    void LancerTests() override {}
    using TKVPageTestProgression::Barre;
    using TKVPageTestProgression::Etape;
    using TKVPageTestProgression::Progression;

private:
    // Minimal configuration for a test page: title, banner and help context 201.
    static kv::ConfigPageTest Config() { return {QStringLiteral("Test"), QStringLiteral("•  Test"), 201}; }
    // Two labels, so a step can be seen moving the bold from Label1 to Label2.
    void Tests()
    {
        AjouterTest(QStringLiteral("Label1"), QStringLiteral("Premier"), {});
        AjouterTest(QStringLiteral("Label2"), QStringLiteral("Second"), {});
    }
};

// A fixed window of the suite whose Escape button and closing rule a test chooses.
class FenetreDemo : public kv::TKVFenetreBandeau {
public:
    // boutonEchap makes the close button the Escape button. peutFermer is what PeutFermer answers,
    // so false keeps the window showing after a close request.
    FenetreDemo(bool boutonEchap, bool peutFermer)
        : TKVFenetreBandeau(Cadre()), peutFermer_(peutFermer)
    {
        Contenu()->addWidget(kv::Libelle(this, QStringLiteral("LabelDemo"), QStringLiteral("Contenu")));
        QPushButton* fermer = AjouterBouton(QStringLiteral("Button1"), QStringLiteral("&Fermer"));
        // Counts every click, including one caused by Escape, then asks to close. With peutFermer
        // false the close is refused and the window stays.
        connect(fermer, &QPushButton::clicked, this, [this] {
            ++clics;
            close();
        });
        if (boutonEchap)
            DefinirBoutonEchap(fermer);
    }
    int clics = 0;

protected:
    // The base window asks this when it is told to close, as the "fermeture refusee" row shows.
    bool PeutFermer() const override { return peutFermer_; }

private:
    // Fixed 500x300 size and banner text; the test checks the size and the Bandeau label.
    static kv::ConfigFenetreBandeau Cadre()
    {
        kv::ConfigFenetreBandeau c;
        c.legende = QStringLiteral("Démo");
        c.taille = QSize(500, 300);
        c.bandeau = QStringLiteral("•  Démo");
        return c;
    }

private:
    bool peutFermer_;
};

// A results page without index, digits, stars or class (a page that only shows rates).
class ResultatsSansIndice : public kv::TKVPageResultats {
public:
    // chiffres is the number of counter digits, 0 for none. etoiles and classe switch the star
    // picture and the class label. libelle is the index label text: left empty, LabelIndice is
    // absent in the rows below.
    static kv::ConfigPageResultats Config(int chiffres, bool etoiles, bool classe, const QString& libelle)
    {
        kv::ConfigPageResultats c;
        c.legende = QStringLiteral("Débits");
        c.titreResultat = QStringLiteral("Résultats de votre carte");
        c.libelleIndice = libelle;
        c.chiffres = chiffres;
        c.etoiles = etoiles;
        c.classe = classe;
        c.echelle = Echelle;
        return c;
    }
    ResultatsSansIndice(const kv::ConfigPageResultats& c, int indice) : TKVPageResultats(c), indice_(indice)
    {
        // One tab holding chart Chart1, with no caption, family or label.
        AjouterOnglet(QStringLiteral("TabSheet1"), QString(), {}, QStringLiteral("Chart1"), {}, {});
    }

protected:
    int IndiceAffiche() const override { return indice_; }

private:
    int indice_;
};

// Collects the text of every QLabel under w at any depth. A test can then check that a sentence is
// shown without knowing which label holds it.
QStringList Textes(QWidget* w)
{
    QStringList t;
    for (auto* l : w->findChildren<QLabel*>())
        t << l->text();
    return t;
}

} // namespace

class TestPages : public QObject {
    Q_OBJECT

    TEtoileDlg* etoiles = nullptr;
    // Both dialogs live for the whole run: created in initTestCase, registered in kv::Formes() and
    // deleted in cleanupTestCase.
    TEnvoyerResultatDlg* publication = nullptr;

private slots:
    // Registers the shared dialogs before any test builds a page. The publication dialog gets the
    // code "CPU", the same code that ResultatsDemo's configuration uses.
    void initTestCase()
    {
        etoiles = new TEtoileDlg;
        publication = new TEnvoyerResultatDlg(QStringLiteral("CPU"));
        kv::Formes().etoiles = etoiles;
        kv::Formes().publication = publication;
    }
    // Deletes the two dialogs in reverse order of creation; their entries in kv::Formes() are left
    // as they are.
    void cleanupTestCase()
    {
        delete publication;
        delete etoiles;
    }

    // Checks the intro's frame (no close box, fixed size, page colour) and its three buttons, with
    // Previous disabled on this first page. It then checks that the page's own advice lines appear
    // alongside the configured texts.
    void introductionBoutonsEtTextes()
    {
        kv::TKVPageIntro intro(ConfigIntro());
        QCOMPARE(intro.windowTitle(), QStringLiteral("Tester les performances du processeur"));
        QVERIFY(!(intro.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(intro.minimumSize(), intro.maximumSize());  // fixed size
        QCOMPARE(intro.palette().color(QPalette::Window), kv::CouleurPage());
        struct Bouton { const char* nom; const char* texte; bool actif; };
        for (const Bouton& b : {Bouton{"Button2", "&Suivant >", true}, Bouton{"Button1", "&Annuler", true},
                                Bouton{"Button3", "< &Précédent", false}}) {
            auto* w = intro.findChild<QPushButton*>(QLatin1String(b.nom));
            QVERIFY2(w, b.nom);
            QCOMPARE(w->text(), QString::fromUtf8(b.texte));
            QCOMPARE(w->isEnabled(), b.actif);
        }
        // The advice lines do not come from ConfigIntro. They are matched exactly, including the
        // trailing space of one of them.
        const QStringList t = Textes(&intro);
        for (const char* attendu : {"Mesure des performances du processeur",
                                    "Korvel va évaluer les performances de votre processeur.",
                                    "Afin d'obtenir des résultats précis veillez à :",
                                    "Ne pas toucher à la souris et au clavier pendant les tests",
                                    "Quitter toutes les autres applications ",
                                    "Quitter ou désactiver les applications résidentes (antivirus, gadgets, ...)"})
            QVERIFY2(t.contains(QString::fromUtf8(attendu)), attendu);
    }

    // RenommerControles gives a built widget the form's name. After it, a lookup by the old name
    // fails, and the widget keeps its text and enabled state.
    void renommerControlesDonneLesNomsDuFormulaire()
    {
        kv::TKVPageIntro intro(ConfigIntro());
        kv::RenommerControles(&intro, {{"LabelTitre", "Label6"}, {"Button3", "BoutonPrecedent"}});
        QCOMPARE(Texte(&intro, QStringLiteral("Label6")), QStringLiteral("Mesure des performances du processeur"));
        QVERIFY(!intro.findChild<QLabel*>("LabelTitre"));
        QVERIFY(!intro.findChild<QPushButton*>("BoutonPrecedent")->isEnabled());
        // A name the page does not have is a programming error, not a silent no-op.
        QVERIFY_THROWS_EXCEPTION(kv::Erreur, kv::RenommerControles(&intro, {{"LabelInexistant", "Label1"}}));
    }

    // Annuler hides the intro without starting anything: no snapshot is taken and the test page is
    // never shown.
    void annulerFermeLIntroduction()
    {
        kv::TKVPageIntro intro(ConfigIntro());
        TestDemo page(50);
        intro.DefinirPageTest(&page);
        intro.show();
        QVERIFY(QTest::qWaitForWindowExposed(&intro));
        intro.findChild<QPushButton*>("Button1")->click();
        QVERIFY(!intro.isVisible());
        QVERIFY(page.etapes.isEmpty());  // no test ran
        QVERIFY(!page.isVisible());
    }

    // The program's own step between the pages: it runs once the introduction is hidden and
    // before the test page shows; refused, the introduction closes and no test runs.
    void etapeEntreIntroductionEtTest_data()
    {
        QTest::addColumn<bool>("accepter");
        QTest::addColumn<QStringList>("appels");
        QTest::addColumn<bool>("testsLances");
        // Accepted: the step is logged, both tests run, then the end hook is logged.
        QTest::newRow("acceptee") << true << QStringList{QStringLiteral("preparer"), QStringLiteral("termines")} << true;
        // Refused: only the step is logged, and no snapshot exists.
        QTest::newRow("refusee") << false << QStringList{QStringLiteral("preparer")} << false;
    }
    void etapeEntreIntroductionEtTest()
    {
        QFETCH(bool, accepter);
        QFETCH(QStringList, appels);
        QFETCH(bool, testsLances);
        IntroAvecEtape intro(accepter);
        TestDemo page(50);
        intro.DefinirPageTest(&page);
        intro.show();
        QVERIFY(QTest::qWaitForWindowExposed(&intro));
        // The run ends on its results page: closed at once.
        page.surResultats = [](ResultatsDemo* r) { r->findChild<QPushButton*>("Button5")->click(); };
        // Suivant runs the whole sequence before click() returns, so every check below sees its
        // final state.
        intro.findChild<QPushButton*>("Button2")->click();
        QCOMPARE(intro.appels, appels);
        QCOMPARE(page.etapes.size(), testsLances ? 2 : 0);
        // The intro ends hidden in both rows: after a refusal as well as after an accepted run.
        QCOMPARE(intro.isVisible(), false);
        QVERIFY(!page.isVisible());
    }

    // A workload that fails: the error goes on, the introduction comes back, the test page can
    // be closed again.
    void erreurDuTestRameneLIntroduction()
    {
        kv::TKVPageIntro intro(ConfigIntro());
        TestEnErreur page;
        intro.DefinirPageTest(&page);
        intro.show();
        QVERIFY(QTest::qWaitForWindowExposed(&intro));
        // The handler is called directly, and the exception thrown by the run comes out of it. The
        // checks that follow describe the state left once the error has passed through the intro.
        QVERIFY_THROWS_EXCEPTION(kv::Erreur, intro.Button1Click());
        QVERIFY(intro.isVisible());
        QVERIFY(!page.isVisible());
        QVERIFY(!page.TestsEnCours());
        QVERIFY(!kv::CurseurHorlogeActif());
        intro.hide();
    }

    // The frame step opens the results page, filled once, only when the page shows its results;
    // the page closes in every case.
    void resultatsSelonLaPage_data()
    {
        // afficher sets the results switch; montre is the page's own answer; vus is how many
        // results pages are expected.
        QTest::addColumn<bool>("afficher");
        QTest::addColumn<bool>("montre");
        QTest::addColumn<int>("vus");
        QTest::newRow("demandes") << true << true << 1;
        QTest::newRow("refuses par la page") << true << false << 0;
        QTest::newRow("pas demandes") << false << true << 0;
    }
    void resultatsSelonLaPage()
    {
        QFETCH(bool, afficher);
        QFETCH(bool, montre);
        QFETCH(int, vus);
        TestParLeCadre page(montre);
        page.SetAfficherGraphique(afficher);
        // Only the first row gives true, because both the switch and the page's answer must hold.
        QCOMPARE(page.MontreSesResultats(), afficher && montre);
        // The watcher's callback closes every ResultatsDemo it receives, and Vus() is compared to
        // the expected count.
        test::Guetteur<ResultatsDemo> resultats(
            [](ResultatsDemo* r) { r->findChild<QPushButton*>("Button5")->click(); });
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Called directly on a shown page without an intro, so the frame step alone decides
        // whether results appear.
        page.LancerTests();
        QCOMPARE(resultats.Vus(), vus);
        QCOMPARE(page.remplissages, vus);
        QVERIFY(!page.isVisible());
        QVERIFY(!page.TestsEnCours());
        QVERIFY(!kv::CurseurHorlogeActif());
    }

    // The bars under the status: 0 to 100, no text, the captions above them, back to 0 when the
    // page is shown; a step moves the last bar only, and a negative progression leaves it.
    void barresSousLeStatut()
    {
        TestAvecBarres une;
        const QList<QProgressBar*> seule = une.findChildren<QProgressBar*>();
        // The qsizetype cast matches the type of size(), which QCOMPARE requires.
        QCOMPARE(seule.size(), qsizetype(1));
        QCOMPARE(seule[0]->objectName(), QStringLiteral("Progress"));
        QCOMPARE(une.Progression(), seule[0]);

        // Two bars. The first tracks the current test; the last is named Progress and is the
        // global one, as Progression() confirms.
        TestAvecBarres page(
            {{QStringLiteral("ProgressEnCours"), QStringLiteral("LabelEnCours"), QStringLiteral("Test en cours")},
             {QStringLiteral("Progress"), QStringLiteral("LabelGlobal"), QStringLiteral("Test global")}});
        auto* enCours = page.findChild<QProgressBar*>("ProgressEnCours");
        auto* globale = page.findChild<QProgressBar*>("Progress");
        QVERIFY(enCours && globale);
        QCOMPARE(page.Barre(0), enCours);
        QCOMPARE(page.Progression(), globale);
        for (QProgressBar* b : {enCours, globale}) {
            QCOMPARE(b->minimum(), 0);
            QCOMPARE(b->maximum(), 100);
            QVERIFY(!b->isTextVisible());
        }
        QCOMPARE(Texte(&page, QStringLiteral("LabelEnCours")), QStringLiteral("Test en cours"));
        QCOMPARE(Texte(&page, QStringLiteral("LabelGlobal")), QStringLiteral("Test global"));

        // These values are set before showing, so the show can be seen resetting them to 0.
        enCours->setValue(40);
        globale->setValue(60);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(enCours->value(), 0);
        QCOMPARE(globale->value(), 0);
        auto* status = page.findChild<QLabel*>("Status");
        auto* legende = page.findChild<QLabel*>("LabelEnCours");
        // Layout from top to bottom: status, caption, bar, caption, bar. Each bottom edge lies
        // strictly above the next top edge.
        QVERIFY(status->geometry().bottom() < legende->geometry().top());
        QVERIFY(legende->geometry().bottom() < enCours->geometry().top());
        QVERIFY(enCours->geometry().bottom() < page.findChild<QLabel*>("LabelGlobal")->geometry().top());
        QVERIFY(page.findChild<QLabel*>("LabelGlobal")->geometry().bottom() < globale->geometry().top());

        // Step 1 at 30 moves only the global bar, bolds Label1 and sets the status text. The
        // status label itself is never bold.
        page.Etape(1, 30, QStringLiteral("Premier test"));
        QCOMPARE(globale->value(), 30);
        QCOMPARE(enCours->value(), 0);
        QCOMPARE(status->text(), QStringLiteral("Premier test"));
        QVERIFY(test::Gras(&page, "Label1") && !test::Gras(&page, "Label2"));
        QVERIFY(!test::Gras(&page, "Status"));
        // -1 leaves the global bar at 30, but still moves the bold and the status.
        page.Etape(2, -1, QStringLiteral("Second test"));
        QCOMPARE(globale->value(), 30);
        QVERIFY(!test::Gras(&page, "Label1") && test::Gras(&page, "Label2"));
        QCOMPARE(status->text(), QStringLiteral("Second test"));
        // A step shows no bullet: the page decides when its tests are done.
        QVERIFY(page.findChild<QLabel*>("puceTest1")->isHidden());
        QVERIFY(page.findChild<QLabel*>("puceTest2")->isHidden());

        // Hiding and showing again resets the bar, so every show starts from 0, not only the first
        // one.
        page.hide();
        page.show();
        QCOMPARE(globale->value(), 0);
        page.hide();
    }

    // Escape presses the window's Escape button, or does nothing; a window that may not close
    // refuses its close box.
    void echapEtFermetureDuCadre_data()
    {
        QTest::addColumn<bool>("boutonEchap");
        QTest::addColumn<bool>("peutFermer");
        QTest::addColumn<int>("clics");
        QTest::addColumn<bool>("visibleApresEchap");
        QTest::addColumn<bool>("visibleApresFermeture");
        // Escape clicks the button once and the window closes. Shown again, a plain close() closes
        // it too.
        QTest::newRow("echap = bouton") << true << true << 1 << false << false;
        // Without an Escape button, Escape does nothing, but close() still works.
        QTest::newRow("echap sans effet") << false << true << 0 << true << false;
        // Escape still clicks the button, so clics is 1, yet the window stays open; the later
        // close() is refused as well.
        QTest::newRow("fermeture refusee") << true << false << 1 << true << true;
    }
    void echapEtFermetureDuCadre()
    {
        QFETCH(bool, boutonEchap);
        QFETCH(bool, peutFermer);
        QFETCH(int, clics);
        QFETCH(bool, visibleApresEchap);
        QFETCH(bool, visibleApresFermeture);
        FenetreDemo f(boutonEchap, peutFermer);
        QCOMPARE(f.size(), QSize(500, 300));
        QVERIFY(f.findChild<QLabel*>("Bandeau"));
        QCOMPARE(Texte(&f, QStringLiteral("LabelDemo")), QStringLiteral("Contenu"));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::keyClick(&f, Qt::Key_Escape);
        QCOMPARE(f.clics, clics);
        QCOMPARE(f.isVisible(), visibleApresEchap);
        // Shown again, so the close request is tried on a visible window in every row.
        f.show();
        f.close();
        QCOMPARE(f.isVisible(), visibleApresFermeture);
        f.hide();
    }

    // Index row, digits, stars and class are optional parts of the result box.
    void partiesFacultativesDesResultats_data()
    {
        QTest::addColumn<int>("chiffres");
        QTest::addColumn<bool>("etoiles");
        QTest::addColumn<bool>("classe");
        QTest::addColumn<QString>("libelle");
        QTest::addColumn<QStringList>("presents");
        QTest::addColumn<QStringList>("absents");
        // Nothing optional: no index label, counter digits, star picture or class. Millier is
        // absent too.
        QTest::newRow("rien") << 0 << false << false << QString() << QStringList{}
                              << QStringList{"LabelIndice", "Centaine", "Image1", "Appreciation", "Millier"};
        // The class label alone.
        QTest::newRow("classe seule") << 0 << false << true << QString() << QStringList{"Appreciation"}
                                      << QStringList{"LabelIndice", "Centaine", "Image1"};
        // Index label, stars and class, but no counter digits.
        QTest::newRow("etoiles sans compteur") << 0 << true << true << QStringLiteral("Indice : ")
                                               << QStringList{"LabelIndice", "Image1", "Appreciation"}
                                               << QStringList{"Centaine", "Millier"};
        // Four digits, thousands included. With 97 the thousands digit exists but stays hidden.
        QTest::newRow("quatre chiffres") << 4 << true << true << QStringLiteral("Indice : ")
                                         << QStringList{"Millier", "Centaine", "Dizaine", "Unite"} << QStringList{};
    }
    void partiesFacultativesDesResultats()
    {
        QFETCH(int, chiffres);
        QFETCH(bool, etoiles);
        QFETCH(bool, classe);
        QFETCH(QString, libelle);
        QFETCH(QStringList, presents);
        QFETCH(QStringList, absents);
        // The index is 97 in every row.
        ResultatsSansIndice r(ResultatsSansIndice::Config(chiffres, etoiles, classe, libelle), 97);
        for (const QString& n : presents)
            QVERIFY2(r.findChild<QWidget*>(n), qPrintable(n));
        for (const QString& n : absents)
            QVERIFY2(!r.findChild<QWidget*>(n), qPrintable(n));
        QCOMPARE(Texte(&r, QStringLiteral("LabelTitreResultat")), QStringLiteral("Résultats de votre carte"));
        r.show();  // the activation runs with whatever parts the page has
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        // The counter timer starts on activation only when the page has digits.
        QCOMPARE(r.Minuterie()->isActive(), chiffres > 0);
        if (classe)
            QCOMPARE(Texte(&r, QStringLiteral("Appreciation")), QStringLiteral("Excellentes performances"));
        if (chiffres == 4) {
            // Below 1000 the thousands picture stays hidden while the counter runs.
            QTRY_VERIFY_WITH_TIMEOUT(!r.Minuterie()->isActive(), 5000);
            QVERIFY(r.findChild<QWidget*>("Millier")->isHidden());
            // Unite ends on frame 7, the units digit of 97.
            QCOMPARE(r.findChild<KVChiffreAnime*>("Unite")->frame(), 7);
        }
        r.Minuterie()->stop();
        r.hide();
    }

    // The counter ends on every digit of the index, in no more ticks than 999 takes.
    void compteurJusquAuDernierChiffre_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QList<int>>("chiffres");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<bool>("millier");
        // 3 ticks reach 7: 3, then 6, then the last step stops at the index.
        QTest::newRow("7") << 7 << QList<int>{0, 0, 7} << 3 << false;
        // 100 takes 34 ticks, since 33 ticks of 3 reach only 99.
        QTest::newRow("100") << 100 << QList<int>{1, 0, 0} << 34 << false;
        // 999 takes 333 ticks of 3. This is the longest count, and larger indexes must not take
        // more.
        QTest::newRow("999") << 999 << QList<int>{9, 9, 9} << 333 << false;
        // 1081 takes 271 ticks, about 4 per tick (1081 / 271 ≈ 3.99), and its thousands digit is
        // shown.
        QTest::newRow("1 081") << 1081 << QList<int>{1, 0, 8, 1} << 271 << true;
        // 7668 takes 320 ticks, about 24 per tick, so it stays under 333.
        QTest::newRow("7 668") << 7668 << QList<int>{7, 6, 6, 8} << 320 << true;
        // 338000 has six digits and takes exactly 333 ticks, the same as 999.
        QTest::newRow("338 000") << 338000 << QList<int>{3, 3, 8, 0, 0, 0} << 333 << true;
    }
    void compteurJusquAuDernierChiffre()
    {
        QFETCH(int, indice);
        QFETCH(QList<int>, chiffres);
        QFETCH(int, ticks);
        QFETCH(bool, millier);
        // Three digits are requested. The expected lists show the digit row growing past three for
        // larger indexes.
        ResultatsSansIndice r(ResultatsSansIndice::Config(3, true, true, QStringLiteral("Indice : ")), indice);
        // The spy is attached before show(), so the first tick is counted too.
        QSignalSpy tours(r.Minuterie(), &QTimer::timeout);
        r.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        QTRY_VERIFY_WITH_TIMEOUT(!r.Minuterie()->isActive(), 20000);
        QCOMPARE(r.Compteur(), indice);
        QCOMPARE(tours.count(), ticks);
        QCOMPARE(r.findChild<kv::KVRangeeChiffres*>("Chiffres")->Chiffres(), chiffres);
        // Below 1000 Millier may not exist at all, and its absence counts as not visible.
        QCOMPARE(r.findChild<KVChiffreAnime*>("Millier") && r.findChild<KVChiffreAnime*>("Millier")->isVisible(),
                 millier);
        if (indice == 7668)
            test::Capturer(&r, QStringLiteral("compteur-7668"));
        // A new activation starts again from 000, without the thousands.
        r.hide();
        r.show();
        // Checked right after show(), before the event loop has delivered any timer tick.
        QCOMPARE(r.findChild<kv::KVRangeeChiffres*>("Chiffres")->Chiffres(), (QList<int>{0, 0, 0}));
        r.Minuterie()->stop();
        r.hide();
    }

    void parcoursCompletIntroTestResultats()
    {
        kv::TKVPageIntro intro(ConfigIntro());
        TestDemo page(97);
        intro.DefinirPageTest(&page);
        intro.show();
        QVERIFY(QTest::qWaitForWindowExposed(&intro));

        // Everything the hook sees while the results page is open is stored here and checked after
        // the run. A failing check inside the lambda would only return from the lambda.
        struct Vu {
            bool vu = false;
            QString appreciation, indices, legende;
            QSize etoiles;
            std::array<int, 3> chiffres{};
            bool minuterieArretee = false;
            QStringList onglets;
            int barres = 0;
            QString indicePublie;
            int compteurApresPublication = -1;
            int activations = 0;
            bool ongletApresPublication = false;
            bool introCachee = false, testCache = false;
        } vu;
        page.surResultats = [&](ResultatsDemo* r) {
            vu.vu = true;
            // The two earlier pages must be hidden while the results are showing.
            vu.introCachee = !intro.isVisible();
            vu.testCache = !page.isVisible();
            vu.legende = r->windowTitle();
            // The counter climbs by 3 every 2 ms up to 97, then stops.
            QTRY_VERIFY_WITH_TIMEOUT(!r->Minuterie()->isActive(), 5000);
            vu.minuterieArretee = true;
            QCOMPARE(r->Compteur(), 97);
            vu.chiffres = {r->findChild<KVChiffreAnime*>("Centaine")->frame(),
                           r->findChild<KVChiffreAnime*>("Dizaine")->frame(),
                           r->findChild<KVChiffreAnime*>("Unite")->frame()};
            vu.appreciation = Texte(r, "Appreciation");
            vu.indices = Texte(r, "Indices");
            vu.etoiles = r->findChild<QLabel*>("Image1")->pixmap().size();
            auto* onglets = r->findChild<QTabWidget*>("PageControl1");
            for (int i = 0; i < onglets->count(); ++i)
                vu.onglets << onglets->tabText(i);
            // The tabs sit below the charts.
            QCOMPARE(onglets->tabPosition(), QTabWidget::South);
            vu.barres = static_cast<int>(r->findChild<KVChart*>("Chart1")->Barres().size());
            test::Capturer(r, QStringLiteral("demo-resultats"));
            QVERIFY(!r->findChild<KVChart*>("Chart1")->ImageFond().isNull());

            // "&Publier !": the dialog gets the values; back from it the page is as it was left:
            // the same tab, the counter at the index, not counting again.
            test::QuandModal<TEnvoyerResultatDlg>([&](TEnvoyerResultatDlg* d) {
                vu.indicePublie = d->findChild<QLabel*>("Indice")->text();
                d->findChild<QPushButton*>("Button2")->click();
            });
            // Read before publishing, so only activations caused by the dialog are counted.
            const int avant = r->activations;
            // The last tab is selected, so the return can show that the choice of tab was kept.
            onglets->setCurrentIndex(onglets->count() - 1);
            r->findChild<QPushButton*>("Button4")->click();
            vu.compteurApresPublication = r->Compteur();
            vu.activations = r->activations - avant;
            vu.ongletApresPublication = onglets->currentIndex() == onglets->count() - 1;
            test::Capturer(r, QStringLiteral("demo-resultats-apres-publication"));
            QVERIFY(!r->Minuterie()->isActive());
            r->findChild<QPushButton*>("Button5")->click();  // "&Fermer"
        };

        intro.findChild<QPushButton*>("Button2")->click();  // "&Suivant >": runs everything

        // Test page: one bold label at a time, bullets of finished tests, status texts.
        QCOMPARE(page.etapes.size(), 2);
        QCOMPARE(page.etapes[0].gras, (std::array<bool, 2>{true, false}));
        QCOMPARE(page.etapes[0].puces, (std::array<bool, 2>{false, false}));
        QCOMPARE(page.etapes[0].statut, QStringLiteral("Premier test"));
        QCOMPARE(page.etapes[1].gras, (std::array<bool, 2>{false, true}));
        // The first bullet appears once test 2 has started; the second never appears while the run
        // lasts.
        QCOMPARE(page.etapes[1].puces, (std::array<bool, 2>{true, false}));
        QCOMPARE(page.etapes[1].statut, QStringLiteral("Second test"));
        for (const Etape& e : page.etapes) {
            QVERIFY(e.curseurHorloge);
            QVERIFY(e.resteOuverte);
        }
        // The busy cursor is off again once the run is over.
        QVERIFY(!kv::CurseurHorlogeActif());

        // Results page.
        QVERIFY(vu.vu);
        QVERIFY(vu.introCachee);
        QVERIFY(vu.testCache);
        QCOMPARE(vu.legende, QStringLiteral("Performances Démo"));
        QVERIFY(vu.minuterieArretee);
        // 97 shown as three digits: 0, 9, 7.
        QCOMPARE(vu.chiffres, (std::array<int, 3>{0, 9, 7}));
        QCOMPARE(vu.appreciation, QStringLiteral("Excellentes performances"));
        // 90x30 is the star picture for 97's class, "Excellentes performances".
        QCOMPARE(vu.etoiles, QSize(90, 30));
        QCOMPARE(vu.indices, QStringLiteral("KV-cpu = 97"));
        QCOMPARE(vu.onglets, (QStringList{QStringLiteral("Performances Générales"),
                                          QStringLiteral("Performances ALU (entiers / logique)")}));
        QCOMPARE(vu.barres, 2);
        QCOMPARE(vu.indicePublie, QStringLiteral("97"));
        QCOMPARE(vu.compteurApresPublication, 97);
        // Zero: publishing did not activate the page again.
        QCOMPARE(vu.activations, 0);
        QVERIFY(vu.ongletApresPublication);
        QVERIFY(!page.isVisible());
    }

    void premierCocheAChaqueSeuil_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<int>("largeurEtoiles");
        // 0 falls into the last row of Echelle, the one without a threshold.
        QTest::newRow("0") << 0 << QStringLiteral("Faibles performances") << 30;
        // 41 is just above the 40 threshold.
        QTest::newRow("41") << 41 << QStringLiteral("Performances moyennes") << 30;
        // 86 is just above 85, and the star picture becomes 60 wide.
        QTest::newRow("86") << 86 << QStringLiteral("Très bonnes performances") << 60;
        // 151 is just above 150, and the star picture becomes 120 wide.
        QTest::newRow("151") << 151 << QStringLiteral("Performances exceptionnelles") << 120;
    }

    void premierCocheAChaqueSeuil()
    {
        QFETCH(int, indice);
        QFETCH(QString, classe);
        QFETCH(int, largeurEtoiles);
        ResultatsDemo r(indice, nullptr);
        r.show();
        // Checked right after show(), before the counter ends, so the class and stars follow the
        // index itself, not the count.
        QCOMPARE(Texte(&r, "Appreciation"), classe);
        QCOMPARE(r.findChild<QLabel*>("Image1")->pixmap().width(), largeurEtoiles);
        QTRY_VERIFY_WITH_TIMEOUT(!r.Minuterie()->isActive(), 5000);
        QCOMPARE(r.Compteur(), indice);
        r.hide();
    }

    void boutonsDesResultats()
    {
        ResultatsDemo r(60, nullptr);
        struct Bouton { const char* nom; const char* texte; };
        for (const Bouton& b : {Bouton{"Button1", "&Imprimer"}, Bouton{"Button2", "&Aide"}, Bouton{"Button4", "&Publier !"},
                                Bouton{"Button5", "&Fermer"}}) {
            auto* w = r.findChild<QPushButton*>(QLatin1String(b.nom));
            QVERIFY2(w, b.nom);
            QCOMPARE(w->text(), QString::fromUtf8(b.texte));
        }
        // The counter ticks every 2 ms.
        QCOMPARE(r.Minuterie()->interval(), 2);
    }

    void imprimerEcritLesTroisFichiersEtLesOuvre()
    {
        QStringList ouverts;
        // Replaces the desktop opener with one that records each path and reports success.
        kv::DefinirOuvreurFichiers([&ouverts](const QString& c) { ouverts << c; return true; });
        const QString d = kv::RepertoireProgramme();
        // Leftover files are removed first, so the existence checks prove that this click wrote
        // them.
        for (const char* f : {"perf_demo.bmp", "demo_stars.bmp", "perf_demo.htm"})
            QFile::remove(d + QLatin1String(f));
        ResultatsDemo r(97, nullptr);
        r.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        r.findChild<QPushButton*>("Button1")->click();
        // Only the HTML report is opened, and only once.
        QCOMPARE(ouverts, QStringList{d + QStringLiteral("perf_demo.htm")});
        for (const char* f : {"perf_demo.bmp", "demo_stars.bmp", "perf_demo.htm"})
            QVERIFY2(QFile::exists(d + QLatin1String(f)), f);
        QCOMPARE(QImage(d + QStringLiteral("demo_stars.bmp")).size(), QSize(90, 30));
        QFile page(d + QStringLiteral("perf_demo.htm"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        // The report carries the class in italics.
        QVERIFY(page.readAll().contains("<i>Excellentes performances</i>"));
        // Resets the opener, so later tests use the default one.
        kv::DefinirOuvreurFichiers({});
        for (const char* f : {"perf_demo.bmp", "demo_stars.bmp", "perf_demo.htm"})
            QFile::remove(d + QLatin1String(f));
        r.hide();
    }

    // Without a desktop opener the user is told where the report is.
    void imprimerSansOuvreurDitOuEstLeRapport()
    {
        // An opener that always fails, so the page has to tell the user where the report is.
        kv::DefinirOuvreurFichiers([](const QString&) { return false; });
        const QString d = kv::RepertoireProgramme();
        ResultatsDemo r(97, nullptr);
        r.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        test::BoiteVue boite;
        // The next message box is answered automatically and recorded in boite.
        test::RepondreBoite(&boite);
        r.findChild<QPushButton*>("Button1")->click();
        kv::DefinirOuvreurFichiers({});
        QVERIFY(boite.vue);
        QCOMPARE(boite.icone, QMessageBox::Information);
        QVERIFY2(boite.texte.contains(d + QStringLiteral("perf_demo.htm")), qPrintable(boite.texte));
        QVERIFY(boite.texte.contains(QStringLiteral("ouvrez ce fichier avec votre navigateur")));
        // The results page stays open after the message.
        QVERIFY(r.isVisible());
        for (const char* f : {"perf_demo.bmp", "demo_stars.bmp", "perf_demo.htm"})
            QFile::remove(d + QLatin1String(f));
        r.hide();
    }

    // However the publication dialog is closed, the program goes on with its results page. The
    // page belongs to the (hidden) test page as in the programs, and the real event loop runs.
    void publicationFermeeRevientAuxResultats_data()
    {
        QTest::addColumn<QString>("facon");
        for (const char* f : {"Annuler", "Echap", "case de fermeture", "OK après envoi"})
            QTest::newRow(f) << QString::fromUtf8(f);
    }
    void publicationFermeeRevientAuxResultats()
    {
        QFETCH(QString, facon);
        // Local HTTP server for the sending row. The environment variable points the dialog at it
        // and is unset after the loop.
        kv::ServeurHttpTest serveur;
        qputenv("KORVEL_SERVEUR_RESULTATS", QByteArray::fromStdString(serveur.url("/")));
        // A hidden parent, as the test page is in the programs.
        QWidget pageDeTest;
        ResultatsDemo r(97, &pageDeTest);
        test::BoiteVue envoi;
        bool dialogueVu = false, resultatsVisibles = false;
        int activations = 0;
        // Everything runs from a zero-delay timer, so it happens inside the real event loop that
        // exec() starts below.
        QTimer::singleShot(0, &r, [&] {
            r.show();
            test::QuandModal<TEnvoyerResultatDlg>([&](TEnvoyerResultatDlg* d) {
                dialogueVu = true;
                if (facon == QLatin1String("Annuler")) {
                    d->findChild<QPushButton*>("Button2")->click();
                } else if (facon == QLatin1String("Echap")) {
                    QTest::keyClick(d, Qt::Key_Escape);
                } else if (facon == QLatin1String("case de fermeture")) {
                    d->close();
                } else {
                    // A hardware name is filled in before sending; the confirmation box is
                    // recorded in envoi.
                    d->findChild<QLineEdit*>("Materiel")->setText(QStringLiteral("Core 2 Duo 6600"));
                    test::RepondreBoite(&envoi);
                    d->findChild<QPushButton*>("Button1")->click();
                }
            });
            const int avant = r.activations;
            r.findChild<QPushButton*>("Button4")->click();
            activations = r.activations - avant;
            // Had the program been told to end, this would never run.
            QTimer::singleShot(300, &r, [&] {
                resultatsVisibles = r.isVisible();
                QCoreApplication::quit();
            });
        });
        // Returns only when the 300 ms timer calls quit().
        QCoreApplication::exec();
        qunsetenv("KORVEL_SERVEUR_RESULTATS");
        QVERIFY(dialogueVu);
        QVERIFY(resultatsVisibles);
        QCOMPARE(activations, 0);  // the page as it was left: the counter does not start again
        if (facon == QLatin1String("OK après envoi")) {
            QCOMPARE(envoi.titre, QStringLiteral("Résultats envoyés"));
            // Exactly one request reached the local server.
            QCOMPARE(serveur.requetes().size(), 1u);
        }
        r.Minuterie()->stop();
        r.hide();
    }

    // Escape leaves the results page open; Enter activates its default button "&Fermer", as do a
    // click on it and the close box.
    void fermerLesResultats_data()
    {
        QTest::addColumn<int>("touche");
        QTest::newRow("Entrée") << int(Qt::Key_Return);
        QTest::newRow("Entrée du pavé") << int(Qt::Key_Enter);
    }

    void fermerLesResultats()
    {
        QFETCH(int, touche);
        QWidget pageDeTest;
        ResultatsDemo r(97, &pageDeTest);
        r.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        // Escape does not close the results page.
        QTest::keyClick(&r, Qt::Key_Escape);
        QVERIFY(r.isVisible());
        auto* fermer = r.findChild<QPushButton*>("Button5");
        QVERIFY(fermer->isDefault());
        bool clique = false;
        connect(fermer, &QPushButton::clicked, &r, [&clique] { clique = true; });
        auto* radio = r.findChild<QRadioButton*>("RadioCeleron");
        // The focus goes to a radio button rather than to Fermer, so Enter reaches the dialog's
        // default button, not the focused one.
        radio->setFocus();
        QTest::keyClick(radio, Qt::Key(touche));
        QVERIFY(clique);
        QVERIFY(!r.isVisible());
        // Both the close box and a direct click close the page too.
        r.show();
        r.close();
        QVERIFY(!r.isVisible());
        r.show();
        fermer->click();
        QVERIFY(!r.isVisible());
    }

    // Every help page is reached from the index, directly or through a page it links to.
    void sommaireMeneAToutesLesPages()
    {
        const QDir dossier(kv::DossierAide());
        // Every help page in the folder; each of them must be reached from the index.
        const QStringList pages = dossier.entryList({QStringLiteral("*.html")}, QDir::Files);
        // A lower bound that catches a missing or nearly empty help folder.
        QVERIFY(pages.size() > 10);
        QStringList atteintes{QStringLiteral("index.html")};
        // Breadth-first walk: the list grows while it is read, so the loop uses an index, and the
        // contains check visits each page only once.
        for (qsizetype i = 0; i < atteintes.size(); ++i) {
            QFile f(dossier.filePath(atteintes[i]));
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(atteintes[i]));
            const QString texte = QString::fromUtf8(f.readAll());
            // Captures the file name of a link ending in .html and drops any #anchor. Links made
            // only of an anchor do not match.
            static const QRegularExpression lien(QStringLiteral("href=\"([^\"#]+\\.html)"));
            for (auto m = lien.globalMatch(texte); m.hasNext();) {
                const QString cible = m.next().captured(1);
                // Every page that is linked to must exist; the message names the source and the
                // target.
                QVERIFY2(pages.contains(cible), qPrintable(atteintes[i] + QStringLiteral(" -> ") + cible));
                if (!atteintes.contains(cible))
                    atteintes << cible;
            }
        }
        for (const QString& p : pages)
            QVERIFY2(atteintes.contains(p), qPrintable(p));
        // The programs that shared another's page have their own entry in the index itself.
        QFile index(dossier.filePath(QStringLiteral("index.html")));
        QVERIFY(index.open(QIODevice::ReadOnly));
        const QString sommaire = QString::fromUtf8(index.readAll());
        // These four pages must be linked directly from the index, not only through other pages.
        for (const char* page : {"carte.html", "207.html", "vista.html", "805.html"})
            QVERIFY2(sommaire.contains(QStringLiteral("href=\"%1\"").arg(QLatin1String(page))), page);
    }

    void aideOuverteOuMessageSiAbsente()
    {
        ResultatsDemo r(60, nullptr);
        r.show();
        // Aide opens a help window as a child of the page, on the page's context 201.
        r.findChild<QPushButton*>("Button2")->click();
        auto* fenetre = r.findChild<kv::KVFenetreAide*>();
        QVERIFY(fenetre);
        QVERIFY(fenetre->isVisible());
        QVERIFY(fenetre->Navigateur()->source().toLocalFile().endsWith(QStringLiteral("/aide/201.html")));
        QVERIFY(fenetre->Navigateur()->toPlainText().contains(QStringLiteral("processeur")));
        // Enter closes the help window (its default button), it does not go back to the index.
        QPushButton* fermer = nullptr;
        // The close button is found by its text, since its name is never read here.
        for (QPushButton* b : fenetre->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("&Fermer"))
                fermer = b;
        QVERIFY(fermer && fermer->isDefault());
        // Enter on the browser triggers the default button: the window closes and the page stays
        // where it was.
        QTest::keyClick(fenetre->Navigateur(), Qt::Key_Return);
        QVERIFY(!fenetre->isVisible());
        QVERIFY(fenetre->Navigateur()->source().toLocalFile().endsWith(QStringLiteral("/aide/201.html")));

        // A program with a page of its own opens it, not its context's.
        fenetre = kv::OuvrirAide(&r, 202, QStringLiteral("carte.html"));
        QVERIFY(fenetre);
        QVERIFY(fenetre->Navigateur()->source().toLocalFile().endsWith(QStringLiteral("/aide/carte.html")));
        QVERIFY(fenetre->Navigateur()->toPlainText().contains(QStringLiteral("carte mémoire")));
        fenetre->close();

        test::BoiteVue boite;
        test::RepondreBoite(&boite);
        // An unknown context opens nothing, returns nullptr and shows a message naming the missing
        // section.
        QVERIFY(kv::OuvrirAide(&r, 999) == nullptr);
        QVERIFY(boite.vue);
        QCOMPARE(boite.titre, QStringLiteral("Aide de Korvel"));
        QVERIFY(boite.texte.contains(QStringLiteral("rubrique 999")));
        QVERIFY(boite.texte.contains(QStringLiteral("introuvable")));
        r.hide();
    }
};

int main(int argc, char** argv)
{
    // The application object is created before any widget; qExec then runs the slots in order,
    // each _data slot feeding its test's rows.
    kv::KVApplication app(argc, argv);
    TestPages t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_pages.moc"
