/*
 * Builds the unreadable-drive message: the reason, a blank line, then the sentence that no KV-cd
 * index is computed.
 */
#include "programs/kv_bench_cd/MessagesCD.h"

namespace kv::cd {

QString TexteLecteurIllisible(const std::string& raison)
{
    return QString::fromStdString(raison)
           + QStringLiteral("\r\rKorvel ne peut donc pas mesurer ses performances : aucun indice KV-cd n'est calculé.");
}

} // namespace kv::cd
