#pragma once
// The collectors: each fills one or a few sections of the model from files under the caller's
// roots. A missing or unreadable source leaves its section empty. What cannot be read from a tree
// (the system bus, the free room of a mounted file system) comes through probes, which a caller
// may leave empty.
#include "platform/KVCpuId.h"
#include "platform/KVRacines.h"
#include "sysinfo/modele/KVInfoModele.h"

#include <QString>
#include <functional>
#include <optional>

namespace kv::sysinfo {

struct SondesVivantes {
    // systemd units (name, description, states); none when unset or without a system bus.
    std::function<Elements()> services;
    // Size and free room in bytes of the file system mounted at a point.
    std::function<std::optional<QPair<quint64, quint64>>(const QString& point)> espace;
    // CPUID of the processor the roots describe; none for a captured tree of another machine.
    LecteurCpuid cpuid;
};

// The probes of the running system: systemd over the system bus, statvfs with a time limit.
SondesVivantes SondesDuSysteme();

// Everything, section by section; the header gets the machine name and the two texts, dated now.
ModeleMachine RassemblerMachine(const Racines& racines, const SondesVivantes& sondes);

// The collectors one by one (materiel: hardware, logiciel: software).
void CollecterSysteme(const Racines& r, ModeleMachine& m);      // ordinateur, systeme, fuseau
void CollecterProcesseurs(const Racines& r, ModeleMachine& m);  // processeurs, caches, fonctions
void CollecterProcesseurs(const Racines& r, const SondesVivantes& s, ModeleMachine& m);
void CollecterMemoire(const Racines& r, ModeleMachine& m);      // memoire, dmi, tableDmi
void CollecterBus(const Racines& r, ModeleMachine& m);          // pci, acpi, usb, audio, ports
void CollecterAffichage(const Racines& r, ModeleMachine& m);    // affichage, edids
void CollecterStockage(const Racines& r, const SondesVivantes& s, ModeleMachine& m);
void CollecterReseau(const Racines& r, ModeleMachine& m);       // reseau, energie
void CollecterLogiciels(const Racines& r, ModeleMachine& m);    // logiciels, moteurs, demarrage, imprimantes
void CollecterProcessus(const Racines& r, ModeleMachine& m);    // processus, modules

// The systemd units listed by the manager on the system bus; empty without a bus or systemd.
Elements ServicesSystemd();

// Memory size in MB: the sum of the SMBIOS modules, else MemTotal of /proc/meminfo. `source`
// tells which ("SMBIOS" or "/proc/meminfo").
quint64 MemoireTotaleMo(const ModeleMachine& m, QString* source = nullptr);

} // namespace kv::sysinfo
