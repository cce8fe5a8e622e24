/*
 * Builds the hard disk results page: one chart tab comparing KV-hd with a reference disk family, a
 * radio button per family to switch between them, the four measurements under the class, and a
 * counter. FormActivate always starts with the default family, then shows measurements, class and
 * counter. The same configuration, chart filling and report words serve RapportSansPage, so the
 * windowless report matches the page at activation.
 */
#include "programs/kv_bench_hd/KI99_PerfHDChartDlg.h"

#include "programs/kv_bench_hd/KI99_FamillesHD.h"
#include "common/KVWidgets.h"
#include "common/KVChart.h"
#include "kernels/disk/KV_MesuresDisque.h"
#include "common/KVCouleurs.h"
#include "programs/commun_disques/KVOutilsDisques.h"

#include <QLabel>
#include <QRadioButton>

namespace kv::hd {

namespace {

kv::ConfigPageResultats ConfigResultatsHD()
{
    kv::ConfigPageResultats c;
    c.legende = QStringLiteral("Performances Disque dur");
    c.contexteAide = 203;
    c.codePublication = QStringLiteral("HD");
    c.titreResultat = QStringLiteral("Résultats de votre disque dur ");
    c.libelleIndice = QStringLiteral("Indice KV-hd: ");
    // A three-digit counter, started by FormActivate through DemarrerCompteur; the global page
    // sets none.
    c.chiffres = 3;
    c.intervalleMs = 10;
    c.pas = 3;
    c.titreComparaison = QStringLiteral("Comparer les performances de votre disque dur aux ");
    c.echelle = EchelleHD;
    c.mots.T = QStringLiteral("Performances Disque dur");
    c.mots.C = QStringLiteral("perf_hd.bmp");
    c.mots.largeur = 596;
    c.mots.hauteur = 234;
    c.mots.S = QStringLiteral("hd_stars.bmp");
    c.mots.H = QStringLiteral("perf_hd.htm");
    c.mots.R = QStringLiteral("Résultats de votre disque dur :");
    c.mots.I = QStringLiteral("Indice KV-hd");
    return c;
}

// The four figures in the report's last paragraph, access times with their decimals.
kv::MotsRapport MotsHD(const kv::QuatreMesures& m)
{
    // Starts from the page's configured words, so only the measurements paragraph differs.
    kv::MotsRapport mots = ConfigResultatsHD().mots;
    // Figures are joined by a line break plus a four-space indent in the report's HTML.
    const QString separateur = QStringLiteral("<br>&nbsp;&nbsp;&nbsp;&nbsp;");
    mots.X = QStringLiteral("Temps d'accès moyen : %1").arg(kv::disques::TexteTempsAcces(m.tempsAccesMoyen, m.tempsAccesMoyenMs))
             + separateur
             + QStringLiteral("Temps d'accès maximum : %1").arg(kv::disques::TexteTempsAcces(m.tempsAccesMax, m.tempsAccesMaxMs))
             + separateur + QStringLiteral("Taux de transfert moyen : %1 Ko/s").arg(m.tauxTransfertMoyen) + separateur
             + QStringLiteral("Taux de transfert maximum : %1 Ko/s").arg(m.tauxTransfertMax);
    return mots;
}

DonneesGraphique GraphiqueFamilles()
{
    return GraphiqueTitre(QStringLiteral("Indice de performances disque dur KV-hd"));
}

void RemplirFamille(DonneesGraphique& d, const kv::hd::FamilleHD& f, std::int32_t indice)
{
    // The user's bar goes at the family's positionVotre, one past its last reference bar.
    RemplirBarresReference(d, f.barres, kv::CouleurReference(),
                           {double(indice), f.positionVotre, QStringLiteral("Votre disque dur")});
}

} // namespace

TPerfHDChartDlg::TPerfHDChartDlg(QWidget* parent) : TKVPageResultatsDisque(ConfigResultatsHD(), parent)
{
    setObjectName(QStringLiteral("PerfHDChartDlg"));
    kv::RenommerControles(this, {{"LabelTitreResultat", "Label5"}, {"LabelIndice", "Label7"}, {"LabelComparaison", "Label6"}});

    KVChart* g = AjouterOnglet(QStringLiteral("TabSheet1"), QString(), QStringLiteral("Famille"), QStringLiteral("Chart1"),
                               QString(), QString());
    g->Definir(GraphiqueFamilles());

    // The four measurements under the class, in the result box.
    AjouterMesures();

    int ligne = 0;
    for (const auto& f : kv::hd::FamillesHD()) {
        QRadioButton* b = AjouterFamille(QLatin1String(f.radio), QString::fromUtf8(f.legende), ligne++, 0);
        // f refers into the static family table, so capturing it by reference stays valid for the
        // page's whole life.
        connect(b, &QRadioButton::clicked, this, [this, &f] { AfficherFamille(f); });
    }
}

void TPerfHDChartDlg::AfficherFamille(const kv::hd::FamilleHD& f)
{
    findChild<QLabel*>(QStringLiteral("Famille"))->setText(QString::fromUtf8(f.titre));
    graphiques_[0]->Modifier([&](DonneesGraphique& d) { RemplirFamille(d, f, FIndice); });
    // Checking the radio here keeps it in step when the family is shown from FormActivate rather
    // than by a click.
    if (auto* b = findChild<QRadioButton*>(QLatin1String(f.radio)))
        b->setChecked(true);
}

void TPerfHDChartDlg::FormActivate()
{
    AppliquerFonds();
    // Each activation goes back to the default family, whichever one was picked before.
    AfficherFamille(*kv::hd::FamilleParRadio(kv::hd::RadioParDefaut));
    AfficherMesures();
    AfficherClasse(FIndice);
    DemarrerCompteur();
}

kv::MotsRapport TPerfHDChartDlg::MotsDuRapport() const
{
    return MotsHD(Mesures());
}

QStringList TPerfHDChartDlg::RapportSansPage(const kv::QuatreMesures& m)
{
    DonneesGraphique d = GraphiqueFamilles();
    // Uses the default family, the one FormActivate shows first, together with the measures' own
    // index.
    RemplirFamille(d, *kv::hd::FamilleParRadio(kv::hd::RadioParDefaut), m.indice);
    return kv::EcrireRapportSansPage(ConfigResultatsHD(), MotsHD(m), m.indice, d);
}

} // namespace kv::hd
