/*
 * Opens /proc-style folders by descriptor and reads relative to that descriptor, so each read
 * through one DossierProc reaches the same folder even if its path is later given to another
 * process. Lire and Lien read a file or a link inside the held folder. ListerDossier and
 * CompterEntrees walk a folder through a directory stream. LireNoms turns a colon-separated
 * account file into a map from number to name.
 */
#include "sysinfo/processus/KVLectureProc.h"

#include "platform/KVLignes.h"

#include <algorithm>
#include <charconv>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::processus {

DossierProc::DossierProc(const std::string& chemin)
    : fd_(::open(chemin.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
}

DossierProc::DossierProc(int parent, const char* nom)
    : fd_(::openat(parent, nom, O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
}

std::optional<std::string> DossierProc::Lire(const char* nom, std::size_t maximum) const
{
    // A folder that failed to open makes every read answer nullopt rather than fail.
    if (!fd_.valid())
        return std::nullopt;
    // O_NONBLOCK: should a FIFO sit here in a fixture tree, the open returns at once and fstat refuses it.
    const kv::Descripteur fichier(::openat(fd_.get(), nom, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    const int fd = fichier.get();
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> texte;
    struct stat st {};
    // A non-regular file leaves texte unset, so the result is nullopt; an empty regular file gives
    // an empty string instead.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        texte.emplace();
        // procfs reports a size of 0 whatever it holds: read until the end or the bound.
        char tampon[4096];
        while (texte->size() < maximum) {
            // Each read asks for no more than the bytes still allowed: with maximum 4096, the
            // first read requests 4096 and the loop then stops.
            const ssize_t n = ::read(fd, tampon, std::min(sizeof tampon, maximum - texte->size()));
            if (n < 0) {
                texte.reset();  // ESRCH: the process ended between open and read
                break;
            }
            if (n == 0)
                break;
            texte->append(tampon, std::size_t(n));
        }
    }
    return texte;
}

std::string DossierProc::Lien(const char* nom) const
{
    if (!fd_.valid())
        return {};
    char tampon[4096];
    const ssize_t n = ::readlinkat(fd_.get(), nom, tampon, sizeof tampon);
    // readlinkat writes no terminating zero, so n gives the length; an error or an empty target
    // yields an empty string.
    return n > 0 ? std::string(tampon, std::size_t(n)) : std::string();
}

std::optional<std::vector<std::string>> ListerDossier(int fd)
{
    // The duplicate lets closedir close its own descriptor while the caller's stays open; it
    // shares the caller's file offset, hence the rewind below.
    kv::Descripteur copie(::dup(fd));
    DIR* d = copie.valid() ? ::fdopendir(copie.get()) : nullptr;
    if (!d)
        return std::nullopt;
    copie.release();  // closedir closes it
    ::rewinddir(d);
    std::vector<std::string> noms;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view n = e->d_name;
        if (n != "." && n != "..")
            noms.emplace_back(n);
    }
    ::closedir(d);
    return noms;
}

std::optional<int> CompterEntrees(int parent, const char* nom)
{
    kv::Descripteur fd(::openat(parent, nom, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* d = fd.valid() ? ::fdopendir(fd.get()) : nullptr;
    if (!d)
        return std::nullopt;
    fd.release();  // closedir closes it
    int n = 0;
    // Any name starting with a dot is skipped, which drops "." and ".." along with hidden entries.
    while (const dirent* e = ::readdir(d))
        if (e->d_name[0] != '.')
            ++n;
    ::closedir(d);
    return n;
}

std::string_view ValeurStatut(std::string_view texte, std::string_view cle)
{
    return ValeurDeCle(texte, cle, ':');
}

std::unordered_map<unsigned, std::string> LireNoms(const std::string& dossier, const char* fichier)
{
    std::unordered_map<unsigned, std::string> noms;
    const std::optional<std::string> texte = DossierProc(dossier).Lire(fichier, 8u << 20);
    if (!texte)
        return noms;
    for (const std::string_view ligne : Lignes(*texte)) {
        // For "root:x:0:0:..." a, b and c are the first three colons, and the number is the third
        // field, "0".
        const std::size_t a = ligne.find(':'), b = ligne.find(':', a + 1), c = ligne.find(':', b + 1);
        if (a == std::string_view::npos || b == std::string_view::npos)
            continue;
        const std::string_view id = ligne.substr(b + 1, (c == std::string_view::npos ? ligne.size() : c) - b - 1);
        unsigned n = 0;
        // A field that is not a number is skipped; when two lines share a number, the first name
        // is kept.
        if (std::from_chars(id.data(), id.data() + id.size(), n).ec == std::errc() && !noms.contains(n))
            noms.emplace(n, std::string(ligne.substr(0, a)));
    }
    return noms;
}

} // namespace kv::processus
