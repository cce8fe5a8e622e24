#pragma once
// The print queues that the CUPS server knows, asked over its local socket with one IPP request
// (CUPS-Get-Printers), so that nothing links libcups. No server, a silent one or a reply that does
// not parse: no queue, never an error.
#include "sysinfo/modele/KVInfoModele.h"

namespace kv::sysinfo {

// `socket`: the server's Unix socket (<run>/cups/cups.sock); the whole exchange is bounded by
// `delaiMs`.
Elements ImprimantesCups(const QString& socket, int delaiMs = 2000);

// The IPP request and the reading of its reply, apart for the tests.
QByteArray RequeteCupsGetPrinters();
Elements LireReponseIpp(const QByteArray& corps);

} // namespace kv::sysinfo
