/*
 * Builds the global results page: a chart tab comparing the run's KV-mark with the reference
 * configurations, a short/long label toggle, and a grid of the four component indices with small
 * stars plus KV-mark. FormActivate fills everything from the indices given earlier through
 * SetIndices, computes KV-mark and also stores it in the shared global. RapportSansPage rebuilds
 * the same chart data without a page, so windowless runs write the same report.
 */
#include "programs/kv_bench_global/KI99_PerfGlobalesChartDlg.h"

#include "common/KVChart.h"
#include "common/KVCouleurs.h"
#include "common/noyau/KVFormes.h"
#include "common/KVWidgets.h"
#include "common/noyau/KV99_COMPerf.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_PetitesEtoilesDlg.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace kv::global {

namespace {

// Shared by the constructor and RapportSansPage, so the shown page and the pageless report use the
// same words, scale and publication code.
ConfigPageResultats ConfigResultatsGlobaux()
{
    ConfigPageResultats c;
    c.legende = QStringLiteral("Performances Globales");
    c.contexteAide = 207;
    c.codePublication = QStringLiteral("GLOBAL");
    c.titreResultat = QStringLiteral("Résultats");
    c.chiffres = 0;  // no digit counter on this page
    c.echelle = EchelleGlobale;
    c.mots.T = QStringLiteral("Performances Globales");
    c.mots.C = QStringLiteral("perf_globales.bmp");
    c.mots.largeur = 596;
    c.mots.hauteur = 234;
    c.mots.S = QStringLiteral("globales_stars.bmp");
    c.mots.H = QStringLiteral("perf_globales.htm");
    c.mots.R = QStringLiteral("Résultats de votre PC :");
    c.mots.I = QStringLiteral("Indice KV-mark");
    // Object names given to the inherited print, help, publish and close buttons.
    c.noms.imprimer = "xpButton1";
    c.noms.aide = "xpButton3";
    c.noms.publier = "xpButton4";
    c.noms.fermer = "xpButton5";
    return c;
}

DonneesGraphique GraphiqueConfigurations()
{
    return GraphiqueTitre(QStringLiteral("Indice de performances globales KV-mark"));
}

// The reference configurations, named in short or in detail, and the run's.
void RemplirConfigurations(DonneesGraphique& d, std::int32_t indiceGlobal, bool detail)
{
    // Each reference bar keeps its table position. The run's bar goes at position 7, after the six
    // references, with its KV-mark as value.
    RemplirBarresReference(d, ConfigurationsReference(), CouleurReference(),
                           {double(indiceGlobal), PositionVotreConfiguration, QString::fromUtf8(LibelleVotreConfiguration)},
                           [detail](const ConfigurationReference& c) {
                               return BarreAPlacer{double(c.kvMark), c.position,
                                                   QString::fromUtf8(detail ? c.longue : c.courte)};
                           });
}

} // namespace

TPerfGlobalesChartDlg::TPerfGlobalesChartDlg(QWidget* parent) : TKVPageResultats(ConfigResultatsGlobaux(), parent)
{
    setObjectName(QStringLiteral("PerfGlobalesChartDlg"));
    RenommerControles(this, {{"LabelTitreResultat", "Label9"}});
    KVChart* g = AjouterOnglet(QStringLiteral("TabSheet1"), QString(), QStringLiteral("Famille"), QStringLiteral("Chart1"),
                               QString(), QString());
    g->Definir(GraphiqueConfigurations());
    findChild<QLabel*>(QStringLiteral("Famille"))
        ->setText(QStringLiteral("Performances globales de votre PC comparées à d'autres PC du marché"));
    // The chart's parent is treated as holding a box layout, so the toggle button can be appended
    // under the chart, aligned right.
    auto* colonne = static_cast<QBoxLayout*>(g->parentWidget()->layout());
    auto* resumeDetail = Bouton(g->parentWidget(), QStringLiteral("buttonResumeDetail"), QStringLiteral("&Résumé/détail"));
    colonne->addWidget(resumeDetail, 0, Qt::AlignRight);
    connect(resumeDetail, &QPushButton::clicked, this, &TPerfGlobalesChartDlg::buttonResumeDetailClick);

    // One row per component: caption, index, small stars; then KV-mark.
    QWidget* boite = Appreciation->parentWidget();
    auto* grille = new QGridLayout;
    grille->setHorizontalSpacing(10);
    const struct {
        const char* nomLibelle;
        const char* texte;
        QLabel** valeur;
        const char* nomValeur;
        const char* nomEtoile;
    } lignes[] = {
        {"Label10", "Performances processeur :", &CPU, "CPU", "EtoileCPU"},
        {"Label1", "Performances mémoire :", &MEM, "MEM", "EtoileMEM"},
        {"Label3", "Performaces disque dur :", &HD, "HD", "EtoileHD"},
        {"Label5", "Performances vidéo (2D)  :", &VIDEO, "VIDEO", "EtoileVideo"},
        {"Label2", "Performances globales :", &GLOBAL, "GLOBAL", nullptr},
    };
    // There are five fixed rows, and only the first four have a star name. So etoiles_, with four
    // slots, is indexed by row number, and the KV-mark row never touches it.
    for (int i = 0; i < 5; ++i) {
        grille->addWidget(Libelle(boite, QLatin1String(lignes[i].nomLibelle), QString::fromUtf8(lignes[i].texte), i == 4), i, 0);
        *lignes[i].valeur = Libelle(boite, QLatin1String(lignes[i].nomValeur), QString(), true);
        (*lignes[i].valeur)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*lignes[i].valeur)->setMinimumWidth(40);
        grille->addWidget(*lignes[i].valeur, i, 1);
        if (lignes[i].nomEtoile) {
            etoiles_[i] = Libelle(boite, QLatin1String(lignes[i].nomEtoile));
            etoiles_[i]->setMinimumSize(48, 12);
            grille->addWidget(etoiles_[i], i, 2);
        }
    }
    // A stretching empty fourth column keeps the three used columns packed to the left.
    grille->setColumnStretch(3, 1);
    LignesResultat()->insertLayout(1, grille);
}

void TPerfGlobalesChartDlg::RemplirGraphique()
{
    // graphiques_[0] is the single chart tab added in the constructor; it is redrawn with the
    // current KV-mark and label mode.
    graphiques_[0]->Modifier([&](DonneesGraphique& d) { RemplirConfigurations(d, FIndiceGlobal, FDetail); });
}

void TPerfGlobalesChartDlg::buttonResumeDetailClick()
{
    // Each click swaps short and long labels and redraws at once.
    FDetail = !FDetail;
    RemplirGraphique();
}

void TPerfGlobalesChartDlg::FormActivate()
{
    AppliquerFonds();
    CPU->setText(QString::number(indices_.cpu));
    MEM->setText(QString::number(indices_.mem));
    HD->setText(QString::number(indices_.hd));
    VIDEO->setText(QString::number(indices_.video2D));
    // KV-mark must be computed before the chart and class are drawn, since both read
    // FIndiceGlobal.
    FIndiceGlobal = CalculerIndiceGlobal(indices_);
    kv::IndiceGlobal = FIndiceGlobal;
    GLOBAL->setText(QString::number(FIndiceGlobal));
    // Each activation starts with short labels, whatever the toggle was set to last time.
    FDetail = false;
    RemplirGraphique();
    AfficherClasse(FIndiceGlobal);
    const std::array<int, 4> n = PetitesEtoiles(indices_);
    for (int i = 0; i < 4; ++i) {
        // The star count is stored as a property even when no small-star form is registered; the
        // image is drawn only when one is.
        etoiles_[i]->setProperty("etoiles", n[i]);
        if (Formes().petitesEtoiles)
            etoiles_[i]->setPixmap(ImagePetitesEtoiles(*Formes().petitesEtoiles, n[i]));
    }
}

void TPerfGlobalesChartDlg::RemplirPublication(kv::TEnvoyerResultatDlg& dlg) const
{
    dlg.Valeur = QString::number(FIndiceGlobal);
    dlg.Valeur2 = QString::number(indices_.cpu);
    dlg.Valeur3 = QString::number(indices_.hd);
}

QStringList TPerfGlobalesChartDlg::RapportSansPage(const IndicesComposants& indices)
{
    // Mirrors FormActivate with short labels, the mode each activation starts in, so the report
    // matches the page as first shown.
    const std::int32_t global = CalculerIndiceGlobal(indices);
    DonneesGraphique d = GraphiqueConfigurations();
    RemplirConfigurations(d, global, false);
    const kv::ConfigPageResultats config = ConfigResultatsGlobaux();
    return kv::EcrireRapportSansPage(config, config.mots, global, d);
}

} // namespace kv::global
