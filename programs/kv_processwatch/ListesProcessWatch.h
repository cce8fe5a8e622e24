#pragma once
// The rows the window and its dialogs show, built from the snapshot without any widget, so that
// the batch mode prints exactly what the lists hold.
#include "programs/kv_processwatch/SourcesProcessWatch.h"
#include "sysinfo/modele/KVInfoPages.h"

#include <QList>
#include <QStringList>

#include <map>
#include <utility>

namespace kv::processwatch {

using Lignes = QList<QStringList>;

// Main window: "Nom", "PID", "Temps CPU", "Usage mémoire".
QStringList LigneProcessus(const processus::Processus& p);
Lignes LignesProcessus(const Instantane& i);

// CPU use between two snapshots, per processor (100 = one processor busy the whole
// time), keyed by pid and start time so that a reused pid gets no value.
using PourcentsCpu = std::map<std::pair<int, quint64>, double>;
PourcentsCpu CalculerPourcentsCpu(const processus::Instantane& avant, const processus::Instantane& apres, double secondes);
// The window's rows: the four columns above and "% CPU" ("-" for a process without two snapshots).
Lignes LignesProcessus(const Instantane& i, const PourcentsCpu& cpu);
// "Nom", "Adresse base", "Load Cnt", "Localisation".
Lignes LignesDrivers(const Instantane& i);
// "Nom", "Statut", "Mode démarrage".
Lignes LignesServices(const Instantane& i);
// "Programme" / "Nom du composant", "Localisation".
Lignes LignesDemarrage(const QList<composants::EntreeDemarrage>& entrees);
Lignes LignesExtensions(const QList<composants::Extension>& extensions);
// "Threads: %d", "Handles: %d", "Windows: %d" ("-" when no display was there to count windows).
QStringList PanneauxStatut(const Instantane& i);

// What the process dialog shows of one entry; `details` and `version` may be missing (process
// gone, file of no package): their rows stay "-" or blank.
struct PagesProcessus {
    sysinfo::LignesPage general;
    sysinfo::LignesPage performance;   // "Nom" and "Courant"
    QStringList pics;                  // "Pic", one per performance row
    Lignes modules;                    // "Nom", "Taille", "Adresse base", "Point entrée", "Localisation"
    Lignes threads;                    // "ID", "Adresse début", "Base Pri", "Dyn Pri", "Etat", "CntxSwitch Cnt",
                                       // "Temps noyau", "Temps utilisateur"
    Lignes handles;                    // "Handle", "Type", "Access", "Name"
    sysinfo::LignesPage securite;
    Lignes enfants;                    // "PID", "Nom"
};
PagesProcessus RemplirPagesProcessus(const Instantane& i, int index, const std::optional<processus::DetailsProcessus>& details,
                                     const std::optional<processus::BlocVersion>& version);

// "(0x%x) \"%s\": %s" of a node of the windows tree.
QString TexteNoeudFenetre(const processus::FenetreX11& f);

// The window dialog's three pages.
struct PagesFenetre {
    sysinfo::LignesPage general, styles, classe;
};
PagesFenetre RemplirPagesFenetre(const processus::DetailsFenetreX11& d);

// The service dialog's general page.
sysinfo::LignesPage LignesService(const composants::DetailsService& d, const std::optional<processus::BlocVersion>& version);
// The driver dialog's general page.
sysinfo::LignesPage LignesDriver(const composants::DetailsDriver& d);

} // namespace kv::processwatch
