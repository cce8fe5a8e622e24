#pragma once
// The cheap snapshot of the running processes, for the process list: a handful of system calls
// per process (stat, status, the exe link and the fd folder), never maps, smaps or the package
// database. A process that ends while it is read is left out.
#include "platform/KVRacines.h"

#include <QString>

#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

namespace kv::processus {

// A pid alone may be given to another process later; the pid with its start time may not.
struct Identite {
    int pid = 0;
    quint64 debut = 0;  // start time in clock ticks since boot (field 22 of stat)

    bool operator==(const Identite&) const = default;
};

struct Processus {
    int pid = 0;
    int ppid = 0;
    QString nom;                    // comm: may hold blanks and parentheses
    quint64 debut = 0;              // see Identite
    uint uid = 0;                   // real uid
    QString utilisateur;            // account name; the uid in digits when the account has no name
    char etat = '?';                // R, S, D, Z, T, t, X, I, ... (NomEtat gives the French name)
    int priorite = 0;               // kernel priority (20 + nice for ordinary processes)
    int nice = 0;
    int threads = 0;
    std::chrono::milliseconds tempsNoyau{0};
    std::chrono::milliseconds tempsUtilisateur{0};
    quint64 memoireResidente = 0;   // bytes
    QString executable;             // target of the exe link; empty when unreadable (other account, kernel thread)
    std::optional<int> descripteurs;  // open file descriptors; empty when fd/ cannot be listed
    bool threadNoyau = false;
    std::optional<int> fenetres;    // X11 windows, filled by CompterFenetres (KVFenetresProcessus.h)

    Identite Id() const { return {pid, debut}; }
};

struct Instantane {
    std::vector<Processus> processus;      // in pid order
    quint64 totalThreads = 0;
    quint64 totalDescripteurs = 0;         // the "handles" of the status bar: over the processes whose fd/ could be listed
    std::optional<quint64> totalFenetres;  // empty until CompterFenetres ran on a display

    // Index in processus, or -1.
    int IndexDe(int pid) const;
    // Same pid and same start time: a reused pid is not found. -1 when absent.
    int IndexDe(const Identite& id) const;
    // Indexes of the processes whose parent is pid, in snapshot order.
    std::vector<int> EnfantsDe(int pid) const;
};

// Reads every process under racines.proc; account names from racines.etc/passwd.
Instantane PrendreInstantane(const Racines& racines);

// What stat holds, parsed; nullopt when the text is not a stat line (empty: the process is gone).
struct ChampsStat {
    int pid = 0;
    QString nom;
    char etat = '?';
    int ppid = 0;
    quint64 drapeaux = 0;   // PF_* flags
    quint64 fautesMineures = 0;
    quint64 fautesMajeures = 0;
    quint64 utime = 0;      // clock ticks
    quint64 stime = 0;
    int priorite = 0;
    int nice = 0;
    int threads = 0;
    quint64 debut = 0;      // clock ticks since boot
    quint64 tailleVirtuelle = 0;  // bytes
    quint64 pagesResidentes = 0;

    bool ThreadNoyau() const { return drapeaux & 0x00200000u; }  // PF_KTHREAD
};
std::optional<ChampsStat> AnalyserStat(std::string_view texte);

// French name of a state letter of stat: 'S' -> "Attente".
QString NomEtat(char etat);

// Clock ticks of stat as a duration.
std::chrono::milliseconds DureeTicks(quint64 ticks);

} // namespace kv::processus
