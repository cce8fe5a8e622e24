#pragma once
// Optical drive detection, the wait for a readable disc, the size of the disc, the four CD-ROM
// measurements and the KV-cd index. The measurements time fixed numbers of reads through
// LireSecteursCD (O_DIRECT, so never from the page cache); their intermediates are 6-byte reals,
// their results truncated (whole ms, whole Ko/s = thousands of bytes per second). Failed reads are
// timed like the others and counted in the DetailMesure.
#include "kernels/cdrom/KV_CDROM_NT.h"
#include "kernels/commun/KVClasse.h"
#include "kernels/disk/KV_OutilsMesure.h"

#include <cstdint>

namespace kv {

// The disc must hold more sectors than this: the measurements read up to sector 200 010.
inline constexpr std::uint32_t SecteursMinimumCD = 200000;

bool PresenceLecteurCD(const TableLecteursCD& lecteurs);
int CompterLecteursCD(const TableLecteursCD& lecteurs);
// The first letter of an optical drive; the character after 'Z' when there is none.
char PremierLecteurCD(const TableLecteursCD& lecteurs);

// Up to 10 attempts to read 10 sectors at sector 100, with a pause of 500 ms after each failure.
bool AttendreCD(const TableLecteursCD& lecteurs, char lettre, const EnvironnementMesure& env = {});
// Size of the disc in 2 048-byte sectors; false (and 0) without a disc or a size.
bool TailleCD(const TableLecteursCD& lecteurs, char lettre, std::uint32_t& secteurs);

// Average access time, ms: 500 reads of 10 sectors at 100 + [0, 90 000).
std::int32_t MesurerTempsAccesMoyenCD(const TableLecteursCD& lecteurs, char lettre,
                                      const EnvironnementMesure& env = {});
// Maximum access time, ms: 100 pairs of reads swinging between sectors 200 000 … 150 500 and
// 100 … 10 000.
std::int32_t MesurerTempsAccesMaxCD(const TableLecteursCD& lecteurs, char lettre,
                                    const EnvironnementMesure& env = {});
// Average transfer rate, Ko/s: 500 reads of 40 sectors wandering below sector 100 000.
std::int32_t MesurerTauxTransfertMoyenCD(const TableLecteursCD& lecteurs, char lettre,
                                         const EnvironnementMesure& env = {});
// Maximum transfer rate, Ko/s: 250 reads of 40 sectors in order from sector 90 000.
std::int32_t MesurerTauxTransfertMaxCD(const TableLecteursCD& lecteurs, char lettre,
                                       const EnvironnementMesure& env = {});

// KV-cd = round(7225 / a² × 100 × 0.4 + b / 12 × 0.4 + c / 15 × 0.2) in extended precision;
// a: average access (ms), b: average transfer, c: maximum transfer (Ko/s). An access time below
// the clock's resolution (0 ms) counts as 1 ms.
std::int32_t CalculerIndiceCD(std::int32_t a, std::int32_t b, std::int32_t c);

// Classes of KV-cd: an index of 100 or less gets no class text and no star.
inline constexpr PalierClasse EchelleCD[] = {
    {230, PerformancesExceptionnelles, 4},
    {150, ExcellentesPerformances, 3},
    {125, TresBonnesPerformances, 2},
    {100, BonnesPerformances, 1},
    {SansSeuil, "", 0},
};

} // namespace kv
