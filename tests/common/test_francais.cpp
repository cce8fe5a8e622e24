// Qt's own texts in French whatever the environment's language: the buttons of a message box, a
// file dialog, a text field's menu, the default locale's dates. The program starts in an English
// environment, as the application object of every program of the suite.
#include "common/KVApplication.h"
#include "common/KVDialoguesFichiers.h"
#include "tests/support/OutilsQt.h"

#include <QAbstractFileIconProvider>
#include <QAction>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <cstdlib>
#include <memory>

// Each private slot is one check; QTest runs the _data slot first and then the test once per row.
class TestFrancais : public QObject {
    Q_OBJECT

private slots:
    void boutonsDesMessages_data()
    {
        QTest::addColumn<int>("bouton");
        QTest::addColumn<QString>("texte");
        // The expected texts keep the '&' that marks the keyboard shortcut, so the comparison is
        // with the raw button text.
        QTest::newRow("Oui") << int(QMessageBox::Yes) << "&Oui";
        QTest::newRow("Non") << int(QMessageBox::No) << "&Non";
        QTest::newRow("Annuler") << int(QMessageBox::Cancel) << "Annuler";
        QTest::newRow("Enregistrer") << int(QMessageBox::Save) << "Enregistrer";
    }

    void boutonsDesMessages()
    {
        QFETCH(int, bouton);
        QFETCH(QString, texte);
        QMessageBox m(QMessageBox::Warning, QStringLiteral("Korvel"), QStringLiteral("Continuer ?"),
                      QMessageBox::StandardButton(bouton));
        // The box is built with only the button under test, then that button's text is read.
        QCOMPARE(m.button(QMessageBox::StandardButton(bouton))->text(), texte);
    }

    void dialogueDeFichiers()
    {
        QFileDialog d(nullptr, {}, QDir::tempPath());
        // Qt's own dialog, not the platform's, so its labels and buttons exist as child widgets
        // that findChildren can read.
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(QFileDialog::AcceptSave);
        QStringList libelles;
        for (const QLabel* l : d.findChildren<QLabel*>())
            libelles << l->text();
        QVERIFY2(libelles.contains(QStringLiteral("Voir dans :")), qPrintable(libelles.join(QLatin1Char('|'))));
        QVERIFY2(libelles.contains(QStringLiteral("&Nom de fichier :")), qPrintable(libelles.join(QLatin1Char('|'))));
        QStringList boutons;
        for (const QPushButton* b : d.findChildren<QPushButton*>())
            boutons << b->text();
        QVERIFY2(boutons.contains(QStringLiteral("&Enregistrer")), qPrintable(boutons.join(QLatin1Char('|'))));
        QCOMPARE(d.windowTitle(), QStringLiteral("Enregistrer sous"));
        d.setAcceptMode(QFileDialog::AcceptOpen);
        // The title follows the accept mode, so both modes are checked on one dialog.
        QCOMPARE(d.windowTitle(), QStringLiteral("Ouvrir"));
    }

    // The suite's file dialogs write the sizes and dates of their list in French, not in the
    // session's locale (here an English one).
    void datesEtTaillesDuDialogueDeFichiers()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        QFile f(dossier.filePath(QStringLiteral("mesures.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 12345 bytes gives a size that shows in Kio rather than in bytes.
        f.write(QByteArray(12345, 'k'));
        f.close();
        const QDateTime date(QDate(2026, 3, 5), QTime(14, 7));
        // The file is reopened only to set its time, which setFileTime does on an open file.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.setFileTime(date, QFileDevice::FileModificationTime));
        f.close();

        QFileDialog d(nullptr, {}, dossier.path());
        // FranciserDialogue is what makes the list's sizes and dates French in this English
        // session.
        kv::FranciserDialogue(d);
        d.setViewMode(QFileDialog::Detail);
        d.show();
        auto* vue = d.findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(vue);
        QModelIndex ligne;
        // The file model fills the list in the background, so the row is searched again until it
        // appears, for at most 5000 ms.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QModelIndex racine = vue->rootIndex();
                for (int i = 0; i < vue->model()->rowCount(racine); ++i)
                    if (vue->model()->index(i, 0, racine).data().toString() == QStringLiteral("mesures.txt"))
                        ligne = vue->model()->index(i, 0, racine);
                return ligne.isValid();
            }(),
            5000);
        const QLocale francais(QLocale::French, QLocale::France);
        // Column 1 of the detail view holds the size and column 3 the modification date.
        const QString taille = ligne.siblingAtColumn(1).data().toString();
        const QString quand = ligne.siblingAtColumn(3).data().toString();
        QCOMPARE(taille, francais.formattedDataSize(12345));
        QCOMPARE(quand, francais.toString(date, QLocale::ShortFormat));
        // Checks the French binary unit as well, so a text equal to a mistaken reference does not
        // pass.
        QVERIFY2(taille.contains(QStringLiteral("Kio")), qPrintable(taille));
        QCOMPARE(vue->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Dernière modification"));
        test::Capturer(&d, QStringLiteral("dialogue_fichiers"));
        d.hide();
    }

    // The types of entry the file dialog lists, which Qt's French file leaves out.
    void typesDesEntrees()
    {
        QAbstractFileIconProvider p;
        QCOMPARE(p.type(QFileInfo(QDir::tempPath())), QStringLiteral("Dossier"));
        // "/" is a root, which the provider types as a drive.
        QCOMPARE(p.type(QFileInfo(QStringLiteral("/"))), QStringLiteral("Lecteur"));
    }

    void menuDUnChampDeTexte()
    {
        QLineEdit champ(QStringLiteral("texte"));
        // createStandardContextMenu gives the caller the menu, so the unique_ptr deletes it.
        const std::unique_ptr<QMenu> menu(champ.createStandardContextMenu());
        QStringList textes;
        for (const QAction* a : menu->actions())
            if (!a->isSeparator())
                textes << a->text().section(QLatin1Char('\t'), 0, 0);
        QVERIFY2(textes.contains(QStringLiteral("&Annuler")), qPrintable(textes.join(QLatin1Char('|'))));
        QVERIFY2(textes.contains(QStringLiteral("Tout sélectionner")), qPrintable(textes.join(QLatin1Char('|'))));
        QVERIFY(!textes.contains(QStringLiteral("Select All")));
    }

    void datesEnFrancais()
    {
        // The default locale must be French even though LANG and LC_ALL name the C locale.
        QCOMPARE(QLocale().language(), QLocale::French);
        QCOMPARE(QLocale().toString(QDate(2026, 12, 14), QStringLiteral("d MMMM yyyy")), QStringLiteral("14 décembre 2026"));
    }
};

int main(int argc, char** argv)
{
    // An English session: the suite stays French.
    ::setenv("LANG", "C.UTF-8", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::setenv("LANGUAGE", "en", 1);
    kv::KVApplication app(argc, argv);
    TestFrancais t;
    // qExec runs the private slots in declaration order and returns the count of failures as the
    // exit code.
    return QTest::qExec(&t, argc, argv);
}

#include "test_francais.moc"
