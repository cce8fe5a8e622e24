// The 3D results chart: the page for each kind of argument, the conversion error said once and
// nothing printed or published after it.
#include "programs/kv_3dchart/Batch3D.h"
#include "programs/commun_video/KVPageVideo.h"
#include "common/KVApplication.h"
#include "common/KVChart.h"
#include "common/KVCouleurs.h"
#include "common/noyau/KVFormes.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"
#include "kernels/video2d/KV99_PerfVideo.h"
#include "tests/support/OutilsQt.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <memory>

using kv::KVChart;
using kv::video::TPerfVideo3DChartDlg;
using test::Guetteur;
using test::Texte;

namespace {

// The program's own start: argument 1 read once.
void Preparer(TPerfVideo3DChartDlg& p, const std::string& argument)
{
    // IndiceVideo3D gives an optional index. When it is empty, the page is put in its no-result
    // state, carrying the text of MessageValeurIncorrecte for the argument. From the data rows,
    // "41,9" gives 69, while "-3,5" is refused with a message quoting '-3'.
    if (const auto i = kv::IndiceVideo3D(argument))
        p.SetIndice(*i);
    else
        p.SetSansResultat(QString::fromStdString(kv::MessageValeurIncorrecte(argument)));
}

} // namespace

class Test3DChart : public QObject {
    Q_OBJECT

    std::unique_ptr<kv::TEtoileDlg> etoiles;
    // Both dialogs live as long as the test object, because Formes() holds raw pointers to them.
    std::unique_ptr<kv::TEnvoyerResultatDlg> publication;

private slots:
    // Runs once before every test and registers the star and publication dialogs in Formes(),
    // where the chart page finds them.
    void initTestCase()
    {
        etoiles = std::make_unique<kv::TEtoileDlg>();
        publication = std::make_unique<kv::TEnvoyerResultatDlg>(QStringLiteral("VIDEO3D"));
        kv::Formes().etoiles = etoiles.get();
        kv::Formes().publication = publication.get();
    }

    void argumentValide_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("classe");
        // Each row gives the argument, the expected index and the expected appreciation. A comma
        // is accepted as the decimal separator, and "1000" gives 1695, far above the reference at
        // 100.
        QTest::newRow("59") << "59" << 100 << "Excellentes performances";
        QTest::newRow("41,9") << "41,9" << 69 << "Très bonnes performances";
        QTest::newRow("24.79") << "24.79" << 41 << "Bonnes performances";
        QTest::newRow("23") << "23" << 39 << "Performances moyennes";
        QTest::newRow("1000") << "1000" << 1695 << "Performances exceptionnelles";
    }

    void argumentValide()
    {
        QFETCH(QString, argument);
        QFETCH(int, indice);
        QFETCH(QString, classe);
        int erreurs = 0;
        // Errors are counted instead of shown. The handler is cleared at the end so later tests do
        // not write to this local.
        kv::KVApplication::DefinirAfficheurErreur([&erreurs](const QString&) { ++erreurs; });
        TPerfVideo3DChartDlg p;
        Preparer(p, argument.toStdString());
        p.show();
        test::AttendreCompteur(p);
        QCOMPARE(p.Compteur(), indice);
        // Only the "59" row waits for 300 ms before capturing the page.
        if (argument == QLatin1String("59")) {
            QTest::qWait(300);
            test::Capturer(&p, QStringLiteral("resultats_video3D"));
        }
        QCOMPARE(Texte(&p, "Appreciation"), classe);
        QCOMPARE(p.windowTitle(), QStringLiteral("Performances Vidéo en 3D (OpenGL)"));
        QCOMPARE(Texte(&p, "Label10"), QStringLiteral("Indice KV-video3D : "));
        QCOMPARE(Texte(&p, "Label5"), QStringLiteral("- de la version d'OpenGL utilisée"));
        QCOMPARE(Texte(&p, "Label6"), QStringLiteral("(Tests effectués en 1024 x 768 en 32 bits - 16 Millions de couleurs )"));
        auto* g = p.findChild<KVChart*>("Chart1");
        QCOMPARE(g->TitreAxeBas(), QStringLiteral("Indice de performances vidéo 3D KV-video3D"));
        const auto barres = g->Barres();
        // Five bars: four reference cards and the machine's own bar last. The reference at index 3
        // is 100, the value that "59" also reaches.
        QCOMPARE(barres.size(), 5);
        QCOMPARE(barres[0].libelle, QStringLiteral("GeForce Go 7400 sur Core Duo T2300"));
        QCOMPARE(barres[3].valeur, 100.0);
        QCOMPARE(barres[4].libelle, QStringLiteral("Votre Carte vidéo"));
        QCOMPARE(barres[4].valeur, static_cast<double>(indice));
        QCOMPARE(barres[4].couleur, kv::CouleurVotreMachine());

        QStringList valeurs;
        // Catches the publication dialog, copies its three values and rejects it, so nothing is
        // sent.
        Guetteur<kv::TEnvoyerResultatDlg> dlg([&valeurs](kv::TEnvoyerResultatDlg* d) {
            valeurs = {d->Valeur, d->Valeur2, d->Valeur3};
            d->reject();
        });
        p.findChild<QPushButton*>("xpButton3")->click();
        // xpButton3 opens publication with the index as the first value and "0" for the other two.
        QCOMPARE(valeurs, (QStringList{QString::number(indice), "0", "0"}));
        QCOMPARE(p.Config().mots.C, QStringLiteral("perf_video3D.bmp"));
        QCOMPARE(p.Config().mots.I, QStringLiteral("Indice KV-video3D"));
        QCOMPARE(erreurs, 0);
        p.hide();
        kv::KVApplication::DefinirAfficheurErreur({});
    }

    void argumentRefuse_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("message");
        QTest::newRow("vide") << "" << "aucune valeur : donnez le résultat de la mesure 3D (par exemple 59)";
        QTest::newRow("abc") << "abc" << "'abc' n'est pas une valeur flottante correcte";
        QTest::newRow("négatif") << "-3,5" << "'-3' est une valeur négative : le résultat d'une mesure 3D est positif";
        QTest::newRow("nan") << "nan" << "'nan' n'est pas une valeur flottante correcte";
    }

    // The message comes once, although the page becomes active again after each box; nothing can
    // then be printed or published.
    void argumentRefuse()
    {
        QFETCH(QString, argument);
        QFETCH(QString, message);
        QStringList erreurs;
        // Every error message is collected, so a second message would show up in the comparison.
        kv::KVApplication::DefinirAfficheurErreur([&erreurs](const QString& t) { erreurs << t; });
        TPerfVideo3DChartDlg p;
        Preparer(p, argument.toStdString());
        p.show();
        QTest::qWait(50);
        p.hide();
        // Hiding and showing again makes the page active a second time, yet the message must still
        // appear once.
        p.show();  // activated again
        QTest::qWait(50);
        QCOMPARE(erreurs, QStringList{message});
        // Printing and publishing stay disabled, while Button1 remains usable.
        QVERIFY(!p.findChild<QPushButton*>("xpButton1")->isEnabled());
        QVERIFY(!p.findChild<QPushButton*>("xpButton3")->isEnabled());
        QVERIFY(p.findChild<QPushButton*>("Button1")->isEnabled());
        QCOMPARE(p.Compteur(), 0);
        QCOMPARE(Texte(&p, "Appreciation"), QString());
        const auto barres = p.findChild<KVChart*>("Chart1")->Barres();
        QCOMPARE(barres.size(), 4);  // the reference cards only
        p.hide();
        kv::KVApplication::DefinirAfficheurErreur({});
    }

    void ligneDeCommande()
    {
        struct Cas {
            std::vector<const char*> argv;
            bool batch;
            std::string resultat;
            std::vector<std::string> reste;
        };
        // "--help" and unknown options leave the result empty and argv unchanged. Outside batch
        // mode, "-5" is taken as the result despite its dash while "-style fusion" is kept. In
        // batch mode, the last argument after the options is taken, and "--materiel GeForce" is
        // kept.
        const Cas cas[] = {
            {{"kv_3dchart", "59"}, false, "59", {"kv_3dchart"}},
            {{"kv_3dchart"}, false, "", {"kv_3dchart"}},
            {{"kv_3dchart", "--help"}, false, "", {"kv_3dchart", "--help"}},
            {{"kv_3dchart", "--inconnue", "59"}, false, "", {"kv_3dchart", "--inconnue", "59"}},
            {{"kv_3dchart", "-5", "-style", "fusion"}, false, "-5", {"kv_3dchart", "-style", "fusion"}},
            {{"kv_3dchart", "--batch", "--json", "41,9"}, true, "41,9", {"kv_3dchart", "--batch", "--json"}},
            {{"kv_3dchart", "--batch", "--publier", "--materiel", "GeForce", "59"}, true, "59",
             {"kv_3dchart", "--batch", "--publier", "--materiel", "GeForce"}},
        };
        for (const Cas& c : cas) {
            // The arguments are rebuilt as a char* array, because SeparerResultat takes a
            // non-const argv as main does.
            std::vector<char*> argv;
            for (const char* a : c.argv)
                argv.push_back(const_cast<char*>(a));
            const auto l = kv::video3d::SeparerResultat(static_cast<int>(argv.size()), argv.data(), c.batch);
            QCOMPARE(l.resultat, c.resultat);
            std::vector<std::string> reste;
            // Null entries are skipped when the remainder is compared.
            for (char* a : l.reste)
                if (a)
                    reste.emplace_back(a);
            QVERIFY(reste == c.reste);
            // The remainder ends with nullptr, like the terminator of a real argv.
            QCOMPARE(l.reste.back(), nullptr);
        }
    }
};

int main(int argc, char** argv)
{
    kv::KVApplication app(argc, argv);
    Test3DChart t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_kv_3dchart.moc"
