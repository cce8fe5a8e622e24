// The file cleaner's window driven through its widgets on a fixture home, and the real program in
// batch mode on the same kind of fixture.
#include "programs/kv_nettoyeur/BatchNettoyeur.h"
#include "programs/kv_nettoyeur/KV_FileSweeper.h"
#include "programs/kv_nettoyeur/TextesNettoyeur.h"
#include "tests/platform/ArbreNettoyage.h"
#include "tests/support/OutilsQt.h"

#include <QCheckBox>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

using kv::nettoyeur::TFileSweeper;
namespace fs = std::filesystem;

// Looks the button up by object name anywhere under w; callers dereference the result directly, so
// every name passed here must exist in the window.
QPushButton* Bouton(QWidget* w, const char* nom)
{
    return w->findChild<QPushButton*>(QLatin1String(nom));
}

// Same lookup as Bouton, for the source check boxes "checkTemp", "checkInternet" and
// "checkCookies".
QCheckBox* Case(QWidget* w, const char* nom)
{
    return w->findChild<QCheckBox*>(QLatin1String(nom));
}

// The home of the window tests: two old files and a folder in the temporary folder, a Chromium
// profile with two cache entries and two cookies.
struct MaisonFenetre : test::Maison {
    // The temporary folder holds two files and a folder with one file, and the window reports "3
    // fichiers" for it; the cache holds two entries and the cookie base two rows, so the later
    // texts expect 3, 2 and 2.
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

// Disk space a deleted entry gives back, as the cleaner counts it.
qint64 Octets(const std::string& chemin)
{
    // Zero-initialised so that st_blocks and st_nlink are never read uninitialised.
    struct stat st {};
    // lstat measures a symbolic link itself and never its target; a missing path gives -1, which
    // throws any expected sum built from it off so the comparison fails.
    if (::lstat(chemin.c_str(), &st) != 0)
        return -1;
    // st_blocks is in 512-byte units, so a 1-byte file on a filesystem with 4 KiB blocks has
    // st_blocks 8 and counts 4096. A file with a second hard link counts 0, because removing one
    // name frees no space; folders always count their own blocks.
    return S_ISDIR(st.st_mode) || st.st_nlink <= 1 ? qint64(st.st_blocks) * 512 : 0;
}

// The lines under a box, whole (its tooltip); every line shown must fit the label, one line each.
QString Gains(QWidget* w, const char* nom)
{
    // Each failure returns a marker string instead of crashing, so QCOMPARE prints a readable
    // mismatch.
    auto* l = w->findChild<QLabel*>(QLatin1String(nom));
    if (!l)
        return QStringLiteral("<absent>");
    // The label shows its lines split on '\n', and the tooltip must carry exactly as many lines;
    // otherwise "<lignes>" and the shown text come back.
    const QStringList montrees = l->text().split(QLatin1Char('\n'));
    if (montrees.size() != l->toolTip().split(QLatin1Char('\n')).size())
        return QStringLiteral("<lignes> ") + l->text();
    for (const QString& ligne : montrees) {
        // Every shown line must fit the label's content width in its own font, so a line that
        // would be clipped returns as "<coupé>" followed by that line.
        if (l->fontMetrics().horizontalAdvance(ligne) > l->contentsRect().width())
            return QStringLiteral("<coupé> ") + ligne;
    }
    // Only when every check passes is the tooltip returned, so the tests compare against the full
    // text, including any "… et N autre dossier" line.
    return l->toolTip();
}

// Shorthand used where fixture paths meet Qt strings.
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// code stays -1 when the program was killed for running too long, so any check on the exit code
// then fails.
struct Sortie {
    int code = -1;
    QString out, err;
};

// The real program, with the fixture as its home, temporary and XDG folders.
Sortie Lancer(const test::Maison& m, const QStringList& arguments, const QString& tmpdir = {})
{
    // Starting from the test's own environment keeps PATH and the display settings; only the
    // folders the cleaner reads are redirected to the fixture.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), QString::fromStdString(m.home));
    // A null tmpdir, the default, means the fixture's temporary folder; batchRefus passes explicit
    // values such as "/" or the relative "tmp". An empty but non-null string would be passed on as
    // an empty TMPDIR.
    env.insert(QStringLiteral("TMPDIR"), tmpdir.isNull() ? QString::fromStdString(m.tmp) : tmpdir);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), QString::fromStdString(m.cache));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(m.config));
    // Qt's runtime folder outside the temporary folder under test.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(m.run));
    // A fixed UTF-8 locale makes the program's output byte-for-byte comparable with the accented
    // French texts below.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess p;
    p.setProcessEnvironment(env);
    // The program path comes from the KV_PROG_NETTOYEUR macro; arguments are passed as a list, so
    // no shell quoting applies.
    p.start(QStringLiteral(KV_PROG_NETTOYEUR), arguments);
    Sortie s;
    // After 30 s the child is killed and reaped so it never outlives the test, and the default
    // Sortie with code -1 is returned.
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return s;
    }
    // Standard output and error are read as separate channels, so the batch tests can require an
    // empty stdout next to a precise stderr line.
    s.code = p.exitCode();
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

} // namespace

// QTest runs each private slot as one test, and each _data slot feeds rows to the slot of the same
// name; every test builds its own fixture home, so no files are shared between slots.
class TestNettoyeur : public QObject {
    Q_OBJECT

private slots:
    // The window is a wizard: Button1 moves to the next page, Button3 to the previous one, and
    // Button2 closes the window.
    void pagesEtBoutons()
    {
        MaisonFenetre m;
        TFileSweeper f(m.Contexte());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("Korvel 2008 : Nettoyeur de fichiers"));
        auto* pages = f.findChild<QTabWidget*>(QStringLiteral("ExtPageControl1"));
        // With the tab bar hidden, the buttons are the only way to change page, so these checks
        // cover the whole navigation.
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

        // Next shows the second page, where the counts of all three sources are computed from the
        // fixture.
        Bouton(&f, "Button1")->click();
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet2"));
        QVERIFY(!Bouton(&f, "Button1")->isEnabled());
        QVERIFY(Bouton(&f, "Button3")->isEnabled());
        // Every box starts unticked and the progress bar starts hidden; nothing is deleted until
        // the user both ticks and cleans.
        for (const char* c : {"checkTemp", "checkInternet", "checkCookies"})
            QVERIFY(!Case(&f, c)->isChecked());
        QVERIFY(f.findChild<QProgressBar*>(QStringLiteral("Progress"))->isHidden());
        QCOMPARE(test::Texte(&f, QStringLiteral("LTemp")), QStringLiteral("3 fichiers temporaires présents sur votre PC."));
        QCOMPARE(test::Texte(&f, QStringLiteral("LInternet")),
                 QStringLiteral("2 fichiers temporaires internet présents sur votre PC."));
        QCOMPARE(test::Texte(&f, QStringLiteral("LCookies")), QStringLiteral("2 cookies présents sur votre PC."));
        test::Capturer(&f, QStringLiteral("nettoyeur_page2"));

        // Going back restores the first page's button states: Next enabled, Previous disabled.
        Bouton(&f, "Button3")->click();
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet1"));
        QVERIFY(Bouton(&f, "Button1")->isEnabled());
        QVERIFY(!Bouton(&f, "Button3")->isEnabled());
    }

    void textesDesComptes_data()
    {
        // magasin indexes kv::nettoyeur::Magasins: 0 is the temporary files, 1 the internet files
        // and 2 the cookies, matching the row names.
        QTest::addColumn<int>("magasin");
        QTest::addColumn<qint64>("nombre");
        QTest::addColumn<QString>("texte");
        QTest::newRow("temp 0") << 0 << qint64(0) << "Aucun fichier temporaire présent sur votre PC.";
        QTest::newRow("temp 3") << 0 << qint64(3) << "3 fichiers temporaires présents sur votre PC.";
        // The expected texts differ between sources: the internet "none" text lacks "présent sur
        // votre PC", and a count of 1 keeps the plural "fichiers".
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
        // The index comes straight from the data rows, which only use 0 to 2.
        QCOMPARE(kv::nettoyeur::TexteCompte(kv::nettoyeur::Magasins[magasin], nombre), texte);
    }

    // An empty home: the three "none" texts.
    void maisonVide()
    {
        // A bare Maison writes nothing, so all three sources count zero.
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
        // The fingerprint is taken after the counting page has been shown, so the comparison below
        // isolates the effect of the clean button.
        const test::Empreinte avant = test::EmpreinteArbre(m.d);
        test::BoiteVue vue;
        // The box is caught before the click, because it opens while the click is being handled;
        // QTRY_VERIFY then waits until it has been seen.
        test::RepondreBoite(&vue);
        Bouton(&f, "buttonNettoyer")->click();
        QTRY_VERIFY(vue.vue);
        QCOMPARE(vue.titre, QStringLiteral("Aucune sélection"));
        QCOMPARE(vue.texte, QStringLiteral("Veuillez sélectionner les fichiers à supprimer"));
        QCOMPARE(vue.icone, QMessageBox::Critical);
        // With nothing ticked, only the critical box appears and the file tree stays exactly as
        // before.
        QVERIFY(test::EmpreinteArbre(m.d) == avant);
    }

    void nettoyerLesTroisSources()
    {
        MaisonFenetre m;
        TFileSweeper f(m.Contexte());
        f.show();
        Bouton(&f, "Button1")->click();
        // setChecked ticks the boxes from the program, which raises no cookie confirmation (see
        // confirmationDesCookies), so the only box to catch is the final one.
        for (const char* c : {"checkTemp", "checkInternet", "checkCookies"})
            Case(&f, c)->setChecked(true);
        test::BoiteVue vue;
        test::RepondreBoite(&vue);
        Bouton(&f, "buttonNettoyer")->click();
        QTRY_VERIFY(vue.vue);
        QCOMPARE(vue.titre, QStringLiteral("Nettoyage terminé"));
        // The window's box shows the lines split by '\n', while MessageFin itself joins them with
        // '\r' (see messagesDeFin).
        QCOMPARE(vue.texte, QStringLiteral("Nettoyage effectué.\nLes fichiers sélectionnés ont été supprimés.\nNotez que "
                                           "quelques fichiers (en cours d'utilisation) peuvent ne pas avoir été supprimés."));
        QCOMPARE(vue.icone, QMessageBox::Information);
        QCOMPARE(test::Texte(&f, QStringLiteral("LTemp")), QStringLiteral("Aucun fichier temporaire présent sur votre PC."));
        QCOMPARE(test::Texte(&f, QStringLiteral("LInternet")), QStringLiteral("Aucun fichier temporaire internet."));
        QCOMPARE(test::Texte(&f, QStringLiteral("LCookies")), QStringLiteral("Aucun cookie présent sur votre PC."));
        // The temporary folder ends up empty, including the subfolder, while the cookie base file
        // stays and only its rows are gone, as the "Aucun cookie" text shows.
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
        // Three hundred extra files make the cleaning last long enough for the watcher timer to
        // fire while the bar is up.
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
        // A zero-interval timer fires only when the event loop gets control, so seeing the bar
        // from it proves the window kept processing events during the work.
        guetteur.setInterval(0);
        connect(&guetteur, &QTimer::timeout, this, [&] {
            if (!vue && barre->isVisible()) {
                vue = true;
                // While the bar shows, Clean and Close must be disabled; a failing QVERIFY here
                // records the failure and returns from the lambda only.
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
        // The watcher is stopped once the final box has been seen, so it cannot fire against
        // widgets after the test ends.
        guetteur.stop();
        QVERIFY(vue);
        // The bar is hidden again, and all 300 extra files went with the rest.
        QVERIFY(barre->isHidden());
        QVERIFY(fs::is_empty(m.tmp));
    }

    // A running browser is named instead of claiming its files went.
    void navigateurOuvert()
    {
        MaisonFenetre m;
        // A live child process supplies a pid that exists for the whole test.
        test::Enfant vivant;
        // gethostname is given one byte less than the buffer, so the zero-initialised last byte
        // still ends the string when the name is truncated.
        char machine[256] = {};
        ::gethostname(machine, sizeof machine - 1);
        // The profile lock is a symbolic link whose target is "<host>-<pid>" with this machine's
        // name and the live child's pid, marking the profile as in use by a running browser.
        fs::create_symlink(std::string(machine) + "-" + std::to_string(vivant.Pid()), m.config + "/chromium/SingletonLock");
        TFileSweeper f(m.Contexte());
        f.show();
        Bouton(&f, "Button1")->click();
        Case(&f, "checkCookies")->setChecked(true);
        test::BoiteVue vue;
        test::RepondreBoite(&vue);
        Bouton(&f, "buttonNettoyer")->click();
        QTRY_VERIFY(vue.vue);
        // The final message names the open browser, never says the files were deleted, and the
        // cookie count and the two rows are unchanged.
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
        // Pointing the requested temporary folder at the home itself must be refused instead of
        // emptying the user's files.
        c.racines.tmpdirDemande = m.home;
        // A user document in the home; the fingerprint comparison proves it survives a clean with
        // the temporary box ticked.
        test::Ecrire(m.home + "/document", "à garder");
        TFileSweeper f(c);
        f.show();
        Bouton(&f, "Button1")->click();
        // The count label carries the refusal text in place of a number.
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


    // ---- What each box empties, before cleaning -----------------------------------------------

    void tailles_data()
    {
        QTest::addColumn<qint64>("octets");
        QTest::addColumn<QString>("texte");
        // The expected texts use "octet" in the singular for 0 and 1 and units in powers of 1024.
        // Fractions take one decimal with a comma, and the decimal is dropped when the value is
        // whole.
        QTest::newRow("zéro") << qint64(0) << "0 octet";
        QTest::newRow("un") << qint64(1) << "1 octet";
        QTest::newRow("octets") << qint64(512) << "512 octets";
        QTest::newRow("1 Ko") << qint64(1024) << "1 Ko";
        QTest::newRow("4 Ko") << qint64(4096) << "4 Ko";
        QTest::newRow("1,5 Mo") << qint64(1536) * 1024 << "1,5 Mo";
        QTest::newRow("48 Mo") << qint64(48) * 1024 * 1024 << "48 Mo";
        // 2355 MiB is 2355 / 1024 ≈ 2.2998 GiB, which is expected to round to "2,3 Go".
        QTest::newRow("2,3 Go") << qint64(2355) * 1024 * 1024 << "2,3 Go";
    }

    void tailles()
    {
        QFETCH(qint64, octets);
        QFETCH(QString, texte);
        QCOMPARE(kv::nettoyeur::Taille(octets), texte);
    }

    void textesDesGains_data()
    {
        QTest::addColumn<int>("magasin");
        QTest::addColumn<QString>("dossier");
        QTest::addColumn<QString>("navigateur");
        QTest::addColumn<qint64>("elements");
        QTest::addColumn<qint64>("octets");
        QTest::addColumn<QString>("texte");
        // The third argument of TexteGain, "/m", acts as the home: paths under it are shown with
        // "~", while "/ailleurs/cache" stays absolute. A non-empty browser name comes before " :
        // ", and cookie rows give a count with no size.
        QTest::newRow("tmp") << 0 << "/tmp" << "" << qint64(12) << qint64(48) * 1024 * 1024 << "12 fichiers, 48 Mo — /tmp";
        QTest::newRow("un fichier") << 0 << "/tmp" << "" << qint64(1) << qint64(4096) << "1 fichier, 4 Ko — /tmp";
        QTest::newRow("rien") << 0 << "/tmp" << "" << qint64(0) << qint64(0) << "0 fichier, 0 octet — /tmp";
        QTest::newRow("snap") << 1 << "/m/snap/chromium/common/.cache/chromium/Default/Cache/Cache_Data" << "Chromium (snap)"
                              << qint64(2) << qint64(8192)
                              << "2 fichiers, 8 Ko — Chromium (snap) : ~/snap/chromium/common/.cache/chromium/Default/Cache/Cache_Data";
        QTest::newRow("hors maison") << 1 << "/ailleurs/cache" << "Firefox" << qint64(3) << qint64(12288)
                                     << "3 fichiers, 12 Ko — Firefox : /ailleurs/cache";
        QTest::newRow("cookie") << 2 << "/m/.mozilla/firefox/a.default/cookies.sqlite" << "Firefox" << qint64(1) << qint64(0)
                                << "1 cookie — Firefox : ~/.mozilla/firefox/a.default/cookies.sqlite";
        QTest::newRow("cookies") << 2 << "/m/.var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser/Default/Cookies"
                                 << "Brave (Flatpak)" << qint64(7) << qint64(0)
                                 << "7 cookies — Brave (Flatpak) : ~/.var/app/com.brave.Browser/config/BraveSoftware/"
                                    "Brave-Browser/Default/Cookies";
    }

    void textesDesGains()
    {
        QFETCH(int, magasin);
        QFETCH(QString, dossier);
        QFETCH(QString, navigateur);
        QFETCH(qint64, elements);
        QFETCH(qint64, octets);
        QFETCH(QString, texte);
        // Aggregate order: folder, browser name, element count, bytes.
        const kv::Gain g{dossier.toStdString(), navigateur.toStdString(), elements, octets};
        QCOMPARE(kv::nettoyeur::TexteGain(kv::nettoyeur::Magasins[magasin], g, "/m"), texte);
    }

    // Each box names its folders and what they free, from the dry run; "Détails..." lists it all.
    void gainsSousLesCases()
    {
        MaisonFenetre m;
        // The expected temporary size adds the subfolder's own blocks to the three files, counted
        // the way Octets counts them.
        const qint64 temp = Octets(m.tmp + "/un.tmp") + Octets(m.tmp + "/deux.tmp") + Octets(m.tmp + "/dossier/trois.tmp")
                            + Octets(m.tmp + "/dossier");
        const std::string donnees = m.cache + "/chromium/Default/Cache/Cache_Data";
        const qint64 internet = Octets(donnees + "/0123456789abcdef_0") + Octets(donnees + "/fedcba9876543210_0");
        TFileSweeper f(m.Contexte());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Before Next, no dry run has happened yet, so every Details button is disabled.
        for (const char* b : {"buttonDetailsTemp", "buttonDetailsInternet", "buttonDetailsCookies"})
            QVERIFY(!Bouton(&f, b)->isEnabled());
        const test::Empreinte avant = test::EmpreinteArbre(m.d);
        // Next runs the dry run that fills the gain labels; the fingerprint check proves that
        // counting deletes nothing.
        Bouton(&f, "Button1")->click();
        QVERIFY(test::EmpreinteArbre(m.d) == avant);
        QCOMPARE(Gains(&f, "LTempGains"),
                 QStringLiteral("3 fichiers, %1 — %2").arg(kv::nettoyeur::Taille(temp), Q(m.tmp)));
        QCOMPARE(Gains(&f, "LInternetGains"),
                 QStringLiteral("2 fichiers, %1 — Chromium : ~/.cache/chromium/Default/Cache/Cache_Data")
                     .arg(kv::nettoyeur::Taille(internet)));
        // The cookie line carries no size, as in the "cookie" rows of textesDesGains.
        QCOMPARE(Gains(&f, "LCookiesGains"), QStringLiteral("2 cookies — Chromium : ~/.config/chromium/Default/Cookies"));
        QCOMPARE(Bouton(&f, "buttonDetailsTemp")->text(), QStringLiteral("&Détails..."));
        test::Capturer(&f, QStringLiteral("nettoyeur_gains"));

        QString titre, liste, resume;
        // The handler is armed before the click, because the dialog is modal; it reads the
        // widgets, captures the dialog, then rejects it so the click returns.
        test::QuandModal<QDialog>([&](QDialog* d) {
            titre = d->windowTitle();
            liste = d->findChild<QPlainTextEdit*>(QStringLiteral("ListeDetails"))->toPlainText();
            resume = d->findChild<QLabel*>(QStringLiteral("ResumeDetails"))->text();
            test::Capturer(d, QStringLiteral("nettoyeur_details"));
            d->reject();
        });
        Bouton(&f, "buttonDetailsTemp")->click();
        QCOMPARE(titre, QStringLiteral("Détails : Fichiers temporaires"));
        QCOMPARE(resume, Gains(&f, "LTempGains"));
        const QString t = Q(m.tmp);
        // The list holds 4 entries, the folder counted, while the box line says 3 files. Entries
        // come in name order ("deux" < "dossier" < "un"), with the folder after its contents.
        QCOMPARE(liste, QStringLiteral("Sera supprimé (4) :\n  %1/deux.tmp\n  %1/dossier/trois.tmp\n  %1/dossier\n  %1/un.tmp")
                            .arg(t));
        QVERIFY(test::EmpreinteArbre(m.d) == avant);
    }

    // More folders than the box shows: the rest in "Détails...", each snap and Flatpak store named.
    void magasinsDesPaquetsNommes()
    {
        test::Maison m;
        // Four caches in package stores under the home, one more than the box shows, so the fourth
        // appears only in the Details summary.
        const char* const caches[] = {
            "/snap/firefox/common/.cache/mozilla/firefox/a.default/cache2/entries",
            "/.var/app/org.mozilla.firefox/cache/mozilla/firefox/b.default/cache2/entries",
            "/snap/chromium/common/.cache/chromium/Default/Cache/Cache_Data",
            "/.var/app/com.google.Chrome/cache/google-chrome/Default/Cache/Cache_Data",
        };
        for (const char* c : caches)
            test::Ecrire(m.home + c + "/ENTREE", "entrée");
        TFileSweeper f(m.Contexte());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        Bouton(&f, "Button1")->click();
        // Every entry has the same content, so one size string serves all four lines.
        const QString taille = kv::nettoyeur::Taille(Octets(m.home + caches[0] + "/ENTREE"));
        QCOMPARE(test::Texte(&f, QStringLiteral("LInternet")), QStringLiteral("4 fichiers temporaires internet présents sur votre PC."));
        QCOMPARE(Gains(&f, "LInternetGains"),
                 QStringLiteral("1 fichier, %1 — Firefox (snap) : ~%2\n1 fichier, %1 — Firefox (Flatpak) : ~%3\n"
                                "1 fichier, %1 — Chromium (snap) : ~%4\n… et 1 autre dossier (voir Détails...)")
                     .arg(taille, QLatin1String(caches[0]), QLatin1String(caches[1]), QLatin1String(caches[2])));
        test::Capturer(&f, QStringLiteral("nettoyeur_paquets"));
        QString resume;
        test::QuandModal<QDialog>([&](QDialog* d) {
            resume = d->findChild<QLabel*>(QStringLiteral("ResumeDetails"))->text();
            d->reject();
        });
        Bouton(&f, "buttonDetailsInternet")->click();
        QVERIFY2(resume.endsWith(QStringLiteral("1 fichier, %1 — Google Chrome (Flatpak) : ~%2").arg(taille, QLatin1String(caches[3]))),
                 qPrintable(resume));
    }

    // Ticking the cookies asks first, "Non" the default; unticking or ticking from the program asks nothing.
    void confirmationDesCookies_data()
    {
        QTest::addColumn<bool>("oui");
        QTest::newRow("Non") << false;
        QTest::newRow("Oui") << true;
    }

    void confirmationDesCookies()
    {
        QFETCH(bool, oui);
        MaisonFenetre m;
        TFileSweeper f(m.Contexte());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        Bouton(&f, "Button1")->click();
        QCheckBox* cookies = Case(&f, "checkCookies");
        QString texte, parDefaut, titre;
        QMessageBox::Icon icone = QMessageBox::NoIcon;
        // "Oui" clicks the Yes button, while "Non" presses Return, which triggers the default
        // button, so this row checks that the default is "&Non".
        test::QuandModal<QMessageBox>([&](QMessageBox* b) {
            titre = b->windowTitle();
            texte = b->text();
            icone = b->icon();
            parDefaut = b->defaultButton() ? b->defaultButton()->text() : QString();
            test::CapturerEcran(QStringLiteral("nettoyeur_question_cookies"));
            if (oui)
                b->button(QMessageBox::Yes)->click();
            else
                QTest::keyClick(b, Qt::Key_Return);  // the default button
        });
        // A real mouse click near the box's left edge ticks it as the user would; unlike
        // setChecked, this raises the question.
        QTest::mouseClick(cookies, Qt::LeftButton, {}, QPoint(8, cookies->height() / 2));
        QTRY_VERIFY(!texte.isEmpty());
        QCOMPARE(titre, QStringLiteral("Supprimer les cookies"));
        QVERIFY2(texte.startsWith(QStringLiteral("Vous serez déconnecté des sites")), qPrintable(texte));
        QVERIFY(texte.contains(QStringLiteral("Voulez-vous vraiment supprimer les cookies ?")));
        QCOMPARE(icone, QMessageBox::Warning);
        QCOMPARE(parDefaut, QStringLiteral("&Non"));
        // The answer alone decides the tick, and the cookie rows stay at 2 in both rows.
        QCOMPARE(cookies->isChecked(), oui);
        QCOMPARE(test::Lignes(m.config + "/chromium/Default/Cookies", "cookies"), 2);
        if (oui) {
            // Unticking asks nothing.
            QTest::mouseClick(cookies, Qt::LeftButton, {}, QPoint(8, cookies->height() / 2));
            QVERIFY(!cookies->isChecked());
            // No modal widget is active after unticking, so unticking never asks.
            QVERIFY(!QApplication::activeModalWidget());
        }
    }

    // ---- What was kept, after cleaning ----------------------------------------------------------

    void textesConserves_data()
    {
        QTest::addColumn<int>("raison");
        QTest::addColumn<qint64>("nombre");
        QTest::addColumn<QString>("texte");
        using R = kv::RaisonConservation;
        // Each reason has its own phrase, with the singular for 1 and the plural otherwise; the
        // enum goes through int to fit the data column.
        QTest::newRow("usage 1") << int(R::EnUsage) << qint64(1) << "1 fichier en cours d'utilisation";
        QTest::newRow("usage 2") << int(R::EnUsage) << qint64(2) << "2 fichiers en cours d'utilisation";
        QTest::newRow("récent 1") << int(R::Recent) << qint64(1) << "1 fichier modifié il y a moins d'une heure";
        QTest::newRow("récent 5") << int(R::Recent) << qint64(5) << "5 fichiers modifiés il y a moins d'une heure";
        QTest::newRow("autre 1") << int(R::AutreProprietaire) << qint64(1) << "1 fichier d'un autre utilisateur";
        QTest::newRow("autre 3") << int(R::AutreProprietaire) << qint64(3) << "3 fichiers d'un autre utilisateur";
        QTest::newRow("navigateur 1") << int(R::NavigateurOuvert) << qint64(1) << "1 fichier d'un navigateur ouvert";
        QTest::newRow("navigateur 4") << int(R::NavigateurOuvert) << qint64(4) << "4 fichiers d'un navigateur ouvert";
        QTest::newRow("session 2") << int(R::Session) << qint64(2) << "2 éléments d'une session en cours";
        QTest::newRow("verrou 1") << int(R::Verrouillee) << qint64(1) << "1 base de cookies verrouillée";
        QTest::newRow("périphérique 2") << int(R::FichierSpecial) << qint64(2) << "2 sockets, tubes nommés ou périphériques";
        QTest::newRow("échec 2") << int(R::Echec) << qint64(2) << "2 fichiers impossibles à supprimer";
    }

    void textesConserves()
    {
        QFETCH(int, raison);
        QFETCH(qint64, nombre);
        QFETCH(QString, texte);
        QCOMPARE(kv::nettoyeur::TexteConserves(static_cast<kv::RaisonConservation>(raison), nombre), texte);
    }

    // A file held open by a child of the test, two recent files and another folder's FIFO: the
    // message counts them by reason once the rest went.
    void messageDesConserves()
    {
        MaisonFenetre m;
        test::Ecrire(m.tmp + "/ouvert.tmp", "ouvert");
        test::Ecrire(m.tmp + "/recent1.tmp", "r");
        test::Ecrire(m.tmp + "/recent2.tmp", "r");
        // Dated one minute before the fixture's clock, both files fall inside the one-hour rule
        // and are kept as recent.
        test::Dater(m.tmp + "/recent1.tmp", m.horloge - 60);
        test::Dater(m.tmp + "/recent2.tmp", m.horloge - 60);
        // The child keeps ouvert.tmp open for the whole test, giving the "en cours d'utilisation"
        // reason.
        test::Enfant tient(m.tmp + "/ouvert.tmp");
        TFileSweeper f(m.Contexte());
        f.show();
        Bouton(&f, "Button1")->click();
        Case(&f, "checkTemp")->setChecked(true);
        test::BoiteVue vue;
        test::RepondreBoite(&vue);
        Bouton(&f, "buttonNettoyer")->click();
        QTRY_VERIFY(vue.vue);
        // Only the reasons that occurred are listed, each with its count, between the "sauf :"
        // line and the closing note.
        QCOMPARE(vue.texte, QStringLiteral("Nettoyage effectué.\nLes fichiers sélectionnés ont été supprimés, sauf :\n"
                                           "  • 1 fichier en cours d'utilisation\n"
                                           "  • 2 fichiers modifiés il y a moins d'une heure\n"
                                           "Notez que quelques fichiers (en cours d'utilisation) peuvent ne pas avoir été supprimés."));
        QVERIFY(fs::exists(m.tmp + "/ouvert.tmp"));
        QVERIFY(fs::exists(m.tmp + "/recent1.tmp"));
        QVERIFY(!fs::exists(m.tmp + "/un.tmp"));
        // After cleaning, the three kept entries are counted again, and the gain line drops to 0
        // fichier, 0 octet since nothing left there would be freed.
        QCOMPARE(test::Texte(&f, QStringLiteral("LTemp")), QStringLiteral("3 fichiers temporaires présents sur votre PC."));
        QCOMPARE(Gains(&f, "LTempGains"), QStringLiteral("0 fichier, 0 octet — %1").arg(Q(m.tmp)));
        test::Capturer(&f, QStringLiteral("nettoyeur_apres_conserves"));
    }

    void messagesDeFin_data()
    {
        using R = kv::RaisonConservation;
        QTest::addColumn<QStringList>("refus");
        QTest::addColumn<QStringList>("navigateurs");
        QTest::addColumn<kv::nettoyeur::ComptesConserves>("conserves");
        QTest::addColumn<QString>("texte");
        // MessageFin separates lines with '\r' and always ends with this note.
        const QString note = QStringLiteral("\rNotez que quelques fichiers (en cours d'utilisation) peuvent ne pas avoir été supprimés.");
        QTest::newRow("tout") << QStringList() << QStringList() << kv::nettoyeur::ComptesConserves()
                              << QStringLiteral("Nettoyage effectué.\rLes fichiers sélectionnés ont été supprimés.") + note;
        QTest::newRow("sauf") << QStringList() << QStringList()
                              << kv::nettoyeur::ComptesConserves{{R::AutreProprietaire, 1}, {R::Session, 3}}
                              << QStringLiteral("Nettoyage effectué.\rLes fichiers sélectionnés ont été supprimés, sauf :\r"
                                                "  • 1 fichier d'un autre utilisateur\r  • 3 éléments d'une session en cours")
                                     + note;
        // A non-empty browser list replaces "Les fichiers sélectionnés ont été supprimés" with the
        // request to close that browser, and the kept counts follow under "Gardés :" instead of
        // "sauf :".
        QTest::newRow("navigateur") << QStringList() << QStringList{"Firefox"}
                                    << kv::nettoyeur::ComptesConserves{{R::NavigateurOuvert, 2}}
                                    << QStringLiteral("Nettoyage effectué.\rFermez votre navigateur (Firefox) puis recommencez : "
                                                      "ses fichiers temporaires internet et ses cookies n'ont pas été supprimés.\r"
                                                      "Gardés :\r  • 2 fichiers d'un navigateur ouvert")
                                           + note;
    }

    void messagesDeFin()
    {
        QFETCH(QStringList, refus);
        QFETCH(QStringList, navigateurs);
        QFETCH(kv::nettoyeur::ComptesConserves, conserves);
        QFETCH(QString, texte);
        // refus is empty in every row, so only the browser list and the kept counts vary here.
        QCOMPARE(kv::nettoyeur::MessageFin(refus, navigateurs, conserves), texte);
    }

    // ---- A refused temporary folder, named in place of its count --------------------------------

    void refusDansLaFenetre_data()
    {
        QTest::addColumn<QString>("tmpdir");
        QTest::addColumn<QString>("message");
        // "@home" stands for the fixture's home, which is known only at run time; both tmpdir and
        // the message are rewritten in refusDansLaFenetre.
        QTest::newRow("documents") << "@home/Documents/tmp"
                                   << "est, contient ou se trouve dans votre dossier « @home/Documents » : il n'est pas nettoyé.";
        QTest::newRow("maison") << "@home" << "est votre dossier personnel ou le contient : il n'est pas nettoyé.";
        QTest::newRow("relatif") << "tmp" << "n'est pas un chemin absolu : il n'est pas nettoyé.";
        // A folder that does not exist is refused with the system's reason in brackets.
        QTest::newRow("absent") << "@home/absent"
                                << "ne peut pas être ouvert (fichier ou dossier introuvable) : il n'est pas nettoyé.";
    }

    void refusDansLaFenetre()
    {
        QFETCH(QString, tmpdir);
        QFETCH(QString, message);
        MaisonFenetre m;
        // A letter inside Documents/tmp gives the "documents" row a real folder holding a file to
        // keep.
        test::Ecrire(m.home + "/Documents/tmp/lettre", "à garder");
        tmpdir.replace(QStringLiteral("@home"), Q(m.home));
        message.replace(QStringLiteral("@home"), Q(m.home));
        kv::ContexteNettoyeur c = m.Contexte();
        c.racines.tmpdirDemande = tmpdir.toStdString();
        TFileSweeper f(c);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const test::Empreinte avant = test::EmpreinteArbre(m.d);
        Bouton(&f, "Button1")->click();
        // Refusal text: "Le dossier temporaire « <path> » (TMPDIR) " followed by the row's
        // message.
        QCOMPARE(test::Texte(&f, QStringLiteral("LTemp")), QStringLiteral("Le dossier temporaire « %1 » (TMPDIR) %2").arg(tmpdir, message));
        // Only the temporary source loses its gain line and Details button; a refusal does not
        // disable the other sources.
        QVERIFY(f.findChild<QLabel*>(QStringLiteral("LTempGains"))->isHidden());
        QVERIFY(!Bouton(&f, "buttonDetailsTemp")->isEnabled());
        // The other stores still show what they free.
        QVERIFY(f.findChild<QLabel*>(QStringLiteral("LInternetGains"))->isVisible());
        QVERIFY(Bouton(&f, "buttonDetailsInternet")->isEnabled());
        QVERIFY(test::EmpreinteArbre(m.d) == avant);
        // Only one row is captured, to keep a single image of this page.
        if (QTest::currentDataTag() == QLatin1String("documents"))
            test::Capturer(&f, QStringLiteral("nettoyeur_refus_documents"));
    }

    // ---- Batch mode ------------------------------------------------------------------------

    void batchCompte()
    {
        MaisonFenetre m;
        const test::Empreinte avant = test::EmpreinteArbre(m.tmp);
        // --batch with --json counts and reports without deleting; each source's object carries
        // "nombre" and "texte".
        const Sortie s = Lancer(m, {"--batch", "--json"});
        QCOMPARE(s.code, 0);
        const QJsonObject o = QJsonDocument::fromJson(s.out.toUtf8()).object();
        QCOMPARE(o.value("temporaires").toObject().value("nombre").toInt(), 3);
        QCOMPARE(o.value("internet").toObject().value("nombre").toInt(), 2);
        QCOMPARE(o.value("cookies").toObject().value("nombre").toInt(), 2);
        QCOMPARE(o.value("temporaires").toObject().value("texte").toString(),
                 QStringLiteral("3 fichiers temporaires présents sur votre PC."));
        QVERIFY(test::EmpreinteArbre(m.tmp) == avant);
        // Without --json, the same counts come out as plain text: the title line, then one
        // "<source> : <n>" line each.
        const Sortie texte = Lancer(m, {"--batch"});
        QCOMPARE(texte.out, QStringLiteral("Korvel 2008 : Nettoyeur de fichiers\nFichiers temporaires : 3\n"
                                           "Fichiers temporaires internet : 2\nCookies : 2\n"));
    }

    void batchSimuleSansRienSupprimer()
    {
        MaisonFenetre m;
        // A link to the home inside the temporary folder, dated three hours back so it is old
        // enough to go; the cleaner must remove the link itself and never walk into its target.
        fs::create_symlink(m.home, m.tmp + "/lien");
        test::Dater(m.tmp + "/lien", std::time(nullptr) - 3 * 3600);
        const test::Empreinte avant = test::EmpreinteArbre(m.d);
        // --simuler prints what would go and what would stay, and the fingerprint shows nothing
        // changed.
        const Sortie s = Lancer(m, {"--batch", "--simuler"});
        QCOMPARE(s.code, 0);
        QVERIFY(test::EmpreinteArbre(m.d) == avant);
        const QString t = QString::fromStdString(m.tmp);
        QVERIFY2(s.out.contains(QStringLiteral("  À supprimer : %1/lien\n").arg(t)), qPrintable(s.out));
        // The program uses the real clock, so fixture files written a moment ago count as recent
        // and are kept.
        QVERIFY(s.out.contains(QStringLiteral("  Conservé : %1/un.tmp (modifié il y a moins d'une heure)\n").arg(t)));
        QVERIFY(s.out.contains(QStringLiteral("  À supprimer : %1/chromium/Default/Cookies (2 cookies)\n")
                                   .arg(QString::fromStdString(m.config))));
        QVERIFY2(s.out.contains(QStringLiteral("  À libérer : 2 cookies — Chromium : ~/.config/chromium/Default/Cookies\n")),
                 qPrintable(s.out));
        // The link goes; the three files made a moment ago stay.
        QVERIFY(s.out.contains(QStringLiteral("  À libérer : 1 fichier, 0 octet — %1\n").arg(t)));
    }

    void batchNettoie()
    {
        MaisonFenetre m;
        fs::create_symlink(m.home, m.tmp + "/lien");
        test::Dater(m.tmp + "/lien", std::time(nullptr) - 3 * 3600);  // the program runs on the real clock
        test::Ecrire(m.home + "/document", "à garder");
        // --nettoyer may repeat and takes comma lists; together these two select all three
        // sources.
        const Sortie s = Lancer(m, {"--batch", "--json", "--nettoyer", "cookies,temp", "--nettoyer", "internet"});
        QCOMPARE(s.code, 0);
        const QJsonObject o = QJsonDocument::fromJson(s.out.toUtf8()).object();
        const QJsonObject apres = o.value("apres").toObject();
        QCOMPARE(apres.value("cookies").toObject().value("nombre").toInt(), 0);
        // The files made a moment ago are recent, in the browsers' cache too; the link went, its
        // target stayed.
        QCOMPARE(apres.value("internet").toObject().value("nombre").toInt(), 2);
        // Both browser cache entries were written just now, so both are kept with the "recent"
        // reason and the internet count stays at 2.
        const QJsonArray gardes = o.value("nettoyage").toObject().value("internet").toObject().value("conserves").toArray();
        QCOMPARE(gardes.size(), qsizetype(2));
        for (const QJsonValue& g : gardes)
            QCOMPARE(g.toObject().value("raison").toString(), QStringLiteral("modifié il y a moins d'une heure"));
        QCOMPARE(apres.value("temporaires").toObject().value("nombre").toInt(), 3);
        const QJsonObject temp = o.value("nettoyage").toObject().value("temporaires").toObject();
        // Only the link went from the temporary folder, and its gain reports one element for that
        // folder.
        QCOMPARE(temp.value("supprimes").toArray(), QJsonArray{QString::fromStdString(m.tmp + "/lien")});
        const QJsonArray gains = temp.value("gains").toArray();
        QCOMPARE(gains.size(), qsizetype(1));
        QCOMPARE(gains[0].toObject().value("dossier").toString(), QString::fromStdString(m.tmp));
        QCOMPARE(gains[0].toObject().value("elements").toInteger(), qint64(1));
        QCOMPARE(o.value("nettoyage").toObject().value("cookies").toObject().value("gains").toArray()[0].toObject()
                     .value("elements").toInteger(), qint64(2));
        // The document in the home survives, showing the link was removed without following it to
        // its target.
        QVERIFY(fs::exists(m.home + "/document"));
        // The cookie base keeps its file but has no rows left.
        QCOMPARE(test::Lignes(m.config + "/chromium/Default/Cookies", "cookies"), 0);
    }

    void batchRefus_data()
    {
        QTest::addColumn<QString>("tmpdir");
        QTest::addColumn<QString>("message");
        // The root is refused as well, a case the window rows do not cover.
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
        // Dated three hours back, the letter would be old enough to delete if Documents were ever
        // cleaned, so the fingerprint check really tests the refusal.
        test::Dater(m.home + "/Documents/lettre", std::time(nullptr) - 3 * 3600);
        tmpdir.replace(QStringLiteral("@home"), QString::fromStdString(m.home));
        message.replace(QStringLiteral("@home"), QString::fromStdString(m.home));
        const test::Empreinte avant = test::EmpreinteArbre(m.d);
        // The tested value goes in as TMPDIR through Lancer's third argument.
        const Sortie s = Lancer(m, {"--batch", "--nettoyer", "temp,internet,cookies"}, tmpdir);
        // A refused temporary folder stops the whole run with exit code 1, even with the internet
        // and cookies sources requested, and nothing reaches stdout.
        QCOMPARE(s.code, 1);
        // The message on stderr is the window's refusal text with the "kv_nettoyeur : " prefix.
        QCOMPARE(s.err, QStringLiteral("kv_nettoyeur : Le dossier temporaire « %1 » (TMPDIR) %2\n").arg(tmpdir, message));
        QVERIFY(s.out.isEmpty());
        QVERIFY(test::EmpreinteArbre(m.d) == avant);
    }

    void batchMauvaisesOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // An unknown source name, --nettoyer with no value, and two unknown options each get the
        // same handling.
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
        // Bad options exit with code 2 and print the usage on stderr without touching any file.
        QCOMPARE(s.code, 2);
        QVERIFY2(s.err.contains(QStringLiteral("Utilisation : kv_nettoyeur --batch")), qPrintable(s.err));
        QVERIFY(test::EmpreinteArbre(m.d) == avant);
    }
};

// QTEST_MAIN creates the application object the widget tests need and runs every private slot in
// turn.
QTEST_MAIN(TestNettoyeur)

#include "test_kv_nettoyeur.moc"
