/*
 * Builds the real set of hard-disk functions over one shared drive table, and runs the full
 * measurement sequence through whatever set it is handed. MesurerHD reads the parameters first,
 * then runs the four timed measurements in a fixed order, each announced through the step
 * callback. It then derives KV-hd from the average access time and the average transfer rate.
 */
#include "kernels/disk/MesureHD.h"

#include <memory>
#include <utility>

namespace kv::hd {

NoyauxHD NoyauxReels(TableDisques disques)
{
    // The table is shared by every lambda, so copies of the returned NoyauxHD keep it alive after
    // this function's argument is gone.
    const auto t = std::make_shared<const TableDisques>(std::move(disques));
    return {[t] { return CompterDisquesPhysiques(*t); },
            [t](std::uint8_t code) { return DescriptionDisque(*t, NumeroDisque(code)); },
            [t](std::uint8_t code) { return VerifierDisque(*t, code); },
            [t](std::uint8_t code, TParametresDisque& p) { LireParametresDisque(*t, code, p); },
            MesureLiee<TableDisques, std::uint8_t, MesurerTempsAccesMoyen>(t),
            MesureLiee<TableDisques, std::uint8_t, MesurerTempsAccesMax>(t),
            MesureLiee<TableDisques, std::uint8_t, MesurerTauxTransfertMoyen>(t),
            MesureLiee<TableDisques, std::uint8_t, MesurerTauxTransfertMax>(t)};
}

void MesurerHD(const NoyauxHD& n, std::uint8_t code, MesuresHD& m, const std::function<void(int)>& avantEtape,
               DetailMesure (*details)[4])
{
    const auto etape = [&](int e) {
        if (avantEtape)
            avantEtape(e);
    };
    // Always asked for: the access times' decimals come with them.
    DetailMesure locaux[4];
    // With no caller array, a local one stands in, so the access times' untruncated values are
    // still captured.
    DetailMesure(&d)[4] = details ? *details : locaux;
    // Cleared first so that a measurement that leaves no nonTronque gives an empty optional rather
    // than a value from an earlier run.
    for (DetailMesure& x : d)
        x = {};
    const auto detail = [&](int i) { return &d[i]; };
    n.parametres(code, m.parametres);
    etape(2);
    m.tempsAccesMoyen = n.accesMoyen(code, detail(0));
    etape(3);
    m.tempsAccesMax = n.accesMax(code, detail(1));
    m.tempsAccesMoyenMs = d[0].nonTronque;
    m.tempsAccesMaxMs = d[1].nonTronque;
    etape(4);
    m.tauxTransfertMoyen = n.transfertMoyen(code, detail(2));
    etape(5);
    m.tauxTransfertMax = n.transfertMax(code, detail(3));
    // Example: average access 8 ms and average transfer 12 902 Ko/s give KV-hd 119.
    m.indice = CalculerIndiceHD(m.tempsAccesMoyen, m.tauxTransfertMoyen);
}

} // namespace kv::hd
