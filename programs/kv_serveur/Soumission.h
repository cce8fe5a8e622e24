#pragma once
// One publication as our programs send it ("/indices/submit.php?c=…&m=…"), read from the raw
// query and checked field by field before anything is stored.
#include <QByteArray>
#include <QString>

namespace kv::serveur {

struct Soumission {
    QString code;       // c: one of the ten module codes
    QString signature;  // i: empty or "F6M15S11T0"
    QString materiel;   // d, decoded from Windows-1252
    QString valeur, valeur2, valeur3;
    bool overclocke = false;  // o
    QString email;            // m: stored, never shown
};

// Longest hardware text and e-mail accepted, in characters.
inline constexpr int LongueurMaxTexte = 200;

struct LectureSoumission {
    Soumission soumission;
    QString refus;  // empty: accepted; else a short French reason for the 400 answer
};

// `query` is the query exactly as received, still percent-encoded (without the '?').
LectureSoumission LireSoumission(const QByteArray& query);

// Largest value accepted, in absolute value (far beyond any measurement).
inline constexpr double ValeurMax = 1e15;

// A decimal number as our programs write values ("57", "12.5", "1.2e+06"), finite and within
// ±ValeurMax; false for anything else.
bool EstNombreDecimal(const QString& texte);

} // namespace kv::serveur
