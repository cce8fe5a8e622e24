/*
 * Holds a drive benchmark's four measurements and its index, and turns them into result-box rows
 * and publication values. SetResultats stores the integers and clears the millisecond decimals,
 * which the QuatreMesures overload in the header then sets again. AjouterMesures creates the four
 * value labels, so it must run before AfficherMesures, which writes their texts. Mesures returns
 * what SetResultats last stored. RemplirPublication sends three of the five figures.
 */
#include "programs/commun_disques/KVPageResultatsDisque.h"

#include "common/KVWidgets.h"
#include "programs/commun_disques/KVOutilsDisques.h"
#include "common/KV_EnvoyerResultatDlg.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kv {

TKVPageResultatsDisque::TKVPageResultatsDisque(const ConfigPageResultats& config, QWidget* parent)
    : TKVPageResultats(config, parent)
{
}

void TKVPageResultatsDisque::SetResultats(std::int32_t tempsAccesMoyen, std::int32_t tempsAccesMax,
                                          std::int32_t tauxTransfertMoyen, std::int32_t tauxTransfertMax,
                                          std::int32_t indice)
{
    FTempsAccesMoyen = tempsAccesMoyen;
    FTempsAccesMax = tempsAccesMax;
    FTauxTransfertMoyen = tauxTransfertMoyen;
    FTauxTransfertMax = tauxTransfertMax;
    FIndice = indice;
    // The QuatreMesures overload calls this first and only then restores its decimals. Clearing
    // them here means the integer-only call shows whole figures and never decimals left from an
    // earlier result.
    FTempsAccesMoyenMs.reset();
    FTempsAccesMaxMs.reset();
}

QuatreMesures TKVPageResultatsDisque::Mesures() const
{
    QuatreMesures m;
    m.tempsAccesMoyen = FTempsAccesMoyen;
    m.tempsAccesMax = FTempsAccesMax;
    m.tauxTransfertMoyen = FTauxTransfertMoyen;
    m.tauxTransfertMax = FTauxTransfertMax;
    m.indice = FIndice;
    m.tempsAccesMoyenMs = FTempsAccesMoyenMs;
    m.tempsAccesMaxMs = FTempsAccesMaxMs;
    return m;
}

void TKVPageResultatsDisque::AjouterMesures()
{
    // The labels are given the widget that holds the result lines as parent, so Qt deletes them
    // with that widget.
    QWidget* boite = LignesResultat()->parentWidget();
    auto* grille = new QGridLayout;
    grille->setHorizontalSpacing(10);
    grille->setVerticalSpacing(2);
    const char* libelles[][2] = {{"Label1", "Temps d'accès moyen :"},
                                 {"Label2", "Temps d'accès maximum :"},
                                 {"Label3", "Taux de transfert moyen :"},
                                 {"Label4", "Taux de transfert maximum :"}};
    // These are the addresses of the member pointers, so the loop assigns the four members
    // themselves, in the same row order as libelles and nomsValeurs.
    QLabel** valeurs[] = {&LTempsAccesMoyen, &LTempsAccesMax, &LTauxTransfertMoyen, &LTauxTransfertMax};
    const char* nomsValeurs[] = {"LTempsAccesMoyen", "LTempsAccesMax", "LTauxTransfertMoyen", "LTauxTransfertMax"};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromUtf8(libelles[i][1]), boite);
        l->setObjectName(QLatin1String(libelles[i][0]));
        grille->addWidget(l, i, 0);
        *valeurs[i] = new QLabel(boite);
        (*valeurs[i])->setObjectName(QLatin1String(nomsValeurs[i]));
        Gras(*valeurs[i]);
        grille->addWidget(*valeurs[i], i, 1);
    }
    // Column 2 stays empty and takes the spare width, so the label and value columns stay packed
    // to the left.
    grille->setColumnStretch(2, 1);
    LignesResultat()->addSpacing(4);
    LignesResultat()->addLayout(grille);
}

void TKVPageResultatsDisque::AfficherMesures()
{
    // Each decimal value is unset after the integer-only SetResultats; TexteTempsAcces receives it
    // as it stands.
    LTempsAccesMoyen->setText(disques::TexteTempsAcces(FTempsAccesMoyen, FTempsAccesMoyenMs));
    LTempsAccesMax->setText(disques::TexteTempsAcces(FTempsAccesMax, FTempsAccesMaxMs));
    LTauxTransfertMoyen->setText(QStringLiteral("%1 Ko/s").arg(FTauxTransfertMoyen));
    LTauxTransfertMax->setText(QStringLiteral("%1 Ko/s").arg(FTauxTransfertMax));
}

void TKVPageResultatsDisque::RemplirPublication(TEnvoyerResultatDlg& dlg) const
{
    // The publication carries the index, the average access time and the average transfer rate;
    // the two maxima appear only on the page.
    dlg.Valeur = QString::number(FIndice);
    dlg.Valeur2 = QString::number(FTempsAccesMoyen);
    dlg.Valeur3 = QString::number(FTauxTransfertMoyen);
}

} // namespace kv
