// The three pages of a benchmark, driven through their widgets: a small demonstration program
// built on the shared bases, from the introduction to the end of the results page.
#include "common/KVApplication.h"
#include "common/KVChart.h"
#include "common/KVChiffreAnime.h"
#include "common/KVCouleurs.h"
#include "common/KVCurseur.h"
#include "common/KVAide.h"
#include "common/KVBureau.h"
#include "common/KVFormes.h"
#include "platform/KVErreur.h"
#include "common/KVPageIntro.h"
#include "common/KVPageTest.h"
#include "common/KVPageResultats.h"
#include "common/KVWidgets.h"
#include "common/KV_COM.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"
#include "tests/support/OutilsQt.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <array>

using kv::KVChart;
using kv::KVChiffreAnime;
using kv::TEnvoyerResultatDlg;
using kv::TEtoileDlg;

namespace {

using test::Texte;

constexpr kv::PalierClasse Echelle[] = {
    {150, kv::PerformancesExceptionnelles, 4}, {95, kv::ExcellentesPerformances, 3},
    {85, kv::TresBonnesPerformances, 2},       {70, kv::BonnesPerformances, 1},
    {40, kv::PerformancesMoyennes, 0},         {kv::SansSeuil, kv::FaiblesPerformances, 0},
};

class ResultatsDemo : public kv::TKVPageResultats {
    Q_OBJECT
public:
    static kv::ConfigPageResultats Config()
    {
        kv::ConfigPageResultats c;
        c.legende = QStringLiteral("Performances Démo");
        c.contexteAide = 201;
        c.codePublication = QStringLiteral("CPU");
        c.titreResultat = QStringLiteral("Résultats de votre processeur en monothread");
        c.libelleIndice = QStringLiteral("Indice KV-cpu : ");
        c.ligneIndices = true;
        c.titreComparaison = QStringLiteral("Comparer les performances de votre processeur aux  processeurs de type :");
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

    int activations = 0;

protected:
    int IndiceAffiche() const override { return indice_; }
    void FormActivate() override
    {
        ++activations;
        TKVPageResultats::FormActivate();
        Indices->setText(QStringLiteral("KV-cpu = %1").arg(indice_));
        graphiques_[0]->Effacer();
        graphiques_[0]->AjouterBarre(18, 1, QStringLiteral("Celeron 500Mhz  (SDRAM100-i810E)"), kv::CouleurArgent());
        graphiques_[0]->AjouterBarre(indice_, 2, QStringLiteral("Votre Processeur"), kv::CouleurVotreMachine());
    }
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
    std::array<bool, 2> gras;
    std::array<bool, 2> puces;
    QString statut;
    bool curseurHorloge;
    bool resteOuverte;  // a close request during the run is refused
};

class TestDemo : public kv::TKVPageTest {
public:
    explicit TestDemo(int indice)
        : TKVPageTest({QStringLiteral("Test de performances Démo"), QStringLiteral("•  Performances démo"), 201}),
          indice_(indice)
    {
        AjouterTest(QStringLiteral("LabelALU"), QStringLiteral("Test ALU  (Unité arithmétique et logique) "),
                    QStringLiteral("( instructions générales, logique, arithmétique sur entiers, ... )"));
        AjouterTest(QStringLiteral("LabelFPU"), QStringLiteral("Test FPU  (Unité de traitement à virgule flottante)"),
                    QStringLiteral("( traitements sur flottants, fonctions trigonométriques, ... ) "));
    }

    QList<Etape> etapes;
    std::function<void(ResultatsDemo*)> surResultats;

    void LancerTests() override
    {
        DebuterTests();
        DebuterTest(1, QStringLiteral("Premier test"));
        Noter();
        DebuterTest(2, QStringLiteral("Second test"));
        Noter();
        TerminerTests();
        if (AfficherGraphique()) {
            ResultatsDemo r(indice_, this);
            if (surResultats)
                test::QuandModal<ResultatsDemo>(surResultats);
            r.exec();
        }
        close();
    }

private:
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
    TEnvoyerResultatDlg* publication = nullptr;

private slots:
    void initTestCase()
    {
        etoiles = new TEtoileDlg;
        publication = new TEnvoyerResultatDlg(QStringLiteral("CPU"));
        kv::Formes().etoiles = etoiles;
        kv::Formes().publication = publication;
    }
    void cleanupTestCase()
    {
        delete publication;
        delete etoiles;
    }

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
        const QStringList t = Textes(&intro);
        for (const char* attendu : {"Mesure des performances du processeur",
                                    "Korvel va évaluer les performances de votre processeur.",
                                    "Afin d'obtenir des résultats précis veillez à :",
                                    "Ne pas toucher à la souris et au clavier pendant les tests",
                                    "Quitter toutes les autres applications ",
                                    "Quitter ou désactiver les applications résidentes (antivirus, gadgets, ...)"})
            QVERIFY2(t.contains(QString::fromUtf8(attendu)), attendu);
    }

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

    void parcoursCompletIntroTestResultats()
    {
        kv::TKVPageIntro intro(ConfigIntro());
        TestDemo page(97);
        intro.DefinirPageTest(&page);
        intro.show();
        QVERIFY(QTest::qWaitForWindowExposed(&intro));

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
            bool introCachee = false, testCache = false;
        } vu;
        page.surResultats = [&](ResultatsDemo* r) {
            vu.vu = true;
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
            QCOMPARE(onglets->tabPosition(), QTabWidget::South);
            vu.barres = static_cast<int>(r->findChild<KVChart*>("Chart1")->Barres().size());
            test::Capturer(r, QStringLiteral("demo-resultats"));
            QVERIFY(!r->findChild<KVChart*>("Chart1")->ImageFond().isNull());

            // "&Publier !": the dialog gets the values; closing it replays the activation.
            test::QuandModal<TEnvoyerResultatDlg>([&](TEnvoyerResultatDlg* d) {
                vu.indicePublie = d->findChild<QLabel*>("Indice")->text();
                d->findChild<QPushButton*>("Button2")->click();
            });
            const int avant = r->activations;
            r->findChild<QPushButton*>("Button4")->click();
            vu.compteurApresPublication = r->Compteur();
            vu.activations = r->activations - avant;
            QVERIFY(r->Minuterie()->isActive());
            r->findChild<QPushButton*>("Button5")->click();  // "&Fermer"
        };

        intro.findChild<QPushButton*>("Button2")->click();  // "&Suivant >": runs everything

        // Test page: one bold label at a time, bullets of finished tests, status texts.
        QCOMPARE(page.etapes.size(), 2);
        QCOMPARE(page.etapes[0].gras, (std::array<bool, 2>{true, false}));
        QCOMPARE(page.etapes[0].puces, (std::array<bool, 2>{false, false}));
        QCOMPARE(page.etapes[0].statut, QStringLiteral("Premier test"));
        QCOMPARE(page.etapes[1].gras, (std::array<bool, 2>{false, true}));
        QCOMPARE(page.etapes[1].puces, (std::array<bool, 2>{true, false}));
        QCOMPARE(page.etapes[1].statut, QStringLiteral("Second test"));
        for (const Etape& e : page.etapes) {
            QVERIFY(e.curseurHorloge);
            QVERIFY(e.resteOuverte);
        }
        QVERIFY(!kv::CurseurHorlogeActif());

        // Results page.
        QVERIFY(vu.vu);
        QVERIFY(vu.introCachee);
        QVERIFY(vu.testCache);
        QCOMPARE(vu.legende, QStringLiteral("Performances Démo"));
        QVERIFY(vu.minuterieArretee);
        QCOMPARE(vu.chiffres, (std::array<int, 3>{0, 9, 7}));
        QCOMPARE(vu.appreciation, QStringLiteral("Excellentes performances"));
        QCOMPARE(vu.etoiles, QSize(90, 30));
        QCOMPARE(vu.indices, QStringLiteral("KV-cpu = 97"));
        QCOMPARE(vu.onglets, (QStringList{QStringLiteral("Performances Générales"),
                                          QStringLiteral("Performances ALU (entiers / logique)")}));
        QCOMPARE(vu.barres, 2);
        QCOMPARE(vu.indicePublie, QStringLiteral("97"));
        QCOMPARE(vu.compteurApresPublication, 0);
        QCOMPARE(vu.activations, 1);
        QVERIFY(!page.isVisible());
    }

    void premierCocheAChaqueSeuil_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<int>("largeurEtoiles");
        QTest::newRow("0") << 0 << QStringLiteral("Faibles performances") << 30;
        QTest::newRow("41") << 41 << QStringLiteral("Performances moyennes") << 30;
        QTest::newRow("86") << 86 << QStringLiteral("Très bonnes performances") << 60;
        QTest::newRow("151") << 151 << QStringLiteral("Performances exceptionnelles") << 120;
    }

    void premierCocheAChaqueSeuil()
    {
        QFETCH(int, indice);
        QFETCH(QString, classe);
        QFETCH(int, largeurEtoiles);
        ResultatsDemo r(indice, nullptr);
        r.show();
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
        QCOMPARE(r.Minuterie()->interval(), 2);
    }

    void imprimerEcritLesTroisFichiersEtLesOuvre()
    {
        QStringList ouverts;
        kv::DefinirOuvreurFichiers([&ouverts](const QString& c) { ouverts << c; });
        const QString d = kv::RepertoireProgramme();
        for (const char* f : {"perf_demo.bmp", "demo_stars.bmp", "perf_demo.htm"})
            QFile::remove(d + QLatin1String(f));
        ResultatsDemo r(97, nullptr);
        r.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        r.findChild<QPushButton*>("Button1")->click();
        QCOMPARE(ouverts, QStringList{d + QStringLiteral("perf_demo.htm")});
        for (const char* f : {"perf_demo.bmp", "demo_stars.bmp", "perf_demo.htm"})
            QVERIFY2(QFile::exists(d + QLatin1String(f)), f);
        QCOMPARE(QImage(d + QStringLiteral("demo_stars.bmp")).size(), QSize(90, 30));
        QFile page(d + QStringLiteral("perf_demo.htm"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        QVERIFY(page.readAll().contains("<i>Excellentes performances</i>"));
        kv::DefinirOuvreurFichiers({});
        for (const char* f : {"perf_demo.bmp", "demo_stars.bmp", "perf_demo.htm"})
            QFile::remove(d + QLatin1String(f));
        r.hide();
    }

    void aideOuverteOuMessageSiAbsente()
    {
        ResultatsDemo r(60, nullptr);
        r.show();
        r.findChild<QPushButton*>("Button2")->click();
        auto* fenetre = r.findChild<kv::KVFenetreAide*>();
        QVERIFY(fenetre);
        QVERIFY(fenetre->isVisible());
        QVERIFY(fenetre->Navigateur()->source().toLocalFile().endsWith(QStringLiteral("/aide/201.html")));
        QVERIFY(fenetre->Navigateur()->toPlainText().contains(QStringLiteral("processeur")));
        fenetre->close();

        test::BoiteVue boite;
        test::RepondreBoite(&boite);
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
    kv::KVApplication app(argc, argv);
    TestPages t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_pages.moc"
