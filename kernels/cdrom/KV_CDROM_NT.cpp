#include "kernels/cdrom/KV_CDROM_NT.h"

#include "platform/KVOptique.h"

#include <cerrno>
#include <optional>
#include <utility>

namespace kv {

namespace {

struct EtatLecteurs {
    // Paths in force; nullopt until the machine's optical drives are listed (once).
    std::optional<std::vector<std::string>> chemins;
    LectureCD lecture;
};

EtatLecteurs& Etat()
{
    static EtatLecteurs e;
    return e;
}

const std::vector<std::string>& TableLecteurs()
{
    auto& chemins = Etat().chemins;
    if (!chemins) {
        chemins.emplace();
        for (const std::string& nom : LecteursOptiques())
            chemins->push_back(CheminPeripherique(nom));
    }
    return *chemins;
}

bool LectureReelle(char lettre, std::uint32_t premier, std::uint32_t nombre, TamponAligne& tampon)
{
    // Without waiting: a drive with no disc opens, and its read fails.
    PeripheriqueBloc p(CheminLecteurCD(lettre), true);
    return p.Lire(std::uint64_t{premier} * OctetsParSecteurCD, std::size_t{nombre} * OctetsParSecteurCD, tampon);
}

} // namespace

void DefinirLecteursCD(std::vector<std::string> chemins)
{
    if (chemins.size() > static_cast<std::size_t>('Z' - PremiereLettreOptique + 1))
        chemins.resize(static_cast<std::size_t>('Z' - PremiereLettreOptique + 1));
    Etat().chemins = std::move(chemins);
}

void UtiliserLecteursDeLaMachine()
{
    Etat().chemins.reset();
}

std::vector<char> LettresLecteursCD()
{
    std::vector<char> lettres;
    for (std::size_t i = 0; i < TableLecteurs().size(); ++i)
        lettres.push_back(static_cast<char>(PremiereLettreOptique + static_cast<int>(i)));
    return lettres;
}

std::string CheminLecteurCD(char lettre)
{
    const auto& chemins = TableLecteurs();
    const int i = lettre - PremiereLettreOptique;
    return i >= 0 && static_cast<std::size_t>(i) < chemins.size() ? chemins[static_cast<std::size_t>(i)] : std::string();
}

bool LireSecteursCD(char lettre, std::uint32_t premier, std::uint32_t nombre, TamponAligne& tampon)
{
    const auto& l = Etat().lecture;
    return l ? l(lettre, premier, nombre, tampon) : LectureReelle(lettre, premier, nombre, tampon);
}

std::string DiagnostiquerLecteurCD(char lettre)
{
    const std::string chemin = CheminLecteurCD(lettre);
    if (chemin.empty())
        return std::string("Votre système ne comporte aucun lecteur de CD-ROM ") + lettre + ":.";
    PeripheriqueBloc p(chemin, true);
    if (!p.Ouvert() && p.Erreur() != ENOMEDIUM)
        return ExpliquerErreurPeripherique(chemin, p.Erreur(), GenrePeripherique::Optique);
    return {};
}

void DefinirLectureCD(LectureCD lecture)
{
    Etat().lecture = std::move(lecture);
}

LectureCD LectureCDReelle()
{
    return LectureReelle;
}

} // namespace kv
