// The analyzer's windows driven through their widgets over a fixture tree and a fixture mount
// table, and the batch mode of the real program against the window.
#include "common/KVApplication.h"
#include "common/KVBureau.h"
#include "programs/kv_diskanalyzer/AnalyseEspaceDisqueDlg.h"
#include "programs/kv_diskanalyzer/AttenteDlg.h"
#include "programs/kv_diskanalyzer/CarteEspace.h"
#include "programs/kv_diskanalyzer/BatchAnalyse.h"
#include "programs/kv_diskanalyzer/DiskAnalyzerInfoDlg.h"
#include "tests/platform/ArbreAnalyse.h"
#include "tests/support/OutilsQt.h"

#include <QComboBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMenu>
#include <QTabWidget>

#include <cmath>
#include <numeric>
#include <QFileDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

using namespace kv::analyse;

namespace {

// A /proc whose mount table names the given mount points.
QString ProcFactice(const QTemporaryDir& d, const QStringList& lignes)
{
    // Only proc/self/mountinfo is written, one mount line per entry plus a closing newline, and
    // the returned proc root is what each test passes as Racines.proc. An empty list gives a file
    // holding just "\n", which dossierIntrouvable uses as a table naming no mount point.
    QDir().mkpath(d.path() + QStringLiteral("/proc/self"));
    QFile f(d.path() + QStringLiteral("/proc/self/mountinfo"));
    f.open(QIODevice::WriteOnly);
    f.write(lignes.join(QLatin1Char('\n')).toUtf8() + '\n');
    return d.path() + QStringLiteral("/proc");
}

// Mount points with spaces must be written the way mountinfo writes them, with each space as the
// octal escape \040. For example "/tmp/x/non monté" becomes "/tmp/x/non\040monté", which the
// window has to read back as the real folder name.
QString Echapper(QString point)
{
    return point.replace(QLatin1Char(' '), QStringLiteral("\\040"));
}

// Gives the texts of row i, one per column. A cell with no item reads "<vide>", so the list keeps
// the column count and an unfilled cell shows plainly in a failed compare once joined with '|'.
QStringList Ligne(QTableWidget* t, int i)
{
    QStringList l;
    for (int j = 0; j < t->columnCount(); ++j)
        l.append(t->item(i, j) ? t->item(i, j)->text() : QStringLiteral("<vide>"));
    return l;
}

// Reads each column's horizontal header item, in column order, so a whole header can be compared
// as one '|'-joined string such as "Nom du dossier|Espace disque|%".
QStringList Entetes(QTableWidget* t)
{
    QStringList l;
    for (int j = 0; j < t->columnCount(); ++j)
        l.append(t->horizontalHeaderItem(j)->text());
    return l;
}

} // namespace

namespace {

// The window's walks are the real ones, each folder walked written down.
void NoterParcours(TAnalyseEspaceDisqueDlg& fenetre, QStringList& parcourus)
{
    // Replaces the window's job with one that first appends the folder to parcourus and then calls
    // AnalyserDossier with the same folder, thread count and progress. The figures stay real, and
    // a test can check exactly which folders were walked, or that a move back up walked nothing.
    fenetre.DefinirTravail([&parcourus](const std::string& dossier, int fils, Progression* p) {
        parcourus << QString::fromStdString(dossier);
        return AnalyserDossier(dossier, fils, p);
    });
}

} // namespace

// Sees the wait panel however briefly it shows (a small tree is walked in a few milliseconds).
class VoirAttente : public QObject {
public:
    // Set on the first Show of a widget named AttenteDlg and never reset, so a second show of the
    // panel cannot overwrite the progress text taken the first time.
    bool vue = false;
    QString progression;

protected:
    // Installed on the application, so it sees the events of every object. Catching Show here
    // works even when the panel appears and hides between two ticks of a polling timer. It always
    // returns false, so no event is consumed and the panel behaves as without the filter.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && !vue && o->objectName() == QLatin1String("AttenteDlg")) {
            vue = true;
            progression = test::Texte(static_cast<QWidget*>(o), QStringLiteral("Progression"));
        }
        return false;
    }
};

// Each private slot is one case run by QTest::qExec in main. Most build a fixture tree or mount
// table in a QTemporaryDir, drive the windows through their named child widgets, and use a polling
// QTimer to act inside the event loops those windows run.
class TestDiskAnalyzer : public QObject {
    Q_OBJECT

private slots:
    // The fixture lists proc, /boot/efi and / in that order. The expected combo holds two rows,
    // with / first and /boot/efi second, so the proc mount is not offered and / leads even though
    // it is written last.
    void introductionEtListeDesDisques()
    {
        QTemporaryDir d;
        const QString proc = ProcFactice(d, {
            QStringLiteral("22 28 0:21 / /proc rw - proc proc rw"),
            QStringLiteral("30 28 259:1 / /boot/efi rw - vfat /dev/nvme0n1p1 rw"),
            QStringLiteral("28 1 259:2 / / rw - ext4 /dev/nvme0n1p2 rw"),
        });
        // No .home is given, so no "Dossier personnel" row is expected. The two rows counted are
        // both volumes, unlike dossierPersonnelEtAutreDossier where .home adds a first row.
        TDiskAnalyzernfoDlg intro(kv::Racines{.proc = proc.toStdString()});
        intro.show();
        QCOMPARE(intro.windowTitle(), QStringLiteral("Korvel 2008 : Analyse de l'espace disque"));
        QCOMPARE(test::Texte(&intro, QStringLiteral("LabelBandeau")), QStringLiteral("•  Analyse espace disque"));
        QCOMPARE(test::Texte(&intro, QStringLiteral("Label4")),
                 QStringLiteral("Sélectionnez le disque à analyser dans la liste ci-dessous et cliquez sur suivant :"));
        auto* combo = intro.findChild<QComboBox*>(QStringLiteral("JamFolderCombo1"));
        QVERIFY(combo);
        QCOMPARE(combo->count(), 2);
        // A row's text is the mount point, three spaces, then the source device and file system
        // type in parentheses. Its item data holds the bare mount point, as the check on row 1
        // shows.
        QCOMPARE(combo->itemText(0), QStringLiteral("/   (/dev/nvme0n1p2, ext4)"));
        QCOMPARE(combo->itemData(1).toString(), QStringLiteral("/boot/efi"));
        QVERIFY(!intro.findChild<QPushButton*>(QStringLiteral("Button3"))->isEnabled());
        QCOMPARE(intro.findChild<QPushButton*>(QStringLiteral("Button2"))->text(), QStringLiteral("&Suivant >"));
        QCOMPARE(intro.findChild<QPushButton*>(QStringLiteral("Button1"))->text(), QStringLiteral("&Annuler"));
        test::Capturer(&intro, QStringLiteral("analyse_intro"));
        // Escape is expected to close the introduction, checked only through its visibility.
        QTest::keyClick(&intro, Qt::Key_Escape);
        QVERIFY(!intro.isVisible());
    }

    // The home folder first, then the volumes; "&Dossier..." adds any folder after it.
    void dossierPersonnelEtAutreDossier()
    {
        QTemporaryDir d;
        const QString maison = d.path() + QStringLiteral("/maison");
        const QString choisi = d.path() + QStringLiteral("/Téléchargements");
        QVERIFY(QDir().mkpath(maison) && QDir().mkpath(choisi + QStringLiteral("/sous")));
        // The single 9000-byte .mkv lies one level down in sous, so the later type grid must count
        // exactly one video for the chosen folder.
        test::EcrireFichier((choisi + QStringLiteral("/sous/film.mkv")).toStdString(), 9000);
        const QString proc = ProcFactice(d, {QStringLiteral("28 1 259:2 / / rw - ext4 /dev/nvme0n1p2 rw")});
        // With .home set, the home folder becomes row 0 and the current row before any volume.
        TDiskAnalyzernfoDlg intro(kv::Racines{.proc = proc.toStdString(), .home = maison.toStdString()});
        TAnalyseEspaceDisqueDlg resultats;
        intro.DefinirResultats(&resultats);
        QStringList departs;
        // The stub records the folder the picker would start from and answers with choisi plus a
        // trailing slash. The expected item data and title use choisi without the slash, so the
        // window must drop it.
        intro.DefinirChoixDossier([&](QWidget*, const QString& depart) {
            departs << depart;
            return choisi + QStringLiteral("/");
        });
        intro.show();
        auto* combo = intro.findChild<QComboBox*>(QStringLiteral("JamFolderCombo1"));
        auto* bouton = intro.findChild<QPushButton*>(QStringLiteral("BoutonDossier"));
        QVERIFY(bouton);
        QCOMPARE(bouton->text(), QStringLiteral("&Dossier..."));
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QStringLiteral("Dossier personnel : ") + maison);
        QCOMPARE(combo->itemData(0).toString(), maison);
        QCOMPARE(combo->currentIndex(), 0);
        // The first click must start the picker at the current row's folder, here the home folder.
        bouton->click();
        QCOMPARE(departs, QStringList{maison});
        // The chosen folder's row: its path whole in the data and the tip, its text cut in the middle
        // when too long (never its end).
        const QStringList attendu{maison, choisi, QStringLiteral("/")};
        QStringList vus;
        for (int i = 0; i < combo->count(); ++i)
            vus << combo->itemData(i).toString();
        QCOMPARE(vus, attendu);
        QCOMPARE(combo->itemData(1, Qt::ToolTipRole).toString(), choisi);
        QVERIFY2(combo->itemText(1).startsWith(QStringLiteral("Dossier : /")), qPrintable(combo->itemText(1)));
        QVERIFY2(combo->itemText(1).endsWith(QStringLiteral("/Téléchargements")), qPrintable(combo->itemText(1)));
        QCOMPARE(combo->itemText(2), QStringLiteral("/   (/dev/nvme0n1p2, ext4)"));
        // The added row becomes current, so the Button2 click below analyses choisi, not the home
        // folder.
        QCOMPARE(combo->currentIndex(), 1);
        bouton->click();  // the same folder again: no second row
        QCOMPARE(combo->count(), 3);
        test::Capturer(&intro, QStringLiteral("analyse_intro_dossier"));

        QString titre;
        QStringList types;
        // The Button2 click runs an event loop in which this timer fires. Once the results window
        // is visible, the timer reads the title and the type grid, then clicks the results
        // window's Button1, and the compares after the click read what it stored.
        QTimer guetteur;
        connect(&guetteur, &QTimer::timeout, this, [&] {
            if (!resultats.isVisible())
                return;
            guetteur.stop();
            titre = test::Texte(&resultats, QStringLiteral("Titre"));
            auto* tt = resultats.findChild<QTableWidget*>(QStringLiteral("TabTypeFichier"));
            for (int i = 0; i < tt->rowCount(); ++i)
                types << Ligne(tt, i).join(QLatin1Char('|'));
            resultats.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        });
        guetteur.start(10);
        intro.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        // The title names choisi without its trailing slash, although the picker stub returned it
        // with one.
        QCOMPARE(titre, QStringLiteral("Analyse de l'espace disque du disque ") + choisi);
        // Row 3 of the type grid is Vidéos, in the order Documents, Images, Sons, Vidéos, …, so
        // film.mkv must count as one video.
        QVERIFY2(types.value(3).startsWith(QStringLiteral("Vidéos|1|")), qPrintable(types.join(QLatin1Char('\n'))));
    }

    // The real picker: Qt's directory dialog, in French; cancelling it changes nothing.
    void dialogueDeDossier()
    {
        QTemporaryDir d;
        const QString proc = ProcFactice(d, {QStringLiteral("28 1 259:2 / / rw - ext4 /dev/nvme0n1p2 rw")});
        // No DefinirChoixDossier here, so BoutonDossier opens the real QFileDialog.
        TDiskAnalyzernfoDlg intro(kv::Racines{.proc = proc.toStdString(), .home = d.path().toStdString()});
        intro.show();
        QString titre;
        // The start values are the opposite of what the compares below expect, so a dialog never
        // seen by the timer fails the test instead of passing by default.
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        bool natif = true;
        QTimer guetteur;
        connect(&guetteur, &QTimer::timeout, this, [&] {
            // The dialog is modal, so it is found as the active modal widget while the click is
            // still running its event loop.
            auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialogue || !dialogue->isVisible())
                return;
            guetteur.stop();
            titre = dialogue->windowTitle();
            mode = dialogue->fileMode();
            natif = !dialogue->testOption(QFileDialog::DontUseNativeDialog);
            test::Capturer(dialogue, QStringLiteral("analyse_choix_dossier"));
            // Rejecting stands for the user cancelling. The combo must then keep its two rows: the
            // home folder and /.
            dialogue->reject();
        });
        guetteur.start(10);
        intro.findChild<QPushButton*>(QStringLiteral("BoutonDossier"))->click();
        QCOMPARE(titre, QStringLiteral("Choisir le dossier à analyser"));
        QCOMPARE(mode, QFileDialog::Directory);
        QVERIFY(!natif);
        QCOMPARE(intro.findChild<QComboBox*>(QStringLiteral("JamFolderCombo1"))->count(), 2);
    }

    // A folder that is not there: said as such, not as a drive without a disk.
    void dossierIntrouvable()
    {
        QTemporaryDir d;
        // An empty mount table: Button2 starts disabled because there is nothing to analyse.
        const QString proc = ProcFactice(d, {});
        TDiskAnalyzernfoDlg intro(kv::Racines{.proc = proc.toStdString()});
        TAnalyseEspaceDisqueDlg resultats;
        intro.DefinirResultats(&resultats);
        QVERIFY(!intro.findChild<QPushButton*>(QStringLiteral("Button2"))->isEnabled());
        // The added path does not exist. Adding it must still give a row Button2 can act on, so
        // the missing folder is only found when the analysis is asked for.
        intro.AjouterDossier(d.path() + QStringLiteral("/absent"));
        intro.show();
        // RepondreBoite hooks boite to the message box the click brings up. Its vue, titre and
        // texte fields are then checked, and the intro must stay open with the results window
        // hidden.
        test::BoiteVue boite;
        test::RepondreBoite(&boite);
        intro.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        QVERIFY(boite.vue);
        QCOMPARE(boite.titre, QStringLiteral("Dossier introuvable"));
        QCOMPARE(boite.texte, QStringLiteral("Le dossier « %1/absent » n'existe pas ou ne peut pas être lu.").arg(d.path()));
        QVERIFY(intro.isVisible());
        QVERIFY(!resultats.isVisible());
    }

    // The folder of the window mode's command line, taken out before the usual parsing.
    void dossierEnArgument()
    {
        // Each case gives a command line, the folder ExtraireDossier should return, and the
        // arguments that should remain. Cases 3 and 4 check option values: ":1" after -display and
        // the single argument "-style=fusion" are not taken as folders. Case 5 shows that only the
        // first bare argument is taken.
        const struct {
            QList<QByteArray> ligne;
            QString dossier;
            QList<QByteArray> reste;
        } cas[] = {
            {{"kv_diskanalyzer"}, {}, {"kv_diskanalyzer"}},
            {{"kv_diskanalyzer", "/home/moi/Téléchargements"}, QStringLiteral("/home/moi/Téléchargements"), {"kv_diskanalyzer"}},
            {{"kv_diskanalyzer", "-display", ":1", "/d"}, QStringLiteral("/d"), {"kv_diskanalyzer", "-display", ":1"}},
            {{"kv_diskanalyzer", "-style=fusion", "/d"}, QStringLiteral("/d"), {"kv_diskanalyzer", "-style=fusion"}},
            {{"kv_diskanalyzer", "/a", "/b"}, QStringLiteral("/a"), {"kv_diskanalyzer", "/b"}},
            {{"kv_diskanalyzer", "--help"}, {}, {"kv_diskanalyzer", "--help"}},
        };
        for (const auto& c : cas) {
            // The QByteArray copies own the writable bytes the char* vector points into. c.ligne
            // is const, and the copies stay alive through both the extraction and the read-back.
            QList<QByteArray> copie = c.ligne;
            std::vector<char*> arguments;
            for (QByteArray& a : copie)
                arguments.push_back(a.data());
            // ExtraireDossier works on the vector in place. Its return is the folder, and what
            // stays in the vector is compared next as the arguments left for the usual parsing.
            QCOMPARE(ExtraireDossier(arguments), c.dossier);
            QList<QByteArray> reste;
            for (char* a : arguments)
                reste << QByteArray(a);
            QCOMPARE(reste, c.reste);
        }
    }

    void disqueNonPret()
    {
        QTemporaryDir d;
        // The path has a space to exercise the \040 escape, and the folder is never created. The
        // mount table names a mount point that is not on disk.
        const QString absent = d.path() + QStringLiteral("/non monté");
        const QString proc = ProcFactice(d, {QStringLiteral("40 1 8:1 / %1 rw - ext4 /dev/sdz1 rw").arg(Echapper(absent))});
        TDiskAnalyzernfoDlg intro(kv::Racines{.proc = proc.toStdString()});
        TAnalyseEspaceDisqueDlg resultats;
        intro.DefinirResultats(&resultats);
        intro.show();
        test::BoiteVue boite;
        test::RepondreBoite(&boite);
        intro.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        QVERIFY(boite.vue);
        QCOMPARE(boite.titre, QStringLiteral("Disque non prêt"));
        QCOMPARE(boite.texte, QStringLiteral("Le disque n'est pas prêt. Lecteur vide."));
        // The missing mount point is reported as a critical box, unlike the missing folder in
        // dossierIntrouvable, which has its own title and text.
        QCOMPARE(boite.icone, QMessageBox::Critical);
        QVERIFY(intro.isVisible());  // the user may choose another one
        QVERIFY(!resultats.isVisible());
    }

    // The whole flow over the fixture tree: the wait panel, then the three grids.
    void analyseDUnArbre()
    {
        QTemporaryDir d;
        int prise = -1;
        // ConstruireArbre fills prise with a descriptor that is closed with ::close once the
        // checks that need it are done.
        const test::ArbreAnalyse arbre = test::ConstruireArbre(d.path().toStdString(), prise);
        const QString racine = QString::fromStdString(arbre.racine);
        const QString proc = ProcFactice(d, {QStringLiteral("40 1 8:1 / %1 rw - ext4 /dev/sdz1 rw").arg(Echapper(racine))});
        TDiskAnalyzernfoDlg intro(kv::Racines{.proc = proc.toStdString()});
        TAnalyseEspaceDisqueDlg resultats;
        intro.DefinirResultats(&resultats);
        // Three threads for the walk. modeTexte shows that the output does not depend on this
        // count.
        intro.DefinirFils(3);
        intro.show();

        VoirAttente attente;
        // The filter goes on before the Button2 click so the wait panel is seen however briefly it
        // shows.
        qApp->installEventFilter(&attente);
        QStringList titres, dossiers, types, volumineux, bulles, occupe;
        QString resumeOccupe, resumeApparent;
        QTimer guetteur;
        connect(&guetteur, &QTimer::timeout, this, [&] {
            // Each tick also saves the wait panel if it happens to be visible then. On a small
            // tree it may never be, which is why the filter, not this loop, proves it showed.
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QStringLiteral("AttenteDlg") && w->isVisible())
                    test::Capturer(w, QStringLiteral("analyse_attente"));
            }
            if (!resultats.isVisible())
                return;
            guetteur.stop();
            titres << test::Texte(&resultats, QStringLiteral("Titre"));
            auto* td = resultats.findChild<QTableWidget*>(QStringLiteral("TabDossiers"));
            auto* tt = resultats.findChild<QTableWidget*>(QStringLiteral("TabTypeFichier"));
            auto* tv = resultats.findChild<QTableWidget*>(QStringLiteral("TabFichiersVolumineux"));
            // The space taken first: the sparse file takes nothing.
            auto* radioOccupe = resultats.findChild<QRadioButton*>(QStringLiteral("RadioOccupe"));
            auto* radioApparente = resultats.findChild<QRadioButton*>(QStringLiteral("RadioApparente"));
            QVERIFY(radioOccupe && radioApparente);
            // The space taken on disk is the measure shown first, so every figure read before the
            // radio click is in that measure.
            QVERIFY(radioOccupe->isChecked());
            QCOMPARE(radioApparente->text(), QStringLiteral("&Taille des fichiers"));
            resumeOccupe = test::Texte(&resultats, QStringLiteral("Resume"));
            for (int i = 0; i < td->rowCount(); ++i)
                occupe << Ligne(td, i).join(QLatin1Char('|'));
            // Only the first large-file row is kept in this measure. It must not be creux.dat,
            // whose sparse bytes take no disk space.
            occupe << Ligne(tv, 0).join(QLatin1Char('|'));
            test::Capturer(&resultats, QStringLiteral("analyse_resultats_occupe"));
            // Everything read after this click (folder, type and large-file grids) is in apparent
            // size, the measure the compares further down use.
            radioApparente->click();
            QCOMPARE(resultats.MesureChoisie(), Mesure::Apparente);
            resumeApparent = test::Texte(&resultats, QStringLiteral("Resume"));
            dossiers << Entetes(td).join(QLatin1Char('|'));
            for (int i = 0; i < td->rowCount(); ++i)
                dossiers << Ligne(td, i).join(QLatin1Char('|'));
            types << Entetes(tt).join(QLatin1Char('|'));
            for (int i = 0; i < tt->rowCount(); ++i)
                types << Ligne(tt, i).join(QLatin1Char('|'));
            volumineux << Entetes(tv).join(QLatin1Char('|'));
            for (int i = 0; i < tv->rowCount(); ++i) {
                volumineux << Ligne(tv, i).join(QLatin1Char('|'));
                bulles << tv->item(i, 0)->toolTip();
            }
            // Alignment: folder names left, sizes right, percentages and the large files centred.
            QCOMPARE(td->item(0, 0)->textAlignment() & Qt::AlignHorizontal_Mask, int(Qt::AlignLeft));
            QCOMPARE(td->item(0, 1)->textAlignment() & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
            QCOMPARE(td->item(0, 2)->textAlignment() & Qt::AlignHorizontal_Mask, int(Qt::AlignHCenter));
            QCOMPARE(tt->item(0, 0)->textAlignment() & Qt::AlignHorizontal_Mask, int(Qt::AlignHCenter));
            QCOMPARE(tt->item(0, 2)->textAlignment() & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
            QCOMPARE(tv->item(0, 1)->textAlignment() & Qt::AlignHorizontal_Mask, int(Qt::AlignHCenter));
            // The results window is expected at exactly 900 × 727.
            QCOMPARE(resultats.size(), QSize(900, 727));
            test::Capturer(&resultats, QStringLiteral("analyse_resultats"));
            resultats.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        });
        guetteur.start(10);
        {
            // The click and so the whole walk run inside this scope, so ferme is read as
            // unreadable. This gives 9 files and 0 Ko for ferme here, against 10 files in
            // modeTexte once the tree has been reopened.
            test::SansPassePartout sansDroits;
            intro.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        }
        // The tree is made readable again before the end of the test.
        test::RouvrirArbre(arbre);
        ::close(prise);

        qApp->removeEventFilter(&attente);
        QVERIFY(attente.vue);
        // Counts are written with spaces between thousands, and the plural s is optional, so "1
        // dossier, 12 fichiers" also matches.
        QVERIFY2(QRegularExpression(QStringLiteral("^[\\d ]+ dossiers?, [\\d ]+ fichiers?$")).match(attente.progression).hasMatch(),
                 qPrintable(attente.progression));
        QVERIFY(!intro.isVisible());
        // In the occupied measure the sparse folder takes no disk space. Both "0%" and "< 1%" are
        // accepted because it may hold a few bytes of blocks.
        QVERIFY(occupe.contains(racine + QStringLiteral("/creux|0 Ko|0%")) || occupe.contains(racine + QStringLiteral("/creux|0 Ko|< 1%")));
        QVERIFY2(!occupe.last().startsWith(QStringLiteral("creux.dat|")), qPrintable(occupe.last()));
        QVERIFY2(resumeOccupe.startsWith(QStringLiteral("Espace occupé : ")), qPrintable(resumeOccupe));
        // In apparent size the 9 readable files total 10 263 Ko; the unreadable one in ferme is
        // not counted.
        QVERIFY2(resumeApparent.startsWith(QStringLiteral("Taille des fichiers : 10 263 Ko dans 9 fichiers (")), qPrintable(resumeApparent));
        QCOMPARE(titres, QStringList{QStringLiteral("Analyse de l'espace disque du disque ") + racine});
        QCOMPARE(dossiers.value(0), QStringLiteral("Nom du dossier|Espace disque|%"));
        // One header row and five folder rows.
        QCOMPARE(dossiers.size(), 6);
        QVERIFY(dossiers.contains(racine + QStringLiteral("/.cache|4 Ko|< 1%")));
        // creux holds 10 240 Ko of the 10 263 Ko total, which is 99.8 %, and the grid rounds it to
        // 100%. .cache's 4 Ko is well under 1 % and shows as "< 1%".
        QVERIFY(dossiers.contains(racine + QStringLiteral("/creux|10 240 Ko|100%")));
        QVERIFY(dossiers.contains(racine + QStringLiteral("/ferme|0 Ko|< 1%")));
        // The type grid writes its percentages with a space before %, unlike the folder grid. A
        // category with no bytes still shows "< 1 %" when the total is not zero;
        // grillesSansFichier shows the zero-total case.
        QCOMPARE(types, (QStringList{
                            QStringLiteral("Type de fichier|Nombre de fichiers|Espace disque|%"),
                            QStringLiteral("Documents|2|2 Ko|< 1 %"),
                            QStringLiteral("Images / photos|2|5 Ko|< 1 %"),
                            QStringLiteral("Sons / musiques|0|0 Ko|< 1 %"),
                            QStringLiteral("Vidéos|0|0 Ko|< 1 %"),
                            QStringLiteral("Applications|0|0 Ko|< 1 %"),
                            QStringLiteral("Compressés|1|3 Ko|< 1 %"),
                            QStringLiteral("Autres|4|10 251 Ko|100 %"),
                        }));
        // One header and always 50 rows. The 9 files fill the first rows and the rest are blank
        // with "0 Ko".
        QCOMPARE(volumineux.size(), 51);
        QCOMPARE(volumineux.value(0), QStringLiteral("Nom du fichier|Taille"));
        QCOMPARE(volumineux.value(1), QStringLiteral("creux.dat|10 240 Ko"));
        // The cell shows only the file name, while the tooltip holds its full path.
        QCOMPARE(bulles.value(0), racine + QStringLiteral("/creux/creux.dat"));
        QCOMPARE(volumineux.value(50), QStringLiteral("|0 Ko"));
        // Tooltip 49 belongs to the last, blank row and is empty.
        QCOMPARE(bulles.value(49), QString());
    }

    // A click on a header sorts by that column: sizes and counts as numbers, not as text.
    void triParColonne()
    {
        ResultatAnalyse r;
        r.racine = "/r";
        r.mesure = Mesure::Occupe;
        // In 1024-byte Ko, the sizes are 2 Ko for b, 10 MiB = 10 240 Ko for a, 900 Ko for c and 0
        // for É. Listed out of order, they show that nothing is sorted until a header is clicked.
        r.dossiers = {{"/r/b", 2048}, {"/r/a", 10u << 20}, {"/r/c", 900u << 10}, {"/r/É", 0}};
        // 10 485 760 + 921 600 + 2 048 = 11 409 408 bytes, the sum of the four folders.
        r.total = (10u << 20) + (900u << 10) + 2048;
        // Seven entries, one per category in the type grid's order: Documents, Images, Sons,
        // Vidéos, Applications, Compressés, Autres.
        r.nombres = {3, 250, 0, 0, 12, 1000, 9};
        r.tailles = {5000, 100, 0, 0, 80000, 300000, 2000000};
        // Each large-file entry is a name, the folder holding it and its size. Only three are set,
        // so the other rows of the 50 are the empty ones.
        r.volumineux[0] = {"gros", "/r/a", 10u << 20};
        r.volumineux[1] = {"moyen", "/r/c", 900u << 10};
        r.volumineux[2] = {"petit", "/r/b", 2048};
        AnalyseComplete a;
        // Both measures get the same figures and differ only in their label, so a measure switch
        // can only change the order if the sort is lost.
        a.parMesure[0] = r;
        a.parMesure[1] = r;
        a.parMesure[1].mesure = Mesure::Apparente;
        TAnalyseEspaceDisqueDlg fenetre;
        fenetre.Remplir(a);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        // Reads the texts of the first n rows of column j.
        const auto colonne = [](QTableWidget* t, int j, int n) {
            QStringList l;
            for (int i = 0; i < n; ++i)
                l << t->item(i, j)->text();
            return l;
        };
        // Clicks the middle of section j's header in viewport coordinates, as the user would, so
        // the sort goes through the header's own click handling.
        const auto cliquer = [](QTableWidget* t, int j) {
            QHeaderView* h = t->horizontalHeader();
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(j) + h->sectionSize(j) / 2, h->height() / 2));
        };
        auto* td = fenetre.findChild<QTableWidget*>(QStringLiteral("TabDossiers"));
        auto* tt = fenetre.findChild<QTableWidget*>(QStringLiteral("TabTypeFichier"));
        auto* tv = fenetre.findChild<QTableWidget*>(QStringLiteral("TabFichiersVolumineux"));
        // Until a click, the order of the walk.
        QCOMPARE(colonne(td, 0, 4), (QStringList{QStringLiteral("/r/b"), QStringLiteral("/r/a"), QStringLiteral("/r/c"), QStringLiteral("/r/É")}));
        const struct {
            QTableWidget* t;
            int colonne;
            int lue;  // the column read back
            int n;
            QStringList attendu;
        } cas[] = {
            {td, 1, 0, 4, {QStringLiteral("/r/a"), QStringLiteral("/r/c"), QStringLiteral("/r/b"), QStringLiteral("/r/É")}},  // largest first
            {td, 1, 0, 4, {QStringLiteral("/r/É"), QStringLiteral("/r/b"), QStringLiteral("/r/c"), QStringLiteral("/r/a")}},  // then smallest
            {td, 2, 1, 4, {QStringLiteral("10 240 Ko"), QStringLiteral("900 Ko"), QStringLiteral("2 Ko"), QStringLiteral("0 Ko")}},
            {td, 0, 0, 4, {QStringLiteral("/r/a"), QStringLiteral("/r/b"), QStringLiteral("/r/c"), QStringLiteral("/r/É")}},  // names, A first
            {td, 0, 0, 4, {QStringLiteral("/r/É"), QStringLiteral("/r/c"), QStringLiteral("/r/b"), QStringLiteral("/r/a")}},
            {tt, 1, 1, 7, {QStringLiteral("1 000"), QStringLiteral("250"), QStringLiteral("12"), QStringLiteral("9"), QStringLiteral("3"),
                           QStringLiteral("0"), QStringLiteral("0")}},
            {tt, 2, 0, 3, {QStringLiteral("Autres"), QStringLiteral("Compressés"), QStringLiteral("Applications")}},
            {tv, 1, 0, 3, {QStringLiteral("gros"), QStringLiteral("moyen"), QStringLiteral("petit")}},
            {tv, 1, 0, 3, {QString(), QString(), QString()}},  // the empty rows, of no size, first going up
        };
        // Each case clicks one header, then reads a possibly different column, so a number-column
        // sort can be checked through the names it puts in order.
        for (const auto& c : cas) {
            cliquer(c.t, c.colonne);
            QCOMPARE(colonne(c.t, c.lue, c.n), c.attendu);
        }
        // The chosen order holds when the measure changes.
        cliquer(td, 1);
        fenetre.findChild<QRadioButton*>(QStringLiteral("RadioApparente"))->click();
        QCOMPARE(colonne(td, 0, 4), (QStringList{QStringLiteral("/r/a"), QStringLiteral("/r/c"), QStringLiteral("/r/b"), QStringLiteral("/r/É")}));
        test::Capturer(&fenetre, QStringLiteral("analyse_tri"));
    }

    // Double-click on a folder analyses it; "Dossier parent" comes back without walking again, then
    // walks the folder above; a row's menu opens the folder in the file manager and copies its path.
    void descendreEtRemonter()
    {
        QTemporaryDir d;
        const QString racine = d.path() + QStringLiteral("/racine");
        // vide holds no file, so the root shows two folder rows: photos and vide.
        QVERIFY(QDir().mkpath(racine + QStringLiteral("/photos/2024")) && QDir().mkpath(racine + QStringLiteral("/vide")));
        test::EcrireFichier((racine + QStringLiteral("/photos/2024/a.jpg")).toStdString(), 50000);
        test::EcrireFichier((racine + QStringLiteral("/photos/b.jpg")).toStdString(), 3000);
        TAnalyseEspaceDisqueDlg fenetre;
        QStringList parcourus;
        NoterParcours(fenetre, parcourus);
        // The first analysis is made directly, not through the recorded job, so parcourus starts
        // empty and logs only the walks the window asks for.
        fenetre.Remplir(AnalyserDossier(racine.toStdString(), 2));
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        auto* td = fenetre.findChild<QTableWidget*>(QStringLiteral("TabDossiers"));
        auto* tv = fenetre.findChild<QTableWidget*>(QStringLiteral("TabFichiersVolumineux"));
        auto* parent = fenetre.findChild<QPushButton*>(QStringLiteral("BoutonParent"));
        // The parent button is enabled even at the first folder shown, because it can still walk
        // the folder above.
        QVERIFY(parent && parent->isEnabled());
        QCOMPARE(parent->text(), QStringLiteral("Dossier &parent"));
        const auto titre = [&] { return test::Texte(&fenetre, QStringLiteral("Titre")); };
        const auto ligne = [&](const QString& chemin) {
            for (int i = 0; i < td->rowCount(); ++i) {
                if (td->item(i, 0)->text() == chemin)
                    return i;
            }
            return -1;
        };
        const int photos = ligne(racine + QStringLiteral("/photos"));
        QVERIFY(photos >= 0);
        const QPoint ou = td->visualItemRect(td->item(photos, 0)).center();
        // A click on the centre of the photos row, then a double-click at the same point.
        QTest::mouseClick(td->viewport(), Qt::LeftButton, {}, ou);
        QTest::mouseDClick(td->viewport(), Qt::LeftButton, {}, ou);
        QCOMPARE(parcourus, QStringList{racine + QStringLiteral("/photos")});
        QCOMPARE(titre(), QStringLiteral("Analyse de l'espace disque du disque ") + racine + QStringLiteral("/photos"));
        // photos holds one folder, 2024. b.jpg is a file directly in photos, so it adds no folder
        // row.
        QCOMPARE(td->rowCount(), 1);
        QCOMPARE(td->item(0, 0)->text(), racine + QStringLiteral("/photos/2024"));

        // The menu of a row: its path copied, its folder given to the file manager.
        QStringList ouverts;
        // The stub records each folder handed to the file manager and reports success, so no real
        // file manager is started.
        kv::DefinirOuvreurFichiers([&](const QString& chemin) {
            ouverts << chemin;
            return true;
        });
        // The menu runs its own event loop once the signal is emitted. The single-shot timer fires
        // inside that loop, lists the actions, saves the menu and presses the key: C picks
        // "&Copier le chemin" and O picks "&Ouvrir…". With no popup it returns at once and the
        // list stays empty.
        const auto menu = [&](QTableWidget* t, int i, Qt::Key touche) {
            QStringList actions;
            QTimer::singleShot(50, this, [&] {
                auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!m)
                    return;
                for (QAction* a : m->actions())
                    actions << a->text();
                test::Capturer(m, QStringLiteral("analyse_menu_ligne"));
                QTest::keyClick(m, touche);
            });
            emit t->customContextMenuRequested(t->visualItemRect(t->item(i, 0)).center());
            return actions;
        };
        QCOMPARE(menu(td, 0, Qt::Key_C), (QStringList{QStringLiteral("&Ouvrir dans le gestionnaire de fichiers"),
                                                      QStringLiteral("&Copier le chemin"), QStringLiteral("&Analyser ce dossier")}));
        QCOMPARE(QApplication::clipboard()->text(), racine + QStringLiteral("/photos/2024"));
        menu(td, 0, Qt::Key_O);
        QCOMPARE(ouverts, QStringList{racine + QStringLiteral("/photos/2024")});
        // The large-file grid of photos lists a.jpg (50000 bytes) before b.jpg (3000 bytes).
        QCOMPARE(tv->item(0, 0)->text(), QStringLiteral("a.jpg"));
        QCOMPARE(menu(tv, 0, Qt::Key_O).size(), 2);  // a file: no "Analyser"
        QCOMPARE(ouverts.value(1), racine + QStringLiteral("/photos/2024"));  // the folder that holds it
        // Row 1 is b.jpg. Copying a file row gives the file's full path, not its folder.
        menu(tv, 1, Qt::Key_C);
        QCOMPARE(QApplication::clipboard()->text(), racine + QStringLiteral("/photos/b.jpg"));
        // photos holds two files, so row 5 is a blank row and no menu opens.
        QCOMPARE(menu(tv, 5, Qt::Key_C), QStringList{});  // an empty row has no menu
        // The file-manager opener is reset to an empty function so later cases do not record into
        // ouverts.
        kv::DefinirOuvreurFichiers({});

        // Back up: the view kept, no walk.
        parent->click();
        // Going back from photos shows the root again with its two rows, and parcourus still holds
        // one walk, so the root view was kept from before.
        QCOMPARE(titre(), QStringLiteral("Analyse de l'espace disque du disque ") + racine);
        QCOMPARE(parcourus.size(), 1);
        QCOMPARE(td->rowCount(), 2);
        // Above the first folder: a walk of its parent.
        parent->click();
        // At the first folder shown there is no kept view, so the window walks the temporary
        // directory, whose only folder row is racine.
        QCOMPARE(parcourus, (QStringList{racine + QStringLiteral("/photos"), d.path()}));
        QCOMPARE(titre(), QStringLiteral("Analyse de l'espace disque du disque ") + d.path());
        QCOMPARE(td->item(0, 0)->text(), racine);
    }

    // A stopped walk of a folder leaves the view as it was, and says so.
    void descenteAnnulee()
    {
        QTemporaryDir d;
        QVERIFY(QDir().mkpath(d.path() + QStringLiteral("/a")));
        TAnalyseEspaceDisqueDlg fenetre;
        // A real analysis of d, with its one folder a, is what must still show after the cancelled
        // walk.
        fenetre.Remplir(AnalyserDossier(d.path().toStdString(), 1));
        // The job only waits for the stop flag and then throws, so it can never finish on its own.
        // The result depends on the cancel path alone.
        fenetre.DefinirTravail([](const std::string&, int, Progression* p) -> AnalyseComplete {
            while (!p->arret.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            throw AnalyseInterrompue();
        });
        fenetre.show();
        QTimer guetteur;
        connect(&guetteur, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QStringLiteral("AttenteDlg") && w->isVisible()) {
                    guetteur.stop();
                    w->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
                }
            }
        });
        // Every 5 ms the timer looks for the wait panel and clicks its Button1 once it shows.
        // Analyser returns after the job has thrown.
        guetteur.start(5);
        fenetre.Analyser(d.path() + QStringLiteral("/a"));
        QCOMPARE(test::Texte(&fenetre, QStringLiteral("Titre")), QStringLiteral("Analyse de l'espace disque du disque ") + d.path());
        // The state line names the folder by its last component, "a", not by its full path.
        QCOMPARE(test::Texte(&fenetre, QStringLiteral("Etat")), QStringLiteral("Analyse de a annulée."));
        test::Capturer(&fenetre, QStringLiteral("analyse_descente_annulee"));
    }

    // The layout: every area in proportion to its size, inside the zone, no overlap, and near squares.
    void squarifier()
    {
        const struct {
            std::vector<double> tailles;
            QRectF zone;
            double pireRapport;  // the longest side over the shortest, at most
        } cas[] = {
            {{6, 6, 4, 3, 2, 2, 1}, QRectF(0, 0, 600, 400), 3.0},
            {{1}, QRectF(10, 20, 300, 100), 3.0},
            {{50, 30, 10, 5, 3, 1, 1}, QRectF(0, 0, 880, 300), 5.0},
            {{5, 5, 5, 5}, QRectF(0, 0, 200, 200), 1.01},
            {{8, 0, 0}, QRectF(0, 0, 100, 50), 2.0},
        };
        for (const auto& c : cas) {
            const std::vector<QRectF> r = kv::analyse::Squarifier(c.tailles, c.zone);
            QCOMPARE(r.size(), c.tailles.size());
            const double total = std::accumulate(c.tailles.begin(), c.tailles.end(), 0.0);
            double aire = 0;
            for (std::size_t i = 0; i < r.size(); ++i) {
                if (c.tailles[i] == 0) {
                    QVERIFY(r[i].isEmpty());
                    continue;
                }
                const double attendue = c.zone.width() * c.zone.height() * c.tailles[i] / total;
                // Each area is checked against zone area × size / total, with a relative tolerance
                // of 1e-6 plus a tiny absolute margin.
                QVERIFY2(std::abs(r[i].width() * r[i].height() - attendue) < 1e-6 * attendue + 1e-9, qPrintable(QString::number(i)));
                QVERIFY(c.zone.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(r[i]));
                // The shape limit is only checked when a second size is non-zero. With one real
                // size, as in the {1} and {8, 0, 0} cases, the rectangle must simply fill the zone
                // whatever its shape.
                if (c.tailles.size() > 1 && c.tailles[1] > 0)
                    QVERIFY2(std::max(r[i].width() / r[i].height(), r[i].height() / r[i].width()) <= c.pireRapport,
                             qPrintable(QStringLiteral("%1 : %2 x %3").arg(i).arg(r[i].width()).arg(r[i].height())));
                // No two non-empty rectangles may share more than 1e-6 of area.
                for (std::size_t j = 0; j < i; ++j)
                    QVERIFY(r[i].intersected(r[j]).width() * r[i].intersected(r[j]).height() < 1e-6);
                aire += r[i].width() * r[i].height();
            }
            // Together with the per-rectangle checks, the summed area equal to the zone proves the
            // rectangles tile it without a gap.
            QVERIFY(std::abs(aire - c.zone.width() * c.zone.height()) < 1e-6 * aire);
        }
    }

    // The map of the folders: one rectangle per folder in proportion to its bytes, shared out in the
    // colours of the categories; a click on one analyses it.
    void carteDesDossiers()
    {
        QTemporaryDir d;
        const QString racine = d.path();
        for (const char* nom : {"films", "photos", "docs"})
            QVERIFY(QDir().mkpath(racine + QLatin1Char('/') + QLatin1String(nom)));
        // Byte sizes: films 500 000 (an 80 % video, a 20 % document), photos 200 000, docs 100
        // 000, and a 100 000-byte zip directly in the root. The total is 900 000.
        test::EcrireFichier((racine + QStringLiteral("/films/a.mkv")).toStdString(), 400000);
        test::EcrireFichier((racine + QStringLiteral("/films/notes.txt")).toStdString(), 100000);
        test::EcrireFichier((racine + QStringLiteral("/photos/b.jpg")).toStdString(), 200000);
        test::EcrireFichier((racine + QStringLiteral("/docs/c.odt")).toStdString(), 100000);
        test::EcrireFichier((racine + QStringLiteral("/racine.zip")).toStdString(), 100000);
        TAnalyseEspaceDisqueDlg fenetre;
        QStringList parcourus;
        NoterParcours(fenetre, parcourus);
        fenetre.Remplir(AnalyserDossier(racine.toStdString(), 2));
        // In apparent size the blocks carry the exact bytes written, which the 900 000 divisor
        // below relies on.
        fenetre.findChild<QRadioButton*>(QStringLiteral("RadioApparente"))->click();
        auto* onglets = fenetre.findChild<QTabWidget*>(QStringLiteral("OngletsDossiers"));
        QVERIFY(onglets);
        QCOMPARE(onglets->tabText(0), QStringLiteral("&Liste"));
        QCOMPARE(onglets->tabText(1), QStringLiteral("&Carte"));
        // The map tab is made current before the window is shown, so the map is laid out and
        // visible once exposed.
        onglets->setCurrentIndex(1);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        auto* carte = fenetre.findChild<TCarteEspace*>(QStringLiteral("CarteEspace"));
        QVERIFY(carte && carte->isVisible());
        const auto& blocs = carte->Blocs();
        QStringList noms;
        for (const auto& b : blocs)
            noms << b.nom;
        // Blocks go from largest to smallest, and the root's own files come last as "(fichiers)".
        // Here that block ties with docs at 100 000.
        QCOMPARE(noms, (QStringList{QStringLiteral("films"), QStringLiteral("photos"), QStringLiteral("docs"), QStringLiteral("(fichiers)")}));
        const QRectF zone = carte->Zone();
        for (const auto& b : blocs) {
            const double proportion = b.rect.width() * b.rect.height() / (zone.width() * zone.height());
            // A block's share of the zone must equal its share of the bytes: films is 500 000 /
            // 900 000 = 5/9.
            QVERIFY2(std::abs(proportion - double(b.taille) / 900000) < 1e-6, qPrintable(b.nom));
        }
        // films: a video and a document, in their shares.
        const auto& films = blocs[0];
        const auto aire = [](const QRectF& r) { return r.width() * r.height(); };
        const double video = aire(films.morceaux[static_cast<std::size_t>(Categorie::Videos)]);
        const double doc = aire(films.morceaux[static_cast<std::size_t>(Categorie::Documents)]);
        // Within films, the video piece must be 400 000 / 500 000 = 0.8 of the video plus document
        // area.
        QVERIFY2(std::abs(video / (video + doc) - 0.8) < 1e-6, qPrintable(QString::number(video / (video + doc))));
        QVERIFY(films.morceaux[static_cast<std::size_t>(Categorie::Images)].isEmpty());
        // The zip in the root puts a Compressés piece into the "(fichiers)" block.
        QVERIFY(!blocs[3].morceaux[static_cast<std::size_t>(Categorie::Compresses)].isEmpty());
        // The colours drawn are the categories'.
        const QImage image = carte->grab().toImage();
        const QPointF centreVideo = films.morceaux[static_cast<std::size_t>(Categorie::Videos)].center();
        QCOMPARE(image.pixelColor(centreVideo.toPoint()), CouleurCategorie(Categorie::Videos));
        test::Capturer(&fenetre, QStringLiteral("analyse_carte"));
        // The files of the root are no folder to open; photos is.
        QTest::mouseClick(carte, Qt::LeftButton, {}, blocs[3].rect.center().toPoint());
        QVERIFY(parcourus.isEmpty());
        QTest::mouseClick(carte, Qt::LeftButton, {}, blocs[1].rect.center().toPoint());
        QCOMPARE(parcourus, QStringList{racine + QStringLiteral("/photos")});
        QCOMPARE(test::Texte(&fenetre, QStringLiteral("Titre")), QStringLiteral("Analyse de l'espace disque du disque ") + racine + QStringLiteral("/photos"));
    }

    void grillesSansFichier()
    {
        // No total is set, so the percentages are computed against a zero total.
        ResultatAnalyse r;
        r.racine = "/vide";
        r.dossiers = {{"/vide/a", 0}};
        const Grilles g = TexteGrilles(r);
        QCOMPARE(g.titre, QStringLiteral("Analyse de l'espace disque du disque /vide"));
        QCOMPARE(g.dossiers.value(0), (QStringList{QStringLiteral("/vide/a"), QStringLiteral("0 Ko"), QStringLiteral("0%")}));
        // With a zero total an empty category shows "0 %", where analyseDUnArbre, with a non-zero
        // total, shows "< 1 %".
        QCOMPARE(g.types.value(6), (QStringList{QStringLiteral("Autres"), QStringLiteral("0"), QStringLiteral("0 Ko"), QStringLiteral("0 %")}));
        // The large-file grid keeps its 50 rows even with no files at all.
        QCOMPARE(g.volumineux.size(), 50);

        // More than 1 024 folders under the root: every one has its row.
        for (int i = 0; i < 1500; ++i)
            r.dossiers.push_back({"/vide/d" + std::to_string(i), 2048});
        // 1500 × 2048 = 3 072 000 bytes.
        r.total = 1500 * 2048;
        TAnalyseEspaceDisqueDlg fenetre;
        fenetre.Remplir(r);
        auto* td = fenetre.findChild<QTableWidget*>(QStringLiteral("TabDossiers"));
        // 1501 rows: /vide/a plus the 1500 added folders.
        QCOMPARE(td->rowCount(), 1501);
        // Each 2048-byte folder is 1/1500 of the total, about 0.07 %, so it shows "< 1%".
        QCOMPARE(Ligne(td, 1500), (QStringList{QStringLiteral("/vide/d1499"), QStringLiteral("2 Ko"), QStringLiteral("< 1%")}));
    }

    // To look at the window over a real folder: KV_CAPTURE_DOSSIER=/usr KV_CAPTURES=dossier.
    void captureDUnVraiDossier()
    {
        const QString dossier = qEnvironmentVariable("KV_CAPTURE_DOSSIER");
        if (dossier.isEmpty())
            QSKIP("KV_CAPTURE_DOSSIER ne nomme aucun dossier");
        TAnalyseEspaceDisqueDlg fenetre;
        TAttenteDlg attente;
        // Executer runs the walk behind the wait panel and returns its result, which fills the
        // window.
        fenetre.Remplir(attente.Executer([&](Progression* p) { return AnalyserDossier(dossier.toStdString(), FilsParDefaut(), p); }));
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        test::Capturer(&fenetre, QStringLiteral("analyse_dossier"));
        // The map over the same figures: laid out and drawn at once.
        fenetre.findChild<QTabWidget*>(QStringLiteral("OngletsDossiers"))->setCurrentIndex(1);
        auto* carte = fenetre.findChild<TCarteEspace*>(QStringLiteral("CarteEspace"));
        QElapsedTimer montre;
        montre.start();
        // Over 20 turns the width shrinks by 1 on each odd turn, 10 pixels in all. Each repaint
        // draws at once, so the timer measures layout and drawing together.
        constexpr int Tours = 20;
        for (int i = 0; i < Tours; ++i) {
            carte->resize(carte->width() - (i % 2), carte->height());
            carte->repaint();
        }
        qInfo("carte : %.2f ms par disposition et dessin (%zu rectangles)", double(montre.nsecsElapsed()) / 1e6 / Tours, carte->Blocs().size());
        test::Capturer(&fenetre, QStringLiteral("analyse_dossier_carte"));
        auto* tv = fenetre.findChild<QTableWidget*>(QStringLiteral("TabFichiersVolumineux"));
        // A real folder is expected to hold at least one file, so the first large-file row is not
        // blank.
        QVERIFY(!tv->item(0, 0)->text().isEmpty());
    }

    // "&Annuler" stops a walk of 200 000 files within 100 ms; nothing of it comes back.
    void attenteAnnuleVite()
    {
        QTemporaryDir d;
        const std::string racine = d.path().toStdString();
        // 200 folders × 1000 empty files = 200 000 files, enough that the walk is still running
        // when Annuler is clicked.
        for (int i = 0; i < 200; ++i) {
            const std::string dossier = racine + "/d" + std::to_string(i);
            QVERIFY(::mkdir(dossier.c_str(), 0755) == 0);
            for (int j = 0; j < 1000; ++j) {
                const int fd = ::open((dossier + "/f" + std::to_string(j)).c_str(), O_WRONLY | O_CREAT, 0644);
                QVERIFY(fd >= 0);
                ::close(fd);
            }
        }
        TAttenteDlg attente;
        QCOMPARE(attente.windowTitle(), QStringLiteral("Korvel 2008 : Analyse de l'espace disque"));
        auto* annuler = attente.findChild<QPushButton*>(QStringLiteral("Button1"));
        QVERIFY(annuler);
        QCOMPARE(annuler->text(), QStringLiteral("&Annuler"));
        QElapsedTimer depuisClic;
        QString vu;
        QTimer guetteur;
        // The 1 ms timer acts on the first tick that finds the panel visible. It keeps the
        // progress text, starts the clock and clicks Annuler. A valid depuisClic makes every later
        // tick return, so there is only one click.
        connect(&guetteur, &QTimer::timeout, this, [&] {
            if (!attente.isVisible() || depuisClic.isValid())
                return;
            vu = test::Texte(&attente, QStringLiteral("Progression"));
            test::Capturer(&attente, QStringLiteral("analyse_attente_annuler"));
            depuisClic.start();
            annuler->click();
        });
        guetteur.start(1);
        bool interrompue = false;
        try {
            // Executer rethrows the job's AnalyseInterrompue once the walk stops, so reaching the
            // catch means the walk was stopped, not finished.
            attente.Executer([&](Progression* p) { return AnalyserDossier(racine, 2, p); });
        } catch (const AnalyseInterrompue&) {
            interrompue = true;
        }
        // The milliseconds from the click until Executer returned, the figure that must stay under
        // 100.
        const qint64 ms = depuisClic.elapsed();
        qInfo("arrêt en %lld ms", static_cast<long long>(ms));
        guetteur.stop();
        QVERIFY2(depuisClic.isValid(), "le panneau ne s'est pas montré");
        QVERIFY2(interrompue, qPrintable(QStringLiteral("l'analyse a fini avant l'arrêt (%1)").arg(vu)));
        QVERIFY2(ms < 100, qPrintable(QStringLiteral("%1 ms").arg(ms)));
        QVERIFY(!attente.isVisible());
        // The panel serves again, its button too.
        QCOMPARE(attente.Executer([](Progression*) { return 7; }), 7);
        QVERIFY(annuler->isEnabled());
    }

    // Stopped from the introduction (Escape on the panel): the introduction comes back and says so,
    // the results window stays closed.
    void annulerDepuisLIntroduction()
    {
        QTemporaryDir d;
        const QString racine = d.path();
        const QString proc = ProcFactice(d, {QStringLiteral("40 1 8:1 / %1 rw - ext4 /dev/sdz1 rw").arg(Echapper(racine))});
        TDiskAnalyzernfoDlg intro(kv::Racines{.proc = proc.toStdString()});
        TAnalyseEspaceDisqueDlg resultats;
        intro.DefinirResultats(&resultats);
        bool commence = false;
        // The job marks that it started and then waits only for the stop flag, so the cancel is
        // the only way out.
        intro.DefinirTravail([&](const std::string&, int, Progression* p) -> AnalyseComplete {
            commence = true;
            while (!p->arret.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            throw AnalyseInterrompue();
        });
        intro.show();
        QTimer guetteur;
        connect(&guetteur, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                // Escape is sent only once the job has started, so the stop reaches a running job
                // and not a panel still setting up.
                if (w->objectName() == QStringLiteral("AttenteDlg") && w->isVisible() && commence) {
                    guetteur.stop();
                    QTest::keyClick(w, Qt::Key_Escape);
                }
            }
        });
        guetteur.start(5);
        intro.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        QVERIFY(commence);
        QVERIFY(intro.isVisible());
        QVERIFY(!resultats.isVisible());
        // The introduction's state line reports the cancel, while the results window is never
        // shown.
        QCOMPARE(test::Texte(&intro, QStringLiteral("Etat")), QStringLiteral("L'analyse a été annulée."));
        test::Capturer(&intro, QStringLiteral("analyse_intro_annulee"));
    }

    void attenteRendLErreur()
    {
        TAttenteDlg attente;
        bool erreur = false;
        try {
            // The job throws an error that is not AnalyseInterrompue. It must still come out of
            // Executer unchanged, and the panel must be hidden afterwards.
            attente.Executer([](Progression*) -> ResultatAnalyse { throw std::runtime_error("x"); });
        } catch (const std::runtime_error&) {
            erreur = true;
        }
        QVERIFY(erreur);
        QVERIFY(!attente.isVisible());
    }

    // The real program: the text grids as the window shows them, the same output for any number
    // of threads, the JSON figures, the errors.
    void modeTexte()
    {
        QTemporaryDir d;
        int prise = -1;
        const test::ArbreAnalyse arbre = test::ConstruireArbre(d.path().toStdString(), prise);
        // The tree is reopened before any run, so ferme is read the same way whether or not the
        // test has the rights to read past it.
        test::RouvrirArbre(arbre);  // readable: the same figures whether the test runs as root or not
        const QString racine = QString::fromStdString(arbre.racine);
        // Runs the program at KV_PROG_ANALYSE, waits up to 60 s, stores the exit code and, if
        // asked, the error output, and returns the standard output.
        const auto lancer = [](const QStringList& arguments, int& code, QString* erreur = nullptr) {
            QProcess p;
            p.start(QStringLiteral(KV_PROG_ANALYSE), arguments);
            p.waitForFinished(60000);
            code = p.exitCode();
            if (erreur)
                *erreur = QString::fromUtf8(p.readAllStandardError());
            return QString::fromUtf8(p.readAllStandardOutput());
        };
        int code = -1;
        const QString un = lancer({QStringLiteral("--batch"), QStringLiteral("--dossier"), racine, QStringLiteral("--fils"), QStringLiteral("1")}, code);
        QCOMPARE(un.split(QLatin1Char('\n')).value(1).left(16), QStringLiteral("Espace occupé : "));
        QCOMPARE(code, 0);
        // With 2 and 7 threads the output must match the one-thread output exactly.
        for (const char* fils : {"2", "7"})
            QCOMPARE(lancer({QStringLiteral("--batch"), QStringLiteral("--dossier"), racine, QStringLiteral("--fils"), QLatin1String(fils)}, code), un);

        // The grids are computed in this process over the same tree. Each of their rows must
        // appear in the output as one line with the cells joined by tabs.
        const Grilles g = TexteGrilles(AnalyseDrive(arbre.racine, 2, nullptr, Mesure::Occupe));
        const QStringList lignes = un.split(QLatin1Char('\n'));
        QCOMPARE(lignes.value(0), g.titre);
        QVERIFY(lignes.contains(QStringLiteral("Répartition de l'espace disque par dossier")));
        for (const QStringList& l : g.dossiers + g.types + g.volumineux)
            QVERIFY2(lignes.contains(l.join(QLatin1Char('\t'))), qPrintable(l.join(QLatin1Char('|'))));

        const QJsonObject o = QJsonDocument::fromJson(
                                  lancer({QStringLiteral("--batch"), QStringLiteral("--json"), QStringLiteral("--apparent"), QStringLiteral("--dossier"), racine}, code).toUtf8())
                                  .object();
        QCOMPARE(code, 0);
        QCOMPARE(o.value(QStringLiteral("mesure")).toString(), QStringLiteral("apparente"));
        // Ten files, the readable ferme/dedans.txt included, and six folders, with no unreadable
        // entry left.
        QCOMPARE(o.value(QStringLiteral("fichiers")).toInt(), 10);  // ferme/dedans.txt too, now readable
        QCOMPARE(o.value(QStringLiteral("dossiers")).toInt(), 6);
        QCOMPARE(o.value(QStringLiteral("illisibles")).toInt(), 0);
        // The apparent bytes are the sum of the fixture's file sizes, the sparse file counted at
        // its full length.
        QCOMPARE(o.value(QStringLiteral("octets")).toDouble(),
                 double(100 + 5000 + 50 + test::ArbreAnalyse::Docs + test::ArbreAnalyse::Dur + test::ArbreAnalyse::Creux));
        // Both measures as du counts them, folders and links included.
        const auto du = [&](const QString& option) {
            QProcess p;
            p.start(QStringLiteral("du"), {option, racine});
            p.waitForFinished(60000);
            return QString::fromUtf8(p.readAllStandardOutput()).section(QLatin1Char('\t'), 0, 0).toDouble();
        };
        QCOMPARE(o.value(QStringLiteral("octets_arbre")).toDouble(), du(QStringLiteral("-sxb")));
        const QJsonObject surDisque = QJsonDocument::fromJson(
                                          lancer({QStringLiteral("--batch"), QStringLiteral("--json"), QStringLiteral("--dossier"), racine}, code).toUtf8())
                                          .object();
        QCOMPARE(code, 0);
        QCOMPARE(surDisque.value(QStringLiteral("mesure")).toString(), QStringLiteral("occupe"));
        QCOMPARE(surDisque.value(QStringLiteral("octets_arbre")).toDouble(), du(QStringLiteral("-sxB1")));
        // The sparse file takes less on disk than its length, so the occupied total is below the
        // apparent one.
        QVERIFY(surDisque.value(QStringLiteral("octets")).toDouble() < o.value(QStringLiteral("octets")).toDouble());  // the sparse file
        ::close(prise);

        QString erreur;
        // A missing folder ends with code 1 and the same words as the window's "Disque non prêt"
        // box, prefixed with the program name.
        lancer({QStringLiteral("--batch"), QStringLiteral("--dossier"), racine + QStringLiteral("/absent")}, code, &erreur);
        QCOMPARE(code, 1);
        QVERIFY2(erreur.startsWith(QStringLiteral("kv_diskanalyzer : Le disque n'est pas prêt. Lecteur vide.")), qPrintable(erreur));
        // Each bad command line must end with code 2 and the usage text. The cases are --batch
        // with no target, --disques together with --dossier, zero threads, an unknown option, and
        // --apparent with --disques.
        for (const QStringList& mauvais : QList<QStringList>{
                 {QStringLiteral("--batch")},
                 {QStringLiteral("--batch"), QStringLiteral("--disques"), QStringLiteral("--dossier"), racine},
                 {QStringLiteral("--batch"), QStringLiteral("--dossier"), racine, QStringLiteral("--fils"), QStringLiteral("0")},
                 {QStringLiteral("--batch"), QStringLiteral("--dossier"), racine, QStringLiteral("--rapport")},
                 {QStringLiteral("--batch"), QStringLiteral("--disques"), QStringLiteral("--apparent")},
             }) {
            lancer(mauvais, code, &erreur);
            QCOMPARE(code, 2);
            QVERIFY2(erreur.contains(QStringLiteral("Utilisation : kv_diskanalyzer --batch")), qPrintable(erreur));
        }
        // --disques with --json must give an object whose "disques" value is an array.
        const QJsonObject disques = QJsonDocument::fromJson(lancer({QStringLiteral("--batch"), QStringLiteral("--json"), QStringLiteral("--disques")}, code).toUtf8()).object();
        QCOMPARE(code, 0);
        QVERIFY(disques.value(QStringLiteral("disques")).isArray());
    }
};

int main(int argc, char** argv)
{
    // The application is made before the test object, so every slot can create widgets. Its argc
    // and argv are the ones QTest::qExec then reads.
    kv::KVApplication app(argc, argv);
    TestDiskAnalyzer t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_kv_diskanalyzer.moc"
