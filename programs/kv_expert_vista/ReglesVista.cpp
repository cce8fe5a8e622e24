/*
 * Holds the Vista expert's rules and applies them. Each element has three thresholds and two
 * upgrade lines, and each verdict has a word and a colour. Analyser turns the measures into
 * verdicts, a conclusion and two readiness statements, and MemTotal is read from meminfo under the
 * given proc root. The test page, the results page and the batch run share these functions.
 */
#include "programs/kv_expert_vista/ReglesVista.h"

#include "platform/KVFichierSur.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace kv::vista {

namespace {

// Mot indexes this array by the Verdict's integer value.
constexpr MotVerdict Mots[] = {
    {"Insuffisantes", 0x000000FF},               // red
    {"A la limite", 0x000080FF},                 // orange
    {"OK", 0x00008000},                          // green
    {"OK, plus que suffisantes !", 0x00008000},  // green
};

// For each element: the bounds below which a value is insufficient, at the limit and sufficient,
// then the lines added for the first two verdicts. Memory speed adds no lines.
constexpr ReglesElement Table[NombreElements] = {
    {"Performances processeur :", 50, 70, 90, "L'upgrade de votre processeur est indispensable",
     "L'upgrade de votre processeur est souhaitable"},
    {"Performances mémoire :", 20, 35, 70, nullptr, nullptr},
    {"Performaces disque dur :", 50, 70, 90, "L'upgrade de votre disque est indispensable",
     "L'upgrade de votre disque est souhaitable"},
    {"Quantité mémoire RAM  :", 250'000'000, 500'000'000, 900'000'000,
     "L'ajout de mémoire RAM est indispensable (jusqu'à 256 Mo ou mieux 512 Mo)",
     "L'ajout de mémoire RAM est souhaitable (jusqu'à 512 Mo ou mieux 1024 Mo)"},
};

// The second statement asks for a little more memory than the "OK" of the table.
constexpr std::int64_t MemoirePretSuffisant = 510'000'000;

std::string Chemin(const Racines& r)
{
    return r.proc + "/meminfo";
}

} // namespace

const MotVerdict& Mot(Verdict v)
{
    return Mots[static_cast<int>(v)];
}

const ReglesElement& Regles(Element e)
{
    return Table[e];
}

// Each bound is exclusive: a processor index of 65 is not under 50 but is under 70, so it is at
// the limit, while 90 is already more than sufficient.
Verdict Juger(Element e, std::int64_t valeur)
{
    const ReglesElement& r = Table[e];
    if (valeur < r.insuffisantSous)
        return Verdict::Insuffisant;
    if (valeur < r.limiteSous)
        return Verdict::Limite;
    if (valeur < r.suffisantSous)
        return Verdict::Suffisant;
    return Verdict::PlusQueSuffisant;
}

AvisVista Analyser(const MesuresVista& m)
{
    AvisVista a;
    const std::optional<std::int64_t> valeurs[NombreElements] = {m.cpu, m.mem, m.hd, m.memoire};
    for (int e = 0; e < NombreElements; ++e) {
        // A missing value leaves that verdict empty and adds no line.
        if (!valeurs[e])
            continue;
        const Verdict v = Juger(static_cast<Element>(e), *valeurs[e]);
        a.verdicts[e] = v;
        const char* ligne = v == Verdict::Insuffisant ? Table[e].ligneInsuffisant
                            : v == Verdict::Limite    ? Table[e].ligneLimite
                                                      : nullptr;
        if (ligne)
            a.lignes.emplace_back(ligne);
    }
    const std::int64_t r = m.memoire.value_or(0);
    // The comparisons are strict, unlike in Juger: a processor index of 70 is judged OK but does
    // not make the PC ready. An unread memory makes both statements false.
    a.pretPlusQueSuffisant = m.memoire && m.cpu > 90 && m.mem > 70 && m.hd > 90 && r > 900'000'000;
    a.pretSuffisant = m.memoire && m.cpu > 70 && m.mem > 35 && m.hd > 70 && r > MemoirePretSuffisant;
    if (a.pretPlusQueSuffisant)
        a.conclusion = std::string(PretPourVista) + '\r' + PuissancePlusQueSuffisante;
    else if (a.pretSuffisant)
        a.conclusion = std::string(PretPourVista) + '\r' + PuissanceSuffisante;
    else
        for (const std::string& l : a.lignes)
            a.conclusion += l + '\r';
    return a;
}

std::int32_t MemoireVue(std::int64_t octets)
{
    // Saturated into 0..MemoireMaximale so the value fits the 32-bit type.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(octets, 0, MemoireMaximale));
}

std::optional<std::int64_t> LireMemoireTotale(const Racines& racines)
{
    std::istringstream f = FluxFichierOrdinaire(Chemin(racines));
    std::string ligne;
    while (std::getline(f, ligne)) {
        constexpr std::string_view cle = "MemTotal:";
        if (!ligne.starts_with(cle))
            continue;
        const char* debut = ligne.data() + cle.size();
        const char* fin = ligne.data() + ligne.size();
        // Only spaces are skipped before the number.
        while (debut < fin && *debut == ' ')
            ++debut;
        std::uint64_t n = 0;
        const auto [apres, erreur] = std::from_chars(debut, fin, n);
        if (erreur != std::errc() || apres == debut)
            return std::nullopt;
        // A "kB" after the number means units of 1024 bytes: "MemTotal: 2048 kB" gives 2 097 152
        // bytes.
        const bool kio = std::string_view(apres, fin).find("kB") != std::string_view::npos;
        constexpr std::uint64_t plafond = std::numeric_limits<std::int64_t>::max();
        const std::uint64_t facteur = kio ? 1024 : 1;
        // A product past the int64 maximum is capped there instead of wrapping.
        return static_cast<std::int64_t>(n > plafond / facteur ? plafond : n * facteur);
    }
    // No MemTotal line gives nothing; only the first such line is ever used.
    return std::nullopt;
}

std::optional<std::int32_t> MemoireInstallee(const Racines& racines)
{
    const std::optional<std::int64_t> total = LireMemoireTotale(racines);
    if (!total)
        return std::nullopt;
    return MemoireVue(*total);
}

std::string TexteMemoireIllisible(const Racines& racines)
{
    return "Impossible de lire la quantité de mémoire installée (" + Chemin(racines) + ").";
}

} // namespace kv::vista
