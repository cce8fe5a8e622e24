#pragma once
// The reference systems of the two comparison charts of the multithread results page, one row
// per bar, bottom bar first (positions 1 to 13; the tested system takes position 14).
#include <span>

namespace kv::mt {

struct ReferenceMT {
    const char* libelle;  // UTF-8, blanks as shown
    int valeur;
};

// Efficiency chart: KV-mt of each reference system.
std::span<const ReferenceMT> ReferencesEfficacite();
// Total power chart: KV-mcpu of each reference system.
std::span<const ReferenceMT> ReferencesPuissance();

} // namespace kv::mt
