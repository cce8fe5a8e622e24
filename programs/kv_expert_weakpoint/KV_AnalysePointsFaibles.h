#pragma once
// The weak point finder's judgement: the processor index sets what the memory, hard disk and 2D
// indices should be, each measured index becomes a percentage of that expectation, and the
// percentages choose the conclusion lines and the corners of the triangle. Pure functions.
#include "kernels/commun/KVClasse.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kv::weakpoint {

// Each ladder is read from the top: the first row whose threshold the value exceeds; the last
// row (kv::SansSeuil) takes the rest.

struct LigneAttente {
    std::int32_t auDessusDe;  // KV-cpu
    std::int32_t attenduMem, attenduHD, attenduVideo;
    const char* ligne;
};

inline constexpr LigneAttente Attentes[] = {
    {110, 200, 100, 80, "- Votre processeur est extrêmement performant"},
    {90, 100, 100, 60, "- Votre processeur est très performant"},
    {85, 50, 90, 50, "- Votre processeur est performant"},
    {65, 45, 80, 40, "- Votre processeur est moyennenement performant, upgradez vers un Athlon64 ou AthlonX2 (>=3200) ou "
                     "équivalent."},
    {40, 15, 65, 20, "- Votre processeur est peu performant vers un Athlon64 ou AthlonX2 (>=3200) ou équivalent."},
    {SansSeuil, 8, 50, 10, "- Votre processeur est très peu performant vers un Athlon64 ou AthlonX2 (>=3200) ou équivalent."},
};

struct LigneComposant {
    std::int32_t auDessusDe;  // percentage
    const char* ligne;
};

inline constexpr LigneComposant LignesMemoire[] = {
    {300, "- Les performances de votre mémoire sont excellentes et cohérentes avec la génération du processeur."},
    {90, "- Les performances de votre mémoire sont cohérentes"},
    {50, "- Les performances de votre mémoire sont déséquilibrées (trop faibles)"},
    {SansSeuil, "- Les performances de votre mémoire sont fortement déséquilibres (très faibles)"},
};

inline constexpr LigneComposant LignesDisque[] = {
    {120, "- Les performances de votre disque dur sont excellentes et cohérentes avec votre configuration"},
    {90, "- Les performances de votre disque dur sont cohérentes"},
    {50, "- Les performances de votre disque dur sont déséquilibrées (trop faibles), upgradez vers un disque rapide à "
         "7200tr/min."},
    {SansSeuil, "- Les performances de votre disque dur sont fortement déséquilibrées (très faibles), upgradez vers un "
                "disque rapide à 7200tr/min."},
};

inline constexpr LigneComposant LignesVideo[] = {
    {90, "- Les performances de votre carte vidéo sont cohérentes"},
    {50, "- Les performances de votre carte vidéo sont déséquilibrées (trop faibles), upgradez vers une carte vidéo "
         "GeForce 8600 GT ou GeForce 8800 GTS ou supérieur"},
    {SansSeuil, "- Les performances de votre carte vidéo sont fortement déséquilibrées (très faibles)"},
};

// The expectation row of a processor index.
const LigneAttente& AttenteDe(std::int32_t indiceCPU);
// The line of a component's ladder for a percentage.
QString LigneDe(std::span<const LigneComposant> echelle, std::int32_t pourcentage);

// indice × 100 / attendu: the product in 64 bits (a large index must not wrap), the quotient in
// extended precision, rounded to the nearest integer, an exact half to the even neighbour.
std::int32_t Pourcentage(std::int32_t indice, std::int32_t attendu);

struct Analyse {
    std::int32_t FIndiceCPU = 0;
    std::int32_t FAttenduMem = 0, FAttenduHD = 0, FAttenduVideo = 0;
    std::int32_t FRatioMem = 0, FRatioHD = 0, FRatioVideo = 0;
    // Processor, memory, hard disk and 2D lines, in that order.
    QStringList lignes;
    // The conclusion as the page shows it: the lines joined by carriage returns.
    QString Conclusion() const { return lignes.join(QLatin1Char('\r')); }
};

Analyse Analyser(std::int32_t cpu, std::int32_t mem, std::int32_t hd, std::int32_t video2D);

// The chart's axes run from −BorneAxes to BorneAxes on both sides.
inline constexpr double BorneAxes = 200;

// A shape of the triangle chart: a line from `de` to `a`, or a text at `de` (then `a` == `de`).
struct FormeTriangle {
    QPointF de, a;
    const char* texte;  // nullptr for a line
    // Which side of the text `de` is on (AlignRight: its right edge).
    Qt::Alignment alignement = Qt::AlignRight | Qt::AlignVCenter;
};

// The seven shapes (Series1, Series3 … Series8): the four sides from the origin and the three
// component names near their corners. Memory lies on the positive horizontal axis, the 2D display
// on the negative one, the hard disk on the vertical axis. The sides keep the percentages (the
// chart cuts them at its edge); a name whose corner lies beyond the axes stays inside, by its edge.
std::array<FormeTriangle, 7> FormesTriangle(std::int32_t ratioMem, std::int32_t ratioHD, std::int32_t ratioVideo);

// A corner beyond the axes (a modern PC reaches several thousand per cent): a double arrowhead
// on its axis, at the edge, pointing outwards. Lines only, none when every corner fits.
std::vector<FormeTriangle> MarquesHorsAxes(std::int32_t ratioMem, std::int32_t ratioHD, std::int32_t ratioVideo);

// A percentage as the page writes it: "1 250 %" (no-break spaces, as the chart marks).
QString TextePourcentage(std::int32_t pourcentage);

} // namespace kv::weakpoint
