/*
 * Builds the body of the unreadable-drive box: the given reason, two carriage returns, then a
 * fixed sentence saying that no KV-hd index is computed.
 */
#include "programs/commun_disques/MessagesHD.h"

namespace kv::disques {

QString TexteDisqueIllisible(const std::string& raison)
{
    return QString::fromStdString(raison)
           + QStringLiteral("\r\rKorvel ne peut donc pas mesurer ses performances : aucun indice KV-hd n'est calculé.");
}

} // namespace kv::disques
