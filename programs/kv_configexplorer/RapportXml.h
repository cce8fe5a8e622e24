#pragma once
// The XML report of a machine (the viewer's tree with each node's rows) and the stylesheet that
// lets a browser show it as a page.
#include "sysinfo/modele/KVInfoModele.h"

#include <QByteArray>

namespace kv::explorateur {

QByteArray RapportXml(const sysinfo::ModeleMachine& modele);
QByteArray FeuilleXsl();

} // namespace kv::explorateur
