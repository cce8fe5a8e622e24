// The configuration expert's pages driven through their widgets: texts against the separate
// transcription, answers, profiles, currencies, help, closing; the batch results against the page.
#include "programs/kv_expert_config/BatchConfig.h"
#include "programs/kv_expert_config/GroupeRadio.h"
#include "common/KVAide.h"
#include "common/KVApplication.h"
#include "programs/kv_expert_config/KV_ExpertConfigData.h"
#include "programs/kv_expert_config/KV_ExpertConfigDlg.h"
#include "programs/kv_expert_config/KV_ExpertConfigInfoDlg.h"
#include "tests/support/OutilsQt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <map>

using namespace kv::config;

using namespace kv::config;

namespace {

using test::Texte;

// The separate transcription, read as lines of fields.
QList<QStringList> Transcription()
{
    // Each call rereads the file, whose path is fixed at build time by KV_DONNEES_CONFIG; if the
    // file cannot be opened the whole test program stops here rather than letting every comparison
    // fail one by one.
    QFile f(QStringLiteral(KV_DONNEES_CONFIG "/expert_config.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("transcription introuvable");
    QList<QStringList> lignes;
    // Blank lines and lines starting with '#' are skipped; every other line becomes a list of
    // tab-separated fields, with field 0 naming the kind of row that Lignes filters on.
    for (const QString& l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (!l.isEmpty() && !l.startsWith(QLatin1Char('#')))
            lignes.append(l.split(QLatin1Char('\t')));
    }
    return lignes;
}

// Keeps only the transcription rows whose first field equals genre, in file order; value(0) gives
// an empty string for an empty row, so such a row never matches.
QList<QStringList> Lignes(const QString& genre)
{
    QList<QStringList> r;
    for (const QStringList& l : Transcription())
        if (l.value(0) == genre)
            r.append(l);
    return r;
}

// The lines the page should show for given levels, from the transcription's ladders.
QString Lignes8(std::initializer_list<int> niveaux)
{
    // Each "niveau" row maps a (column, level) pair, taken from fields 1 and 2, to the line text
    // in field 3.
    std::map<std::pair<int, int>, QString> noms;
    for (const QStringList& l : Lignes(QStringLiteral("niveau")))
        noms[{l[1].toInt(), l[2].toInt()}] = l[3];
    QStringList r;
    // The column counter advances with each level given, so {30, 7, ...} looks up column 0 at
    // level 30, then column 1 at level 7, and so on; map::at throws if a pair is absent from the
    // transcription.
    int c = 0;
    for (int n : niveaux)
        r.append(noms.at({c++, n}));
    // Joined with no trailing newline, so eight levels give eight lines separated by seven '\n',
    // the count the Jeux3D test checks.
    return r.join(QLatin1Char('\n'));
}

// Six component lines followed by two empty ones, so this text also has seven '\n' and eight
// lines, the last two blank.
const QString DepartMini = QStringLiteral(
    "AMD Athlon XP 2200+ (1800 Mhz)\n256 Mo RAM\nCarte vidéo GeForce 7300LE (256 Mo 333MHz)\nMoniteur SVGA 15 pouces\n"
    "Disque dur 120 Go UDMA 7200 tr/min (8Mo cache)\nLecteur de CD-ROM 12X\n\n");
const QString DepartConseillee = QStringLiteral(
    "AMD Athlon 64 4000 (2400 Mhz, 1Mo cache L2)\n512 Mo RAM DDR\nCarte vidéo GeForce 7300LE (256 Mo 333MHz)\n"
    "Ecran 17 pouces LCD\nDisque dur 250 Go UDMA 7200 tr/min (8Mo cache)\nLecteur de CD-ROM 40X\n\n");

// The expert page, shown, with handy access to its controls.
struct Page {
    TExpertConfigDlg dlg;
    // Every test builds a fresh Page; remontreeLaPageRepartDeZero expects showing the page to
    // reset its answers and ConfigCourante, so the shared state left by earlier tests does not
    // carry over.
    Page()
    {
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    }
    // findChild searches all descendants by object name and returns nullptr when none matches,
    // which Cliquer then catches through its QVERIFY.
    QCheckBox* Case(const char* nom) { return dlg.findChild<QCheckBox*>(QLatin1String(nom)); }
    TGroupeRadio* Groupe(const char* nom) { return dlg.findChild<TGroupeRadio*>(QLatin1String(nom)); }
    QTabWidget* Onglets(const char* nom) { return dlg.findChild<QTabWidget*>(QLatin1String(nom)); }
    QComboBox* Monnaie() { return dlg.findChild<QComboBox*>(QStringLiteral("Monnaie")); }
    QString Mini() { return Texte(&dlg, QStringLiteral("ConfigMini")); }
    QString Conseillee() { return Texte(&dlg, QStringLiteral("ConfigConseillee")); }
    QString PrixMini() { return Texte(&dlg, QStringLiteral("PrixMini")); }
    QString PrixConseil() { return Texte(&dlg, QStringLiteral("PrixConseil")); }

    // A click as the user makes it, on the tab that holds the control.
    void Cliquer(QAbstractButton* b)
    {
        QVERIFY(b);
        // A QTabWidget keeps its pages inside an internal stack widget, so an ancestor w is a tab
        // page exactly when its grandparent is a QTabWidget that lists it; making each such page
        // current brings nested tabs (outer, then inner) to the front.
        for (QWidget* w = b->parentWidget(); w; w = w->parentWidget()) {
            if (auto* pile = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr)) {
                if (pile->indexOf(w) >= 0)
                    pile->setCurrentWidget(w);
            }
        }
        // Check boxes and radio buttons only react to clicks on their indicator or label, so a
        // point 8 pixels from the left edge is used instead of the centre of a possibly wide
        // widget.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    void CliquerCase(const char* nom) { Cliquer(Case(nom)); }
    // Element(i) is the i-th radio button of the group; going through Cliquer makes the choice
    // count as an answer even when that button is already selected.
    void ChoisirWindows(int i) { Cliquer(Groupe("VersionWindows")->Element(i)); }
    void ChoisirProfil(int i) { Cliquer(Groupe("ConfigType")->Element(i)); }
    void ChoisirMonnaie(int i)
    {
        QComboBox* m = Monnaie();
        // The index moves one arrow key at a time, as a user would, so the combo's change signals
        // fire for each step; i must lie within the list, or the loop would keep pressing a key
        // that no longer changes the index.
        m->setFocus();
        while (m->currentIndex() < i)
            QTest::keyClick(m, Qt::Key_Down);
        while (m->currentIndex() > i)
            QTest::keyClick(m, Qt::Key_Up);
    }
};

} // namespace

class TestExpertConfig : public QObject {
    Q_OBJECT

private slots:
    void introductionTextesEtBoutons()
    {
        TExpertConfigInfoDlg intro;
        intro.show();
        QVERIFY(QTest::qWaitForWindowExposed(&intro));
        // Test::Capturer is given the open introduction under a fixed name before its texts are
        // checked.
        test::Capturer(&intro, QStringLiteral("config-1-introduction"));
        // Only the "legende" row tagged "intro" sets the expected window title; if several such
        // rows existed, each would have to match.
        for (const QStringList& l : Lignes(QStringLiteral("legende")))
            if (l[1] == QLatin1String("intro"))
                QCOMPARE(intro.windowTitle(), l[2]);
        int vus = 0;
        for (const QStringList& l : Lignes(QStringLiteral("texte"))) {
            if (l[1] != QLatin1String("intro"))
                continue;
            // Field 2 names the widget and field 3 holds its expected text; exactly six such rows
            // must be found, so a row dropped from the transcription is noticed.
            QCOMPARE(Texte(&intro, l[2]), l[3]);
            ++vus;
        }
        QCOMPARE(vus, 6);
        QStringList boutons;
        for (const QStringList& l : Lignes(QStringLiteral("bouton")))
            if (l[1] == QLatin1String("intro"))
                boutons.append(l[2]);
        // The transcription lists the introduction's buttons with Button2 first and Button1
        // second.
        QCOMPARE(intro.findChild<QPushButton*>("Button2")->text(), boutons.value(0));
        QCOMPARE(intro.findChild<QPushButton*>("Button1")->text(), boutons.value(1));
        // No title-bar buttons on the introduction page.
        QVERIFY(!(intro.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(intro.windowFlags() & Qt::WindowSystemMenuHint));
    }

    void suivantMontreLaPageExpertNonModale()
    {
        TExpertConfigInfoDlg intro;
        TExpertConfigDlg page;
        intro.DefinirPageExpert(&page);
        intro.show();
        QVERIFY(QTest::qWaitForWindowExposed(&intro));
        // Clicking Button2 must hide the introduction and show the page set by DefinirPageExpert,
        // without the page being modal or any modal widget staying active.
        QTest::mouseClick(intro.findChild<QPushButton*>("Button2"), Qt::LeftButton);
        QVERIFY(!intro.isVisible());
        QVERIFY(page.isVisible());
        QVERIFY(!page.isModal());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        page.hide();
    }

    void pageExpertTextesEtControles()
    {
        Page p;
        QWidget* d = &p.dlg;
        for (const QStringList& l : Lignes(QStringLiteral("legende")))
            if (l[1] == QLatin1String("page"))
                QCOMPARE(d->windowTitle(), l[2]);
        // A system menu box: the page can be closed from its title bar.
        QVERIFY(d->windowFlags() & Qt::WindowSystemMenuHint);

        QTabWidget* ext = p.Onglets("ExtPageControl1");
        QCOMPARE(ext->count(), 2);
        for (const QStringList& l : Lignes(QStringLiteral("texte"))) {
            if (l[1] != QLatin1String("page"))
                continue;
            // Rows whose widget name starts with "TabSheet" name outer tab pages, whose visible
            // caption is the tab text rather than a widget text; indexOf gives -1 when the page is
            // not in this QTabWidget.
            if (l[2].startsWith(QLatin1String("TabSheet"))) {
                const int i = ext->indexOf(d->findChild<QWidget*>(l[2]));
                QVERIFY2(i >= 0, qPrintable(l[2]));
                QCOMPARE(ext->tabText(i), l[3]);
            } else {
                QCOMPARE(Texte(d, l[2]), l[3]);
            }
        }
        // Besides matching the transcription, the first outer tab must carry this exact caption.
        QCOMPARE(ext->tabText(0), QStringLiteral("Choisissez vos applications"));

        // Inner tabs: their titles and order, each group's title, its check boxes and captions.
        QTabWidget* inner = p.Onglets("PageControl1");
        QStringList onglets;
        // Every "onglet" row except "Configuration Type" names an inner tab, and the inner tabs
        // must appear in the same order as those rows.
        for (const QStringList& l : Lignes(QStringLiteral("onglet")))
            if (l[1] != QLatin1String("Configuration Type"))
                onglets.append(l[1]);
        QCOMPARE(inner->count(), static_cast<int>(onglets.size()));
        for (int i = 0; i < inner->count(); ++i)
            QCOMPARE(inner->tabText(i), onglets[i]);
        int cases = 0;
        for (const QStringList& l : Lignes(QStringLiteral("onglet"))) {
            // The "Configuration Type" row stands for the second outer tab; any other row is found
            // among the inner tabs by its title, and indexOf yields -1 there, so widget() returns
            // nullptr and the QVERIFY fails for an unknown title.
            QWidget* onglet = l[1] == QLatin1String("Configuration Type")
                                  ? ext->widget(1)
                                  : inner->widget(static_cast<int>(onglets.indexOf(l[1])));
            QVERIFY(onglet);
            // A "radio" row names a radio group (field 3) and its title (field 4); its buttons
            // must follow, in order, the "element" rows tagged with that group name.
            if (l[2] == QLatin1String("radio")) {
                auto* g = onglet->findChild<TGroupeRadio*>(l[3]);
                QVERIFY2(g, qPrintable(l[3]));
                QCOMPARE(g->title(), l[4]);
                QStringList elements;
                for (const QStringList& e : Lignes(QStringLiteral("element")))
                    if (e[1] == l[3])
                        elements.append(e[3]);
                QCOMPARE(g->NombreElements(), static_cast<int>(elements.size()));
                for (int i = 0; i < elements.size(); ++i)
                    QCOMPARE(g->Element(i)->text(), elements[i]);
                QCOMPARE(g->ItemIndex(), -1);  // none chosen at start
            } else {
                // Otherwise the tab's first group box must hold the check boxes of the "case" rows
                // for this tab, compared as "objectName=text" pairs in child order.
                auto* g = onglet->findChild<QGroupBox*>();
                QVERIFY(g);
                QCOMPARE(g->title(), l[4]);
                QStringList attendues, vues;
                for (const QStringList& c : Lignes(QStringLiteral("case")))
                    if (c[1] == l[1])
                        attendues.append(c[2] + QLatin1Char('=') + c[3]);
                for (QCheckBox* c : g->findChildren<QCheckBox*>())
                    vues.append(c->objectName() + QLatin1Char('=') + c->text());
                QCOMPARE(vues, attendues);
                cases += static_cast<int>(vues.size());
            }
        }
        // The boxes found under the listed tabs and all boxes anywhere on the page must both equal
        // NombreApplications, so no check box sits outside a listed tab.
        QCOMPARE(cases, NombreApplications);
        QCOMPARE(d->findChildren<QCheckBox*>().size(), NombreApplications);

        // The currency list, its hint, the buttons.
        QStringList monnaies;
        for (const QStringList& l : Lignes(QStringLiteral("monnaie")))
            monnaies.append(l[2]);
        QStringList vues;
        for (int i = 0; i < p.Monnaie()->count(); ++i)
            vues.append(p.Monnaie()->itemText(i));
        QCOMPARE(vues, monnaies);
        // The combo's tooltip comes from field 3 of the first "bulle" row; value() gives an empty
        // string if that row or field is absent.
        QCOMPARE(p.Monnaie()->toolTip(), Lignes(QStringLiteral("bulle")).value(0).value(3));
        QStringList boutons;
        for (const QStringList& l : Lignes(QStringLiteral("bouton")))
            if (l[1] == QLatin1String("page"))
                boutons.append(l[2]);
        // On the expert page the transcription order is Button1 then Button2, the reverse of the
        // introduction.
        QCOMPARE(d->findChild<QPushButton*>("Button1")->text(), boutons.value(0));
        QCOMPARE(d->findChild<QPushButton*>("Button2")->text(), boutons.value(1));
        p.dlg.hide();
    }

    void activationAvantLaPremiereReponse()
    {
        Page p;
        const QString attente = Lignes(QStringLiteral("attente")).value(0).value(1);
        // Before any answer both price labels show the waiting text from the first "attente" row
        // and the two configuration boxes stay empty.
        QCOMPARE(p.PrixMini(), attente);
        QCOMPARE(p.PrixConseil(), attente);
        QCOMPARE(p.Mini(), QString());
        QCOMPARE(p.Conseillee(), QString());
        // The price date line is the "prefixe_date" text directly followed by the "date" text,
        // with no separator.
        QCOMPARE(Texte(&p.dlg, "DatePrix"),
                 Lignes(QStringLiteral("prefixe_date")).value(0).value(1) + Lignes(QStringLiteral("date")).value(0).value(1));
        QCOMPARE(p.Monnaie()->currentIndex(), 0);
        QCOMPARE(p.dlg.IndiceMonnaie(), 0);
        // Currency 0 converts francs at 0.1524; the Euro prices in later tests are francs times
        // this rate, rounded.
        QCOMPARE(p.dlg.Taux(), 0.1524);
        QCOMPARE(p.Onglets("ExtPageControl1")->currentIndex(), 0);
        QCOMPARE(p.Onglets("PageControl1")->currentIndex(), 0);
        // ConfigCourante is global state; at start it must equal the starting need, not the result
        // of a previous test.
        QCOMPARE(ConfigCourante, Besoin(BesoinDepart));
        test::Capturer(&p.dlg, QStringLiteral("config-2-page-vide"));
        p.dlg.hide();
    }

    void unClicMetAJourLesDeuxBoitesEnsemble()
    {
        Page p;
        p.CliquerCase("Jeux3D");
        QVERIFY(p.Case("Jeux3D")->isChecked());
        // The level lists give, per component column, the ladder step the page shows for Jeux3D
        // alone.
        QCOMPARE(p.Mini(), Lignes8({30, 7, 12, 3, 8, 5, 1, 4}));
        QCOMPARE(p.Conseillee(), Lignes8({35, 13, 16, 4, 15, 6, 3, 4}));
        // 1800+500+800+600+300+300+150+200 and 2950+3000+3000+1150+500+350+550+200 francs.
        QCOMPARE(p.PrixMini(), QStringLiteral("709 Euros TTC"));
        QCOMPARE(p.PrixConseil(), QStringLiteral("1783 Euros TTC"));
        QCOMPARE(p.Mini().count(QLatin1Char('\n')), 7);
        QCOMPARE(p.Conseillee().count(QLatin1Char('\n')), 7);
        test::Capturer(&p.dlg, QStringLiteral("config-3-jeux3d"));
        p.dlg.hide();
    }

    void windows95SeulMontreLeDepart()
    {
        Page p;
        // Choosing Windows 0 with no box checked yields the starting configuration, so the page
        // shows the Depart texts rather than staying empty.
        p.ChoisirWindows(0);
        QCOMPARE(p.Groupe("VersionWindows")->ItemIndex(), 0);
        QCOMPARE(p.Mini(), DepartMini);
        QCOMPARE(p.Conseillee(), DepartConseillee);
        // 3050 and 4500 francs, as changerDeMonnaie shows them at rate 1.0, times 0.1524 give
        // 464.82 and 685.8, shown as 465 and 686.
        QCOMPARE(p.PrixMini(), QStringLiteral("465 Euros TTC"));
        QCOMPARE(p.PrixConseil(), QStringLiteral("686 Euros TTC"));
        p.dlg.hide();
    }

    void toutDecocherRevientAuDepart()
    {
        Page p;
        p.ChoisirWindows(6);
        for (const char* nom : {"PAO", "Musique", "VC", "Tableur"})
            p.CliquerCase(nom);
        QVERIFY(p.Mini() != DepartMini);
        test::Capturer(&p.dlg, QStringLiteral("config-4-vista-pao-musique-vc-tableur"));
        // Each click toggles its box, so clicking again unticks; Musique is left checked along
        // with Windows 6.
        for (const char* nom : {"Tableur", "PAO", "VC"})
            p.CliquerCase(nom);
        // Vista and Musique: still above the start.
        QCOMPARE(p.Mini(), Lignes8({30, 10, 12, 3, 10, 5, 3, 4}));
        p.ChoisirWindows(0);
        // Unticking the last box while Windows 0 is chosen brings back exactly the starting
        // configuration and prices.
        p.CliquerCase("Musique");
        for (QCheckBox* c : p.dlg.findChildren<QCheckBox*>())
            QVERIFY(!c->isChecked());
        QCOMPARE(p.Groupe("VersionWindows")->ItemIndex(), 0);  // a Windows choice stays made
        QCOMPARE(p.Mini(), DepartMini);
        QCOMPARE(p.Conseillee(), DepartConseillee);
        QCOMPARE(p.PrixMini(), QStringLiteral("465 Euros TTC"));
        QCOMPARE(p.PrixConseil(), QStringLiteral("686 Euros TTC"));
        p.dlg.hide();
    }

    void unProfilEcarteLesApplicationsEtLaReponseSuivanteLeProfil()
    {
        Page p;
        p.ChoisirWindows(5);
        p.CliquerCase("Jeux3D");
        const QString avecJeux = p.Mini();
        // Choosing a profile replaces the answer with that profile's configuration while leaving
        // the ticked box and the Windows choice untouched on screen.
        p.ChoisirProfil(3);
        QCOMPARE(p.Groupe("ConfigType")->ItemIndex(), 3);
        // Record 37 alone, although Windows XP and Jeux 3D are still chosen.
        QCOMPARE(p.Mini(), Lignes8({34, 13, 18, 5, 16, 6, 4, 4}));
        QCOMPARE(p.Conseillee(), Lignes8({37, 13, 18, 5, 16, 6, 4, 4}));
        QVERIFY(p.Case("Jeux3D")->isChecked());
        QCOMPARE(p.Groupe("VersionWindows")->ItemIndex(), 5);
        test::Capturer(&p.dlg, QStringLiteral("config-5-profil-top-puissance"));

        p.ChoisirProfil(0);
        QCOMPARE(p.Mini(), Lignes8({28, 5, 12, 4, 8, 6, 3, 4}));

        // The next application answer: the checked answers again, the profile gone.
        p.CliquerCase("Tableur");
        QCOMPARE(p.Groupe("ConfigType")->ItemIndex(), -1);
        QCOMPARE(p.Mini(), avecJeux);
        // The advised processor level goes back to 35, the first value of Jeux3D's advised ladder,
        // instead of the profile's value.
        QCOMPARE(ConfigCourante.Conseille(Processeur), 35);
        // The same profile can be chosen again.
        p.ChoisirProfil(0);
        QCOMPARE(p.Groupe("ConfigType")->ItemIndex(), 0);
        QCOMPARE(p.Mini(), Lignes8({28, 5, 12, 4, 8, 6, 3, 4}));
        // A Windows choice is an application answer too, even the one already made.
        p.ChoisirWindows(5);
        QCOMPARE(p.Groupe("ConfigType")->ItemIndex(), -1);
        QCOMPARE(p.Mini(), avecJeux);
        p.dlg.hide();
    }

    void changerDeMonnaie()
    {
        Page p;
        p.ChoisirWindows(0);
        p.ChoisirMonnaie(1);
        QCOMPARE(p.dlg.IndiceMonnaie(), 1);
        // Currency 1 has rate 1.0, so prices are shown in francs unchanged.
        QCOMPARE(p.dlg.Taux(), 1.0);
        QCOMPARE(p.PrixMini(), QStringLiteral("3050 Francs TTC"));
        QCOMPARE(p.PrixConseil(), QStringLiteral("4500 Francs TTC"));
        p.ChoisirMonnaie(2);
        // Both Belgian franc prices are about 6.148 times the French franc ones: 18751 / 3050 and
        // 27665 / 4500.
        QCOMPARE(p.PrixMini(), QStringLiteral("18751 BEF"));
        QCOMPARE(p.PrixConseil(), QStringLiteral("27665 BEF"));
        test::Capturer(&p.dlg, QStringLiteral("config-6-francs-belges"));
        // The currency stays for the next answers.
        p.CliquerCase("Jeux3D");
        // 4650 francs for Jeux3D give 28587 BEF at the same ratio, so the chosen currency applies
        // to the new answer.
        QCOMPARE(p.PrixMini(), QStringLiteral("28587 BEF"));
        p.ChoisirMonnaie(0);
        QCOMPARE(p.PrixMini(), QStringLiteral("709 Euros TTC"));
        p.dlg.hide();
    }

    void uneMonnaieChoisieAvantToutMontreLeDepart()
    {
        Page p;
        // A currency choice counts as an answer: with nothing else chosen it shows the starting
        // configuration, here priced in francs.
        p.ChoisirMonnaie(1);
        QCOMPARE(p.Mini(), DepartMini);
        QCOMPARE(p.PrixConseil(), QStringLiteral("4500 Francs TTC"));
        p.dlg.hide();
    }

    void remontreeLaPageRepartDeZero()
    {
        Page p;
        p.ChoisirWindows(3);
        p.CliquerCase("CAO");
        p.ChoisirMonnaie(4);
        // Switching to the second outer tab before hiding checks that showing again also returns
        // to the first tab.
        p.Onglets("ExtPageControl1")->setCurrentIndex(1);
        p.dlg.hide();
        p.dlg.show();
        // After hide and show, every answer, the currency, the tabs and ConfigCourante return to
        // their opening state and the price goes back to its placeholder.
        QCOMPARE(p.PrixMini(), QStringLiteral("?"));
        QCOMPARE(p.Mini(), QString());
        QCOMPARE(p.Groupe("VersionWindows")->ItemIndex(), -1);
        QVERIFY(!p.Case("CAO")->isChecked());
        QCOMPARE(p.Monnaie()->currentIndex(), 0);
        QCOMPARE(p.Onglets("ExtPageControl1")->currentIndex(), 0);
        QCOMPARE(ConfigCourante, Besoin(BesoinDepart));
        p.dlg.hide();
    }

    void aideOuvreLaRubrique801()
    {
        Page p;
        // The help page for topic 801 must exist on disk before the button is tried, so a missing
        // file is reported by its path.
        QVERIFY2(QFile::exists(kv::PageAide(801)), qPrintable(kv::PageAide(801)));
        QTest::mouseClick(p.dlg.findChild<QPushButton*>("Button2"), Qt::LeftButton);
        // The help window may not become the active window, for example on a platform without
        // focus handling, so visible top-level windows are searched as a fallback.
        auto* aide = QApplication::activeWindow() ? qobject_cast<kv::KVFenetreAide*>(QApplication::activeWindow()) : nullptr;
        if (!aide) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* a = qobject_cast<kv::KVFenetreAide*>(w); a && a->isVisible())
                    aide = a;
        }
        QVERIFY(aide);
        // The window must show the local file ending in /aide/801.html, and its text must mention
        // the program.
        QVERIFY(aide->Navigateur()->source().toLocalFile().endsWith(QStringLiteral("/aide/801.html")));
        QVERIFY(aide->Navigateur()->toPlainText().contains(QStringLiteral("Expert Configuration")));
        // Closing the help window keeps it from remaining among the top-level windows seen by
        // later tests.
        aide->close();
        p.dlg.hide();
    }

    void escapeNeCachePasLaPage()
    {
        Page p;
        // Escape must leave the page shown; only the listed ways of closing end the program.
        QTest::keyClick(&p.dlg, Qt::Key_Escape);
        QVERIFY(p.dlg.isVisible());
        p.dlg.hide();
    }

    // Closing ends the program: the main loop, started here, must return by itself.
    void fermerTermineLeProgramme_data()
    {
        QTest::addColumn<int>("facon");
        // Row 0 uses the page's Button1, row 1 the page's own close, row 2 the introduction's
        // Button1; rows 0 and 1 first open the page with the introduction's Button2.
        QTest::newRow("&Fermer de la page") << 0;
        QTest::newRow("case de fermeture de la page") << 1;
        QTest::newRow("&Fermer de l'introduction") << 2;
    }
    void fermerTermineLeProgramme()
    {
        QFETCH(int, facon);
        TExpertConfigInfoDlg intro;
        TExpertConfigDlg page;
        intro.DefinirPageExpert(&page);
        intro.show();
        if (facon < 2)
            intro.findChild<QPushButton*>("Button2")->click();
        // A zero-delay timer runs only once exec has started, so the closing action happens inside
        // the running main loop.
        QTimer::singleShot(0, [&] {
            if (facon == 0)
                page.findChild<QPushButton*>("Button1")->click();
            else if (facon == 1)
                page.close();
            else
                intro.findChild<QPushButton*>("Button1")->click();
        });
        // Watchdog: if closing does not end the loop, exec returns 99 after five seconds and the
        // QCOMPARE fails instead of the test hanging.
        QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
        // Qt's own "last window closed" must not be what ends the loop.
        QApplication::setQuitOnLastWindowClosed(false);
        // Expected code 0 means the program's own quit ended the loop, not the watchdog.
        const int code = QApplication::exec();
        QApplication::setQuitOnLastWindowClosed(true);
        QCOMPARE(code, 0);
        QVERIFY(!page.isVisible());
        QVERIFY(!intro.isVisible());
    }

    // ------------------------------------------------------------------------------------------
    // Batch mode.

    void leModeTexteMontreCeQueMontreLaPage_data()
    {
        // A negative windows or profil value means the option is left out; monnaie is always
        // given.
        QTest::addColumn<int>("windows");
        QTest::addColumn<QStringList>("applications");
        QTest::addColumn<int>("profil");
        QTest::addColumn<int>("monnaie");
        // No answer: the starting configuration, which the page shows once a currency is chosen.
        QTest::newRow("rien") << -1 << QStringList{} << -1 << 1;
        QTest::newRow("Jeux 3D en francs") << -1 << QStringList{"Jeux3D"} << -1 << 1;
        // Windows 5 with two applications, priced in currency 4.
        QTest::newRow("XP, Internet, Calcul") << 5 << QStringList{"Internet", "Calcul"} << -1 << 4;
        QTest::newRow("Vista et tout") << 6 << QStringList{"PAO", "CAO", "ImageSynthese", "TraitementVideo", "Musique"} << -1 << 2;
        QTest::newRow("profil étudiant") << -1 << QStringList{} << 1 << 5;
        QTest::newRow("profil top") << -1 << QStringList{} << 3 << 3;
    }
    void leModeTexteMontreCeQueMontreLaPage()
    {
        QFETCH(int, windows);
        QFETCH(QStringList, applications);
        QFETCH(int, profil);
        QFETCH(int, monnaie);

        kv::ArgumentsBatch a;
        // Options are passed as strings, as from the command line; applications are joined with
        // commas.
        if (windows >= 0)
            a.options.insert(QStringLiteral("windows"), QString::number(windows));
        if (!applications.isEmpty())
            a.options.insert(QStringLiteral("applications"), applications.join(QLatin1Char(',')));
        if (profil >= 0)
            a.options.insert(QStringLiteral("profil"), QString::number(profil));
        a.options.insert(QStringLiteral("monnaie"), QString::number(monnaie));
        const kv::ResultatBatch r = ProgrammeBatchConfig().mesurer(a);

        Page p;
        // The page gets the same answers, currency first, so a row with no other answer still
        // shows the starting configuration, and profile last, so the profile overrides the other
        // choices as on the page.
        p.ChoisirMonnaie(monnaie);
        if (windows >= 0)
            p.ChoisirWindows(windows);
        for (const QString& n : applications)
            p.CliquerCase(n.toLatin1().constData());
        if (profil >= 0)
            p.ChoisirProfil(profil);

        // Joins the "composants" strings of a JSON section with '\n', so the starting
        // configuration's two empty last entries rebuild the page's trailing blank lines.
        auto composants = [](const QJsonValue& v) {
            QStringList l;
            for (const QJsonValue& e : v.toObject().value(QStringLiteral("composants")).toArray())
                l.append(e.toString());
            return l.join(QLatin1Char('\n'));
        };
        QCOMPARE(composants(r.json.value("mini")), p.Mini());
        QCOMPARE(composants(r.json.value("conseillee")), p.Conseillee());
        QCOMPARE(r.json.value("mini").toObject().value("prix").toString(), p.PrixMini());
        QCOMPARE(r.json.value("conseillee").toObject().value("prix").toString(), p.PrixConseil());
        // Each section always has eight components, one per column, even when some are empty.
        QCOMPARE(r.json.value("mini").toObject().value("composants").toArray().size(), 8);
        QCOMPARE(r.json.value("conseillee").toObject().value("composants").toArray().size(), 8);

        // The text: each title, its eight lines, its price line, as the page shows them.
        const QString texte = r.texte.join(QLatin1Char('\n'));
        // In the text output a title line is followed by the eight lines, then the price label and
        // the price joined without a space, all as on the page.
        QVERIFY(texte.contains(Texte(&p.dlg, "Label5") + QLatin1Char('\n') + p.Mini() + QLatin1Char('\n') +
                               Texte(&p.dlg, "Label3") + p.PrixMini() + QLatin1Char('\n')));
        QVERIFY(texte.contains(Texte(&p.dlg, "Label8") + QLatin1Char('\n') + p.Conseillee() + QLatin1Char('\n') +
                               Texte(&p.dlg, "Label6") + p.PrixConseil() + QLatin1Char('\n')));
        // The price date must appear as one whole line of the text output.
        QVERIFY(r.texte.contains(Texte(&p.dlg, "DatePrix")));
        p.dlg.hide();
    }

    void leModeTexteRefuseLesMauvaisesValeurs_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<QString>("debutErreur");
        // The unknown name is reported even after a valid one; the check is case-sensitive, and an
        // empty name between commas has its own message.
        QTest::newRow("application inconnue") << "applications" << "Jeux3D,Jeux" << "application inconnue : « Jeux »";
        QTest::newRow("nom vide") << "applications" << "Jeux3D,,PAO" << "nom d'application manquant dans « Jeux3D,,PAO »";
        QTest::newRow("casse") << "applications" << "jeux3d" << "application inconnue : « jeux3d »";
        QTest::newRow("windows 7") << "windows" << "7" << "version de Windows inconnue : « 7 »";
        QTest::newRow("windows -1") << "windows" << "-1" << "version de Windows inconnue";
        // A sign, an empty value or an embedded space must be refused for a numeric choice, not
        // just values out of range.
        QTest::newRow("windows +1") << "windows" << "+1" << "version de Windows inconnue";
        QTest::newRow("windows vide") << "windows" << "" << "version de Windows inconnue";
        QTest::newRow("profil 4") << "profil" << "4" << "configuration type inconnue : « 4 »";
        QTest::newRow("monnaie 6") << "monnaie" << "6" << "monnaie inconnue : « 6 »";
        QTest::newRow("monnaie x") << "monnaie" << "x" << "monnaie inconnue : « x »";
        QTest::newRow("monnaie 1 0") << "monnaie" << "1 0" << "monnaie inconnue";
    }
    void leModeTexteRefuseLesMauvaisesValeurs()
    {
        QFETCH(QString, option);
        QFETCH(QString, valeur);
        QFETCH(QString, debutErreur);
        kv::ArgumentsBatch a;
        a.options.insert(option, valeur);
        QString erreur;
        // LireChoix reports the problem through its bool result and the erreur text, while mesurer
        // reports it by throwing a std::exception.
        QVERIFY(!LireChoix(a, erreur));
        QVERIFY2(erreur.startsWith(debutErreur), qPrintable(erreur));
        QVERIFY_THROWS_EXCEPTION(std::exception, ProgrammeBatchConfig().mesurer(a));
    }

    void leModeTexteRegroupeLesApplications()
    {
        const kv::ProgrammeBatch p = ProgrammeBatchConfig();
        auto resultat = [&p](const QStringList& arguments) {
            QString erreur;
            // AnalyserArguments gives nothing and fills erreur when the arguments are refused; a
            // refusal here stops the program, since these lists are expected to be valid.
            const auto a = kv::AnalyserArguments(arguments, p, erreur);
            if (!a)
                qFatal("%s", qPrintable(erreur));
            return ProgrammeBatchConfig().mesurer(*a).json;
        };
        // Every list counts, whatever stands between them; a name given twice counts once.
        QString message;
        const QStringList deux{"--batch", "--applications", "Jeux3D", "--windows", "6", "--applications", "Musique,Jeux3D"};
        // Two --applications options with --windows between them are accepted (code 0).
        QCOMPARE(VerifierLigneDeCommande(deux, p, message), 0);
        const QJsonObject ensemble = resultat(deux);
        // The merged lists must give the same JSON as one list holding each name once, whatever
        // the order, and differ from either name alone.
        QCOMPARE(ensemble, resultat({"--batch", "--windows", "6", "--applications", "Jeux3D,Musique"}));
        QVERIFY(ensemble != resultat({"--batch", "--windows", "6", "--applications", "Musique"}));
        QVERIFY(ensemble != resultat({"--batch", "--windows", "6", "--applications", "Jeux3D"}));
        // What one list would refuse stays refused when it comes second.
        for (const QStringList& refusee : {QStringList{"--batch", "--applications", "PAO", "--applications", "Tetris"},
                                           QStringList{"--batch", "--applications", "PAO", "--applications", "CAO,,VB"},
                                           QStringList{"--batch", "--applications", "PAO", "--applications"},
                                           QStringList{"--batch", "--applications", "PAO", "--applications", "--json"}})
            QCOMPARE(VerifierLigneDeCommande(refusee, p, message), 2);
    }

    void leModeTexteLigneDeCommande()
    {
        const kv::ProgrammeBatch p = ProgrammeBatchConfig();
        struct Cas { QStringList arguments; int code; QString raison; };
        const Cas cas[] = {
            {{"--batch"}, 0, {}},
            {{"--batch", "--json", "--windows", "6", "--applications", "PAO,CAO", "--monnaie", "5"}, 0, {}},
            {{"--batch", "--profil", "3", "--json"}, 0, {}},
            {{"--batch", "--profil", "3", "--applications", "PAO"}, 2, "--profil ne se combine pas"},
            {{"--batch", "--windows", "1", "--profil", "0"}, 2, "--profil ne se combine pas"},
            {{"--batch", "--rapport"}, 2, "ce programme n'écrit pas de rapport"},
            {{"--batch", "--publier"}, 2, "option inconnue : --publier"},
            {{"--batch", "--windows"}, 2, "l'option --windows attend une valeur."},
            {{"--batch", "--applications", "Jeux3D,Tetris"}, 2, "application inconnue : « Tetris »"},
            {{"--windows", "1"}, 2, "l'option --batch manque."},
        };
        for (const Cas& c : cas) {
            QString message;
            // Code 0 must come with an empty message; code 2 with a message starting with the
            // program name and the reason and ending with the full usage text.
            QCOMPARE(VerifierLigneDeCommande(c.arguments, p, message), c.code);
            if (c.code == 0) {
                QVERIFY(message.isEmpty());
            } else {
                QVERIFY2(message.startsWith(QStringLiteral("kv_expert_config : ") + c.raison), qPrintable(message));
                QVERIFY(message.endsWith(TexteUsageConfig(p)));
            }
        }
        const QString u = TexteUsageConfig(p);
        // The usage line must list exactly these options, in this order, and never mention
        // --rapport.
        QVERIFY(u.startsWith(QStringLiteral("Utilisation : kv_expert_config --batch [--json] [--windows N] "
                                            "[--applications NOM,...] [--profil N] [--monnaie N]\n")));
        QVERIFY(!u.contains(QStringLiteral("--rapport")));
    }
};

int main(int argc, char** argv)
{
    // The application object is created before the tests, so widgets can be built and
    // fermerTermineLeProgramme can run QApplication::exec.
    kv::KVApplication app(argc, argv);
    TestExpertConfig t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_kv_expert_config.moc"
