// The launcher driven through its widgets. Programs are never started: a recording starter and
// an instant wait stand in, except where a missing program is started for real.
#include "common/KVApplication.h"
#include "programs/Korvel/AboutBox.h"
#include "programs/Korvel/Controles.h"
#include "programs/Korvel/Icones.h"
#include "programs/Korvel/KVMainDlg.h"
#include "programs/Korvel/SplashForm.h"
#include "sysinfo/widgets/KVLignesInfo.h"
#include "sysinfo/widgets/frmMSI_Overview.h"
#include "tests/support/OutilsQt.h"
#include "tests/support/SourceInfosFactice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kv::lanceur;
using kv::sysinfo::TfrmMSI_Overview;

namespace {

// Each entry, transcribed separately: section button, icon, caption control, caption,
// description, then either the program and its wait, or the page set with its visible tabs.
struct Cas {
    const char* section;
    const char* icone;
    const char* libelle;
    const char* legende;
    const char* description;
    const char* programme;  // "" for the information window
    // The single wait in milliseconds that must follow the start: 1000 for most entries, 5000 for
    // kv_configexplorer, and 0 where nothing is started.
    int attenteMs;
    // Must equal what the overview window reports through Pages(). A nonzero value is what makes
    // entrees treat the row as an information entry. Zero together with an empty programme marks
    // the update entry, which only shows a message box.
    quint32 pages;
    // Compared in tab order against the texts of the visible tabs, with their leading and trailing
    // spaces exactly as written here.
    QStringList onglets;    // visible tabs, the first one active
};

// The information section's button, clicked in donneesGardeesJusquARafraichir before opening the
// memory entry.
const QString Info = QStringLiteral("TransparentButton12");

// Built once as a function-local static, so the row indices that entrees_data stores stay valid in
// entrees. It holds 33 entries: 11 under TransparentButton13, 10 under TransparentButton12, 3
// under TransparentButton14, 4 under TransparentButton15 and 5 under TransparentButton16.
const QList<Cas>& Table()
{
    static const QList<Cas> t = {
        {"TransparentButton13", "TransparentButton1", "URLLabel1", "Processeur", "Tester les performances du processeur", "kv_bench_cpu", 1000, 0, {}},
        {"TransparentButton13", "TransparentButton2", "URLLabel2", "Mémoire", "Tester les performances de la mémoire (RAM, cache, bus)", "kv_bench_mem", 1000, 0, {}},
        {"TransparentButton13", "TransparentButton3", "URLLabel3", "Disque dur", "Tester les performances du disque dur", "kv_bench_hd", 1000, 0, {}},
        {"TransparentButton13", "TransparentButton4", "URLLabel4", "Affichage standard", "Tester les performances de l'affichage en 2D", "kv_bench_video2D", 1000, 0, {}},
        {"TransparentButton13", "TransparentButton5", "URLLabel5", "Affichage 3D", "Tester les performances de l'affichage en 3D", "kv_bench_3d_info", 1000, 0, {}},
        {"TransparentButton13", "TransparentButton6", "URLLabel6", "Lecteur CD-ROM", "Tester les performances du lecteur CD-ROM", "kv_bench_cd", 1000, 0, {}},
        {"TransparentButton13", "TransparentButton7", "URLLabel7", "Carte mémoire - Clé USB", "Tester les performances d'une carte mémoire ou d'une clé USB", "kv_bench_cartemem", 1000, 0, {}},
        {"TransparentButton13", "TransparentButton8", "URLLabel8", "Connexion internet", "Tester les performances de la connexion internet", "kv_bench_internet", 1000, 0, {}},
        {"TransparentButton13", "TransparentButton9", "URLLabel9", "Connexion réseau", "Tester les performances du réseau local", "kv_bench_reseau", 1000, 0, {}},
        {"TransparentButton13", "TransparentButton10", "URLLabel10", "Multithread", "Tester les performances du système en multithread", "kv_bench_multithread", 1000, 0, {}},
        {"TransparentButton13", "TransparentButton11", "URLLabel11", "Globales système", "Tester les performances globales du système", "kv_bench_global", 1000, 0, {}},
        {"TransparentButton12", "TransparentButton26", "URLLabel21", "Explorateur de configuration", "Lancer l'explorateur de configuration", "kv_configexplorer", 5000, 0, {}},
        {"TransparentButton12", "TransparentButton17", "URLLabel12", "Processeur", "Afficher des informations sur le processeur", "", 0, 0x4, {" CPU "}},
        {"TransparentButton12", "TransparentButton18", "URLLabel13", "Mémoire", "Afficher des informations sur la mémoire", "", 0, 0x8, {" Mémoire"}},
        {"TransparentButton12", "TransparentButton19", "URLLabel14", "Disques", "Afficher des informations sur les disques", "", 0, 0x4800, {" Stockage", " Lecteurs"}},
        {"TransparentButton12", "TransparentButton20", "URLLabel15", "Vidéo", "Afficher des informations sur l'écran et la carte vidéo", "", 0, 0x30, {" Affichage", " Moniteur "}},
        {"TransparentButton12", "TransparentButton21", "URLLabel16", "Carte mère", "Afficher des informations sur la carte mère", "", 0, 0xC1, {" Machine ", " APM ", " Media/audio"}},
        {"TransparentButton12", "TransparentButton22", "URLLabel17", "Système d'exploitation", "Afficher des informations sur le système d'exploitation", "", 0, 0x2, {" Système d'exploitation"}},
        {"TransparentButton12", "TransparentButton23", "URLLabel18", "Applications installées", "Afficher des informations sur les applications installées", "", 0, 0x32000, {" Moteurs logiciels", " Démarrage", " Logiciels"}},
        {"TransparentButton12", "TransparentButton24", "URLLabel19", "Réseaux", "Afficher des informations sur les réseaux (LAN et WiFi)", "", 0, 0x100, {" Réseau"}},
        {"TransparentButton12", "TransparentButton25", "URLLabel20", "Périphériques", "Afficher des informations sur les périphériques", "", 0, 0x200, {" Périphériques"}},
        {"TransparentButton14", "TransparentButton27", "URLLabel22", "Composants/stabilité", "Tester le bon fonctionnement des composants et la stabilité du sytème", "kv_test_stabilite", 1000, 0, {}},
        {"TransparentButton14", "TransparentButton30", "URLLabel25", "Vidéo", "Contrôler l'affichage vidéo (couleur, géométrie, pixels)", "kv_test_video", 1000, 0, {}},
        {"TransparentButton14", "TransparentButton28", "URLLabel23", "Réseau", "Tester une connexion réseau", "kv_test_reseau", 1000, 0, {}},
        {"TransparentButton15", "TransparentButton32", "URLLabel24", "Expert Configuration", "Construire une configuration matérielle en fonction de vos besoins", "kv_expert_config", 1000, 0, {}},
        {"TransparentButton15", "TransparentButton29", "URLLabel27", "Expert Windows Vista", "Tester si votre configuration est prête pour Windows Vista", "kv_expert_vista", 1000, 0, {}},
        {"TransparentButton15", "TransparentButton31", "URLLabel26", "Expert Weak Point Finder", "Identifier le ou les points faibles de votre configuration", "kv_expert_weakpoint", 1000, 0, {}},
        {"TransparentButton15", "TransparentButton33", "URLLabel28", "Expert Web UpDate", "Mettre à jour Korvel par internet", "", 0, 0, {}},
        {"TransparentButton16", "TransparentButton36", "URLLabel29", "Vérification CD", "Vérifier la bonne lisibilité d'un CD et détecter les erreurs.", "kv_test_cd", 1000, 0, {}},
        {"TransparentButton16", "TransparentButton34", "URLLabel31", "Destructeur de fichiers", "Supprimer définitivement des fichiers", "kv_destructeur", 1000, 0, {}},
        {"TransparentButton16", "TransparentButton35", "URLLabel30", "Nettoyeur de fichiers", "Détecter et suprimer les fichiers temporaires, internet, cookies", "kv_nettoyeur", 1000, 0, {}},
        {"TransparentButton16", "TransparentButton37", "URLLabel32", "Analyse espace disque", "Analyser la répartition de l'espace disque par dossier et par type de fichier", "kv_diskanalyzer", 1000, 0, {}},
        {"TransparentButton16", "TransparentButton38", "URLLabel33", "Analyse des process actifs", "Détecter les process actifs et les programmes chargés au démarrage", "kv_processwatch", 1000, 0, {}},
    };
    return t;
}

// Kept in the same order as BoutonsSections, so that index i pairs the i-th section button with
// its page. sections() relies on this pairing, and PageVisible concatenates names in this order.
const char* const Pages[] = {"PanelPerf", "PanelInfo", "PanelDiag", "PanelExpert", "PanelOutils"};
const char* const BoutonsSections[] = {"TransparentButton13", "TransparentButton12", "TransparentButton14",
                                       "TransparentButton15", "TransparentButton16"};

// One start request: the program path and the working folder passed to demarrer.
struct Depart {
    QString chemin, dossier;
};

// What the launcher asked for: starts, waits (with the cursor then shown), and windows.
struct Journal {
    QList<Depart> departs;
    QList<int> attentes;
    // Filled in step with attentes, one shape per wait, so entrees can check that the wait ran
    // under the hourglass.
    QList<Qt::CursorShape> curseurs;
};

// Builds a Demarreur whose demarrer only appends to the journal, and whose attendre returns at
// once after logging the duration and the current override cursor. The lambdas capture j by
// reference, so the journal must outlive the launcher; each test declares j before the window.
Demarreur Enregistreur(Journal& j, const QString& dossier)
{
    Demarreur d;
    d.dossier = dossier;
    // Returning true makes the launcher treat every start as having succeeded.
    d.demarrer = [&j](const QString& chemin, const QString& travail) {
        j.departs.append({chemin, travail});
        return true;
    };
    d.attendre = [&j](int ms) {
        j.attentes.append(ms);
        // With no override cursor set, the wait is logged as ArrowCursor, which the WaitCursor
        // check in entrees then rejects.
        const QCursor* c = QApplication::overrideCursor();
        j.curseurs.append(c ? c->shape() : Qt::ArrowCursor);
    };
    return d;
}

// Joins the names of every visible panel, in Pages order. One visible panel gives its bare name,
// such as "PanelOutils". Two visible panels give a joined string that matches no single name, so
// every comparison also catches two pages shown at once.
QString PageVisible(const TKVMainDlg& f)
{
    QString v;
    for (const char* nom : Pages) {
        if (f.findChild<QWidget*>(QString::fromLatin1(nom))->isVisible())
            v += QString::fromLatin1(nom);
    }
    return v;
}

// Clicks the centre of the widget with the left button. The visibility check makes a click on a
// control of a hidden page fail instead of doing nothing.
void Cliquer(QWidget* w)
{
    QVERIFY2(w, "contrôle absent");
    QVERIFY(w->isVisible());
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// What RelverFenetre saw; vue stays false if the overview window never opened.
struct Fenetre {
    QStringList onglets;
    QString active;
    quint32 pages = 0;
    bool vue = false;
};

// Records the overview window when it shows, then closes it with "OK".
void RelverFenetre(Fenetre* f)
{
    // Registered before the click that opens the window modally, so the handler is already in
    // place when the modal loop starts.
    test::QuandModal<TfrmMSI_Overview>([f](TfrmMSI_Overview* w) {
        f->vue = true;
        f->pages = w->Pages();
        // Only visible tabs are collected, in tab order, so tabs for pages outside the entry's set
        // do not enter the comparison.
        for (int i = 0; i < w->Onglets()->count(); ++i) {
            if (w->Onglets()->isTabVisible(i))
                f->onglets << w->Onglets()->tabText(i);
        }
        f->active = w->Onglets()->tabText(w->Onglets()->currentIndex());
        // Clicking bOK ends the modal window, so the click that opened it returns and the test
        // goes on.
        QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("bOK")), Qt::LeftButton);
    });
}

} // namespace

class TestKorvel : public QObject {
    Q_OBJECT

private slots:
    // Two rows per table entry, one clicking the icon and one clicking the caption. Each row is
    // named after the control's object name and carries only the index into Table.
    void entrees_data()
    {
        QTest::addColumn<int>("cas");
        QTest::addColumn<bool>("parLIcone");
        for (int i = 0; i < Table().size(); ++i) {
            QTest::addRow("%s icône", Table()[i].icone) << i << true;
            QTest::addRow("%s légende", Table()[i].libelle) << i << false;
        }
    }

    // Icon and caption alike: the program from the program folder and its wait under the
    // hourglass, or the overview window on the entry's pages. The visible section stays.
    void entrees()
    {
        QFETCH(int, cas);
        QFETCH(bool, parLIcone);
        const Cas& c = Table()[cas];
        test::SourceInfosFactice source;
        Journal j;
        // The folder keeps its trailing slash, because the expected path is the folder and the
        // program name simply joined, for example "/opt/korvel/kv_bench_cpu".
        TKVMainDlg f(source, Enregistreur(j, QStringLiteral("/opt/korvel/")));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The entry's section is opened first so that its controls are visible to Cliquer. The
        // resulting page is kept to check that the entry click does not change it.
        Cliquer(f.findChild<QWidget*>(QString::fromLatin1(c.section)));
        const QString section = PageVisible(f);

        auto* legende = f.findChild<TURLLabel*>(QString::fromLatin1(c.libelle));
        QVERIFY(legende);
        QCOMPARE(legende->text(), QString::fromUtf8(c.legende));
        // The description control's name is "Description" followed by the caption's name, for
        // example "DescriptionURLLabel1".
        QCOMPARE(test::Texte(&f, QStringLiteral("Description") + QString::fromLatin1(c.libelle)),
                 QString::fromUtf8(c.description));
        auto* icone = f.findChild<QToolButton*>(QString::fromLatin1(c.icone));
        QVERIFY(icone);
        // Every entry icon is 65 by 65 pixels and shows no text.
        QCOMPARE(icone->size(), QSize(65, 65));
        QVERIFY(icone->text().isEmpty());

        Fenetre fenetre;
        test::BoiteVue boite;
        const bool infos = c.pages != 0;
        // Zero pages and an empty program name only holds for the "Expert Web UpDate" row, which
        // answers with a message box.
        const bool miseAJour = !infos && QByteArray(c.programme).isEmpty();
        // Handlers are installed before the click, since the window or box opens modally during
        // it.
        if (infos)
            RelverFenetre(&fenetre);
        if (miseAJour)
            test::RepondreBoite(&boite);
        Cliquer(parLIcone ? static_cast<QWidget*>(icone) : legende);
        // Waits until the window or box has been closed, so the checks below see the final state.
        QTRY_VERIFY(!QApplication::activeModalWidget());

        if (infos) {
            QVERIFY(fenetre.vue);
            QCOMPARE(fenetre.pages, c.pages);
            QCOMPARE(fenetre.onglets, c.onglets);
            QCOMPARE(fenetre.active, c.onglets.first());
            // Exactly one gathering for a first opening, and neither a start nor a wait.
            QCOMPARE(source.rassemblements, 1);
            QVERIFY(j.departs.isEmpty());
            QVERIFY(j.attentes.isEmpty());
        } else if (miseAJour) {
            QVERIFY(boite.vue);
            // The expected text is TexteMiseAJour with each carriage return turned into a line
            // feed.
            QCOMPARE(boite.texte, TKVMainDlg::TexteMiseAJour().replace(QLatin1Char('\r'), QLatin1Char('\n')));
            QVERIFY(j.departs.isEmpty());
        } else {
            QCOMPARE(j.departs.size(), 1);
            QCOMPARE(j.departs[0].chemin, QStringLiteral("/opt/korvel/") + QString::fromLatin1(c.programme));
            QCOMPARE(j.departs[0].dossier, QStringLiteral("/opt/korvel/"));
            // Exactly one wait, with the entry's own duration, 1000 or 5000 ms.
            QCOMPARE(j.attentes, QList<int>{c.attenteMs});
            QCOMPARE(j.curseurs, QList<Qt::CursorShape>{Qt::WaitCursor});
            QCOMPARE(source.rassemblements, 0);
        }
        // No override cursor may remain after any kind of entry, so the hourglass set for the wait
        // must have been removed.
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(PageVisible(f), section);
    }

    // A program that is not there: no message, nothing changes, the hourglass still waits.
    void programmeAbsent()
    {
        // An empty temporary folder, so the program path points at nothing.
        QTemporaryDir vide;
        test::SourceInfosFactice source;
        Journal j;
        Demarreur d = Enregistreur(j, vide.path() + QLatin1Char('/'));
        // Only demarrer is replaced, by DemarrerDetache, which really tries to start the program.
        // The wait still goes through the recording attendre.
        d.demarrer = DemarrerDetache;
        TKVMainDlg f(source, d);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The tools section; URLLabel29 is its CD check entry, whose program per Table is
        // kv_test_cd.
        Cliquer(f.findChild<QWidget*>(QStringLiteral("TransparentButton16")));
        test::BoiteVue boite;
        // Any message box would be recorded and answered rather than block, so boite.vue staying
        // false shows that none appeared.
        test::RepondreBoite(&boite);
        Cliquer(f.findChild<QWidget*>(QStringLiteral("URLLabel29")));
        // Gives any delayed reaction to the failed start 300 ms to show up.
        QTest::qWait(300);
        QVERIFY(!boite.vue);
        // The 1000 ms wait still happens although the start failed.
        QCOMPARE(j.attentes, QList<int>{1000});
        QCOMPARE(PageVisible(f), QStringLiteral("PanelOutils"));
        QCOMPARE(f.SectionVisible(), Section::Outils);
        QCOMPARE(source.rassemblements, 0);
        // The failed start leaves nothing in the folder.
        QVERIFY(QDir(vide.path()).isEmpty());
        // Apart from the launcher itself, no top-level window may be visible.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible() || w == &f, qPrintable(w->objectName()));
    }

    // The real wait: paint events go through, the time passes.
    void attenteSansSaisie()
    {
        QWidget w;
        w.resize(50, 50);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        int peintures = 0;
        // Counts paint events on the widget and returns false, so each event is still delivered
        // normally.
        struct Compteur : QObject {
            int* n;
            explicit Compteur(int* n) : n(n) {}
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    ++*n;
                return false;
            }
        } compteur(&peintures);
        w.installEventFilter(&compteur);
        // A repaint is requested 50 ms into the 300 ms wait, so a nonzero count shows that events
        // were processed during AttendreSansSaisie.
        QTimer::singleShot(50, &w, [&w] { w.update(); });
        QElapsedTimer chrono;
        chrono.start();
        AttendreSansSaisie(300);
        // The 290 ms bound leaves 10 ms of timer slack against the 300 ms requested.
        QVERIFY(chrono.elapsed() >= 290);
        QVERIFY(peintures > 0);
    }

    // The launcher opens on "Performances"; each section button shows its own page only.
    void sections()
    {
        test::SourceInfosFactice source;
        Journal j;
        TKVMainDlg f(source, Enregistreur(j, QStringLiteral("/opt/korvel/")));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("Korvel 2008"));
        QCOMPARE(f.objectName(), QStringLiteral("KVMainDlg"));
        QCOMPARE(f.size(), QSize(762, 590));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(f.minimumSize(), f.maximumSize());
        QCOMPARE(PageVisible(f), QStringLiteral("PanelPerf"));
        const QStringList boutons{"Performances", "Informations", "Diagnostic", "Experts", "Outils"};
        const QStringList titres{"Tests de performances", "Informations sur le matériel", "Diagnostic", "Experts", "Outils"};
        int xPrecedent = -1;
        for (int i = 0; i < 5; ++i) {
            auto* b = f.findChild<QToolButton*>(QString::fromLatin1(BoutonsSections[i]));
            QCOMPARE(b->text(), boutons[i]);
            QVERIFY(b->x() > xPrecedent);  // left to right in this order
            xPrecedent = b->x();
            Cliquer(b);
            QCOMPARE(PageVisible(f), QString::fromLatin1(Pages[i]));
            QCOMPARE(test::Texte(&f, QStringLiteral("Titre") + QString::fromLatin1(Pages[i])), titres[i]);
            test::Capturer(&f, QStringLiteral("korvel_") + QString::fromLatin1(Pages[i]));
        }
        // The buttons end before the logo at the top right.
        QVERIFY(f.findChild<QWidget*>(QString::fromLatin1(BoutonsSections[4]))->geometry().right()
                < f.findChild<QWidget*>(QStringLiteral("Image2"))->x());
        // The logo is 250 by 60 pixels, and a Shape4 child must exist.
        QCOMPARE(f.findChild<QWidget*>(QStringLiteral("Image2"))->size(), QSize(250, 60));
        QVERIFY(f.findChild<QWidget*>(QStringLiteral("Shape4")));
        // Switching sections never starts anything.
        QVERIFY(j.departs.isEmpty());
    }

    // Opening an information entry again shows the data gathered the first time, until
    // "&Rafraîchir" in the window gathers them again.
    void donneesGardeesJusquARafraichir()
    {
        test::SourceInfosFactice source;
        Journal j;
        TKVMainDlg f(source, Enregistreur(j, QStringLiteral("/opt/korvel/")));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        Cliquer(f.findChild<QWidget*>(Info));
        QStringList valeurs;
        // Registers a handler for the next overview window that records row 1, column 1 of the
        // memory page. With rafraichir it also clicks bRefresh and records the same cell again,
        // then closes the window with accept.
        auto relever = [&valeurs](bool rafraichir) {
            test::QuandModal<TfrmMSI_Overview>([&valeurs, rafraichir](TfrmMSI_Overview* w) {
                const auto page = kv::sysinfo::Page::Memory;
                valeurs << w->LignesDe(page)->topLevelItem(1)->text(1);
                if (rafraichir) {
                    QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("bRefresh")), Qt::LeftButton);
                    valeurs << w->LignesDe(page)->topLevelItem(1)->text(1);
                    test::Capturer(w, QStringLiteral("korvel_infos_memoire"));
                }
                w->accept();
            });
        };
        relever(false);
        // URLLabel13 and TransparentButton18 are the caption and the icon of the same memory
        // entry, so both paths share the data kept by the launcher.
        Cliquer(f.findChild<QWidget*>(QStringLiteral("URLLabel13")));
        QTRY_COMPARE(valeurs.size(), 1);
        relever(true);
        Cliquer(f.findChild<QWidget*>(QStringLiteral("TransparentButton18")));
        QTRY_COMPARE(valeurs.size(), 3);
        // Waits until the window has closed before the next handler is registered and the next
        // click is made.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        relever(false);
        Cliquer(f.findChild<QWidget*>(QStringLiteral("URLLabel13")));
        QTRY_COMPARE(valeurs.size(), 4);
        // The cell changes only when data are gathered. The sequence 1, 1, 2, 2 matches two
        // gatherings in all: the first opening and the refresh. The third opening reuses the
        // refreshed data.
        QCOMPARE(valeurs, (QStringList{"1", "1", "2", "2"}));
        QCOMPARE(source.rassemblements, 2);
    }

    void aPropos()
    {
        // TexteVersion appends " du " and the date only when a date is given; with an empty date
        // it stops after the version number.
        QCOMPARE(TexteVersion(QStringLiteral("8.0.2"), QStringLiteral("25/02/2008")),
                 QStringLiteral("Version 8.0.2 du 25/02/2008"));
        QCOMPARE(TexteVersion(QStringLiteral("8.0.2"), QString()), QStringLiteral("Version 8.0.2"));

        test::SourceInfosFactice source;
        Journal j;
        TKVMainDlg f(source, Enregistreur(j, QStringLiteral("/opt/korvel/")));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QString version, titre, adresse;
        QSize taille;
        // Reads the About box while it is modal, then closes it with Button1 so the click on the
        // logo returns.
        test::QuandModal<TAboutBox>([&](TAboutBox* b) {
            version = test::Texte(b, QStringLiteral("VersionNum"));
            adresse = test::Texte(b, QStringLiteral("Label1"));
            titre = b->windowTitle();
            taille = b->size();
            test::Capturer(b, QStringLiteral("korvel_apropos"));
            QTest::mouseClick(b->findChild<QWidget*>(QStringLiteral("Button1")), Qt::LeftButton);
        });
        // Clicking the Image2 logo is what opens the About box.
        Cliquer(f.findChild<QWidget*>(QStringLiteral("Image2")));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(version, QStringLiteral("Version 8.0.2 du 25/02/2008"));
        QCOMPARE(titre, QStringLiteral("A propos de Korvel"));
        QCOMPARE(taille, QSize(510, 313));
        QCOMPARE(adresse, QString::fromLatin1(AdresseWeb));
        // Opening and closing the About box leaves the opening section in place.
        QCOMPARE(PageVisible(f), QStringLiteral("PanelPerf"));
    }

    void ecranDAccueil()
    {
        TSplashForm s;
        // The splash window has no frame and measures 500 by 260 pixels.
        QVERIFY(s.windowFlags() & Qt::FramelessWindowHint);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QCOMPARE(s.size(), QSize(500, 260));
        test::Capturer(&s, QStringLiteral("korvel_accueil"));
    }

    // Every picture is drawn (none left blank) and two different pictures never look alike.
    void icones()
    {
        // Maps the raw pixel bytes of each entry icon to its drawing index, so two drawings that
        // render identically are caught and named in the failure message.
        QMap<QByteArray, int> vus;
        // Covers every Dessin value from Processeur to Outils by their integer values.
        for (int d = int(Dessin::Processeur); d <= int(Dessin::Outils); ++d) {
            for (const QPixmap& pm : {IconeEntree(Dessin(d), 52), IconeSection(Dessin(d), 18)}) {
                const QImage im = pm.toImage();
                QVERIFY(!im.isNull());
                int opaques = 0;
                for (int y = 0; y < im.height(); ++y)
                    for (int x = 0; x < im.width(); ++x)
                        opaques += qAlpha(im.pixel(x, y)) > 0;
                // Requires more opaque pixels than one row holds. For example, a 52-pixel-wide
                // entry icon needs at least 53 opaque pixels and an 18-pixel-wide section icon
                // needs at least 19.
                QVERIFY2(opaques > im.width(), qPrintable(QString::number(d)));
            }
            const QImage tuile = IconeEntree(Dessin(d), 52).toImage();
            // The whole image buffer is compared byte for byte, so even a one-pixel difference
            // counts as different.
            const QByteArray octets(reinterpret_cast<const char*>(tuile.constBits()), tuile.sizeInBytes());
            QVERIFY2(!vus.contains(octets),
                     qPrintable(QStringLiteral("%1 comme %2").arg(d).arg(vus.value(octets))));
            vus.insert(octets, d);
        }
        QCOMPARE(ImageAPropos().size(), QSize(500, 260));
    }

    // The caption turns pure blue under the mouse, and back.
    void survolDUneLegende()
    {
        test::SourceInfosFactice source;
        Journal j;
        TKVMainDlg f(source, Enregistreur(j, QStringLiteral("/opt/korvel/")));
        f.show();
        auto* l = f.findChild<TURLLabel*>(QStringLiteral("URLLabel1"));
        // At rest the caption shows the colour #4889CA, is underlined and uses the pointing-hand
        // cursor.
        QCOMPARE(l->palette().color(QPalette::WindowText), QColor(0x48, 0x89, 0xCA));
        QVERIFY(l->font().underline());
        QCOMPARE(l->cursor().shape(), Qt::PointingHandCursor);
        // The enter event is sent straight to the label, so no real mouse movement is needed to
        // trigger hovering.
        QEnterEvent entree(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(l, &entree);
        QVERIFY(l->Survole());
        QCOMPARE(l->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QEvent sortie(QEvent::Leave);
        QApplication::sendEvent(l, &sortie);
        QCOMPARE(l->palette().color(QPalette::WindowText), QColor(0x48, 0x89, 0xCA));
    }
};

int main(int argc, char** argv)
{
    // The program's application object is created before the test object, and qExec then runs the
    // private slots in declaration order.
    kv::KVApplication app(argc, argv);
    TestKorvel t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_korvel.moc"
