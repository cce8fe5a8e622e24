/*
 * Returns the first ladder row whose threshold is SansSeuil or below the index, else an empty
 * Classe.
 */
#include "common/KVClasse.h"

namespace kv {

Classe ClasserPerformance(int indice, std::span<const PalierClasse> echelle)
{
    for (const PalierClasse& p : echelle) {
        if (p.seuil == SansSeuil || indice > p.seuil)
            return {QString::fromUtf8(p.texte), p.etoiles};
    }
    return {};
}

} // namespace kv
