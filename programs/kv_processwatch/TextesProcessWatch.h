#pragma once
// What the window, the detail dialogs and the batch mode all write the same way.
#include "sysinfo/processus/KVArretProcessus.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kv::processwatch {

inline const QString LegendePrincipale =
    QStringLiteral("Korvel 2008 : Analyse des process actifs et programmes chargés au démarrage");
inline const QString TitreAvertissement = QStringLiteral("Warning");
inline const QString TexteArretImpossible = QStringLiteral("Impossible de stopper ce process.");
// The question before a stop ("\r" = line break, as the suite's boxes write it).
inline const QString TexteQuestionArret = QStringLiteral(
    "ATTENTION: Vous êtes sur le point de stopper un programme.\r\n"
    "Ceci peut avoir pour effet de faire planter une application.\r\n"
    "Si vous avez des documents ouverts, sauvegardez les avant\r\n"
    "de stopper ce programme.\r\n"
    "Souhaitez vous stopper ce programme immédiatement ?");
// Where Linux has no value.
inline const QString SansValeur = QStringLiteral("-");

// Whole seconds of `tics` at `ticsParSeconde`, an exact half going to the even neighbour.
std::uint64_t SecondesArrondies(std::uint64_t tics, std::uint64_t ticsParSeconde);

// A duration: "0:00:07", "27:46:40" is written "1 j 03:46:40" from one day on.
QString TexteDuree(std::uint64_t secondes);

// "Temps CPU": user + system time in clock ticks, rounded to whole seconds, as a duration.
QString TexteTempsCPU(std::uint64_t tics, std::uint64_t ticsParSeconde);

// "Usage mémoire": the resident size as "n Ko"; "-" when unknown.
QString TexteMemoire(std::optional<std::uint64_t> octets);

// "0x1f": addresses and counters are 64-bit.
QString Hexa(std::uint64_t valeur);

// A counter, or "-" when Linux has none.
QString TexteCompteur(std::optional<std::uint64_t> valeur);

// The stop question naming the process: "Stopper « editeur » (PID 4123) ?".
QString QuestionArret(const QString& nom, int pid);
// Why a stop was refused or failed, one sentence; `utilisateur` is the process's owner.
QString RaisonArret(processus::ResultatArret resultat, const QString& utilisateur);

// A PID cell read back: decimal, or hexadecimal when decimal fails; nothing for anything else.
std::optional<std::int64_t> LirePid(const QString& cellule);

} // namespace kv::processwatch
