/*
 * Builds the memory card results page: a write tab and a read tab, each with a chart comparing the
 * measured rate to five reference cards, plus two bold rate lines in the result box. SetDebits
 * only stores the rates. FormActivate redraws both charts and labels from them, so the rates must
 * be set before activation. The print button is rewired to RapportSansPage, which draws both
 * charts off-screen and needs no page. RemplirPublication hands the same two rates to the
 * publication dialog.
 */
#include "programs/kv_bench_cartemem/KV_PerfMemoireChartDlg.h"

#include "programs/kv_bench_cartemem/KV_PerfMemoireDlg.h"

#include "common/KVChart.h"
#include "common/KVCouleurs.h"
#include "common/KVRapport.h"
#include "common/noyau/KV_COM.h"
#include "common/KVWidgets.h"
#include "common/KV_EnvoyerResultatDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kv::carte {

// Write references rise with their position, from 340 at the bottom to 2079 at the top.
const CarteReference ReferencesEcriture[5] = {
    {"Memory Stick (256Mo)", 340},          {"SD card (128Mo)", 782},   {"Memory Stick HiSpeed (512Mo)", 1046},
    {"Compact Flash (128Mo)", 1550},        {"Compact Flash ultra II(1Go)", 2079},
};
// Read references are in chart order, not rate order: 2301 sits above 2450.
const CarteReference ReferencesLecture[5] = {
    {"Memory Stick (256Mo)", 2450},         {"Compact Flash (128Mo)", 2301}, {"Memory Stick HiSpeed (512Mo)", 2850},
    {"Compact Flash ultra II (1Go)", 2303}, {"SD card (128Mo)", 6940},
};

namespace {

// Stars and class are turned off, since the page shows raw rates rather than an index.
kv::ConfigPageResultats ConfigResultatsCarte()
{
    kv::ConfigPageResultats c;
    c.legende = QStringLiteral("Performances carte mémoire");
    c.contexteAide = 202;
    c.pageAide = PageAideCarte;
    c.codePublication = QStringLiteral("MEMCARD");
    c.titreResultat = QStringLiteral("Résultats de votre carte mémoire");
    c.chiffres = 0;
    c.etoiles = false;
    c.classe = false;
    return c;
}

// "Débit moyen écriture : " and its value, in the result box.
QLabel* LigneDebit(QWidget* parent, QVBoxLayout* lignes, const char* nomLibelle, const QString& texte, const char* nomValeur)
{
    auto* h = new QHBoxLayout;
    auto* l = new QLabel(texte, parent);
    l->setObjectName(QString::fromLatin1(nomLibelle));
    auto* v = new QLabel(parent);
    v->setObjectName(QString::fromLatin1(nomValeur));
    QFont gras = v->font();
    gras.setBold(true);
    v->setFont(gras);
    h->addWidget(l);
    h->addWidget(v);
    h->addStretch(1);
    lignes->addLayout(h);
    return v;
}

// A chart holding only the axis title, shown until FormActivate adds the bars.
DonneesGraphique GraphiqueDebits(const QString& titreAxe)
{
    return GraphiqueTitre(titreAxe);
}

// The five reference cards from the bottom, the card tested on top.
DonneesGraphique GraphiqueDebits(const QString& titreAxe, const CarteReference (&references)[5], std::int32_t mesure)
{
    DonneesGraphique d = GraphiqueDebits(titreAxe);
    const CarteReference* premiere = references;
    RemplirBarresReference(d, references, kv::CouleurReference(), {double(mesure), 6, QString::fromUtf8(LibelleVotreCarte)},
                           [premiere](const CarteReference& c) {
                               return BarreAPlacer{double(c.debit), int(&c - premiere) + 1, QString::fromUtf8(c.libelle)};
                           });
    AppliquerFondDesPages(d);
    return d;
}

// Axis titles are shared by the empty charts, the filled ones and the report bitmaps.
const QString kAxeEcriture = QStringLiteral("Débit écriture en Ko/s");
const QString kAxeLecture = QStringLiteral("Débit lecture en Ko/s");

} // namespace

TPerfMemoireChartDlg::TPerfMemoireChartDlg(QWidget* parent) : TKVPageResultats(ConfigResultatsCarte(), parent)
{
    setObjectName(QStringLiteral("PerfMemoireChartDlg"));
    KVChart* g1 = AjouterOnglet(QStringLiteral("TabSheet1"), QStringLiteral("Performances écriture"), QStringLiteral("Famille"),
                                QStringLiteral("Chart1"), QStringLiteral("Label5"), QStringLiteral("Débit en écriture en Ko / s"));
    g1->Definir(GraphiqueDebits(kAxeEcriture));
    KVChart* g2 = AjouterOnglet(QStringLiteral("TabSheet2"), QStringLiteral("Performances lecture"), QStringLiteral("Label2"),
                                QStringLiteral("Chart2"), QStringLiteral("Label1"), QStringLiteral("Débit en lecture en Ko / s"));
    g2->Definir(GraphiqueDebits(kAxeLecture));
    // The caption labels are looked up by the names just passed to AjouterOnglet, Famille and
    // Label2. Another name would make findChild return null here.
    findChild<QLabel*>(QStringLiteral("Famille"))
        ->setText(QStringLiteral("Performances de votre carte mémoire en ECRITURE comparées aux cartes mémoires du marché"));
    findChild<QLabel*>(QStringLiteral("Label2"))
        ->setText(QStringLiteral("Performances de votre carte mémoire en LECTURE comparées aux cartes mémoires du marché"));

    // LignesResultat is the base page's result box. The rate labels there stay empty until
    // FormActivate writes "N Ko/s".
    LDebitEcriture = LigneDebit(this, LignesResultat(), "Label10", QStringLiteral("Débit moyen écriture : "), "LDebitEcriture");
    LDebitLecture = LigneDebit(this, LignesResultat(), "Label3", QStringLiteral("Débit moyen lecture : "), "LDebitLecture");

    // The report holds both charts: this page writes its own.
    auto* imprimer = findChild<QPushButton*>(QStringLiteral("Button1"));
    // Every slot of this page already on the click is removed first, otherwise one click would
    // also run the base handler.
    disconnect(imprimer, &QPushButton::clicked, this, nullptr);
    connect(imprimer, &QPushButton::clicked, this, &TPerfMemoireChartDlg::xpButton1Click);
}

// Writes perf_cartemem.htm and draws both charts into the two bitmaps it references. The img tags'
// 596 by 234 match the QSize the bitmaps are drawn at.
QStringList TPerfMemoireChartDlg::RapportSansPage(std::int32_t ecriture, std::int32_t lecture)
{
    const QString titre = QStringLiteral("Performances Carte Mémoire");
    const QString w = QString::number(ecriture);
    const QString r = QString::number(lecture);
    // An empty paragraph used three times as padding at the bottom of the page.
    const QString vide = QStringLiteral("<p><font face=\"Arial\" size=\"2\">&nbsp;</font></p>");
    const QStringList lignes = {
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<title>Korvel 2008 : ") + titre + QStringLiteral("</title>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body bgcolor=\"white\" text=\"black\" link=\"blue\" vlink=\"purple\" alink=\"red\">"),
        QStringLiteral("<p><font face=\"Arial\" size=\"3\"><b>") + QStringLiteral("&nbsp;").repeated(13),
        QStringLiteral("&nbsp;").repeated(19),
        QStringLiteral("&nbsp;").repeated(18) + QStringLiteral("Korvel"),
        QStringLiteral("2008 : ") + titre + QStringLiteral("</b></font></p>"),
        QStringLiteral("<p><font face=\"Arial\" size=\"2\"><img src=\"perf_cartemem.bmp\" width=\"596\" height=\"234\" "
                       "border=\"0\"><br><img src=\"perf_cartemem2.bmp\" width=\"596\" height=\"234\" border=\"0\"></font></p>"),
        QStringLiteral("<p><font face=\"Arial\" size=\"2\"><b><u>Résultats de votre carte mémoire :</u></b></font></p>"),
        QStringLiteral("<p><font face=\"Arial\" size=\"2\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<b>Débit écriture:"),
        QStringLiteral("&nbsp;") + w + QStringLiteral("&nbsp;Ko/s<br><br>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Débit lecture:&nbsp;") + r
            + QStringLiteral("&nbsp;Ko/s&nbsp;&nbsp;<br><br></b>&nbsp;&nbsp;<br><br>"),
        QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;</font></p>"),
        vide,
        vide,
        vide,
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    return kv::EcrireRapportGraphiques(kv::DossierRapports(), QStringLiteral("perf_cartemem.htm"), lignes,
                                       {{QStringLiteral("perf_cartemem.bmp"), GraphiqueDebits(kAxeEcriture, ReferencesEcriture, ecriture)},
                                        {QStringLiteral("perf_cartemem2.bmp"), GraphiqueDebits(kAxeLecture, ReferencesLecture, lecture)}},
                                       QSize(596, 234));
}

void TPerfMemoireChartDlg::xpButton1Click()
{
    // The report is rebuilt from the stored rates on each click, then its first path, the HTML
    // page, is opened.
    const QStringList fichiers = RapportSansPage(FDebitEcriture, FDebitLecture);
    kv::OuvrirRapport(this, fichiers.front());
}

void TPerfMemoireChartDlg::SetDebits(std::int32_t ecriture, std::int32_t lecture)
{
    FDebitEcriture = ecriture;
    FDebitLecture = lecture;
}

void TPerfMemoireChartDlg::FormActivate()
{
    // Index 0 is the write tab and 1 the read tab, in the order the constructor added them.
    graphiques_[0]->Definir(GraphiqueDebits(kAxeEcriture, ReferencesEcriture, FDebitEcriture));
    graphiques_[1]->Definir(GraphiqueDebits(kAxeLecture, ReferencesLecture, FDebitLecture));
    LDebitEcriture->setText(QStringLiteral("%1 Ko/s").arg(FDebitEcriture));
    LDebitLecture->setText(QStringLiteral("%1 Ko/s").arg(FDebitLecture));
    // Always back on the write tab, whichever tab was shown before.
    PageControl1->setCurrentIndex(0);
}

void TPerfMemoireChartDlg::RemplirPublication(kv::TEnvoyerResultatDlg& dlg) const
{
    dlg.Valeur = QString::number(FDebitEcriture);
    dlg.Valeur2 = QString::number(FDebitLecture);
    // No third figure for this benchmark, so any earlier Valeur3 is cleared.
    dlg.Valeur3.clear();
}

} // namespace kv::carte
