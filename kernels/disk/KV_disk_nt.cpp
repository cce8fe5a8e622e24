#include "kernels/disk/KV_disk_nt.h"

#include <utility>

namespace kv {

namespace {

struct EtatDisques {
    // The paths in force; nullopt until the machine's whole disks are listed (once, so that no
    // timed read pays for a walk through /sys).
    std::optional<std::vector<std::string>> chemins;
    AccesDisques acces;
};

EtatDisques& Etat()
{
    static EtatDisques e;
    return e;
}

const std::vector<std::string>& TableDisques()
{
    auto& chemins = Etat().chemins;
    if (!chemins) {
        chemins.emplace();
        for (const std::string& nom : DisquesEntiers())
            chemins->push_back(CheminPeripherique(nom));
    }
    return *chemins;
}

bool GeometrieReelle(std::uint8_t n, GeometrieDisque& g)
{
    g = {};
    PeripheriqueBloc p(CheminDisquePhysique(n));
    if (!p.Ouvert())
        return false;
    const auto taille = p.Taille();
    if (!taille)
        return false;
    const auto systeme = p.Geometrie();
    g.TracksPerCylinder = systeme ? systeme->tetes : TetesParDefaut;
    g.SectorsPerTrack = systeme ? systeme->secteursParPiste : SecteursParPisteParDefaut;
    g.MediaType = MediaFixe;
    g.BytesPerSector = p.TailleBlocLogique();
    g.Cylinders = static_cast<std::int64_t>(*taille / (std::uint64_t{g.TracksPerCylinder} * g.SectorsPerTrack * OctetsParSecteur));
    return true;
}

bool LectureReelle(std::uint8_t n, std::uint32_t premier, std::uint32_t nombre, TamponAligne& tampon)
{
    PeripheriqueBloc p(CheminDisquePhysique(n));
    return p.Lire(std::uint64_t{premier} * OctetsParSecteur, std::size_t{nombre} * OctetsParSecteur, tampon);
}

} // namespace

void DefinirDisquesPhysiques(std::vector<std::string> chemins)
{
    Etat().chemins = std::move(chemins);
}

void UtiliserDisquesDeLaMachine()
{
    Etat().chemins.reset();
}

std::vector<std::string> DisquesPhysiques()
{
    return TableDisques();
}

std::string CheminDisquePhysique(std::uint8_t n)
{
    const auto& chemins = TableDisques();
    return n < chemins.size() ? chemins[n] : std::string();
}

std::uint8_t NumeroDisque(std::uint8_t code)
{
    return static_cast<std::uint8_t>(code - 128u);
}

std::uint32_t NumeroSecteur(const GeometrieDisque& g, std::uint32_t cylindre, std::uint32_t tete, std::uint8_t secteur)
{
    return (cylindre * g.TracksPerCylinder + tete) * g.SectorsPerTrack + secteur;
}

bool LireGeometrie(std::uint8_t n, GeometrieDisque& g)
{
    const auto& a = Etat().acces;
    return a.lireGeometrie ? a.lireGeometrie(n, g) : GeometrieReelle(n, g);
}

bool LireSecteurs(std::uint8_t n, std::uint32_t premier, std::uint32_t nombre, TamponAligne& tampon)
{
    const auto& a = Etat().acces;
    return a.lireSecteurs ? a.lireSecteurs(n, premier, nombre, tampon) : LectureReelle(n, premier, nombre, tampon);
}

bool LireCHS(std::uint8_t n, const GeometrieDisque& g, std::uint32_t cylindre, std::uint32_t tete, std::uint8_t secteur,
             std::uint32_t nombre, TamponAligne& tampon)
{
    return LireSecteurs(n, NumeroSecteur(g, cylindre, tete, secteur), nombre, tampon);
}

std::optional<std::uint64_t> TailleDisque(std::uint8_t n)
{
    PeripheriqueBloc p(CheminDisquePhysique(n));
    return p.Taille();
}

std::optional<bool> LectureDirecte(std::uint8_t n)
{
    PeripheriqueBloc p(CheminDisquePhysique(n));
    if (!p.Ouvert())
        return std::nullopt;
    return p.Directe();
}

std::string DiagnostiquerDisque(std::uint8_t n)
{
    const std::string chemin = CheminDisquePhysique(n);
    if (chemin.empty()) {
        if (DisquesPhysiques().empty())
            return "Korvel n'a trouvé aucun disque dur physique sur votre système.";
        return "Le disque dur physique n°" + std::to_string(n + 1) + " n'existe pas sur votre système.";
    }
    PeripheriqueBloc p(chemin);
    if (!p.Ouvert())
        return ExpliquerErreurPeripherique(chemin, p.Erreur(), GenrePeripherique::Disque);
    TamponAligne t(OctetsParSecteur);
    if (!p.Lire(OctetsParSecteur, OctetsParSecteur, t))
        return ExpliquerErreurPeripherique(chemin, p.Erreur(), GenrePeripherique::Disque);
    return {};
}

void DefinirAccesDisques(AccesDisques acces)
{
    Etat().acces = std::move(acces);
}

AccesDisques AccesDisquesReels()
{
    return {GeometrieReelle, LectureReelle};
}

} // namespace kv
