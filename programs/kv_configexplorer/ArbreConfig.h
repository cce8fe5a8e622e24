#pragma once
// The viewer's tree of a machine and the rows of each node, built from the model alone so that
// live and stored machines, the window and the batch mode show the same thing.
#include "sysinfo/modele/KVInfoModele.h"
#include "programs/kv_configexplorer/ListesNoms.h"
#include "sysinfo/modele/KVInfoPages.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace kv::explorateur {

// What a node shows. Kind and item are kept apart: an item number never spills into the kind.
enum Genre : int {
    Racine = 0, Processeurs = 1, CacheCpu = 2, Caracteristiques = 3, GroupeFonctions = 4,  // 4 to 8
    Memoire = 9, CarteMere = 10, Bus = 11, Video = 12, Moniteur = 13, Audio = 14, Reseau = 15,
    Imprimante = 16, Peripherique = 17, Smbios = 18, Usb = 19, ClasseUnite = 20, UnitePhysique = 21,
    Partition = 22, LecteurReseau = 23, LecteurAmovible = 24, AutreLecteur = 25, Aspi = 26,
    ModuleSmbios = 27, DeviceSmbios = 28, ProcesseurSmbios = 29, ControleurMemoire = 30, Slot = 31,
    CacheSmbios = 32, PortConnecteur = 33, Chassis = 34, Bios = 35, Systeme = 36, CarteSmbios = 37,
    Integre = 38, Sonde = 39, Groupe = 40,
};

struct NoeudConfig {
    QString texte;
    int genre = Racine;
    int element = 0;         // 0 for a category, index + 1 for an element of a collection
    sysinfo::Element valeurs; // the element's values, for the element views
    QList<NoeudConfig> enfants;
};

// Root, then the branches in their fixed order; empty "Bus", "USB", "Audio", "Imprimantes" left out.
NoeudConfig ConstruireArbre(const sysinfo::ModeleMachine& modele);

// The rows of a node (header, separator, check and normal rows); device names from `noms` if given.
sysinfo::LignesPage LignesNoeud(const sysinfo::ModeleMachine& modele, const NoeudConfig& noeud,
                                const ListesNoms* noms = nullptr);

// An address list of the model ("10.0.0.2, 10.0.0.3") as "10.0.0.2,10.0.0.3".
QString JoindreAdresses(const QString& liste);

// Status text of a node: captions from the root joined by " -> ", then ": N noeud(s)" with children.
QString TexteChemin(const QStringList& textes, int enfants);

// File names from the command line: a name with blanks split over several arguments is joined
// again. When the joined name names nothing but the current argument alone does, that one is taken
// and the joining starts afresh.
QStringList JoindreArguments(const QStringList& arguments, const std::function<bool(const QString&)>& existe);

// The tree as indented text (batch mode).
QString TexteArbre(const NoeudConfig& racine, const sysinfo::ModeleMachine& modele, bool avecLignes);

} // namespace kv::explorateur
