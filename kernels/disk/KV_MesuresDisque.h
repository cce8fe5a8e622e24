#pragma once
// The four disk measurements, the KV-hd index and the count of physical drives, on top of the raw
// reads of KV_disk_nt. Each measurement reads the geometry, makes one untimed warm-up read, then
// times a fixed number of reads at fixed or drawn positions; its intermediates are 6-byte reals
// and its result is truncated (whole ms, whole Ko/s = thousands of bytes per second). The reads go
// through O_DIRECT (KVBlocs.h), so the page cache answers none of them; their results are counted
// (DetailMesure) but do not change the figure.
#include "kernels/commun/KVClasse.h"
#include "kernels/disk/KV_OutilsMesure.h"
#include "kernels/disk/KV_disk_nt.h"

#include <cstdint>
#include <string>

namespace kv {

// The drive parameters handed to the test screens.
struct TParametresDisque {
    std::uint16_t Tetes = 0;     // low 16 bits of TracksPerCylinder
    std::uint8_t Secteurs = 0;   // low 8 bits of SectorsPerTrack
    std::int32_t Cylindres = 0;  // low 32 bits of Cylinders
};

// The read counts of the measurements.
inline constexpr int LecturesAccesMoyen = 2000;
inline constexpr int PairesAccesMax = 1000;
inline constexpr int PairesTransfertMoyen = 1000;
inline constexpr int LecturesTransfertMax = 80;

// Geometry of drive code − 128 reduced to the three fields (zeroes when it cannot be read).
void LireParametresDisque(const TableDisques& disques, std::uint8_t code, TParametresDisque& p);

// Each throws kv::Erreur with the French reason when the drive cannot be opened or sized.
// Average access time, ms: 2 000 reads of 10 sectors at random places of the first 220 cylinders.
// The two access times also leave their value before truncation in the detail (nonTronque).
std::int32_t MesurerTempsAccesMoyen(const TableDisques& disques, std::uint8_t code,
                                    const EnvironnementMesure& env = {});
// Maximum access time, ms: 1 000 pairs of reads, cylinders 0–9 then 200–209, × 1.9.
std::int32_t MesurerTempsAccesMax(const TableDisques& disques, std::uint8_t code,
                                  const EnvironnementMesure& env = {});
// Average transfer rate, Ko/s: 1 000 pairs of whole-track reads wandering around cylinder 100.
std::int32_t MesurerTauxTransfertMoyen(const TableDisques& disques, std::uint8_t code,
                                       const EnvironnementMesure& env = {});
// Maximum transfer rate, Ko/s: 80 reads of 1 MiB in order from sector 1.
std::int32_t MesurerTauxTransfertMax(const TableDisques& disques, std::uint8_t code,
                                     const EnvironnementMesure& env = {});

// KV-hd = round(((20 − a) × 4 + t × 0.024) / 3) with each term stored as a 6-byte real;
// a: average access time (ms), t: average transfer rate (Ko/s).
std::int32_t CalculerIndiceHD(std::int32_t a, std::int32_t t);

// Classes of KV-hd: no "Faibles performances", the bottom class is "Performances moyennes".
inline constexpr PalierClasse EchelleHD[] = {
    {160, PerformancesExceptionnelles, 4},
    {120, ExcellentesPerformances, 3},
    {90, TresBonnesPerformances, 2},
    {70, BonnesPerformances, 1},
    {SansSeuil, PerformancesMoyennes, 0},
};

// Drives whose sector 1 reads, counted from drive 0 up to the first that does not.
int CompterDisquesPhysiques(const TableDisques& disques);

// End (exclusive, in 512-byte sectors) of the farthest read the four measurements can make on
// this geometry.
std::uint64_t FinDesLectures(const GeometrieDisque& g);

// Why the measurements cannot run on drive code − 128, in French (the drive cannot be opened or
// read, or is smaller than what the measurements read); empty when they can.
std::string VerifierDisque(const TableDisques& disques, std::uint8_t code);

} // namespace kv
