// The file cleaner's window driven through its widgets on a fixture home, and the real program in
// batch mode on the same kind of fixture.
#include "programs/kv_nettoyeur/BatchNettoyeur.h"
#include "programs/kv_nettoyeur/KV_FileSweeper.h"
#include "programs/kv_nettoyeur/TextesNettoyeur.h"
#include "tests/platform/ArbreNettoyage.h"
#include "tests/support/OutilsQt.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

using kv::nettoyeur::TFileSweeper;
namespace fs = std::filesystem;

QPushButton* Bouton(QWidget* w, const char* nom)
{
    return w->findChild<QPushButton*>(QLatin1String(nom));
}

QCheckBox* Case(QWidget* w, const char* nom)
{
    return w->findChild<QCheckBox*>(QLatin1String(nom));
}

// The home of the window tests: two old files and a folder in the temporary folder, a Chromium
// profile with two cache entries and two cookies.
struct MaisonFenetre : test::Maison {
    MaisonFenetre()
    {
        test::Ecrire(tmp + "/un.tmp", "1");
        test::Ecrire(tmp + "/deux.tmp", "2");
        test::Ecrire(tmp + "/dossier/trois.tmp", "3");
        test::Ecrire(cache + "/chromium/Default/Cache/Cache_Data/0123456789abcdef_0", "entrée");
        test::Ecrire(cache + "/chromium/Default/Cache/Cache_Data/fedcba9876543210_0", "entrée");
        test::BaseCookies(config + "/chromium/Default/Cookies", "cookies", 2);
    }
};

struct Sortie {
    int code = -1;
    QString out, err;
};

// The real program, with the fixture as its home, temporary and XDG folders.
Sortie Lancer(const test::Maison& m, const QStringList& arguments, const QString& tmpdir = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), QString::fromStdString(m.home));
    env.insert(QStringLiteral("TMPDIR"), tmpdir.isNull() ? QString::fromStdString(m.tmp) : tmpdir);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), QString::fromStdString(m.cache));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(m.config));
    // Qt's runtime folder outside the temporary folder under test.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(m.run));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KV_PROG_NETTOYEUR), arguments);
    Sortie s;
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return s;
    }
    s.code = p.exitCode();
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

} // namespace

class TestNettoyeur : public QObject {
    Q_OBJECT

private slots:
    void pagesEtBoutons()
    {
        MaisonFenetre m;
        TFileSweeper f(m.Contexte());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("Korvel 2008 : Nettoyeur de fichiers"));
        auto* pages = f.findChild<QTabWidget*>(QStringLiteral("ExtPageControl1"));
        QVERIFY(pages && pages->tabBar()->isHidden());
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet1"));
        QVERIFY(Bouton(&f, "Button1")->isEnabled());
        QVERIFY(!Bouton(&f, "Button3")->isEnabled());
        QCOMPARE(Bouton(&f, "Button3")->text(), QStringLiteral("< &Précédent"));
        QCOMPARE(Bouton(&f, "Button1")->text(), QStringLiteral("&Suivant >"));
        QCOMPARE(Bouton(&f, "Button2")->text(), QStringLiteral("&Fermer"));
        QCOMPARE(test::Texte(&f, QStringLiteral("Label5")),
                 QStringLiteral("Cliquez sur suivant pour sélectionner les fichiers à supprimer."));
        test::Capturer(&f, QStringLiteral("nettoyeur_page1"));

        Bouton(&f, "Button1")->click();
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet2"));
        QVERIFY(!Bouton(&f, "Button1")->isEnabled());
        QVERIFY(Bouton(&f, "Button3")->isEnabled());
        for (const char* c : {"checkTemp", "checkInternet", "checkCookies"})
            QVERIFY(!Case(&f, c)->isChecked());
        QVERIFY(f.findChild<QProgressBar*>(QStringLiteral("Progress"))->isHidden());
        QCOMPARE(test::Texte(&f, QStringLiteral("LTemp")), QStringLiteral("3 fichiers temporaires présents sur votre PC."));
        QCOMPARE(test::Texte(&f, QStringLiteral("LInternet")),
                 QStringLiteral("2 fichiers temporaires internet présents sur votre PC."));
        QCOMPARE(test::Texte(&f, QStringLiteral("LCookies")), QStringLiteral("2 cookies présents sur votre PC."));
        test::Capturer(&f, QStringLiteral("nettoyeur_page2"));

        Bouton(&f, "Button3")->click();
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet1"));
        QVERIFY(Bouton(&f, "Button1")->isEnabled());
        QVERIFY(!Bouton(&f, "Button3")->isEnabled());
    }

    void textesDesComptes_data()
    {
        QTest::addColumn<int>("magasin");
        QTest::addColumn<qint64>("nombre");
        QTest::addColumn<QString>("texte");
        QTest::newRow("temp 0") << 0 << qint64(0) << "Aucun fichier temporaire présent sur votre PC.";
        QTest::newRow("temp 3") << 0 << qint64(3) << "3 fichiers temporaires présents sur votre PC.";
        QTest::newRow("internet 0") << 1 << qint64(0) << "Aucun fichier temporaire internet.";
        QTest::newRow("internet 1") << 1 << qint64(1) << "1 fichiers temporaires internet présents sur votre PC.";
        QTest::newRow("cookies 0") << 2 << qint64(0) << "Aucun cookie présent sur votre PC.";
        QTest::newRow("cookies 12") << 2 << qint64(12) << "12 cookies présents sur votre PC.";
    }

    void textesDesComptes()
    {
        QFETCH(int, magasin);
        QFETCH(qint64, nombre);
        QFETCH(QString, texte);
        QCOMPARE(kv::nettoyeur::TexteCompte(kv::nettoyeur::Magasins[magasin], nombre), texte);
    }

    // An empty home: the three "none" texts.
    void maisonVide()
    {
        test::Maison m;
        TFileSweeper f(m.Contexte());
        f.show();
        Bouton(&f, "Button1")->click();
        QCOMPARE(test::Texte(&f, QStringLiteral("LTemp")), QStringLiteral("Aucun fichier temporaire présent sur votre PC."));
        QCOMPARE(test::Texte(&f, QStringLiteral("LInternet")), QStringLiteral("Aucun fichier temporaire internet."));
        QCOMPARE(test::Texte(&f, QStringLiteral("LCookies")), QStringLiteral("Aucun cookie présent sur votre PC."));
    }

    void rienDeCocheNeSupprimeRien()
    {
        MaisonFenetre m;
        TFileSweeper f(m.Contexte());
        f.show();
        Bouton(&f, "Button1")->click();
        const test::Empreinte avant = test::EmpreinteArbre(m.d);
        test::BoiteVue vue;
        test::RepondreBoite(&vue);
        Bouton(&f, "buttonNettoyer")->click();
        QTRY_VERIFY(vue.vue);
        QCOMPARE(vue.titre, QStringLiteral("Aucune sélection"));
        QCOMPARE(vue.texte, QStringLiteral("Veuillez sélectionner les fichiers à supprimer"));
        QCOMPARE(vue.icone, QMessageBox::Critical);
        QVERIFY(test::EmpreinteArbre(m.d) == avant);
    }

    void nettoyerLesTroisSources()
    {
        MaisonFenetre m;
        TFileSweeper f(m.Contexte());
        f.show();
        Bouton(&f, "Button1")->click();
        for (const char* c : {"checkTemp", "checkInternet", "checkCookies"})
            Case(&f, c)->setChecked(true);
        test::BoiteVue vue;
        test::RepondreBoite(&vue);
        Bouton(&f, "buttonNettoyer")->click();
        QTRY_VERIFY(vue.vue);
        QCOMPARE(vue.titre, QStringLiteral("Nettoyage terminé"));
        QCOMPARE(vue.texte, QStringLiteral("Nettoyage effectué.\nLes fichiers sélectionnés ont été supprimés.\nNotez que "
                                           "quelques fichiers (en cours d'utilisation) peuvent ne pas avoir été supprimés."));
        QCOMPARE(vue.icone, QMessageBox::Information);
        QCOMPARE(test::Texte(&f, QStringLiteral("LTemp")), QStringLiteral("Aucun fichier temporaire présent sur votre PC."));
        QCOMPARE(test::Texte(&f, QStringLiteral("LInternet")), QStringLiteral("Aucun fichier temporaire internet."));
        QCOMPARE(test::Texte(&f, QStringLiteral("LCookies")), QStringLiteral("Aucun cookie présent sur votre PC."));
        QVERIFY(fs::is_empty(m.tmp));
        QVERIFY(fs::exists(m.config + "/chromium/Default/Cookies"));
        // The boxes stay as the user left them; the bar is hidden again.
        QVERIFY(Case(&f, "checkCookies")->isChecked());
        QVERIFY(f.findChild<QProgressBar*>(QStringLiteral("Progress"))->isHidden());
        test::Capturer(&f, QStringLiteral("nettoyeur_apres"));
    }

    // The marquee shows while the work runs and the window is repainted meanwhile.
    void barreDuranteLeNettoyage()
    {
        MaisonFenetre m;
        for (int i = 0; i < 300; ++i)
            test::Ecrire(m.tmp + "/lot/f" + std::to_string(i), "x");
        TFileSweeper f(m.Contexte());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        Bouton(&f, "Button1")->click();
        Case(&f, "checkTemp")->setChecked(true);
        auto* barre = f.findChild<QProgressBar*>(QStringLiteral("Progress"));
        bool vue = false;
        QTimer guetteur;
        guetteur.setInterval(0);
        connect(&guetteur, &QTimer::timeout, this, [&] {
            if (!vue && barre->isVisible()) {
                vue = true;
                QVERIFY(!Bouton(&f, "buttonNettoyer")->isEnabled());
                QVERIFY(!Bouton(&f, "Button2")->isEnabled());
                test::Capturer(&f, QStringLiteral("nettoyeur_pendant"));
            }
        });
        guetteur.start();
        test::BoiteVue boite;
        test::RepondreBoite(&boite);
        Bouton(&f, "buttonNettoyer")->click();
        QTRY_VERIFY(boite.vue);
        guetteur.stop();
        QVERIFY(vue);
        QVERIFY(barre->isHidden());
        QVERIFY(fs::is_empty(m.tmp));
    }

    // A running browser is named instead of claiming its files went.
    void navigateurOuvert()
    {
        MaisonFenetre m;
        test::Enfant vivant;
        char machine[256] = {};
        ::gethostname(machine, sizeof machine - 1);
        fs::create_symlink(std::string(machine) + "-" + std::to_string(vivant.Pid()), m.config + "/chromium/SingletonLock");
        TFileSweeper f(m.Contexte());
        f.show();
        Bouton(&f, "Button1")->click();
        Case(&f, "checkCookies")->setChecked(true);
        test::BoiteVue vue;
        test::RepondreBoite(&vue);
        Bouton(&f, "buttonNettoyer")->click();
        QTRY_VERIFY(vue.vue);
        QVERIFY2(vue.texte.contains(QStringLiteral("Fermez votre navigateur (Chromium) puis recommencez")), qPrintable(vue.texte));
        QVERIFY(!vue.texte.contains(QStringLiteral("ont été supprimés.\n")));
        QCOMPARE(test::Texte(&f, QStringLiteral("LCookies")), QStringLiteral("2 cookies présents sur votre PC."));
        QCOMPARE(test::Lignes(m.config + "/chromium/Default/Cookies", "cookies"), 2);
    }

    // A temporary folder that is the home: the refusal in place of the count, nothing deleted.
    void dossierTemporaireRefuse()
    {
        MaisonFenetre m;
        kv::ContexteNettoyeur c = m.Contexte();
        c.racines.tmpdirDemande = m.home;
        test::Ecrire(m.home + "/document", "à garder");
        TFileSweeper f(c);
        f.show();
        Bouton(&f, "Button1")->click();
        QVERIFY(test::Texte(&f, QStringLiteral("LTemp")).startsWith(QStringLiteral("Le dossier temporaire « ")));
        test::Capturer(&f, QStringLiteral("nettoyeur_refus"));
        Case(&f, "checkTemp")->setChecked(true);
        const test::Empreinte avant = test::EmpreinteArbre(m.d);
        test::BoiteVue vue;
        test::RepondreBoite(&vue);
        Bouton(&f, "buttonNettoyer")->click();
        QTRY_VERIFY(vue.vue);
        QVERIFY2(vue.texte.contains(QStringLiteral("est votre dossier personnel ou le contient")), qPrintable(vue.texte));
        QVERIFY(test::EmpreinteArbre(m.d) == avant);
    }

    // ---- Batch mode ------------------------------------------------------------------------

    void batchCompte()
    {
        MaisonFenetre m;
        const test::Empreinte avant = test::EmpreinteArbre(m.tmp);
        const Sortie s = Lancer(m, {"--batch", "--json"});
        QCOMPARE(s.code, 0);
        const QJsonObject o = QJsonDocument::fromJson(s.out.toUtf8()).object();
        QCOMPARE(o.value("temporaires").toObject().value("nombre").toInt(), 3);
        QCOMPARE(o.value("internet").toObject().value("nombre").toInt(), 2);
        QCOMPARE(o.value("cookies").toObject().value("nombre").toInt(), 2);
        QCOMPARE(o.value("temporaires").toObject().value("texte").toString(),
                 QStringLiteral("3 fichiers temporaires présents sur votre PC."));
        QVERIFY(test::EmpreinteArbre(m.tmp) == avant);
        const Sortie texte = Lancer(m, {"--batch"});
        QCOMPARE(texte.out, QStringLiteral("Korvel 2008 : Nettoyeur de fichiers\nFichiers temporaires : 3\n"
                                           "Fichiers temporaires internet : 2\nCookies : 2\n"));
    }

    void batchSimuleSansRienSupprimer()
    {
        MaisonFenetre m;
        fs::create_symlink(m.home, m.tmp + "/lien");
        test::Dater(m.tmp + "/lien", std::time(nullptr) - 3 * 3600);
        const test::Empreinte avant = test::EmpreinteArbre(m.d);
        const Sortie s = Lancer(m, {"--batch", "--simuler"});
        QCOMPARE(s.code, 0);
        QVERIFY(test::EmpreinteArbre(m.d) == avant);
        const QString t = QString::fromStdString(m.tmp);
        QVERIFY2(s.out.contains(QStringLiteral("  À supprimer : %1/lien\n").arg(t)), qPrintable(s.out));
        QVERIFY(s.out.contains(QStringLiteral("  Conservé : %1/un.tmp (modifié il y a moins d'une heure)\n").arg(t)));
        QVERIFY(s.out.contains(QStringLiteral("  À supprimer : %1/chromium/Default/Cookies (2 cookies)\n")
                                   .arg(QString::fromStdString(m.config))));
    }

    void batchNettoie()
    {
        MaisonFenetre m;
        fs::create_symlink(m.home, m.tmp + "/lien");
        test::Dater(m.tmp + "/lien", std::time(nullptr) - 3 * 3600);  // the program runs on the real clock
        test::Ecrire(m.home + "/document", "à garder");
        const Sortie s = Lancer(m, {"--batch", "--json", "--nettoyer", "cookies,temp", "--nettoyer", "internet"});
        QCOMPARE(s.code, 0);
        const QJsonObject o = QJsonDocument::fromJson(s.out.toUtf8()).object();
        const QJsonObject apres = o.value("apres").toObject();
        QCOMPARE(apres.value("cookies").toObject().value("nombre").toInt(), 0);
        // The files made a moment ago are recent, in the browsers' cache too; the link went, its
        // target stayed.
        QCOMPARE(apres.value("internet").toObject().value("nombre").toInt(), 2);
        const QJsonArray gardes = o.value("nettoyage").toObject().value("internet").toObject().value("conserves").toArray();
        QCOMPARE(gardes.size(), qsizetype(2));
        for (const QJsonValue& g : gardes)
            QCOMPARE(g.toObject().value("raison").toString(), QStringLiteral("modifié il y a moins d'une heure"));
        QCOMPARE(apres.value("temporaires").toObject().value("nombre").toInt(), 3);
        const QJsonObject temp = o.value("nettoyage").toObject().value("temporaires").toObject();
        QCOMPARE(temp.value("supprimes").toArray(), QJsonArray{QString::fromStdString(m.tmp + "/lien")});
        QVERIFY(fs::exists(m.home + "/document"));
        QCOMPARE(test::Lignes(m.config + "/chromium/Default/Cookies", "cookies"), 0);
    }

    void batchRefus_data()
    {
        QTest::addColumn<QString>("tmpdir");
        QTest::addColumn<QString>("message");
        QTest::newRow("racine") << "/" << "est la racine du système : il n'est pas nettoyé.";
        QTest::newRow("maison") << "@home" << "est votre dossier personnel ou le contient : il n'est pas nettoyé.";
        QTest::newRow("relatif") << "tmp" << "n'est pas un chemin absolu : il n'est pas nettoyé.";
        QTest::newRow("documents") << "@home/Documents"
                                   << "est, contient ou se trouve dans votre dossier « @home/Documents » : il n'est pas nettoyé.";
        QTest::newRow("absent") << "@home/absent"
                                << "ne peut pas être ouvert (fichier ou dossier introuvable) : il n'est pas nettoyé.";
    }

    void batchRefus()
    {
        QFETCH(QString, tmpdir);
        QFETCH(QString, message);
        MaisonFenetre m;
        test::Ecrire(m.home + "/document", "à garder");
        test::Ecrire(m.home + "/Documents/lettre", "à garder");
        test::Dater(m.home + "/Documents/lettre", std::time(nullptr) - 3 * 3600);
        tmpdir.replace(QStringLiteral("@home"), QString::fromStdString(m.home));
        message.replace(QStringLiteral("@home"), QString::fromStdString(m.home));
        const test::Empreinte avant = test::EmpreinteArbre(m.d);
        const Sortie s = Lancer(m, {"--batch", "--nettoyer", "temp,internet,cookies"}, tmpdir);
        QCOMPARE(s.code, 1);
        QCOMPARE(s.err, QStringLiteral("kv_nettoyeur : Le dossier temporaire « %1 » (TMPDIR) %2\n").arg(tmpdir, message));
        QVERIFY(s.out.isEmpty());
        QVERIFY(test::EmpreinteArbre(m.d) == avant);
    }

    void batchMauvaisesOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("nom inconnu") << QStringList{"--batch", "--nettoyer", "temp,disque"};
        QTest::newRow("sans valeur") << QStringList{"--batch", "--nettoyer"};
        QTest::newRow("rapport") << QStringList{"--batch", "--rapport"};
        QTest::newRow("publier") << QStringList{"--batch", "--publier"};
    }

    void batchMauvaisesOptions()
    {
        QFETCH(QStringList, arguments);
        MaisonFenetre m;
        const test::Empreinte avant = test::EmpreinteArbre(m.d);
        const Sortie s = Lancer(m, arguments);
        QCOMPARE(s.code, 2);
        QVERIFY2(s.err.contains(QStringLiteral("Utilisation : kv_nettoyeur --batch")), qPrintable(s.err));
        QVERIFY(test::EmpreinteArbre(m.d) == avant);
    }
};

QTEST_MAIN(TestNettoyeur)

#include "test_kv_nettoyeur.moc"
