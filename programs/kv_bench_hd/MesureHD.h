#pragma once
// The hard disk measurement as the test page and the batch mode run it: the layer's functions,
// replaceable so that a test runs the pages with instant fake figures.
#include "kernels/disk/KV_MesuresDisque.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

namespace kv::hd {

struct NoyauxHD {
    std::function<int()> compterDisques;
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

struct MesuresHD {
    TParametresDisque parametres;
    std::int32_t tempsAccesMoyen = 0;      // ms
    std::int32_t tempsAccesMax = 0;        // ms
    std::int32_t tauxTransfertMoyen = 0;   // Ko/s
    std::int32_t tauxTransfertMax = 0;     // Ko/s
    std::int32_t indice = 0;               // KV-hd
};

// Title of the message box that says why a drive cannot be measured, and its text.
inline constexpr const char* TitreDisqueIllisible = "Disque dur illisible";
QString TexteDisqueIllisible(const std::string& raison);

} // namespace kv::hd
