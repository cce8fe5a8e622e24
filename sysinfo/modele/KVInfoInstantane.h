#pragma once
// Snapshot files ".sis": the model as one JSON object with a format tag and version, the header,
// the raw DMI table and EDIDs in base64 and the sections as lists of label/value pairs. Writing is
// atomic (a crash leaves the old file whole); reading refuses anything malformed with a French
// message and never half-fills a model.
#include "sysinfo/modele/KVInfoModele.h"

#include <optional>

namespace kv::sysinfo {

inline constexpr char FormatInstantane[] = "korvel-sis";
inline constexpr int VersionInstantane = 1;

QByteArray InstantaneJson(const ModeleMachine& modele);
// nullopt, with the reason in `erreur`, for a document that is not a whole snapshot.
std::optional<ModeleMachine> LireInstantaneJson(const QByteArray& json, QString* erreur = nullptr);

bool EnregistrerInstantane(const ModeleMachine& modele, const QString& chemin, QString* erreur = nullptr);
std::optional<ModeleMachine> OuvrirInstantane(const QString& chemin, QString* erreur = nullptr);

} // namespace kv::sysinfo
