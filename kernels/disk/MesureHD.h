#pragma once
// The hard disk measurement as the test pages and the batch mode run it: the layer's functions,
// replaceable so that a test runs the pages with instant fake figures, and the whole sequence
// from the drive's parameters to KV-hd.
#include "kernels/disk/KV_MesuresDisque.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kv::hd {

struct NoyauxHD {
    std::function<int()> compterDisques;
    // Path and model of the drive of this code, for the selection screen; may be empty.
    std::function<DescriptionPeripherique(std::uint8_t code)> decrire;
    // Why the drive of this code cannot be measured (French); empty when it can.
    std::function<std::string(std::uint8_t code)> verifier;
    std::function<void(std::uint8_t code, TParametresDisque& p)> parametres;
    // The four measurements; the detail may be null.
    std::function<std::int32_t(std::uint8_t code, DetailMesure* detail)> accesMoyen, accesMax, transfertMoyen,
        transfertMax;
};
// The real layer on these drives; the functions share the table and stay valid as long as any copy
// of the struct lives.
NoyauxHD NoyauxReels(TableDisques disques);

struct MesuresHD : QuatreMesures {
    TParametresDisque parametres;
};

// The drive's parameters, the four measurements in order, then KV-hd. avantEtape(n), when given,
// runs before measurement n (2: average access … 5: maximum transfer; 1 is the identification
// that comes before this). details, when given, receives what each timed loop did. The access
// times before truncation come from the details; a measurement that leaves none gives none.
void MesurerHD(const NoyauxHD& noyaux, std::uint8_t code, MesuresHD& m,
               const std::function<void(int etape)>& avantEtape = {}, DetailMesure (*details)[4] = nullptr);

} // namespace kv::hd
