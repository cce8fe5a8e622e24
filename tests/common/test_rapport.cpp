// The report of a results page: the three files, replaced when written again, and a folder that
// cannot be written going to the default error handler while the program goes on.
#include "common/KVApplication.h"
#include "common/KVBureau.h"
#include "common/KVChart.h"
#include "common/KVCouleurs.h"
#include "common/KVImages.h"
#include "common/KVRapport.h"
#include "tests/support/MotsProcesseur.h"
#include "tests/support/OutilsQt.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QDir>
#include "platform/KVErreur.h"
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using kv::KVChart;

namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares unequal to any
// file with content rather than failing on its own.
QByteArray Lire(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Effacer() comes first so that calling this twice does not pile up bars. The first two bars are
// fixed, and only the third, the user's bar, takes the value passed in, so two reports can differ
// in that one bar.
void Remplir(KVChart& g, int votre)
{
    g.Effacer();
    g.AjouterBarre(18, 1, QStringLiteral("Celeron 500Mhz  (SDRAM100-i810E)"), kv::CouleurArgent());
    g.AjouterBarre(33, 2, QStringLiteral("Celeron 800Mhz  (SDRAM100-i815E)"), kv::CouleurArgent());
    g.AjouterBarre(votre, 3, QStringLiteral("Votre Processeur"), kv::CouleurVotreMachine());
}

} // namespace

// Each test slot gets a fresh chart from init(), and cleanup() deletes it, so bars or colours left
// by one test never reach the next.
class TestRapport : public QObject {
    Q_OBJECT

    KVChart* graphique = nullptr;

private slots:
    // The panel colour and both gradient ends are all set to the same colour, so a test can check
    // that writing a report puts every one of them back. QVERIFY inside init() makes the current
    // test fail if the window is never exposed.
    void init()
    {
        graphique = new KVChart;
        graphique->resize(640, 300);
        graphique->DefinirCouleurPanneau(kv::CouleurGraphique());
        graphique->DefinirDegrade(kv::CouleurGraphique(), kv::CouleurGraphique());
        graphique->show();
        QVERIFY(QTest::qWaitForWindowExposed(graphique));
    }
    void cleanup() { delete graphique; }

    void troisFichiersEcritsPuisRemplaces()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        // The folder is passed with a trailing slash because the expected paths are built by plain
        // concatenation, for example d + "perf_cpu.htm".
        const QString d = dossier.path() + QLatin1Char('/');

        Remplir(*graphique, 29);
        const kv::FichiersRapport ecrits = kv::EcrireRapport(d, test::MotsProcesseur(29, 30, 25), 29,
                                                             QStringLiteral("Faibles performances"), *graphique,
                                                             kv::images::Etoiles(0));
        // The page path is kept so the same file can be read again after the second write replaces
        // it.
        const QString page = ecrits.page;
        QCOMPARE(page, d + QStringLiteral("perf_cpu.htm"));
        QCOMPARE(ecrits.Liste(), QStringList({d + QStringLiteral("perf_cpu.htm"), d + QStringLiteral("perf_cpu.bmp"),
                                              d + QStringLiteral("cpu_stars.bmp")}));
        // The whole page must match a reference page byte for byte, for the values 29, 30, 25 and
        // the text given above.
        QCOMPARE(Lire(page), Lire(QStringLiteral(KV_DONNEES_TESTS "/perf_cpu.htm")));

        // Real 24-bit bitmaps: the chart at the size the page shows it (not the widget's 640 × 300),
        // drawn on white, and the star picture.
        QImageReader lecteur(d + QStringLiteral("perf_cpu.bmp"));
        QCOMPARE(lecteur.format(), QByteArray("bmp"));
        const QImage bmp = lecteur.read();
        QCOMPARE(bmp.size(), QSize(596, 234));
        QCOMPARE(graphique->size(), QSize(640, 300));
        QCOMPARE(bmp.depth(), 32);  // Qt loads 24-bit BMPs as RGB32
        // Bytes 28 and 29 of a BMP file hold the bits-per-pixel field of its info header. They are
        // read from the raw file because QImage reports depth 32 for this picture.
        QCOMPARE(Lire(d + QStringLiteral("perf_cpu.bmp")).mid(28, 2), QByteArray("\x18\x00", 2));  // 24 bits per pixel
        QCOMPARE(QColor(bmp.pixel(2, 2)), QColor(Qt::white));
        const QImage etoiles(d + QStringLiteral("cpu_stars.bmp"));
        // Etoiles(0) gives a 30 × 30 picture, while the second report's Etoiles(3) gives 90 × 30.
        // That size change shows that cpu_stars.bmp was rewritten.
        QCOMPARE(etoiles.size(), QSize(30, 30));

        // Back to its colours afterwards.
        QCOMPARE(graphique->DebutDegrade(), kv::CouleurGraphique());
        QCOMPARE(graphique->FinDegrade(), kv::CouleurGraphique());
        QCOMPARE(graphique->CouleurPanneau(), kv::CouleurGraphique());

        // Written again with other results: all three files replaced.
        const QByteArray bmpAvant = Lire(d + QStringLiteral("perf_cpu.bmp"));
        Remplir(*graphique, 120);
        kv::EcrireRapport(d, test::MotsProcesseur(97, 101, 84), 97, QStringLiteral("Excellentes performances"), *graphique,
                          kv::images::Etoiles(3));
        const QByteArray apres = Lire(page);
        QVERIFY(apres.contains(": &nbsp;97&nbsp;"));
        QVERIFY(apres.contains("<i>Excellentes performances</i>"));
        QVERIFY(!apres.contains("Faibles"));
        // The page ends its lines with CRLF. The rewritten page must have exactly 19 of them, no
        // more than one page's worth.
        QCOMPARE(apres.count("\r\n"), 19);
        QVERIFY(Lire(d + QStringLiteral("perf_cpu.bmp")) != bmpAvant);
        QCOMPARE(QImage(d + QStringLiteral("cpu_stars.bmp")).size(), QSize(90, 30));
        // QDir::Files counts only files, so this proves that the rewrite left no extra or
        // temporary file next to the three.
        QCOMPARE(QDir(d).entryList(QDir::Files).size(), 3);
    }

    // When the page cannot be written, the two pictures of the new report are not left behind and
    // the earlier report stays whole.
    void pageImpossibleNeLaissePasLesImages()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString d = dossier.path() + QLatin1Char('/');
        Remplir(*graphique, 29);
        kv::EcrireRapport(d, test::MotsProcesseur(29, 30, 25), 29, QStringLiteral("Faibles performances"), *graphique,
                          kv::images::Etoiles(0));
        const QByteArray imageAvant = Lire(d + QStringLiteral("perf_cpu.bmp"));
        const QByteArray etoilesAvant = Lire(d + QStringLiteral("cpu_stars.bmp"));
        // A folder now holds the page's name.
        QVERIFY(QFile::remove(d + QStringLiteral("perf_cpu.htm")));
        // Removing the page and making a folder of the same name makes opening the page for
        // writing fail, while the pictures can still be written.
        QVERIFY(QDir(d).mkdir(QStringLiteral("perf_cpu.htm")));

        Remplir(*graphique, 120);
        QString erreur;
        // If EcrireRapport does not throw, erreur stays empty and the next comparison fails.
        try {
            kv::EcrireRapport(d, test::MotsProcesseur(97, 101, 84), 97, QStringLiteral("Excellentes performances"),
                              *graphique, kv::images::Etoiles(3));
        } catch (const kv::Erreur& e) {
            erreur = QString::fromUtf8(e.what());
        }
        QCOMPARE(erreur, QStringLiteral("Impossible d'écrire le fichier « %1perf_cpu.htm » : un dossier porte ce nom.").arg(d));
        QCOMPARE(Lire(d + QStringLiteral("perf_cpu.bmp")), imageAvant);
        QCOMPARE(Lire(d + QStringLiteral("cpu_stars.bmp")), etoilesAvant);
        // entryList returns names sorted and, with QDir::Files, leaves out the perf_cpu.htm
        // folder. Only the two earlier pictures may remain.
        QCOMPARE(QDir(d).entryList(QDir::Files), (QStringList{QStringLiteral("cpu_stars.bmp"), QStringLiteral("perf_cpu.bmp")}));
    }

    void dossierInaccessibleVersLeGestionnaireDErreurs_data()
    {
        QTest::addColumn<QString>("sousDossier");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("lectureSeule");
        // Two causes are covered: a subfolder that does not exist, and one that exists but the
        // owner cannot write to. Each row carries the wording its error message must end with.
        QTest::newRow("absent") << QStringLiteral("absent/") << QStringLiteral("dossier introuvable") << false;
        QTest::newRow("lecture seule") << QStringLiteral("verrou/") << QStringLiteral("accès refusé") << true;
    }

    void dossierInaccessibleVersLeGestionnaireDErreurs()
    {
        QFETCH(QString, sousDossier);
        QFETCH(QString, cause);
        QFETCH(bool, lectureSeule);
        // Root ignores the missing write bit, so the read-only row would write successfully and
        // the test would not hold.
        if (lectureSeule && geteuid() == 0)
            QSKIP("root écrit partout : le dossier en lecture seule ne se voit que sous un autre compte");
        QTemporaryDir racine;
        const QString d = racine.path() + QLatin1Char('/') + sousDossier;
        if (lectureSeule) {
            QVERIFY(QDir(racine.path()).mkdir(QStringLiteral("verrou")));
            // The owner keeps read and search rights but loses write rights, so any file created
            // inside the folder fails.
            QVERIFY(QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }

        QStringList erreurs;
        // Messages are collected here instead of being shown in a box. This lets the test count
        // how many errors reached the handler.
        kv::KVApplication::DefinirAfficheurErreur([&erreurs](const QString& t) { erreurs << t; });
        // "&Imprimer" as a page wires it: the error leaves the click handler uncaught.
        QPushButton imprimer(QStringLiteral("&Imprimer"));
        Remplir(*graphique, 50);
        // Nothing in the lambda catches the kv::Erreur. Reaching the handler therefore depends on
        // the application catching errors thrown out of a slot.
        connect(&imprimer, &QPushButton::clicked, this, [&] {
            kv::ImprimerRapport(d, test::MotsProcesseur(50, 50, 50), 50, QStringLiteral("Performances moyennes"), *graphique,
                                kv::images::Etoiles(0));
        });
        imprimer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&imprimer));
        QTest::mouseClick(&imprimer, Qt::LeftButton);
        QCOMPARE(erreurs.size(), 1);
        // The message names perf_cpu.bmp, not the page: the chart picture is the file whose write
        // fails here.
        QCOMPARE(erreurs[0], QStringLiteral("Impossible d'écrire le fichier « %1perf_cpu.bmp » : %2.").arg(d, cause));
        // The chart got its colours back, and the program goes on: a second click is handled too.
        QCOMPARE(graphique->CouleurPanneau(), kv::CouleurGraphique());
        QTest::mouseClick(&imprimer, Qt::LeftButton);
        QCOMPARE(erreurs.size(), 2);
        // Restoring the default handler before returning matters because
        // gestionnaireParDefautMontreUneBoite expects the real message box.
        kv::KVApplication::DefinirAfficheurErreur({});
        if (lectureSeule)
            QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // A report written outside the program folder is announced with its folder, then opened.
    void rapportAilleursAnnonce()
    {
        QTemporaryDir ailleurs;
        const QString page = ailleurs.path() + QStringLiteral("/perf_cpu.htm");
        QStringList ouverts;
        // The file opener is replaced by one that only records the path and reports success, so no
        // real program is started.
        kv::DefinirOuvreurFichiers([&ouverts](const QString& chemin) {
            ouverts << chemin;
            return true;
        });
        test::BoiteVue boite;
        test::RepondreBoite(&boite);
        kv::OuvrirRapport(nullptr, page);
        // The opener is reset before any check, because a failing QVERIFY returns at once and
        // would otherwise leave the recorder installed.
        kv::DefinirOuvreurFichiers({});
        QVERIFY(boite.vue);
        // The box text must end with the report's folder, which is the temporary folder and not
        // the program's own.
        QVERIFY2(boite.texte.endsWith(ailleurs.path()), qPrintable(boite.texte));
        QCOMPARE(ouverts, QStringList{page});
    }

    void gestionnaireParDefautMontreUneBoite()
    {
        // Without a replacement the handler shows a real message box with the error's text.
        QPushButton bouton;
        // A kv::Erreur is thrown straight from the slot. With the default handler, that error must
        // become a critical message box carrying its text.
        connect(&bouton, &QPushButton::clicked, this, [] { throw kv::Erreur("Division par zéro en virgule flottante"); });
        test::BoiteVue boite;
        test::RepondreBoite(&boite);
        bouton.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bouton));
        QTest::mouseClick(&bouton, Qt::LeftButton);
        QVERIFY(boite.vue);
        QCOMPARE(boite.texte, QStringLiteral("Division par zéro en virgule flottante"));
        QCOMPARE(boite.icone, QMessageBox::Critical);
    }
};

int main(int argc, char** argv)
{
    // The KVApplication must exist before the test object, since the tests show widgets and set
    // its error handler and title.
    kv::KVApplication app(argc, argv);
    kv::KVApplication::DefinirTitre(QStringLiteral("Korvel 2008 : essai"));
    TestRapport t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_rapport.moc"
