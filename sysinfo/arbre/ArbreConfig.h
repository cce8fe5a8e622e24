#pragma once
// The viewer's tree of a machine and the rows of each node, built from the model alone so that
// live and stored machines, the window and the batch mode show the same thing.
#include "sysinfo/modele/KVInfoModele.h"
#include "sysinfo/arbre/ListesNoms.h"
#include "sysinfo/modele/KVInfoPages.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kv::explorateur {

// What a node shows. Kind and item are kept apart: an item number never spills into the kind.
enum Genre : int {
    Racine = 0, Processeurs = 1, CacheCpu = 2, Caracteristiques = 3, GroupeFonctions = 4,  // 4 to 8
    Memoire = 9, CarteMere = 10, Bus = 11, Video = 12, Moniteur = 13, Audio = 14, Reseau = 15,
    Imprimante = 16, Peripherique = 17, Smbios = 18, Usb = 19, ClasseUnite = 20, UnitePhysique = 21,
    Partition = 22, LecteurReseau = 23, LecteurAmovible = 24, AutreLecteur = 25, Aspi = 26,
    ModuleSmbios = 27, DeviceSmbios = 28, ProcesseurSmbios = 29, ControleurMemoire = 30, Slot = 31,
    CacheSmbios = 32, PortConnecteur = 33, Chassis = 34, Bios = 35, Systeme = 36, CarteSmbios = 37,
    Integre = 38, Sonde = 39, Groupe = 40, GroupeFeuille7 = 41,
};

// The feature groups of a processor, one per CPUID register, as the model names them.
inline constexpr const char* NomsGroupesFonctions[] = {"Standard-1", "Standard-2", "Extended-1", "Extended-2", "Power Management"};
// The group of CPUID leaf 7, after the five (kind GroupeFeuille7).
inline constexpr const char* NomGroupeFeuille7 = "Standard-7";

struct NoeudConfig {
    QString texte;
    int genre = Racine;
    int element = 0;         // 0 for a category, index + 1 for an element of a collection
    sysinfo::Element valeurs; // the element's values, for the element views
    int structure = -1;       // index of its firmware structure, for the firmware views
    int sousElement = 0;      // which device of a structure that lists several
    QList<NoeudConfig> enfants;
};

// Root, then the branches in their fixed order; empty "Bus", "USB", "Audio", "Imprimantes" left out.
// PCI devices are named from `noms` when it knows them.
NoeudConfig ConstruireArbre(const sysinfo::ModeleMachine& modele, const ListesNoms* noms = nullptr);

// The rows of a node (header, separator, check and normal rows); device names from `noms` if given.
sysinfo::LignesPage LignesNoeud(const sysinfo::ModeleMachine& modele, const NoeudConfig& noeud,
                                const ListesNoms* noms = nullptr);

// "0000:00:1f.3": bus, device and function numbers.
struct AdressePci {
    int bus = 0, device = 0, fonction = 0;
};
AdressePci LireAdresse(const QString& adresse);

// "8086:a348" as vendor and device numbers; nullopt for anything else.
std::optional<QPair<quint16, quint16>> Identifiants(const QString& id);
// The volume mounted from a partition ("sda1"); null when it is not mounted.
const sysinfo::Element* VolumeDe(const sysinfo::ModeleMachine& modele, const QString& partition);
// A USB device's class code; one that leaves it to its interfaces takes its first one's.
QString CodeClasseUsb(const sysinfo::Element& usb);
bool EstHub(const sysinfo::Element& usb);
// A USB device's own name, or its class name (translated or not) when it reports none.
QString NomUsb(const sysinfo::Element& usb, bool traduit);

// A mounted volume on a removable disk.
bool VolumeAmovible(const sysinfo::ModeleMachine& modele, const sysinfo::Element& volume);

// The English class name of a USB class code ("08" is "Storage"); a hub is "External Hub".
QString ClasseUsbAnglaise(const QString& code);
// A USB class name as shown in the tree ("Storage" is "Stockage"); other names unchanged.
QString NomClasseUsb(const QString& anglais);

// An address list of the model ("10.0.0.2, 10.0.0.3") as "10.0.0.2,10.0.0.3".
QString JoindreAdresses(const QString& liste);

// Status text of a node: captions from the root joined by " -> ", then ": N noeud(s)" with children.
QString TexteChemin(const QStringList& textes, int enfants);

// File names from the command line: a name with blanks split over several arguments is joined
// again. When the joined name names nothing but the current argument alone does, that one is taken
// and the joining starts afresh.
QStringList JoindreArguments(const QStringList& arguments, const std::function<bool(const QString&)>& existe);

// The tree as indented text (batch mode).
QString TexteArbre(const NoeudConfig& racine, const sysinfo::ModeleMachine& modele, bool avecLignes,
                   const ListesNoms* noms = nullptr);

} // namespace kv::explorateur
