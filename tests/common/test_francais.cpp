// Qt's own texts in French whatever the environment's language: the buttons of a message box, a
// file dialog, a text field's menu, the default locale's dates. The program starts in an English
// environment, as the application object of every program of the suite.
#include "common/KVApplication.h"

#include <QAbstractFileIconProvider>
#include <QAction>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <memory>

class TestFrancais : public QObject {
    Q_OBJECT

private slots:
    void boutonsDesMessages_data()
    {
        QTest::addColumn<int>("bouton");
        QTest::addColumn<QString>("texte");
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
        QCOMPARE(m.button(QMessageBox::StandardButton(bouton))->text(), texte);
    }

    void dialogueDeFichiers()
    {
        QFileDialog d(nullptr, {}, QDir::tempPath());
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
    }

    // The types of entry the file dialog lists, which Qt's French file leaves out.
    void typesDesEntrees()
    {
        QAbstractFileIconProvider p;
        QCOMPARE(p.type(QFileInfo(QDir::tempPath())), QStringLiteral("Dossier"));
        QCOMPARE(p.type(QFileInfo(QStringLiteral("/"))), QStringLiteral("Lecteur"));
    }

    void menuDUnChampDeTexte()
    {
        QLineEdit champ(QStringLiteral("texte"));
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
    return QTest::qExec(&t, argc, argv);
}

#include "test_francais.moc"
