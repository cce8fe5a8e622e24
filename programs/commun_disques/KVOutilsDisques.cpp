#include "programs/commun_disques/KVOutilsDisques.h"

#include "common/KVMessages.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace kv::disques {

namespace {

// The layout that holds a widget, searched from a root layout.
QBoxLayout* LayoutDe(QLayout* racine, QWidget* w)
{
    if (!racine)
        return nullptr;
    if (racine->indexOf(w) >= 0)
        return qobject_cast<QBoxLayout*>(racine);
    for (int i = 0; i < racine->count(); ++i) {
        if (QBoxLayout* l = LayoutDe(racine->itemAt(i)->layout(), w))
            return l;
    }
    return nullptr;
}

void Gras(QLabel* l, bool gras)
{
    QFont f = l->font();
    f.setBold(gras);
    l->setFont(f);
}

QJsonObject Detail(const DetailMesure& d)
{
    return {{QStringLiteral("duree_ms"), static_cast<qint64>(d.ecouleMs)},
            {QStringLiteral("lectures"), static_cast<qint64>(d.lectures)},
            {QStringLiteral("lectures_echouees"), static_cast<qint64>(d.echecs)}};
}

} // namespace

void AjouterBoutonsOkAnnuler(QWidget* dlg, QVBoxLayout* v, QPushButton*& ok, QPushButton*& annuler)
{
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    ok = new QPushButton(QStringLiteral("&OK"), dlg);
    ok->setObjectName(QStringLiteral("buttonOK"));
    ok->setDefault(true);
    annuler = new QPushButton(QStringLiteral("&Annuler"), dlg);
    annuler->setObjectName(QStringLiteral("Button2"));
    boutons->addWidget(ok);
    boutons->addWidget(annuler);
    v->addLayout(boutons);
}

QProgressBar* AjouterProgression(QWidget* page, QLabel* status)
{
    auto* p = new QProgressBar(page);
    p->setObjectName(QStringLiteral("Progress"));
    p->setRange(0, 100);
    p->setTextVisible(false);
    if (QBoxLayout* l = LayoutDe(page->layout(), status))
        l->addWidget(p);
    return p;
}

void MarquerEtape(const QList<QLabel*>& libelles, QLabel* status, int n, const char* statut)
{
    Gras(status, false);
    for (int i = 0; i < libelles.size(); ++i)
        Gras(libelles[i], i == n - 1);
    status->setText(AvecSautsDeLigne(QString::fromUtf8(statut)));
}

QJsonObject DetailsJson(const DetailMesure (&d)[4])
{
    return QJsonObject{{QStringLiteral("temps_acces_moyen"), Detail(d[0])},
                       {QStringLiteral("temps_acces_max"), Detail(d[1])},
                       {QStringLiteral("taux_transfert_moyen"), Detail(d[2])},
                       {QStringLiteral("taux_transfert_max"), Detail(d[3])}};
}

void AvertirEchecs(QStringList& texte, const DetailMesure (&d)[4])
{
    int echecs = 0;
    for (const DetailMesure& x : d)
        echecs += static_cast<int>(x.echecs);
    if (echecs > 0)
        texte << (echecs == 1 ? QStringLiteral("Attention : 1 lecture a échoué pendant les mesures.")
                              : QStringLiteral("Attention : %1 lectures ont échoué pendant les mesures.").arg(echecs));
}

QStringList FichiersRapport(const QString& page, const QString& image, const QString& etoiles)
{
    const QString dossier = page.left(page.lastIndexOf(QLatin1Char('/')) + 1);
    return QStringList{page, dossier + image, dossier + etoiles};
}

} // namespace kv::disques
