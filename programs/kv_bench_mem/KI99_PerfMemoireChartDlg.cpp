/*
 * Builds the memory results page on TKVPageResultats. The configuration sets the counter, scale,
 * publication code and report words. The constructor adds two tabs: the family bar chart, and the
 * area chart of rates by block size with the L1, L2 and RAM labels. It also adds one radio button
 * per reference family. FormActivate fills both charts and the labels from the shared rates,
 * selects the Athlon family and starts the counter, so SetIndice must be called before the page is
 * activated. RapportSansPage rebuilds the same Athlon chart for a given index without any widget.
 */
#include "programs/kv_bench_mem/KI99_PerfMemoireChartDlg.h"

#include "programs/kv_bench_mem/KI99_FamillesMemoire.h"
#include "kernels/memory/KI99_PerfMemoire.h"
#include "common/KVChart.h"
#include "common/KVCouleurs.h"
#include "common/noyau/KVFormes.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"
#include "common/KVWidgets.h"
#include "programs/kv_bench_mem/KI99_FormatDebit.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kv::mem {

namespace {

// Area colour in $00BBGGRR form, converted with CouleurDepuisBGR in FormActivate.
constexpr std::uint32_t BGR_Aire = 0x00CC4000;

// Returns a new configuration on each call. Both the constructor and RapportSansPage use it, so
// the page's report and the windowless report share the same words and scale.
kv::ConfigPageResultats ConfigResultatsMemoire()
{
    kv::ConfigPageResultats c;
    c.legende = QStringLiteral("Performances Mémoire (RAM)");
    c.contexteAide = 202;
    c.codePublication = QStringLiteral("MEM");
    c.titreResultat = QStringLiteral("Résultats de votre mémoire");
    c.libelleIndice = QStringLiteral("Indice KV-mem : ");
    c.chiffres = 3;
    c.intervalleMs = 10;
    c.pas = 7;
    c.titreComparaison = QStringLiteral("Comparer les performances de votre processeur aux  processeurs de type :");
    c.echelle = EchelleMemoire;
    c.mots.T = QStringLiteral("Performances Mémoire");
    c.mots.C = QStringLiteral("perf_mem.bmp");
    c.mots.largeur = 596;
    c.mots.hauteur = 234;
    c.mots.S = QStringLiteral("mem_stars.bmp");
    c.mots.H = QStringLiteral("perf_mem.htm");
    c.mots.R = QStringLiteral("Résultats de votre mémoire :");
    c.mots.I = QStringLiteral("Indice KV-mem");
    return c;
}

// Places of the seven radio buttons in the comparison box (row, column), in table order.
constexpr std::pair<int, int> PlacesRadios[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}};

// The first tab's chart, empty.
DonneesGraphique GraphiqueFamilles()
{
    return GraphiqueTitre(QStringLiteral("Indice de performances mémoire KV-mem"));
}

// A family's bars with the run's.
void RemplirFamille(DonneesGraphique& d, const kv::mem::FamilleMemoire& f, std::int32_t indice)
{
    // The run's bar goes on the family's positionVotre row, one above its last reference, with the
    // index converted to double.
    RemplirBarresReference(d, f.lignes, kv::CouleurDepuisBGR(f.couleurBGR),
                           {double(indice), f.positionVotre, QStringLiteral("Votre sous-système Mémoire")});
}

// The family shown first.
const char* const kFamilleParDefaut = "RadioAthlon";

} // namespace

TPerfMemoireChartDlg::TPerfMemoireChartDlg(QWidget* parent) : TKVPageResultats(ConfigResultatsMemoire(), parent)
{
    setObjectName(QStringLiteral("PerfMemoireChartDlg"));
    kv::RenommerControles(this, {{"LabelTitreResultat", "Label9"}, {"LabelIndice", "Label10"},
                                 {"LabelComparaison", "Label4"}, {"PageControl1", "ExtPageControl1"}});

    // Page 1: the family's bars.
    Chart1 = AjouterOnglet(QStringLiteral("TabSheet1"), QStringLiteral("Graphique performances générales"),
                           QStringLiteral("Famille"), QStringLiteral("Chart1"), QStringLiteral("Label5"),
                           QStringLiteral("Type mémoire / cache L1/ cache L2  / Fréq. bus mémoire"));
    // Chart1 starts with only its title; its bars come from ChoisirFamille when the page is
    // activated.
    Chart1->Definir(GraphiqueFamilles());
    // Looks up the label that AjouterOnglet created under the name "Famille". ChoisirFamille
    // writes the heading into it, so the lookup must happen before any radio click or activation.
    Famille = findChild<QLabel*>(QStringLiteral("Famille"));

    // Page 2: the rate by block size beside the three rates and how to read the curve.
    Chart2 = AjouterOnglet(QStringLiteral("TabSheet2"), QStringLiteral("Graphique analyse du débit moyen (L1, L2, RAM)"),
                           QString(), QStringLiteral("Chart2"), QString(), QString());
    Chart2->DefinirAxeGaucheVisible(false);
    Chart2->DefinirMarquesVisibles(false);
    Chart2->DefinirStyleAire(KVChart::StyleAire::Aire);
    Chart2->setMinimumSize(400, 300);
    // AjouterOnglet put Chart2 in the tab's vertical layout. Here Chart2 is taken out, placed in a
    // row beside a column of boxes, and that row is inserted at the top of the same stack.
    QWidget* onglet2 = Chart2->parentWidget();
    auto* pile = qobject_cast<QVBoxLayout*>(onglet2->layout());
    pile->removeWidget(Chart2);
    auto* rangee = new QHBoxLayout;
    // Stretch factor 1 gives the chart all of the row's spare width; the column beside it has a
    // fixed width.
    rangee->addWidget(Chart2, 1);
    auto* colonne = new QVBoxLayout;

    auto* GroupBox2 = new QGroupBox(QStringLiteral("Débit mémoire moyen "), onglet2);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* debits = new QGridLayout(GroupBox2);
    debits->addWidget(kv::Libelle(GroupBox2, QStringLiteral("Label1"), QStringLiteral("Cache de premier niveau :")), 0, 0);
    debits->addWidget(kv::Libelle(GroupBox2, QStringLiteral("Label2"), QStringLiteral("Cache de second niveau :")), 1, 0);
    debits->addWidget(kv::Libelle(GroupBox2, QStringLiteral("Label3"), QStringLiteral("Mémoire (RAM) :")), 2, 0);
    LL1 = kv::Libelle(GroupBox2, QStringLiteral("LL1"), QString());
    LL2 = kv::Libelle(GroupBox2, QStringLiteral("LL2"), QString());
    LRAM = kv::Libelle(GroupBox2, QStringLiteral("LRAM"), QString());
    // Each label is set bold first, so its width is measured with the bold font. The width fits
    // "2147483.6 Mo/s" plus 4 pixels, the longest text FormaterDebit gives for an int32 rate (2
    // 147 483 647 × 0.001), so the column never resizes whatever the rates. i places the labels on
    // rows 0, 1 and 2, beside their captions.
    for (int i = 0; QLabel* l : {LL1, LL2, LRAM}) {
        kv::Gras(l);
        QFont f = l->font();
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(QFontMetrics(f).horizontalAdvance(QStringLiteral("2147483.6 Mo/s")) + 4);
        debits->addWidget(l, i++, 1);
    }
    colonne->addWidget(GroupBox2);

    auto* GroupBox1 = new QGroupBox(QStringLiteral("Interprétation de la courbe"), onglet2);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* interpretation = new QVBoxLayout(GroupBox1);
    for (auto [nom, texte] : {std::pair{"Label6", QStringLiteral("La courbe ci-contre représente le débit mémoire mesuré "
                                                                 "pour des transferts de blocs de différentes tailles "
                                                                 "(1 Ko, 2 Ko, 4 Ko, etc ... jusque 8 Mo)")},
                              std::pair{"Label7", QStringLiteral("Pour un système typique disposant d'un processeur à 2 "
                                                                 "niveaux de cache, la courbe est descendante et présente "
                                                                 "2 décrochés quand la taille des blocs transférés est "
                                                                 "supérieure à taille des caches L1 puis L2.")}}) {
        QLabel* l = kv::Libelle(GroupBox1, QLatin1String(nom), texte);
        l->setWordWrap(true);
        interpretation->addWidget(l);
    }
    // The stretch keeps both explanation labels at the top of their box, and factor 1 then gives
    // that box the column's spare height.
    interpretation->addStretch(1);
    colonne->addWidget(GroupBox1, 1);
    auto* cadre = new QWidget(onglet2);
    cadre->setLayout(colonne);
    // The column is at least 300 pixels wide, or as wide as the rates box prefers if that is
    // wider.
    cadre->setFixedWidth(qMax(300, GroupBox2->sizeHint().width()));
    colonne->setContentsMargins(0, 0, 0, 0);
    rangee->addWidget(cadre);
    pile->insertLayout(0, rangee, 1);

    // Buttons follow the table order into the PlacesRadios cells: four families in column 0, three
    // in column 1. Each handler captures f by reference into the static table, which outlives the
    // page.
    const auto familles = kv::mem::FamillesMemoire();
    for (std::size_t i = 0; i < familles.size(); ++i) {
        const auto& f = familles[i];
        QRadioButton* b = AjouterFamille(QLatin1String(f.radio), QString::fromUtf8(f.legende), PlacesRadios[i].first,
                                         PlacesRadios[i].second);
        connect(b, &QRadioButton::clicked, this, [this, &f] { ChoisirFamille(f); });
    }
}

// Called both by radio clicks and by FormActivate; setChecked keeps the radio in step when the
// call comes from code. FIndice is read at call time, so the run's bar follows the last SetIndice.
void TPerfMemoireChartDlg::ChoisirFamille(const kv::mem::FamilleMemoire& f)
{
    Famille->setText(QString::fromUtf8(kv::mem::DebutTitreFamille) + QString::fromUtf8(f.nom));
    Chart1->Modifier([&](DonneesGraphique& d) { RemplirFamille(d, f, FIndice); });
    if (auto* b = findChild<QRadioButton*>(QLatin1String(f.radio)))
        b->setChecked(true);
}

void TPerfMemoireChartDlg::FormActivate()
{
    // The background picture comes from the stars dialog only when one has been registered in
    // Formes().
    if (kv::Formes().etoiles)
        Chart1->DefinirImageFond(ImageFond(*kv::Formes().etoiles));
    // Both charts are emptied before refilling, so activating the page again does not add points
    // twice.
    Chart1->Effacer();
    Chart2->EffacerAire();
    const QColor aire = kv::CouleurDepuisBGR(BGR_Aire);
    // One area point per block size: x = k, with labels 1 Ko, 2 Ko, 4 Ko and so on, taken from
    // DebitsBlocs[k - 1].
    for (int k = 1; k <= kv::NombreTailles; ++k) {
        Chart2->AjouterPointAire(k, kv::DebitsBlocs[static_cast<std::size_t>(k - 1)],
                                 QString::number(1 << (k - 1)) + QStringLiteral(" Ko"), aire);
    }
    // These labels use the point form, unlike the batch text, which writes the same rates in
    // French.
    LL1->setText(kv::mem::FormaterDebit(kv::DebitL1));
    LL2->setText(kv::mem::FormaterDebit(kv::DebitL2));
    LRAM->setText(kv::mem::FormaterDebit(kv::DebitRAM));
    // Each activation shows the Athlon family again, whatever radio was chosen before.
    ChoisirFamille(*kv::mem::FamilleParRadio(kFamilleParDefaut));
    AfficherClasse(FIndice);
    DemarrerCompteur();
}

// Builds the default family's chart data without a page and writes the report from the same
// configuration the page uses, so batch mode reports the Athlon comparison.
QStringList TPerfMemoireChartDlg::RapportSansPage(std::int32_t indice)
{
    DonneesGraphique d = GraphiqueFamilles();
    RemplirFamille(d, *kv::mem::FamilleParRadio(kFamilleParDefaut), indice);
    const kv::ConfigPageResultats config = ConfigResultatsMemoire();
    return kv::EcrireRapportSansPage(config, config.mots, indice, d);
}

void TPerfMemoireChartDlg::RemplirPublication(TEnvoyerResultatDlg& dlg) const
{
    // Publishes the index and the L1 and L2 rates as plain numbers, the same three values the
    // batch mode's Publication line gives.
    dlg.Valeur = QString::number(FIndice);
    dlg.Valeur2 = QString::number(kv::DebitL1);
    dlg.Valeur3 = QString::number(kv::DebitL2);
}

} // namespace kv::mem
