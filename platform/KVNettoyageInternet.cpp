// The browsers' disk caches: the entry files of each profile's cache, never while its browser runs.
#include "platform/KVNavigateurs.h"
#include "platform/KVNettoyageMagasins.h"

#include <utility>

namespace kv::nettoyage {

namespace {

using navigateurs::Famille;
using navigateurs::Installation;

// One cache folder of a browser profile.
struct Profil {
    std::string navigateur;
    std::string affiche;  // with its snap or Flatpak
    bool ouvert = false;
    Descripteur dossier;  // the profile's cache entries folder
    std::string chemin;
};

// A Firefox cache belongs to the profile of the same name in one of the installation's folders
// of profiles.
bool FirefoxOuvertPourProfil(const Racines& r, const Installation& n, const std::string& nomProfil)
{
    for (const navigateurs::Emplacement& e : n.profils) {
        Descripteur profils = navigateurs::OuvrirEmplacement(r, e);
        if (!profils.valid())
            continue;
        for (const Entree& p : parcours::Lire(profils.get())) {
            if (p.nom != nomProfil || !S_ISDIR(p.st.st_mode))
                continue;
            Descripteur fd = parcours::OuvrirDossierSous(profils.get(), p.nom);
            if (fd.valid() && navigateurs::FirefoxOuvert(fd.get(), n.isole))
                return true;
        }
    }
    return false;
}

std::vector<Profil> DossiersCache(const Racines& r)
{
    std::vector<Profil> dossiers;
    const navigateurs::PaquetsLances lances = navigateurs::LancesDepuis(r.proc);
    for (const Installation& n : navigateurs::Installations()) {
        Descripteur base = navigateurs::OuvrirEmplacement(r, n.caches);
        if (!base.valid())
            continue;
        const std::string cheminBase = navigateurs::CheminEmplacement(r, n.caches);
        const bool firefox = n.famille == Famille::Firefox;
        // A snap or Flatpak browser seen running holds all its profiles, whatever its locks say.
        const bool lance = navigateurs::Lance(lances, n);
        bool ouvert = lance;
        if (!firefox && !ouvert) {
            Descripteur conf = navigateurs::OuvrirEmplacement(r, n.profils[0]);
            ouvert = conf.valid() && navigateurs::ChromiumOuvert(conf.get(), n.isole);
        }
        for (const Entree& e : parcours::Lire(base.get())) {
            if (!S_ISDIR(e.st.st_mode))
                continue;
            Profil p;
            p.navigateur = n.nom;
            p.affiche = navigateurs::NomAffiche(n);
            if (firefox) {
                p.dossier = parcours::OuvrirChemin(base.get(), {e.nom, "cache2", "entries"});
                p.chemin = Joindre(cheminBase, e.nom + "/cache2/entries");
                p.ouvert = p.dossier.valid() && (lance || FirefoxOuvertPourProfil(r, n, e.nom));
            } else {
                p.dossier = parcours::OuvrirChemin(base.get(), {e.nom, "Cache", "Cache_Data"});
                p.chemin = Joindre(cheminBase, e.nom + "/Cache/Cache_Data");
                p.ouvert = ouvert;
            }
            if (p.dossier.valid())
                dossiers.push_back(std::move(p));
        }
    }
    return dossiers;
}

// Cache entries are the regular files of the entries folder; the indexes stay.
bool EntreeCache(const Entree& e)
{
    if (!S_ISREG(e.st.st_mode))
        return false;
    if (e.nom == "index" || e.nom == "the-real-index")
        return false;
    return !(e.nom.rfind("data_", 0) == 0 && e.nom.size() > 5
             && e.nom.find_first_not_of("0123456789", 5) == std::string::npos);
}

} // namespace

BilanMagasin Internet(const ContexteNettoyeur& c, bool nettoyer, bool simuler)
{
    BilanMagasin bilan;
    for (Profil& p : DossiersCache(c.racines)) {
        bilan.dossiers.push_back(p.chemin);
        // The one-hour rule holds here too: a file written a moment ago may belong to a browser
        // that is starting or to another profile's process.
        const Regles regles = ReglesPour(c, p.dossier.get(), nettoyer && !p.ouvert);
        Balayage balayage(regles, simuler, c.avancer, bilan);
        if (p.ouvert)
            AjouterNavigateur(bilan, p.navigateur);
        if (nettoyer)
            bilan.gains.push_back({p.chemin, p.affiche, 0, 0});
        for (const Entree& e : parcours::Lire(p.dossier.get())) {
            if (!EntreeCache(e) || e.st.st_uid != regles.utilisateur)
                continue;
            ++bilan.nombre;
            if (!nettoyer)
                continue;
            if (p.ouvert)
                bilan.conserves.push_back({Joindre(p.chemin, e.nom), RaisonConservation::NavigateurOuvert});
            else
                balayage.Traiter(p.dossier.get(), p.chemin, e);
        }
    }
    return bilan;
}

} // namespace kv::nettoyage
