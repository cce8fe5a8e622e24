#pragma once
// What the window and the batch mode both say about the three stores.
#include "platform/KVNettoyage.h"

#include <QString>
#include <QStringList>

namespace kv::nettoyeur {

// The stores in the order they are cleaned.
inline constexpr kv::Magasin Magasins[] = {kv::Magasin::Temporaires, kv::Magasin::Internet, kv::Magasin::Cookies};

// The cleaner's context on this machine: the roots of this process, the program folder, the
// system clock.
kv::ContexteNettoyeur ContexteDuSysteme();

// The count label under a box: "3 fichiers temporaires présents sur votre PC."…
QString TexteCompte(kv::Magasin magasin, qint64 nombre);

// A path as the user reads it: a newline shows as "\n", so one item stays on one line.
QString Chemin(const std::string& chemin);

// The message after a cleaning: the stores refused and the browsers found running replace the
// claim that everything selected went.
QString MessageFin(const QStringList& refus, const QStringList& navigateursOuverts);

} // namespace kv::nettoyeur
