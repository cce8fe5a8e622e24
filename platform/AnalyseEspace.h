#pragma once
// Where the space of one file system goes: size of each folder under the root, files by type, the
// fifty largest files. Plain C++ with no Qt, so the window, the batch mode and the bench share it.
//
// The walk reads only: it never follows a symbolic link, stays on the mount of its root, opens
// nothing but folders (a FIFO is never opened), counts regular files by apparent size and a file
// with several hard links once. A folder that cannot be read counts as empty and as unreadable.
// The result does not depend on the number of threads: ties are broken by the order of the walk
// (entries in the order the folder lists them, each folder's subtree before the next entry).
#include <array>
#include <atomic>
#include <cstdint>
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
// (".bashrc") has that whole name as its extension, and falls in "Autres".
Categorie CategorieFichier(std::string_view nom);

// Whole kibibytes, digits grouped by three with a blank, then " Ko".
std::string FormatKo(std::uint64_t octets);
// The same grouping, without unit.
std::string FormatCount(std::uint64_t nombre);
// octets × 100 / total: "< 1" below 1, else rounded half to even; then `suffixe` (" %" for the
// types, "%" for the folders). A total of 0 gives "0".
std::string FormatPercent(std::uint64_t octets, std::uint64_t total, std::string_view suffixe = " %");

struct TInfosDossier {
    std::string chemin;
    std::uint64_t taille = 0;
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
    bool operator==(const ResultatAnalyse&) const = default;
};

// Read by the window while the walk runs.
struct Progression {
    std::atomic<std::uint64_t> dossiers{0};
    std::atomic<std::uint64_t> fichiers{0};
};

// The whole walk of `racine` with `fils` threads (at least 1). Raises kv::Erreur when the root
// cannot be opened as a folder.
ResultatAnalyse AnalyseDrive(const std::string& racine, int fils, Progression* progression = nullptr);

// Threads the walk uses by default: more than the cores, so that a cold disk has several reads
// to serve at once.
int FilsParDefaut();

} // namespace kv::analyse
