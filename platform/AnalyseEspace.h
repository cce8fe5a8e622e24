#pragma once
// Where the space of one file system goes: size of each folder under the root, files by type, the
// fifty largest files. Plain C++ with no Qt, so the window, the batch mode and the bench share it.
//
// The walk reads only: it never follows a symbolic link, stays on the mount of its root, opens
// nothing but folders (a FIFO is never opened) and counts a file with several hard links once. It
// measures each file both ways at once (allocated blocks and apparent size), so that the window
// switches from one to the other without walking again. A folder that cannot be read counts as
// empty and as unreadable.
// The result does not depend on the number of threads: ties are broken by the order of the walk
// (entries in the order the folder lists them, each folder's subtree before the next entry).
#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace kv::analyse {

// In the order the extensions are tested.
enum class Categorie { Documents, Images, Videos, Sons, Applications, Compresses, Autres };
inline constexpr int NombreCategories = 7;
// The rows of the type grid: sounds before videos.
inline constexpr std::array<Categorie, NombreCategories> OrdreAffichage = {
    Categorie::Documents, Categorie::Images,       Categorie::Sons,  Categorie::Videos,
    Categorie::Applications, Categorie::Compresses, Categorie::Autres,
};
const char* NomCategorie(Categorie c);  // row caption, UTF-8

// By the text from the last dot of the name, in capitals; a dot-file with no other dot
// (".bashrc") has that whole name as its extension, and falls in "Autres". A shared library with
// its version ("libz.so.1.3") is an application.
Categorie CategorieFichier(std::string_view nom);

// Whole kibibytes, digits grouped by three with a blank, then " Ko".
std::string FormatKo(std::uint64_t octets);
// The same grouping, without unit.
std::string FormatCount(std::uint64_t nombre);
// octets × 100 / total: "< 1" below 1, else rounded half to even; then `suffixe` (" %" for the
// types, "%" for the folders). A total of 0 gives "0".
std::string FormatPercent(std::uint64_t octets, std::uint64_t total, std::string_view suffixe = " %");

// How a file's size is counted: the blocks it takes on the disk (st_blocks × 512, as du does) or
// the bytes it holds (st_size, as du --apparent-size does). A sparse file takes less than it holds.
enum class Mesure { Occupe, Apparente };
inline constexpr int NombreMesures = 2;

struct TInfosDossier {
    std::string chemin;
    std::uint64_t taille = 0;
    std::array<std::uint64_t, NombreCategories> parCategorie{};  // the same bytes by category
    bool operator==(const TInfosDossier&) const = default;
};

struct TFichiersVolumineux {
    std::string nom;
    std::string dossier;
    std::uint64_t taille = 0;
    bool operator==(const TFichiersVolumineux&) const = default;
};

inline constexpr int NombreVolumineux = 50;

// The fifty largest files, largest first; equal sizes keep the order they were inserted in.
class TableVolumineux {
public:
    // Stored at the first place whose size is strictly smaller; the 50th falls out.
    void InsertLargeFile(std::string_view nom, std::string_view dossier, std::uint64_t taille);
    const std::array<TFichiersVolumineux, NombreVolumineux>& Entrees() const { return t_; }

private:
    std::array<TFichiersVolumineux, NombreVolumineux> t_{};
};

struct ResultatAnalyse {
    std::string racine;
    std::vector<TInfosDossier> dossiers;  // folders directly under the root, in the order met
    std::uint64_t total = 0;              // bytes of every file counted
    std::array<TFichiersVolumineux, NombreVolumineux> volumineux{};
    std::array<std::uint64_t, NombreCategories> nombres{};  // indexed by Categorie
    std::array<std::uint64_t, NombreCategories> tailles{};
    std::uint64_t fichiers = 0;    // regular files counted (a file with several names once)
    std::uint64_t nbDossiers = 0;  // folders walked, the root and unreadable ones included
    std::uint64_t illisibles = 0;  // folders that could not be opened or listed
    Mesure mesure = Mesure::Apparente;  // how every size above is counted
    // What du counts: the files, and the folders (the root too), links and other entries
    // themselves. The rows and percentages count the files only.
    std::uint64_t totalArbre = 0;
    bool operator==(const ResultatAnalyse&) const = default;
};

// Both measures of one walk.
struct AnalyseComplete {
    std::array<ResultatAnalyse, NombreMesures> parMesure;
    const ResultatAnalyse& De(Mesure m) const { return parMesure[static_cast<std::size_t>(m)]; }
};

// Read by the window while the walk runs; `arret` is set by the window to stop the walk.
struct Progression {
    std::atomic<std::uint64_t> dossiers{0};
    std::atomic<std::uint64_t> fichiers{0};
    std::atomic<bool> arret{false};
};

// Raised by a walk stopped through Progression::arret: nothing of it is kept.
struct AnalyseInterrompue : std::exception {
    const char* what() const noexcept override { return "analyse interrompue"; }
};

// The whole walk of `racine` with `fils` threads (at least 1). Raises kv::Erreur when the root
// cannot be opened as a folder, AnalyseInterrompue when stopped.
AnalyseComplete AnalyserDossier(const std::string& racine, int fils, Progression* progression = nullptr);
// One measure of the same walk.
ResultatAnalyse AnalyseDrive(const std::string& racine, int fils, Progression* progression = nullptr,
                             Mesure mesure = Mesure::Apparente);

// Threads the walk uses by default: more than the cores, so that a cold disk has several reads
// to serve at once.
int FilsParDefaut();

} // namespace kv::analyse
