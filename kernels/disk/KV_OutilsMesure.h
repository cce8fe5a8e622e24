#pragma once
// What the disk and optical measurements share around their reads: the clock, seed and pause they
// use, which a test can replace to decide every elapsed time (the read positions come from the
// suite's generator, KVAleatoire). Also the count of the reads of a timed loop, failed ones included.
#include "kernels/commun/KVAleatoire.h"
#include "platform/KVHorloge.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace kv {

// The four figures of a drive (hard disk or optical) and the index made from them.
struct QuatreMesures {
    std::int32_t tempsAccesMoyen = 0;     // ms
    std::int32_t tempsAccesMax = 0;       // ms
    std::int32_t tauxTransfertMoyen = 0;  // Ko/s
    std::int32_t tauxTransfertMax = 0;    // Ko/s
    std::int32_t indice = 0;              // KV-hd or KV-cd
    // The two access times before their truncation, ms: an SSD answers in well under 1 ms, which
    // the whole figures show as 0. Empty when the measurement did not give them (the CD-ROM's,
    // fake ones): the whole figures are then all there is.
    std::optional<double> tempsAccesMoyenMs, tempsAccesMaxMs;
};

// What one timed loop did: not part of the figures shown, kept for the batch mode and tests.
struct DetailMesure {
    std::uint32_t ecouleMs = 0;  // the loop's elapsed time as the clock gave it
    std::uint32_t lectures = 0;  // reads inside the loop
    std::uint32_t echecs = 0;    // of which failed (they are timed like the others)
    // The figure before its truncation, when the measurement gives it (hard disk access times, ms).
    std::optional<double> nonTronque;
};

struct EnvironnementMesure {
    SourceTicks horloge;                          // empty: GetTickCount
    std::function<std::uint32_t()> graine;        // seeding "from the clock"; empty: the ns counter
    std::function<void(std::uint32_t ms)> pause;  // empty: the thread sleeps
    DetailMesure* detail = nullptr;               // filled in when given

    std::uint32_t Ticks() const;
    std::uint32_t Graine() const;
    void Pause(std::uint32_t ms) const;
};

// The clock around one timed loop and the count of its reads.
class Chronometre {
public:
    explicit Chronometre(const EnvironnementMesure& env) : env_(env) {}
    void Demarrer() { debut_ = env_.Ticks(); }
    void Compter(bool reussie)
    {
        ++detail_.lectures;
        detail_.echecs += reussie ? 0 : 1;
    }
    // Elapsed milliseconds (32-bit difference of two readings); hands the detail to the caller.
    std::uint32_t Arreter();

private:
    const EnvironnementMesure& env_;
    std::uint32_t debut_ = 0;
    DetailMesure detail_;
};

// A measurement of a drive table bound to its table, with the detail of its timed loop as an
// optional out-parameter: the shape the test pages and the batch modes call.
template <typename Table, typename Lecteur, std::int32_t (*Mesure)(const Table&, Lecteur, const EnvironnementMesure&)>
std::function<std::int32_t(Lecteur, DetailMesure*)> MesureLiee(std::shared_ptr<const Table> table)
{
    return [table](Lecteur lecteur, DetailMesure* detail) {
        EnvironnementMesure env;
        env.detail = detail;
        return Mesure(*table, lecteur, env);
    };
}

} // namespace kv
