/*
 * Reads the archive line by line, skipping blank, "# " comment and Mode: lines, and turns each
 * Directory:, Path: plus SymlinkTo:, or Path: plus Lines: record into a folder, link or file under
 * the destination. Every entry path passes two checks: Dedans rejects paths that climb out
 * lexically, and DossierSur rejects those whose existing folders, once links are resolved, land
 * outside the root. Contenu decodes the escapes of each content line. A malformed record stops the
 * whole run with ok false and the line number; a refused entry is only listed and the run goes on.
 */
#include "tests/support/Ttar.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace test {

namespace {

// True when `chemin`, read lexically from inside `racine`, stays inside it.
bool Dedans(const fs::path& relatif)
{
    if (relatif.empty() || relatif.is_absolute())
        return false;
    // Depth below the root while walking the parts: "a/../b" normalises to "b" and ends at 1,
    // while "../x" drops to -1 on its first part and is refused.
    int profondeur = 0;
    for (const fs::path& partie : relatif.lexically_normal()) {
        if (partie == "..") {
            if (--profondeur < 0)
                return false;
        } else if (partie != "." && !partie.empty()) {
            ++profondeur;
        }
    }
    return true;
}

// The folder that will hold the entry, once real links are resolved, is still under the root.
bool DossierSur(const fs::path& racine, const fs::path& cible)
{
    std::error_code ec;
    const fs::path r = fs::weakly_canonical(racine, ec);
    const fs::path d = fs::weakly_canonical(cible.parent_path(), ec);
    if (ec)
        return false;
    // weakly_canonical resolves the links that already exist on disk; the folder is inside when
    // every component of the root leads the folder's components, which is mismatch running through
    // to r.end().
    const auto [fin, _] = std::mismatch(r.begin(), r.end(), d.begin(), d.end());
    return fin == r.end();
}

std::string Contenu(const std::string& ligne, bool derniere, bool& sansFinDeLigne)
{
    std::string t = ligne;
    sansFinDeLigne = false;
    // Only the last content line may end in the marker EOF, meaning the file has no final newline:
    // "abcEOF" gives "abc" with sansFinDeLigne set, while "abc\EOF" keeps its marker, and the loop
    // below turns that escape into a literal "EOF".
    if (derniere && t.size() >= 3 && t.compare(t.size() - 3, 3, "EOF") == 0 && (t.size() == 3 || t[t.size() - 4] != '\\')) {
        t.resize(t.size() - 3);
        sansFinDeLigne = true;
    }
    std::string sortie;
    for (size_t i = 0; i < t.size();) {
        // The escaped form is tested first, so "\NULLBYTE" yields the literal word instead of a
        // backslash followed by a zero byte.
        if (t.compare(i, 9, "\\NULLBYTE") == 0) {
            sortie += "NULLBYTE";
            i += 9;
        } else if (t.compare(i, 8, "NULLBYTE") == 0) {
            sortie += '\0';
            i += 8;
        } else if (t.compare(i, 4, "\\EOF") == 0) {
            sortie += "EOF";
            i += 4;
        } else {
            sortie += t[i++];
        }
    }
    return sortie;
}

} // namespace

ResultatTtar DeballerTtar(const std::string& archive, const std::string& destination, const std::string& prefixe)
{
    ResultatTtar r;
    std::ifstream f(archive, std::ios::binary);
    if (!f) {
        r.erreur = "archive illisible : " + archive;
        return r;
    }
    const fs::path racine(destination);
    std::string ligne;
    int numero = 0;
    // Every line goes through lire, so numero names the current line in the message faute builds.
    const auto lire = [&](std::string& l) {
        if (!std::getline(f, l))
            return false;
        ++numero;
        return true;
    };
    const auto faute = [&](const std::string& texte) {
        r.erreur = "ligne " + std::to_string(numero) + " : " + texte;
        return r;
    };
    // Strips prefixe only when the path starts with it; other paths pass unchanged.
    const auto relatif = [&](std::string p) {
        if (!prefixe.empty() && p.compare(0, prefixe.size(), prefixe) == 0)
            p = p.substr(prefixe.size());
        return fs::path(p);
    };
    while (lire(ligne)) {
        if (ligne.empty() || ligne.rfind("# ", 0) == 0 || ligne.rfind("Mode:", 0) == 0)
            continue;
        if (ligne.rfind("Directory: ", 0) == 0) {
            const fs::path p = relatif(ligne.substr(11));
            // The extra "x" makes DossierSur check the folder racine / p itself rather than its
            // parent.
            if (!Dedans(p) || !DossierSur(racine, racine / p / "x")) {
                r.refuses.push_back(p.string());
                continue;
            }
            fs::create_directories(racine / p);
            ++r.dossiers;
            continue;
        }
        if (ligne.rfind("Path: ", 0) != 0)
            return faute("enregistrement inattendu « " + ligne + " »");
        const fs::path p = relatif(ligne.substr(6));
        std::string suivante;
        if (!lire(suivante))
            return faute("enregistrement tronqué");
        // Computed before the content is read: a refused file still has its Lines: block consumed
        // further down, so the next record starts on the right line.
        const bool sur = Dedans(p) && DossierSur(racine, racine / p);
        if (suivante.rfind("SymlinkTo: ", 0) == 0) {
            // For a link "a/l", the target "../b" gives "a/../b", which is inside; "../../x"
            // normalises to "../x" and is refused.
            const fs::path cible = suivante.substr(11);
            // A relative target is read from the link's own folder.
            if (!sur || cible.is_absolute() || !Dedans(p.parent_path() / cible)) {
                r.refuses.push_back(p.string());
                continue;
            }
            fs::create_directories((racine / p).parent_path());
            std::error_code ec;
            fs::create_symlink(cible, racine / p, ec);
            if (ec)
                return faute("lien impossible : " + ec.message());
            ++r.liens;
            continue;
        }
        if (suivante.rfind("Lines: ", 0) != 0)
            return faute("« Lines: » attendu");
        int lignes = 0;
        try {
            lignes = std::stoi(suivante.substr(7));
        } catch (...) {
            return faute("nombre de lignes illisible");
        }
        if (lignes < 0)
            return faute("nombre de lignes négatif");
        std::string contenu;
        // A count of 0 writes an empty file; only the last line can drop its newline.
        for (int i = 0; i < lignes; ++i) {
            std::string l;
            if (!lire(l))
                return faute("contenu tronqué");
            bool sansFin = false;
            contenu += Contenu(l, i == lignes - 1, sansFin);
            if (!sansFin)
                contenu += '\n';
        }
        if (!sur) {
            r.refuses.push_back(p.string());
            continue;
        }
        fs::create_directories((racine / p).parent_path());
        std::ofstream(racine / p, std::ios::binary | std::ios::trunc) << contenu;
        ++r.fichiers;
    }
    // ok stays true even when entries were refused; refuses lists them.
    r.ok = true;
    return r;
}

} // namespace test
