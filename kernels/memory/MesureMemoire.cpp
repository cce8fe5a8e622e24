#include "kernels/memory/MesureMemoire.h"

namespace kv::mem {

NoyauxMemoire NoyauxReels()
{
    return {[](std::function<void()> traiterMessages) {
                OutilsDebitCopie o;
                o.traiterMessages = std::move(traiterMessages);
                return MesurerDebitCopie(o);
            },
            [] { MesurerDebitsCache(); }};
}

} // namespace kv::mem
