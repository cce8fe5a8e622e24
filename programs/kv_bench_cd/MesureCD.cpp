#include "programs/kv_bench_cd/MesureCD.h"

namespace kv::cd {

namespace {

template <std::int32_t (*Mesure)(char, const EnvironnementMesure&)>
std::int32_t Mesurer(char lettre, DetailMesure* detail)
{
    EnvironnementMesure env;
    env.detail = detail;
    return Mesure(lettre, env);
}

} // namespace

NoyauxCD NoyauxReels()
{
    return {PresenceLecteurCD,
            CompterLecteursCD,
            PremierLecteurCD,
            LettresLecteursCD,
            DiagnostiquerLecteurCD,
            [](char l) { return AttendreCD(l); },
            TailleCD,
            Mesurer<MesurerTempsAccesMoyenCD>,
            Mesurer<MesurerTempsAccesMaxCD>,
            Mesurer<MesurerTauxTransfertMoyenCD>,
            Mesurer<MesurerTauxTransfertMaxCD>};
}

QString TexteLecteurIllisible(const std::string& raison)
{
    return QString::fromStdString(raison)
           + QStringLiteral("\r\rKorvel ne peut donc pas mesurer ses performances : aucun indice KV-cd n'est calculé.");
}

} // namespace kv::cd
