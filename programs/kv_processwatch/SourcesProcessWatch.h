#pragma once
// Everything the process watch reads of the system and the one thing it changes, as a struct of
// functions: the program plugs in the system's processes, modules, services, startup entries and
// X11 windows; the tests plug in snapshots of their own and their own child processes.
#include "platform/KVRacines.h"
#include "sysinfo/composants/KVDemarrage.h"
#include "sysinfo/composants/KVDrivers.h"
#include "sysinfo/composants/KVExtensions.h"
#include "sysinfo/composants/KVServices.h"
#include "sysinfo/processus/KVArretProcessus.h"
#include "sysinfo/processus/KVDetailsProcessus.h"
#include "sysinfo/processus/KVFenetresProcessus.h"
#include "sysinfo/processus/KVPaquetDebian.h"
#include "sysinfo/processus/KVProcessus.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv::processwatch {

// What `FillLists` gathers: processes (with their windows counted), drivers and services.
struct Instantane {
    processus::Instantane processus;
    QList<composants::Driver> drivers;
    QList<composants::Service> services;

    // Index of the process of this pid, or -1.
    int FindProcessByPid(int pid) const { return processus.IndexDe(pid); }
};

struct SourcesProcessWatch {
    std::function<Instantane()> rassembler;
    std::function<composants::ListesDemarrage()> demarrage;
    std::function<QList<composants::Extension>()> extensions;
    // The rest reads one entry when a dialog asks for it.
    std::function<std::optional<processus::DetailsProcessus>(const processus::Identite&)> detailsProcessus;
    std::function<std::vector<processus::FenetreX11>(int pid)> fenetres;
    std::function<std::optional<processus::DetailsFenetreX11>(quint64 handle)> detailsFenetre;
    std::function<std::optional<processus::BlocVersion>(const QString& chemin)> blocVersion;
    std::function<QString(const QString& chemin)> paquet;
    std::function<composants::DetailsDriver(const composants::Driver&)> detailsDriver;
    std::function<std::optional<composants::DetailsService>(const QList<composants::Service>&, const QString& unite)>
        detailsService;
    // The safe stop: pid, the snapshot's start time, and what to run while waiting.
    std::function<processus::ResultatArret(int pid, quint64 debut, const std::function<void()>& pompe)> arreter;
};

// The machine: `affichage` (may be null) for the X11 windows, the system bus for the services.
// The package index is built once, on the first question, and shared by every copy.
SourcesProcessWatch SourcesDuSysteme(const Racines& racines, Display* affichage);

} // namespace kv::processwatch
