/*
 * Rates an index by the first ladder row it strictly exceeds, or by the SansSeuil row.
 */
#include "kernels/commun/KVClasse.h"

namespace kv {

Classe ClasserPerformance(int indice, EchelleClasses echelle)
{
    for (const PalierClasse& p : echelle) {
        if (p.seuil == SansSeuil || indice > p.seuil)
            return {p.texte, p.etoiles};
    }
    return {};
}

} // namespace kv
