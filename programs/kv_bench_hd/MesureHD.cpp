#include "programs/kv_bench_hd/MesureHD.h"

#include <QString>

namespace kv::hd {

namespace {

template <std::int32_t (*Mesure)(std::uint8_t, const EnvironnementMesure&)>
std::int32_t Mesurer(std::uint8_t code, DetailMesure* detail)
{
    EnvironnementMesure env;
    env.detail = detail;
    return Mesure(code, env);
}

} // namespace

NoyauxHD NoyauxReels()
{
    return {CompterDisquesPhysiques,
            VerifierDisque,
            LireParametresDisque,
            Mesurer<MesurerTempsAccesMoyen>,
            Mesurer<MesurerTempsAccesMax>,
            Mesurer<MesurerTauxTransfertMoyen>,
            Mesurer<MesurerTauxTransfertMax>};
}

QString TexteDisqueIllisible(const std::string& raison)
{
    return QString::fromStdString(raison)
           + QStringLiteral("\r\rKorvel ne peut donc pas mesurer ses performances : aucun indice KV-hd n'est calculé.");
}

} // namespace kv::hd
