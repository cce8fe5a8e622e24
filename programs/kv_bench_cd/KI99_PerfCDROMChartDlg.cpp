#include "KI99_PerfCDROMChartDlg.h"

#include "KI99_ReferencesCD.h"
#include "KVChart.h"
#include "KVCouleurs.h"
#include "KV_EnvoyerResultatDlg.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Index 100 and below: no class text, no star.
constexpr kv::PalierClasse EchelleCD[] = {
    {230, kv::PerformancesExceptionnelles, 4},
    {150, kv::ExcellentesPerformances, 3},
    {125, kv::TresBonnesPerformances, 2},
    {100, kv::BonnesPerformances, 1},
    {kv::SansSeuil, "", 0},
};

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

} // namespace

TPerfCDROMChartDlg::TPerfCDROMChartDlg(QWidget* parent) : TKVPageResultats(ConfigResultatsCD(), parent)
{
    setObjectName(QStringLiteral("PerfCDROMChartDlg"));
    findChild<QLabel*>(QStringLiteral("LabelTitreResultat"))->setObjectName(QStringLiteral("Label5"));
    findChild<QLabel*>(QStringLiteral("LabelIndice"))->setObjectName(QStringLiteral("Label7"));

    KVChart* g = AjouterOnglet(QStringLiteral("TabSheet1"), QString(), QStringLiteral("Famille"), QStringLiteral("Chart1"),
                               QString(), QString());
    g->DefinirTitreAxeBas(QStringLiteral("Indice de performances lecteur CD KV-cd"));
    g->DefinirMarquesVisibles(true);
    findChild<QLabel*>(QStringLiteral("Famille"))
        ->setText(QStringLiteral("Performances de votre lecteur de CD comparées aux lecteurs du marché"));

    // The four measurements beside the index, in the result box.
    auto* boite = findChild<QFrame*>(QStringLiteral("BoiteResultat"));
    auto* grille = new QGridLayout;
    grille->setHorizontalSpacing(10);
    grille->setVerticalSpacing(2);
    const char* libelles[][2] = {{"Label1", "Temps d'accès moyen :"},
                                 {"Label2", "Temps d'accès maximum :"},
                                 {"Label3", "Taux de transfert moyen :"},
                                 {"Label4", "Taux de transfert maximum :"}};
    QLabel** valeurs[] = {&LTempsAccesMoyen, &LTempsAccesMax, &LTauxTransfertMoyen, &LTauxTransfertMax};
    const char* nomsValeurs[] = {"LTempsAccesMoyen", "LTempsAccesMax", "LTauxTransfertMoyen", "LTauxTransfertMax"};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromUtf8(libelles[i][1]), boite);
        l->setObjectName(QLatin1String(libelles[i][0]));
        grille->addWidget(l, i, 0);
        *valeurs[i] = new QLabel(boite);
        (*valeurs[i])->setObjectName(QLatin1String(nomsValeurs[i]));
        QFont f = (*valeurs[i])->font();
        f.setBold(true);
        (*valeurs[i])->setFont(f);
        grille->addWidget(*valeurs[i], i, 1);
    }
    grille->setColumnStretch(2, 1);
    if (auto* v = qobject_cast<QVBoxLayout*>(boite->layout())) {
        v->addSpacing(4);
        v->addLayout(grille);
    }
}

void TPerfCDROMChartDlg::SetResultats(std::int32_t tempsAccesMoyen, std::int32_t tempsAccesMax,
                                      std::int32_t tauxTransfertMoyen, std::int32_t tauxTransfertMax, std::int32_t indice)
{
    FTempsAccesMoyen = tempsAccesMoyen;
    FTempsAccesMax = tempsAccesMax;
    FTauxTransfertMoyen = tauxTransfertMoyen;
    FTauxTransfertMax = tauxTransfertMax;
    FIndice = indice;
}

void TPerfCDROMChartDlg::FormActivate()
{
    AppliquerFonds();
    KVChart* g = graphiques_[0];
    g->Effacer();
    for (const auto& b : kv::cd::LecteursReference())
        g->AjouterBarre(b.valeur, b.position, QString::fromUtf8(b.libelle), kv::CouleurReference());
    g->AjouterBarre(FIndice, kv::cd::PositionVotreCD, QString::fromUtf8(kv::cd::LibelleVotreCD), kv::CouleurVotreMachine());
    LTempsAccesMoyen->setText(QStringLiteral("%1 ms").arg(FTempsAccesMoyen));
    LTempsAccesMax->setText(QStringLiteral("%1 ms").arg(FTempsAccesMax));
    LTauxTransfertMoyen->setText(QStringLiteral("%1 Ko/s").arg(FTauxTransfertMoyen));
    LTauxTransfertMax->setText(QStringLiteral("%1 Ko/s").arg(FTauxTransfertMax));
    AfficherClasse(FIndice);
    DemarrerCompteur();
}

void TPerfCDROMChartDlg::RemplirPublication(TEnvoyerResultatDlg& dlg) const
{
    dlg.Valeur = QString::number(FIndice);
    dlg.Valeur2 = QString::number(FTempsAccesMoyen);
    dlg.Valeur3 = QString::number(FTauxTransfertMoyen);
}
