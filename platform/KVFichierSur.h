#pragma once
// Every file the suite writes goes through here: the bytes go to a new file beside the target
// (created with O_EXCL|O_NOFOLLOW, so nothing planted there is followed or reused), are checked
// down to the disk (write, fsync, close), then the file is renamed over the target. A target that
// exists and is a link or not a regular file (device, FIFO, socket, folder) is refused: writing
// through it would change what it points at, or replace a device node with a plain file.
// Reading goes through OuvrirFichierOrdinaire: a FIFO or a device given as a file never blocks.
// Errors are kv::Erreur with a French text.
#include <sstream>
#include <string>
#include <string_view>

namespace kv {

// The French cause of a system error code (errno): the usual ones by name, others by number.
std::string CauseSysteme(int code);

// Why `chemin` cannot be written over (a link, a device, a FIFO…), empty when it is absent or a
// regular file.
std::string RefusCible(const std::string& chemin);

// A new file beside `cible`, holding `contenu` once built; Remplacer() renames it over the target,
// otherwise the destructor removes it. `nomAffiche` is the name the messages show (the target's by
// default).
class FichierProvisoire {
public:
    FichierProvisoire(const std::string& cible, std::string_view contenu, const std::string& nomAffiche = {});
    FichierProvisoire(FichierProvisoire&& autre) noexcept;
    FichierProvisoire& operator=(FichierProvisoire&&) = delete;
    FichierProvisoire(const FichierProvisoire&) = delete;
    FichierProvisoire& operator=(const FichierProvisoire&) = delete;
    ~FichierProvisoire();

    // The target is checked again, then replaced; the folder is flushed too.
    void Remplacer();
    const std::string& Cible() const { return cible_; }

private:
    std::string cible_, provisoire_, nomAffiche_;
};

// One file written at once, as above.
void EcrireFichierSur(const std::string& cible, std::string_view contenu);

// Opens a file to read it only when it is a regular file (O_NONBLOCK, then fstat): a FIFO, a
// device or a folder gives -1 with errno EINVAL (EISDIR for a folder) instead of blocking.
// Returns the descriptor (O_CLOEXEC), which the caller closes.
int OuvrirFichierOrdinaire(const std::string& chemin);

// The whole of a regular file, or false with errno set (as above; EFBIG beyond `maximum`).
bool LireFichierOrdinaire(const std::string& chemin, std::string& contenu, std::size_t maximum = 256u << 20);

// The same as a stream to read lines from; empty when the file cannot be read (std::ifstream
// would block on a FIFO planted in a tree).
std::istringstream FluxFichierOrdinaire(const std::string& chemin, std::size_t maximum = 64u << 20);

// Writes all of `donnees` to `fd` (retrying short writes and EINTR); false with errno on failure.
bool EcrireTout(int fd, std::string_view donnees);

} // namespace kv
