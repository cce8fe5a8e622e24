#pragma once
// What the window and the batch mode both say about the three stores.
#include "platform/KVNettoyage.h"

#include <QList>
#include <QPair>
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

// "1 fichier", "0 fichier", "2 fichiers": the singular below two, as French counts.
QString Nombre(qint64 n, const QString& singulier, const QString& pluriel);

// A disk space in French units: "0 octet", "512 octets", "4 Ko", "1,5 Mo", "48 Mo", "2,3 Go".
QString Taille(qint64 octets);

// One folder of a store as its box shows it: "12 fichiers, 48 Mo — /tmp", "2 fichiers, 8 Ko —
// Chromium (snap) : ~/snap/…", "3 cookies — Firefox : ~/.mozilla/…". `home` shows as "~".
QString TexteGain(kv::Magasin magasin, const kv::Gain& gain, const std::string& home);

// What was kept for one reason: "1 fichier en cours d'utilisation", "2 fichiers modifiés il y a
// moins d'une heure"…
QString TexteConserves(kv::RaisonConservation raison, qint64 nombre);

// Items kept, counted by reason, in the order of the reasons.
using ComptesConserves = QList<QPair<kv::RaisonConservation, qint64>>;
void AjouterConserves(ComptesConserves& comptes, const kv::BilanMagasin& bilan);

// The message after a cleaning: the stores refused and the browsers found running replace the
// claim that everything selected went; what was kept follows, counted by reason.
QString MessageFin(const QStringList& refus, const QStringList& navigateursOuverts, const ComptesConserves& conserves = {});

} // namespace kv::nettoyeur
