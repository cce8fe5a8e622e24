#pragma once
// What the cleaner's stores share: the rules that keep an entry, the deleting walk, and one
// function per store (each in its own file). Internal to the cleaner: callers use KVNettoyage.h.
#include "platform/KVNettoyage.h"
#include "platform/KVParcours.h"

#include <cstddef>
#include <ctime>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace kv::nettoyage {

using parcours::Entree;
using parcours::Identite;
using parcours::Joindre;

// What decides about one entry: the store's owner, file system, clock and the files in use.
struct Regles {
    uid_t utilisateur = ::geteuid();
    dev_t systeme = 0;
    parcours::Montage montage;  // the store's own mount: the walk never goes down into another one
    std::time_t maintenant = 0;
    std::set<Identite> enUsage;

    std::optional<RaisonConservation> Garder(const struct stat& st) const;
};

// The rules for the store opened as `racine`; the files in use are looked up only when cleaning.
Regles ReglesPour(const ContexteNettoyeur& c, int racine, bool avecUsage);

// A configured root (the user's own setting): absolute, its own links followed, nothing below it.
Descripteur OuvrirRacineConfiguree(const std::string& chemin);

// Deletes entries of a store under the rules, into `bilan`; what goes is added to the last of
// bilan.gains (the folder the store is walking), when there is one.
class Balayage {
public:
    Balayage(const Regles& regles, bool simuler, const std::function<void()>& avancer, BilanMagasin& bilan)
        : regles_(regles), simuler_(simuler), avancer_(avancer), bilan_(bilan) {}

    // One entry of an open folder: a file or link is unlinked, a folder emptied then removed.
    // Returns true when it is gone (or would be).
    bool Traiter(int dossier, const std::string& cheminDossier, const Entree& e);

private:
    struct Niveau;

    void Garder(const std::string& chemin, RaisonConservation raison);
    void Avancer();
    void Compter(const struct stat& st);
    bool DeleteOneFile(int dossier, const std::string& chemin, const Entree& e);
    Descripteur OuvrirVerifie(int dossier, const std::string& chemin, const Entree& e);
    bool DeleteFolderContent(int parent, const std::string& cheminParent, const Entree& e);
    bool Retirer(int parent, const Niveau& n);

    const Regles& regles_;
    bool simuler_;
    const std::function<void()>& avancer_;
    BilanMagasin& bilan_;
};

// Once per browser in the list of the running ones.
void AjouterNavigateur(BilanMagasin& b, const std::string& nom);

// The stores: counted (nettoyer false), or cleaned, possibly simulated.
BilanMagasin Temporaires(const ContexteNettoyeur& c, bool nettoyer, bool simuler);
BilanMagasin Internet(const ContexteNettoyeur& c, bool nettoyer, bool simuler);
BilanMagasin Cookies(const ContexteNettoyeur& c, bool nettoyer, bool simuler);

} // namespace kv::nettoyage
