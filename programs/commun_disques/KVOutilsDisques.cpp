#include "programs/commun_disques/KVOutilsDisques.h"

#include <QJsonObject>
#include <QProgressBar>

#include <cstdio>

namespace kv::disques {

namespace {

QJsonObject Detail(const DetailMesure& d)
{
    return {{QStringLiteral("duree_ms"), static_cast<qint64>(d.ecouleMs)},
            {QStringLiteral("lectures"), static_cast<qint64>(d.lectures)},
            {QStringLiteral("lectures_echouees"), static_cast<qint64>(d.echecs)}};
}

} // namespace

QProgressBar* CreerProgression(QWidget* page)
{
    auto* p = new QProgressBar(page);
    p->setObjectName(QStringLiteral("Progress"));
    p->setRange(0, 100);
    p->setTextVisible(false);
    return p;
}

int RefuserCheminVide(int argc, char** argv, const ProgrammeBatch& programme, const QString& option)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString erreur;
    const auto a = AnalyserArguments(arguments, programme, erreur);
    if (!a || !a->options.contains(option) || !a->options.value(option).isEmpty())
        return 0;
    const QString texte = QStringLiteral("%1 : l'option --%2 attend un chemin, pas un texte vide.\n").arg(programme.nom, option)
                          + TexteUsage(programme);
    const QByteArray o = texte.toUtf8();
    std::fwrite(o.constData(), 1, static_cast<std::size_t>(o.size()), stderr);
    return 2;
}

bool CheminVide(const QStringList& arguments, const QString& option)
{
    const qsizetype i = arguments.indexOf(QStringLiteral("--") + option);
    return i >= 0 && (i + 1 >= arguments.size() || arguments[i + 1].isEmpty());
}

void AjouterMesures(ConstructeurResultat& r, const QuatreMesures& m, const DetailMesure (&d)[4])
{
    r.Valeur(QStringLiteral("temps_acces_moyen"), m.tempsAccesMoyen,
             QStringLiteral("Temps d'accès moyen : %1 ms").arg(m.tempsAccesMoyen))
        .Valeur(QStringLiteral("temps_acces_max"), m.tempsAccesMax,
                QStringLiteral("Temps d'accès maximum : %1 ms").arg(m.tempsAccesMax))
        .Valeur(QStringLiteral("taux_transfert_moyen"), m.tauxTransfertMoyen,
                QStringLiteral("Taux de transfert moyen : %1 Ko/s").arg(m.tauxTransfertMoyen))
        .Valeur(QStringLiteral("taux_transfert_max"), m.tauxTransfertMax,
                QStringLiteral("Taux de transfert maximum : %1 Ko/s").arg(m.tauxTransfertMax))
        .Valeur(QStringLiteral("mesures"), QJsonObject{{QStringLiteral("temps_acces_moyen"), Detail(d[0])},
                                                       {QStringLiteral("temps_acces_max"), Detail(d[1])},
                                                       {QStringLiteral("taux_transfert_moyen"), Detail(d[2])},
                                                       {QStringLiteral("taux_transfert_max"), Detail(d[3])}});
}

void AvertirEchecs(ConstructeurResultat& r, const DetailMesure (&d)[4])
{
    int echecs = 0;
    for (const DetailMesure& x : d)
        echecs += static_cast<int>(x.echecs);
    if (echecs > 0)
        r.Ligne(echecs == 1 ? QStringLiteral("Attention : 1 lecture a échoué pendant les mesures.")
                            : QStringLiteral("Attention : %1 lectures ont échoué pendant les mesures.").arg(echecs));
}

} // namespace kv::disques
