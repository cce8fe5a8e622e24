// The overview window and its label/value rows, over a fake source that counts its gatherings.
#include "common/KVApplication.h"
#include "sysinfo/widgets/KVLignesInfo.h"
#include "sysinfo/widgets/frmMSI_Overview.h"
#include "tests/support/OutilsQt.h"
#include "tests/support/SourceInfosFactice.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace kv::sysinfo;

namespace {

// The tab captions, transcribed separately, blanks kept.
const QStringList Legendes = {
    " Machine ", " Système d'exploitation", " CPU ", " Mémoire", " Affichage", " Moniteur ", " APM ",
    " Media/audio", " Réseau", " Périphériques", " Imprimantes", " Stockage", " USB ", " Moteurs logiciels",
    " Lecteurs", "Heure/zone", " Démarrage", " Logiciels", " Processes ", "About", " Drivers ", " Services ",
};

QStringList OngletsVisibles(const TfrmMSI_Overview& f)
{
    QStringList v;
    for (int i = 0; i < f.Onglets()->count(); ++i) {
        if (f.Onglets()->isTabVisible(i))
            v << f.Onglets()->tabText(i);
    }
    return v;
}

QString Valeur(const TfrmMSI_Overview& f, Page page, int ligne)
{
    return f.LignesDe(page)->topLevelItem(ligne)->text(1);
}

} // namespace

class TestSysinfoWidgets : public QObject {
    Q_OBJECT

private slots:
    void legendesDesOnglets()
    {
        test::SourceInfosFactice source;
        TfrmMSI_Overview f(source, ToutesLesPages);
        QCOMPARE(f.Onglets()->count(), NombrePages);
        for (int i = 0; i < NombrePages; ++i)
            QCOMPARE(f.Onglets()->tabText(i), Legendes.at(i));
        QCOMPARE(f.windowTitle(), QStringLiteral("Korvel 2008"));
        QCOMPARE(f.objectName(), QStringLiteral("frmMSI_Overview"));
        QCOMPARE(f.findChild<QPushButton*>(QStringLiteral("bRefresh"))->text(), QStringLiteral("&Rafraîchir"));
        QCOMPARE(f.findChild<QPushButton*>(QStringLiteral("bOK"))->text(), QStringLiteral("OK"));
        QVERIFY(f.findChild<QWidget*>(QStringLiteral("GMPanel1")));
    }

    void ongletsDeLEnsemble_data()
    {
        QTest::addColumn<quint32>("pages");
        QTest::addColumn<QStringList>("visibles");
        QTest::addColumn<QString>("active");
        QTest::newRow("CPU") << quint32(4) << QStringList{" CPU "} << " CPU ";
        QTest::newRow("Disques") << quint32(0x4800) << QStringList{" Stockage", " Lecteurs"} << " Stockage";
        QTest::newRow("Carte mère") << quint32(0xC1) << QStringList{" Machine ", " APM ", " Media/audio"} << " Machine ";
        QTest::newRow("Applications") << quint32(0x32000)
                                      << QStringList{" Moteurs logiciels", " Démarrage", " Logiciels"}
                                      << " Moteurs logiciels";
        QTest::newRow("About et Drivers") << quint32(0x180000) << QStringList{"About", " Drivers "} << "About";
        QTest::newRow("dernière page seule") << quint32(1u << 21) << QStringList{" Services "} << " Services ";
        QTest::newRow("toutes") << quint32(0x3FFFFF) << Legendes << " Machine ";
        // Bits beyond the 22 pages name no page.
        QTest::newRow("bits en trop") << quint32(0xFFC00008) << QStringList{" Mémoire"} << " Mémoire";
    }

    // Clear bits hide their tab; the lowest visible page is the active one.
    void ongletsDeLEnsemble()
    {
        QFETCH(quint32, pages);
        QFETCH(QStringList, visibles);
        QFETCH(QString, active);
        test::SourceInfosFactice source;
        TfrmMSI_Overview f(source, pages);
        f.show();
        QCOMPARE(OngletsVisibles(f), visibles);
        QCOMPARE(f.Onglets()->tabText(f.Onglets()->currentIndex()), active);
        if (pages == ToutesLesPages) {
            f.Preparer();
            test::Capturer(&f, QStringLiteral("frmMSI_Overview_toutes"));
        }
    }

    // Gathered once per source, under the hourglass; the next window shows the same data until
    // "&Rafraîchir" gathers again.
    void rassembleUneFoisPuisSurDemande()
    {
        test::SourceInfosFactice source;
        {
            TfrmMSI_Overview f(source, BitPage(Page::CPU));
            f.Preparer();
            QCOMPARE(source.rassemblements, 1);
            QCOMPARE(source.curseurPendant, Qt::WaitCursor);
            QVERIFY(!QApplication::overrideCursor());
            QCOMPARE(Valeur(f, Page::CPU, 1), QStringLiteral("1"));
        }
        TfrmMSI_Overview f(source, BitPage(Page::Memory));
        f.show();
        f.Preparer();
        QCOMPARE(source.rassemblements, 1);
        QCOMPARE(Valeur(f, Page::Memory, 1), QStringLiteral("1"));
        source.curseurPendant = Qt::ArrowCursor;
        QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("bRefresh")), Qt::LeftButton);
        QCOMPARE(source.rassemblements, 2);
        QCOMPARE(source.curseurPendant, Qt::WaitCursor);
        QCOMPARE(Valeur(f, Page::Memory, 1), QStringLiteral("2"));
        QVERIFY(!QApplication::overrideCursor());
        test::Capturer(&f, QStringLiteral("frmMSI_Overview"));
        QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("bOK")), Qt::LeftButton);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    // A stored snapshot is never gathered on opening.
    void sourceDejaRassembleeNonRelue()
    {
        test::SourceInfosFactice source(true);
        TfrmMSI_Overview f(source, BitPage(Page::OS));
        f.Preparer();
        QCOMPARE(source.rassemblements, 0);
        QCOMPARE(f.LignesDe(Page::OS)->topLevelItemCount(), 5);
    }

    // Each style as it is drawn: header across both columns in bold, a thin separator that
    // cannot be selected, a box that a click does not change, a label and its value.
    void stylesDesLignes()
    {
        TKVLignesInfo l;
        using L = LigneInfo;
        l.Afficher({
            L{L::Style::Entete, "Processeur", {}, false},
            L{L::Style::Separateur, {}, {}, false},
            L{L::Style::Coche, "MMX", "1", true},
            L{L::Style::Coche, "3DNow!", "0", false},
            L{L::Style::Normale, "Fréquence", "2400 MHz", false},
            L{L::Style::Coche, "Sommeil", "S3", true},
        });
        QCOMPARE(l.topLevelItemCount(), 6);
        auto* entete = l.topLevelItem(0);
        QVERIFY(entete->isFirstColumnSpanned());
        QVERIFY(entete->font(0).bold());
        QCOMPARE(entete->text(0), QStringLiteral("Processeur"));
        auto* separateur = l.topLevelItem(1);
        QVERIFY(separateur->isFirstColumnSpanned());
        QVERIFY(!(separateur->flags() & Qt::ItemIsSelectable));
        QVERIFY(separateur->text(0).isEmpty());
        QCOMPARE(l.topLevelItem(2)->checkState(0), Qt::Checked);
        QCOMPARE(l.topLevelItem(3)->checkState(0), Qt::Unchecked);
        QVERIFY(!(l.topLevelItem(2)->flags() & Qt::ItemIsUserCheckable));
        QCOMPARE(l.topLevelItem(3)->text(0), QStringLiteral("3DNow!"));
        // The box says yes or no: a bare flag is not written again beside it, a value of its own is.
        QCOMPARE(l.topLevelItem(2)->text(1), QString());
        QCOMPARE(l.topLevelItem(3)->text(1), QString());
        QCOMPARE(l.topLevelItem(5)->text(1), QStringLiteral("S3"));
        // A long label of a bare flag takes the whole row; one with a value keeps its column.
        QVERIFY(l.topLevelItem(2)->isFirstColumnSpanned());
        QVERIFY(!l.topLevelItem(5)->isFirstColumnSpanned());
        auto* normale = l.topLevelItem(4);
        QVERIFY(!normale->isFirstColumnSpanned());
        QVERIFY(!normale->font(0).bold());
        QCOMPARE(normale->text(0), QStringLiteral("Fréquence"));
        QCOMPARE(normale->text(1), QStringLiteral("2400 MHz"));

        // Filled again: the old rows go.
        l.Afficher({L{L::Style::Normale, "Mémoire", "2 Go", false}});
        QCOMPARE(l.topLevelItemCount(), 1);
        QCOMPARE(l.Lignes().size(), 1);
    }

    void pageVideAnnoncee()
    {
        TKVLignesInfo l;
        l.Afficher({});
        QCOMPARE(l.topLevelItemCount(), 1);
        QCOMPARE(l.topLevelItem(0)->text(0), QStringLiteral("Aucune information disponible."));
        QVERIFY(l.Lignes().isEmpty());
    }
};

int main(int argc, char** argv)
{
    kv::KVApplication app(argc, argv);
    TestSysinfoWidgets t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_sysinfo_widgets.moc"
