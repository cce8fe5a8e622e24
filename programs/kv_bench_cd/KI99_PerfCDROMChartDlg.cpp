/*
 * Builds the results page of the CD-ROM benchmark on the shared disk results page, and the same
 * chart and report without showing a page. The configuration fixes the texts, the publication code
 * and the KV-cd scale. The single tab holds a chart of the eight reference drives plus the tested
 * drive. FormActivate refills that chart from FIndice each time the page is activated.
 * RapportSansPage builds an offscreen copy of the same data for EcrireRapportSansPage.
 */
#include "programs/kv_bench_cd/KI99_PerfCDROMChartDlg.h"

#include "programs/kv_bench_cd/KI99_ReferencesCD.h"
#include "common/KVWidgets.h"
#include "common/KVChart.h"
#include "kernels/cdrom/KI99_CDROM.h"
#include "common/KVCouleurs.h"

#include <QLabel>

namespace kv::cd {

namespace {

kv::ConfigPageResultats ConfigResultatsCD()
{
    kv::ConfigPageResultats c;
    c.legende = QStringLiteral("Performances lecteur de CD-ROM");
    c.contexteAide = 205;
    c.codePublication = QStringLiteral("CD");
    c.titreResultat = QStringLiteral("Résultats de votre lecteur CD");
    c.libelleIndice = QStringLiteral("Indice KV-cd: ");
    c.chiffres = 3;
    c.intervalleMs = 10;
    c.pas = 7;
    // The same EchelleCD scale is handed to AjouterIndice in batch runs.
    c.echelle = EchelleCD;
    c.mots.T = QStringLiteral("Performances lecteur CD");
    c.mots.C = QStringLiteral("perf_cd.bmp");
    c.mots.largeur = 596;
    c.mots.hauteur = 234;
    c.mots.S = QStringLiteral("cd_stars.bmp");
    c.mots.H = QStringLiteral("perf_cd.htm");
    c.mots.R = QStringLiteral("Résultats de votre lecteur CD :");
    c.mots.I = QStringLiteral("Indice KV-cd");
    return c;
}

DonneesGraphique GraphiqueLecteurs()
{
    return GraphiqueTitre(QStringLiteral("Indice de performances lecteur CD KV-cd"));
}

// The tested drive's bar goes at position 9, after the references at 1 to 8. For example, an index
// of 140 is drawn beside reference values running from 100 to 194.
void RemplirLecteurs(DonneesGraphique& d, std::int32_t indice)
{
    RemplirBarresReference(d, kv::cd::LecteursReference(), kv::CouleurReference(),
                           {double(indice), kv::cd::PositionVotreCD, QString::fromUtf8(kv::cd::LibelleVotreCD)});
}

} // namespace

TPerfCDROMChartDlg::TPerfCDROMChartDlg(QWidget* parent) : TKVPageResultatsDisque(ConfigResultatsCD(), parent)
{
    setObjectName(QStringLiteral("PerfCDROMChartDlg"));
    kv::RenommerControles(this, {{"LabelTitreResultat", "Label5"}, {"LabelIndice", "Label7"}});

    // AjouterOnglet returns the chart it created. The label named Famille is then found by object
    // name, so the name passed here and the one given to findChild must stay the same.
    KVChart* g = AjouterOnglet(QStringLiteral("TabSheet1"), QString(), QStringLiteral("Famille"), QStringLiteral("Chart1"),
                               QString(), QString());
    g->Definir(GraphiqueLecteurs());
    findChild<QLabel*>(QStringLiteral("Famille"))
        ->setText(QStringLiteral("Performances de votre lecteur de CD comparées aux lecteurs du marché"));

    // The four measurements beside the index, in the result box.
    AjouterMesures();
}

void TPerfCDROMChartDlg::FormActivate()
{
    AppliquerFonds();
    // Index 0 is the only chart, the one added in the constructor.
    graphiques_[0]->Modifier([&](DonneesGraphique& d) { RemplirLecteurs(d, FIndice); });
    AfficherMesures();
    AfficherClasse(FIndice);
    DemarrerCompteur();
}

// Uses the same configuration and chart builders as the page, so the report matches the one a
// shown page would write.
QStringList TPerfCDROMChartDlg::RapportSansPage(std::int32_t indice)
{
    DonneesGraphique d = GraphiqueLecteurs();
    RemplirLecteurs(d, indice);
    const kv::ConfigPageResultats config = ConfigResultatsCD();
    return kv::EcrireRapportSansPage(config, config.mots, indice, d);
}

} // namespace kv::cd
