#pragma once
// What the readiness expert concludes from its four figures: a verdict per item against fixed
// thresholds, the upgrade lines the verdicts add, and the two readiness statements that replace
// those lines. Plain C++, so the batch mode and the tests use the rules the page uses.
#include "platform/KVRacines.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv::vista {

enum class Verdict { Insuffisant, Limite, Suffisant, PlusQueSuffisant };

// The word shown for a verdict and its colour as 0x00BBGGRR.
struct MotVerdict {
    const char* texte;
    std::uint32_t bgr;
};
const MotVerdict& Mot(Verdict v);

// The four rated items, in the order of the page's rows.
enum Element { CPU, MEM, HD, QTERAM };
inline constexpr int NombreElements = 4;

// Thresholds of one item: below the first insufficient, below the second borderline, below the
// third sufficient, otherwise more than sufficient. The lines are those the conclusion collects
// (none for the memory index).
struct ReglesElement {
    const char* libelle;  // caption of the row on the page
    std::int64_t insuffisantSous, limiteSous, suffisantSous;
    const char* ligneInsuffisant;
    const char* ligneLimite;
};
const ReglesElement& Regles(Element e);

Verdict Juger(Element e, std::int64_t valeur);

// The figures of one run. memoire: the installed memory in bytes as the program sees it; nothing
// when it could not be read (then it has no verdict, no line, and the PC is never declared ready).
struct MesuresVista {
    std::int32_t cpu = 0, mem = 0, hd = 0;
    std::optional<std::int32_t> memoire;
};

// The two readiness statements.
inline constexpr const char* PretPourVista = "Votre PC est prêt pour Windows Vista.";
inline constexpr const char* PuissancePlusQueSuffisante = "La puissance de votre configuration est plus que suffisante.";
inline constexpr const char* PuissanceSuffisante = "La puissance de votre configuration est suffisante.";

struct AvisVista {
    std::array<std::optional<Verdict>, NombreElements> verdicts{};
    std::vector<std::string> lignes;   // collected from the verdicts, in the order of the items
    bool pretPlusQueSuffisant = false; // first readiness statement holds
    bool pretSuffisant = false;        // second one holds (checked on its own)
    // What the page shows: the first statement that holds, else the collected lines, each
    // followed by a carriage return ('\r'). May be empty.
    std::string conclusion;
};

AvisVista Analyser(const MesuresVista& m);

// The installed memory as a 32-bit program sees it: counted in 64 bits, then held at
// 2 147 483 647 bytes so that 2 GiB or more never wraps.
inline constexpr std::int32_t MemoireMaximale = 2'147'483'647;
std::int32_t MemoireVue(std::int64_t octets);

// MemTotal of <proc>/meminfo in bytes; nothing when the file or the line cannot be read.
std::optional<std::int64_t> LireMemoireTotale(const Racines& racines);
// Both: the installed memory as compared, nothing when unreadable.
std::optional<std::int32_t> MemoireInstallee(const Racines& racines);
// Why the memory could not be read (French).
std::string TexteMemoireIllisible(const Racines& racines);

} // namespace kv::vista
