#pragma once
// What the details dialog shows of one process, read on demand: command line, io and memory
// counters, mapped files as modules, threads, file descriptors as handles, groups and
// capabilities. The process is named by pid and start time; a reused pid gives nothing.
// File descriptors are read as links only (opening one could block on a FIFO); every file read
// is a regular file of bounded size.
#include "platform/KVRacines.h"
#include "sysinfo/processus/KVProcessus.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

namespace kv::processus {

// /proc/PID/io; readable for our own processes only (or with ptrace rights). The rows of the
// performance page: "Opérations lectures" = lectures, "Opérations écritures" = ecritures,
// "Transfert lecture" = octetsLus, "Transfert écriture" = octetsEcrits; Linux counts no "other"
// operations or transfers, so those rows show "-".
struct CompteursES {
    quint64 lectures = 0;          // syscr: read system calls
    quint64 ecritures = 0;         // syscw
    quint64 octetsLus = 0;         // rchar: every byte read, cache or not
    quint64 octetsEcrits = 0;      // wchar
    quint64 octetsLusDisque = 0;   // read_bytes: what the storage had to provide
    quint64 octetsEcritsDisque = 0;  // write_bytes
    quint64 ecrituresAnnulees = 0;   // cancelled_write_bytes
};

// Memory counters in bytes; a counter that the kernel does not give (kernel threads) is empty.
// "Taille virtuelle" = tailleVirtuelle / picVirtuel, "Working Set Size" = residente / picResident,
// "Pagefile Usage" = swap (no peak), "Nb fautes de pages" = FautesPages(); the paged and non-paged
// pool quotas have no Linux counterpart ("-").
struct CompteursMemoire {
    std::optional<quint64> tailleVirtuelle;   // VmSize
    std::optional<quint64> picVirtuel;        // VmPeak
    std::optional<quint64> residente;         // VmRSS (working set)
    std::optional<quint64> picResident;       // VmHWM
    std::optional<quint64> swap;              // VmSwap (page file)
    quint64 fautesMineures = 0;
    quint64 fautesMajeures = 0;
    quint64 FautesPages() const { return fautesMineures + fautesMajeures; }
};

// One mapped file, from maps: its lowest address and the total size of its mappings.
struct ModuleMappe {
    QString chemin;
    quint64 adresseBase = 0;
    quint64 taille = 0;
    QString Nom() const;  // file name without its folder
};

// A thread has no start address that /proc gives ("-"); its priority is the kernel's, as for the process.
struct ThreadProcessus {
    int tid = 0;
    QString nom;
    char etat = '?';
    QString nomEtat;      // "Attente:do_epoll_wait" when the kernel names the wait, else NomEtat
    int priorite = 0;
    int nice = 0;
    std::optional<quint64> changementsContexte;  // voluntary + nonvoluntary; empty when unreadable
    std::chrono::milliseconds tempsNoyau{0};
    std::chrono::milliseconds tempsUtilisateur{0};
};

struct Descripteur {
    int numero = 0;
    QString cible;                 // the link as written: a path, "socket:[123]", "anon_inode:[eventfd]"
    QString type;                  // TypeDescripteur(cible)
    std::optional<uint> drapeaux;  // open flags of fdinfo (O_RDONLY, O_WRONLY, O_RDWR, ...)
    QString Acces() const;         // "Lecture", "Écriture", "Lecture/écriture", or empty
};

struct Groupe {
    uint gid = 0;
    QString nom;                   // the gid in digits when the group has no name
    bool principal = false;        // the real gid; the others are supplementary groups
};

struct Privilege {
    int numero = 0;
    QString nom;                   // "CAP_NET_RAW"
    bool active = false;           // in the effective set
};

struct DetailsProcessus {
    Identite id;
    QStringList ligneCommande;                 // arguments; empty for kernel threads
    std::optional<CompteursES> es;             // empty when io cannot be read
    CompteursMemoire memoire;
    std::vector<ModuleMappe> modules;          // by address
    bool modulesLisibles = false;
    std::vector<ThreadProcessus> threads;      // by tid
    std::vector<Descripteur> descripteurs;     // by number
    bool descripteursLisibles = false;
    std::vector<Groupe> groupes;               // the real gid first
    std::vector<Privilege> privileges;         // the permitted set, by number

    QString LigneCommande() const;             // arguments joined by blanks
};

// nullopt when the process has ended or its pid now names another process.
std::optional<DetailsProcessus> LireDetails(const Racines& racines, const Identite& id);

// The parsers, for the tests.
std::vector<ModuleMappe> AgregerModules(std::string_view maps);
QString TypeDescripteur(const QString& cible);
std::optional<CompteursES> AnalyserES(std::string_view io);
std::vector<Privilege> DecoderCapacites(quint64 permises, quint64 effectives);
QString NomCapacite(int numero);  // "CAP_CHOWN"; "CAP_63" beyond the known ones

} // namespace kv::processus
