/*
 * Results page of the internet benchmark. A configuration gives the captions, help context,
 * counter settings, scale and report words. The constructor adds one chart tab and, under the
 * chart, a grid holding the average rate and the bit rate. SetResultats stores the index and the
 * rate and writes the two labels. FormActivate fills the chart with the reference connections and
 * the user's bar, shows the class and starts the counter. RapportSansPage builds the same chart
 * data and configuration without any widget. GraphiqueConnexions and RemplirConnexions are shared
 * by both paths, so the report matches the page.
 */
#include "programs/kv_bench_internet/KI99_PerfInternetChartDlg.h"

#include "programs/kv_bench_internet/KI99_ReferencesInternet.h"
#include "common/KVChart.h"
#include "common/KVCouleurs.h"
#include "common/KVWidgets.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "kernels/internet/KVInternet.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>

namespace kv::internet {

namespace {

kv::ConfigPageResultats ConfigResultatsInternet()
{
    kv::ConfigPageResultats c;
    c.legende = QStringLiteral("Performances Connexion Internet");
    c.contexteAide = 206;
    c.codePublication = QStringLiteral("INTERNET");
    c.titreResultat = QStringLiteral("Résultats de votre connexion internet");
    c.libelleIndice = QStringLiteral("Indice KV-int : ");
    c.chiffres = 3;  // the thousands picture appears from 1000 on
    c.intervalleMs = 2;
    c.pas = 7;
    c.pasAuDelaDeMille = 70;
    c.echelle = EchelleInternet;
    c.mots.T = QStringLiteral("Performances Connexion Internet");
    c.mots.C = QStringLiteral("perf_internet.bmp");
    c.mots.largeur = 596;
    c.mots.hauteur = 234;
    c.mots.S = QStringLiteral("internet_stars.bmp");
    c.mots.H = QStringLiteral("perf_internet.htm");
    c.mots.R = QStringLiteral("Résultats de votre connexion internet :");
    c.mots.I = QStringLiteral("Indice KV-internet");
    return c;
}

DonneesGraphique GraphiqueConnexions()
{
    return GraphiqueTitre(QStringLiteral("Indice de performances internet KV-int"));
}

// Adds the reference connections in the reference colour, plus the user's own bar at
// PositionVotreConnexion with the index as its value.
void RemplirConnexions(DonneesGraphique& d, std::int32_t indice)
{
    RemplirBarresReference(d, ConnexionsReference(), kv::CouleurReference(),
                           {double(indice), PositionVotreConnexion, QString::fromUtf8(LibelleVotreConnexion)});
}

} // namespace

QString TexteDebitMoyen(std::int64_t debit)
{
    // The French locale writes a decimal comma. The grouping option removes the thousands
    // separator.
    QLocale francais(QLocale::French);
    francais.setNumberOptions(QLocale::OmitGroupSeparator);
    // Multiplying by 0.0009765625 divides by 1024. 1536000 bytes per second gives "1536000 octets
    // par seconde (1500,0 Ko/s)".
    return QString::number(debit) + QStringLiteral(" octets par seconde (")
        + francais.toString(static_cast<double>(debit) * 0.0009765625, 'f', 1) + QStringLiteral(" Ko/s)");
}

QString TexteBitsParSeconde(std::int64_t debit)
{
    // Kbps divides by 1000, unlike Ko/s, and truncates. 1536000 bytes per second gives 12288000
    // bits and 12288 Kbps, and 100 bytes per second gives 800 bits and 0 Kbps.
    return QStringLiteral("Soit %1 bits par seconde (%2 Kbps)").arg(debit * 8).arg(debit * 8 / 1000);
}

TPerfInternetChartDlg::TPerfInternetChartDlg(QWidget* parent) : TKVPageResultats(ConfigResultatsInternet(), parent)
{
    setObjectName(QStringLiteral("PerfInternetChartDlg"));
    kv::RenommerControles(this, {{"LabelTitreResultat", "Label9"}, {"LabelIndice", "Label10"}});

    KVChart* g = AjouterOnglet(QStringLiteral("TabSheet1"), QString(), QStringLiteral("Label1"), QStringLiteral("Chart1"),
                               QString(), QString());
    g->Definir(GraphiqueConnexions());
    findChild<QLabel*>(QStringLiteral("Label1"))
        ->setText(QStringLiteral("Performances de votre connexion Internet comparées aux différents types de connexions "
                                 "Internet  :"));

    // The average rate under the chart.
    auto* debit = new QGridLayout;
    debit->setContentsMargins(0, 4, 0, 0);
    debit->addWidget(kv::Libelle(this, QStringLiteral("Label2"), QStringLiteral("Débit moyen de votre connexion :")), 0, 0);
    LDebitMoyen = kv::Libelle(this, QStringLiteral("LDebitMoyen"), {}, true);
    BPS = kv::Libelle(this, QStringLiteral("BPS"));
    debit->addWidget(LDebitMoyen, 0, 1);
    debit->addWidget(BPS, 1, 1);
    // The empty third column takes the spare width, which keeps the two label columns at the left.
    debit->setColumnStretch(2, 1);
    // The grid is placed under the chart only when the chart's tab has a layout. That layout is
    // taken to be a box layout.
    if (auto* onglet = g->parentWidget(); onglet && onglet->layout())
        static_cast<QBoxLayout*>(onglet->layout())->addLayout(debit);
}

void TPerfInternetChartDlg::SetResultats(std::int32_t indice, std::int64_t debit)
{
    // Stored for FormActivate, IndiceAffiche and the publication. SetResultats must therefore run
    // before the page is shown.
    FIndice = indice;
    FDebit = debit;
    LDebitMoyen->setText(TexteDebitMoyen(debit));
    BPS->setText(TexteBitsParSeconde(debit));
}

void TPerfInternetChartDlg::RemplirPublication(kv::TEnvoyerResultatDlg& dlg) const
{
    dlg.Valeur = QString::number(FIndice);
    dlg.Valeur2 = QString::number(FDebit);
    dlg.Valeur3 = QStringLiteral("0");
}

void TPerfInternetChartDlg::FormActivate()
{
    AppliquerFonds();
    // The chart is refilled from FIndice on each activation, so it always follows the last
    // SetResultats.
    graphiques_[0]->Modifier([&](DonneesGraphique& d) { RemplirConnexions(d, FIndice); });
    AfficherClasse(FIndice);
    DemarrerCompteur();
}

QStringList TPerfInternetChartDlg::RapportSansPage(std::int32_t indice)
{
    // The same chart data the page shows, filled for this index without creating the page.
    DonneesGraphique d = GraphiqueConnexions();
    RemplirConnexions(d, indice);
    const kv::ConfigPageResultats config = ConfigResultatsInternet();
    return kv::EcrireRapportSansPage(config, config.mots, indice, d);
}

} // namespace kv::internet
