/*
 * Binds the disk layer's functions to one drive table so the pages call them through a NoyauxHD.
 */
#include "programs/kv_bench_hd/MesureHD.h"

#include <QString>

#include <memory>
#include <utility>

namespace kv::hd {

namespace {

using Table = std::shared_ptr<const TableDisques>;

// Adapts a measurement function to the struct's signature. Each call gets a fresh
// EnvironnementMesure carrying only the caller's detail pointer, which may be null.
template <std::int32_t (*Mesure)(const TableDisques&, std::uint8_t, const EnvironnementMesure&)>
std::function<std::int32_t(std::uint8_t, DetailMesure*)> Mesurer(Table t)
{
    return [t](std::uint8_t code, DetailMesure* detail) {
        EnvironnementMesure env;
        env.detail = detail;
        return Mesure(*t, code, env);
    };
}

} // namespace

NoyauxHD NoyauxReels(TableDisques disques)
{
    // The table is moved into one shared_ptr captured by copy in every function, which keeps it
    // alive while any copy of the struct exists.
    const auto t = std::make_shared<const TableDisques>(std::move(disques));
    return {[t] { return CompterDisquesPhysiques(*t); },
            [t](std::uint8_t code) { return VerifierDisque(*t, code); },
            [t](std::uint8_t code, TParametresDisque& p) { LireParametresDisque(*t, code, p); },
            Mesurer<MesurerTempsAccesMoyen>(t),
            Mesurer<MesurerTempsAccesMax>(t),
            Mesurer<MesurerTauxTransfertMoyen>(t),
            Mesurer<MesurerTauxTransfertMax>(t)};
}

QString TexteDisqueIllisible(const std::string& raison)
{
    return QString::fromStdString(raison)
           + QStringLiteral("\r\rKorvel ne peut donc pas mesurer ses performances : aucun indice KV-hd n'est calculé.");
}

} // namespace kv::hd
