/*
 * Gives optical drives letters from PremiereLettreOptique upward, in the order of the paths held
 * by TableLecteursCD. It reads sectors either through the table's LectureCD or directly from the
 * device. A letter outside the table resolves to an empty description, and DiagnostiquerLecteurCD
 * reports that, or a drive that cannot be opened, as a message.
 */
#include "kernels/cdrom/KV_CDROM_NT.h"

#include "platform/KVOptique.h"

#include <cerrno>
#include <utility>

namespace kv {

namespace {

// Letters stop at 'Z', so paths beyond that count are dropped.
constexpr std::size_t LettresDisponibles = static_cast<std::size_t>('Z' - PremiereLettreOptique + 1);

} // namespace

TableLecteursCD::TableLecteursCD(std::vector<std::string> chemins, LectureCD lecture, std::vector<std::string> modeles)
    : chemins_(std::move(chemins)), modeles_(std::move(modeles)), lecture_(std::move(lecture))
{
    if (chemins_.size() > LettresDisponibles)
        chemins_.resize(LettresDisponibles);
    // One model per path: missing models become empty strings and extra models are dropped.
    modeles_.resize(chemins_.size());
}

TableLecteursCD TableLecteursCD::DeLaMachine(const Racines& racines, LectureCD lecture)
{
    std::vector<std::string> chemins, modeles;
    for (const std::string& nom : LecteursOptiques(racines)) {
        chemins.push_back(CheminPeripherique(racines, nom));
        modeles.push_back(ModelePeripherique(racines, nom));
    }
    return TableLecteursCD(std::move(chemins), std::move(lecture), std::move(modeles));
}

std::vector<char> LettresLecteursCD(const TableLecteursCD& lecteurs)
{
    std::vector<char> lettres;
    for (std::size_t i = 0; i < lecteurs.Chemins().size(); ++i)
        lettres.push_back(static_cast<char>(PremiereLettreOptique + static_cast<int>(i)));
    return lettres;
}

std::string CheminLecteurCD(const TableLecteursCD& lecteurs, char lettre)
{
    return DescriptionLecteurCD(lecteurs, lettre).chemin;
}

DescriptionPeripherique DescriptionLecteurCD(const TableLecteursCD& lecteurs, char lettre)
{
    const int i = lettre - PremiereLettreOptique;
    // A letter outside the table gives an empty path, which DiagnostiquerLecteurCD reports as no
    // drive.
    if (i < 0 || static_cast<std::size_t>(i) >= lecteurs.chemins_.size())
        return {};
    return {lecteurs.chemins_[static_cast<std::size_t>(i)], lecteurs.modeles_[static_cast<std::size_t>(i)]};
}

bool LireSecteursCDReels(const std::string& chemin, std::uint32_t premier, std::uint32_t nombre, TamponAligne& tampon)
{
    // Without waiting: a drive with no disc opens, and its read fails.
    PeripheriqueBloc p(chemin, true);
    // Widened before multiplying, so a large sector number cannot overflow 32 bits.
    return p.Lire(std::uint64_t{premier} * OctetsParSecteurCD, std::size_t{nombre} * OctetsParSecteurCD, tampon);
}

bool LireSecteursCD(const TableLecteursCD& lecteurs, char lettre, std::uint32_t premier, std::uint32_t nombre,
                    TamponAligne& tampon)
{
    const auto& l = lecteurs.Lecture();
    // A LectureCD set in the table is used in place of the device read.
    return l ? l(lettre, premier, nombre, tampon)
             : LireSecteursCDReels(CheminLecteurCD(lecteurs, lettre), premier, nombre, tampon);
}

std::string DiagnostiquerLecteurCD(const TableLecteursCD& lecteurs, char lettre)
{
    const std::string chemin = CheminLecteurCD(lecteurs, lettre);
    // The message names the letter asked for, followed by ":".
    if (chemin.empty())
        return std::string("Votre système ne comporte aucun lecteur de CD-ROM ") + lettre + ":.";
    PeripheriqueBloc p(chemin, true);
    // ENOMEDIUM means the drive exists but holds no disc; that case, like a drive that opens,
    // returns an empty string.
    if (!p.Ouvert() && p.Erreur() != ENOMEDIUM)
        return ExpliquerErreurPeripherique(chemin, p, GenrePeripherique::Optique);
    return {};
}

} // namespace kv
