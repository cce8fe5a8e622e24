/*
 * Builds the real memory-measurement kernels: a copy-rate wrapper that puts the message callback
 * into the protocol's tools, and two cache sweeps, the full one sized from the system's last-level
 * cache.
 */
#include "kernels/memory/MesureMemoire.h"

#include "platform/KVCaches.h"

namespace kv::mem {

// racines is captured by value, so the returned sweep does not depend on the caller's object
// outliving it.
NoyauxMemoire NoyauxReels(const Racines& racines)
{
    return {[](std::function<void()> traiterMessages) {
                OutilsDebitCopie o;
                o.traiterMessages = std::move(traiterMessages);
                return MesurerDebitCopie(o);
            },
            [racines] { MesurerDebitsCache(TailleBlocRAMDuSysteme(racines)); },
            [] { MesurerDebitsCacheRapide(); }};
}

std::size_t TailleBlocRAMDuSysteme(const Racines& racines)
{
    return TailleBlocRAM(TailleCacheDernierNiveau(LireCaches(racines)));
}

} // namespace kv::mem
