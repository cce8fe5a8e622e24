#pragma once
// The test documents of the internet benchmark, the rate of a timed phase and the KV-int index.
// All in 64-bit integers: a fast link overflows 32 bits in rate × 18 and rate × 8.
#include "kernels/commun/KVClasse.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace kv {

struct DocumentInternet {
    const char* chemin;   // under the download server's address
    std::int32_t taille;  // expected size in bytes; 0: not given (no progress for it)
};

// Connection check, never timed.
inline constexpr DocumentInternet DocumentEchauffement{"/testhttp/http1ko.htm", 0};
// The timed series, in this order.
inline constexpr DocumentInternet SerieInternet[] = {
    {"/testhttp/http4ko.htm", 4096},
    {"/testhttp/http16ko.htm", 16384},
    {"/testhttp/http100ko.htm", 102400},
    {"/testhttp/http1024ko.htm", 1048576},
};
// Timed alone, in place of the series, when the series took less than SerieRapideMs.
inline constexpr DocumentInternet DocumentSeul{"/testhttp/http4096ko.htm", 4194304};
inline constexpr std::int64_t SerieRapideMs = 12000;
// A body past this size is not one of our documents: the request fails.
inline constexpr std::int64_t CorpsMaximum = 16 * 1024 * 1024;

// Size of the warm-up document when a tool writes the set (its size is not checked).
inline constexpr std::int32_t TailleEchauffement = 1024;

// Bytes per second of a timed phase: bytes × 1000 div ms (at least 1 ms), whatever its length.
std::int64_t CalculerDebitInternet(std::int64_t octets, std::int64_t dureeMs);

// k = rate × 18 div 1000; KV-int = k / 19 rounded to the nearest (k / 19 never ends in a half).
std::int64_t CoefficientInternet(std::int64_t debit);
std::int32_t CalculerIndiceInternet(std::int64_t debit);

// Classes of KV-int.
inline constexpr PalierClasse EchelleInternet[] = {
    {500, PerformancesExceptionnelles, 4},
    {200, ExcellentesPerformances, 3},
    {90, TresBonnesPerformances, 2},
    {60, BonnesPerformances, 1},
    {SansSeuil, FaiblesPerformances, 0},
};

// Address of the download server: KORVEL_SERVEUR_TESTHTTP, else the suite's own; no final '/'.
std::string ServeurTestHttp();

} // namespace kv
