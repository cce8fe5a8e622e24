/*
 * Maps drive indices to the paths of a table and turns sector numbers into byte reads on them.
 * Each raw call uses the table's AccesDisques function when one is set. Otherwise it opens a
 * PeripheriqueBloc on the path for that single call. The geometry comes from the device size with
 * fixed heads and sectors, so CHS positions depend only on those constants. Failures become French
 * sentences through DiagnostiquerDisque and TexteDisqueTropPetit.
 */
#include "kernels/disk/KV_disk_nt.h"

#include <utility>

namespace kv {

TableDisques::TableDisques(std::vector<std::string> chemins, AccesDisques acces, std::vector<std::string> modeles)
    : chemins_(std::move(chemins)), modeles_(std::move(modeles)), acces_(std::move(acces))
{
    // Padded or cut to the path count so DescriptionDisque can index modeles_[n] for any valid n;
    // missing models are empty.
    modeles_.resize(chemins_.size());
}

TableDisques TableDisques::DeLaMachine(const Racines& racines, AccesDisques acces)
{
    std::vector<std::string> chemins, modeles;
    for (const DisqueEntier& d : DisquesDeLaMachine(racines)) {
        chemins.push_back(CheminPeripherique(racines, d.nom));
        modeles.push_back(d.modele);
    }
    return TableDisques(std::move(chemins), std::move(acces), std::move(modeles));
}

std::string CheminDisquePhysique(const TableDisques& disques, std::uint8_t n)
{
    const auto& chemins = disques.Chemins();
    return n < chemins.size() ? chemins[n] : std::string();
}

DescriptionPeripherique DescriptionDisque(const TableDisques& disques, std::uint8_t n)
{
    if (n >= disques.chemins_.size())
        return {};
    return {disques.chemins_[n], disques.modeles_[n]};
}

std::uint8_t NumeroDisque(std::uint8_t code)
{
    // 128 gives 0 and 129 gives 1; codes below 128 wrap, so 0 gives 128.
    return static_cast<std::uint8_t>(code - 128u);
}

std::uint32_t NumeroSecteur(const GeometrieDisque& g, std::uint32_t cylindre, std::uint32_t tete, std::uint8_t secteur)
{
    // Example with 255 × 63: (1, 0, 1) gives 255 × 63 + 1 = 16 066.
    return (cylindre * g.TracksPerCylinder + tete) * g.SectorsPerTrack + secteur;
}

bool LireGeometrieReelle(const std::string& chemin, GeometrieDisque& g)
{
    // Zeroed first so that every failure return leaves an empty record.
    g = {};
    PeripheriqueBloc p(chemin);
    if (!p.Ouvert())
        return false;
    const auto taille = p.Taille();
    if (!taille)
        return false;
    g.TracksPerCylinder = TetesDesDisques;
    g.SectorsPerTrack = SecteursParPisteDesDisques;
    g.MediaType = MediaFixe;
    g.BytesPerSector = p.TailleBlocLogique();
    // Whole cylinders of 255 × 63 × 512 = 8 225 280 bytes: 10¹² bytes give 121 576, and the
    // partial cylinder is dropped.
    g.Cylinders =
        static_cast<std::int64_t>(*taille / (std::uint64_t{g.TracksPerCylinder} * g.SectorsPerTrack * OctetsParSecteur));
    return true;
}

bool LireSecteursReels(const std::string& chemin, std::uint32_t premier, std::uint32_t nombre, TamponAligne& tampon)
{
    PeripheriqueBloc p(chemin);
    // Widened before multiplying, so sectors past 8 388 608 (2³² / 512) still give the right byte
    // offset.
    return p.Lire(std::uint64_t{premier} * OctetsParSecteur, std::size_t{nombre} * OctetsParSecteur, tampon);
}

bool LireGeometrie(const TableDisques& disques, std::uint8_t n, GeometrieDisque& g)
{
    const auto& a = disques.Acces();
    // Test functions take the place of the real read for the whole table; the real read resolves
    // the path on every call.
    return a.lireGeometrie ? a.lireGeometrie(n, g) : LireGeometrieReelle(CheminDisquePhysique(disques, n), g);
}

bool LireSecteurs(const TableDisques& disques, std::uint8_t n, std::uint32_t premier, std::uint32_t nombre,
                  TamponAligne& tampon)
{
    const auto& a = disques.Acces();
    return a.lireSecteurs ? a.lireSecteurs(n, premier, nombre, tampon)
                          : LireSecteursReels(CheminDisquePhysique(disques, n), premier, nombre, tampon);
}

bool LireCHS(const TableDisques& disques, std::uint8_t n, const GeometrieDisque& g, std::uint32_t cylindre,
             std::uint32_t tete, std::uint8_t secteur, std::uint32_t nombre, TamponAligne& tampon)
{
    return LireSecteurs(disques, n, NumeroSecteur(g, cylindre, tete, secteur), nombre, tampon);
}

std::optional<std::uint64_t> TailleDisque(const TableDisques& disques, std::uint8_t n)
{
    PeripheriqueBloc p(CheminDisquePhysique(disques, n));
    return p.Taille();
}

std::optional<bool> LectureDirecte(const TableDisques& disques, std::uint8_t n)
{
    PeripheriqueBloc p(CheminDisquePhysique(disques, n));
    if (!p.Ouvert())
        return std::nullopt;
    return p.Directe();
}

std::string DiagnostiquerDisque(const TableDisques& disques, std::uint8_t n)
{
    const std::string chemin = CheminDisquePhysique(disques, n);
    // An index past the table: say there are no drives at all, or that this one is absent.
    if (chemin.empty()) {
        if (disques.Chemins().empty())
            return "Korvel n'a trouvé aucun disque dur physique sur votre système.";
        // n is promoted to int, so drive 255 prints as 256 without wrapping.
        return "Le disque dur physique n°" + std::to_string(n + 1) + " n'existe pas sur votre système.";
    }
    PeripheriqueBloc p(chemin);
    if (!p.Ouvert())
        return ExpliquerErreurPeripherique(chemin, p, GenrePeripherique::Disque);
    TamponAligne t(OctetsParSecteur);
    // Sector 1, byte 512, the same sector CompterDisquesPhysiques probes.
    if (!p.Lire(OctetsParSecteur, OctetsParSecteur, t)) {
        // Sector 1 lies past its end: the drive is there, only too small.
        if (const auto taille = p.Taille(); taille && *taille < 2 * OctetsParSecteur)
            return TexteDisqueTropPetit(chemin, *taille);
        return ExpliquerErreurPeripherique(chemin, p, GenrePeripherique::Disque);
    }
    return {};
}

std::string TexteDisqueTropPetit(const std::string& chemin, std::uint64_t taille, std::uint64_t besoin)
{
    // Truncates to whole millions of bytes; 1 500 000 000 gives 1500.
    const auto mo = [](std::uint64_t octets) { return std::to_string(octets / 1'000'000); };
    std::string texte = "Le disque " + chemin + " est trop petit pour ce test : ";
    if (besoin > 0)
        texte += "les mesures lisent ses " + mo(besoin + 999'999) + " premiers Mo, ";
    if (taille == 0)
        return texte + (besoin > 0 ? "et il est vide (0 octet)." : "il est vide (0 octet).");
    // Below one million bytes mo would print 0, so the exact byte count is shown.
    if (taille < 1'000'000)
        return texte + "il ne compte que " + std::to_string(taille) + " octets.";
    return texte + (besoin > 0 ? "il n'en compte que " + mo(taille) + "." : "il ne compte que " + mo(taille) + " Mo.");
}

} // namespace kv
