/*
 * Binds the CD-ROM kernel functions to one drive table, giving the NoyauxCD set that the pages and
 * batch call. The table is moved into a shared_ptr that every closure copies, so it lives as long
 * as any closure does. Mesurer wraps each of the four measurement functions so that callers pass
 * only a letter and an optional detail pointer.
 */
#include "programs/kv_bench_cd/MesureCD.h"

#include <memory>
#include <utility>

namespace kv::cd {

namespace {

using Table = std::shared_ptr<const TableLecteursCD>;

// The template argument picks the kernel at compile time. Each call builds a fresh environment
// with only detail set.
template <std::int32_t (*Mesure)(const TableLecteursCD&, char, const EnvironnementMesure&)>
std::function<std::int32_t(char, DetailMesure*)> Mesurer(Table t)
{
    return [t](char lettre, DetailMesure* detail) {
        EnvironnementMesure env;
        env.detail = detail;
        return Mesure(*t, lettre, env);
    };
}

} // namespace

NoyauxCD NoyauxReels(TableLecteursCD lecteurs)
{
    const auto t = std::make_shared<const TableLecteursCD>(std::move(lecteurs));
    return {[t] { return PresenceLecteurCD(*t); },
            [t] { return CompterLecteursCD(*t); },
            [t] { return PremierLecteurCD(*t); },
            [t] { return LettresLecteursCD(*t); },
            [t](char l) { return DiagnostiquerLecteurCD(*t, l); },
            [t](char l) { return AttendreCD(*t, l); },
            [t](char l, std::uint32_t& secteurs) { return TailleCD(*t, l, secteurs); },
            Mesurer<MesurerTempsAccesMoyenCD>(t),
            Mesurer<MesurerTempsAccesMaxCD>(t),
            Mesurer<MesurerTauxTransfertMoyenCD>(t),
            Mesurer<MesurerTauxTransfertMaxCD>(t)};
}

QString TexteLecteurIllisible(const std::string& raison)
{
    return QString::fromStdString(raison)
           + QStringLiteral("\r\rKorvel ne peut donc pas mesurer ses performances : aucun indice KV-cd n'est calculé.");
}

} // namespace kv::cd
