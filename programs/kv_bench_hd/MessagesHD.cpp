/*
 * Builds the message text: the reason, a blank line, then the no-index notice.
 */
#include "programs/kv_bench_hd/MessagesHD.h"

namespace kv::hd {

QString TexteDisqueIllisible(const std::string& raison)
{
    return QString::fromStdString(raison)
           + QStringLiteral("\r\rKorvel ne peut donc pas mesurer ses performances : aucun indice KV-hd n'est calculé.");
}

} // namespace kv::hd
