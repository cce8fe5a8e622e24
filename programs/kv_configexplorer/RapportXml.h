#pragma once
// The XML report of a machine (the viewer's tree with each node's rows) and the stylesheet that
// lets a browser show it as a page.
#include "sysinfo/modele/KVInfoModele.h"

#include <QByteArray>
#include <QString>

namespace kv::explorateur {

QByteArray RapportXml(const sysinfo::ModeleMachine& modele);
QByteArray FeuilleXsl();

// The report at `chemin` and "SIXMLReport.xsl" beside it, both written whole or neither replaced
// (kv::FichierProvisoire: no link or device is written through). Throws kv::Erreur.
void EcrireRapportXml(const QString& chemin, const sysinfo::ModeleMachine& modele);

} // namespace kv::explorateur
