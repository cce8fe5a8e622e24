#pragma once
// Block devices as the disk and optical benchmarks read them: devices (or image files standing
// for one) opened read-only with O_DIRECT so that the page cache never answers a read, reads into
// aligned buffers and rounded to the logical block size. Nothing here ever writes to a device.
// Which devices the machine has is KVDisques.h's and KVOptique.h's business.
#include "platform/KVDescripteur.h"
#include "platform/KVRacines.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kv {

// <dev>/<nom>.
std::string CheminPeripherique(const Racines& racines, const std::string& nom);

// A read buffer aligned for O_DIRECT. A read may start before the bytes asked for (rounding to
// the logical block); Donnees() points at the first byte asked for. Not copyable.
class TamponAligne {
public:
    // capacite: the largest read the owner will make; room for the rounding is added.
    explicit TamponAligne(std::size_t capacite);
    ~TamponAligne();
    TamponAligne(const TamponAligne&) = delete;
    TamponAligne& operator=(const TamponAligne&) = delete;

    std::size_t Capacite() const { return capacite_; }
    const std::byte* Donnees() const { return base_ + decalage_; }

private:
    friend class PeripheriqueBloc;
    std::byte* base_ = nullptr;
    std::size_t taille_ = 0;     // allocated, rounding room included
    std::size_t capacite_ = 0;   // asked for
    std::size_t decalage_ = 0;
};

// What a path turned out to be when it was looked at, before any opening.
enum class NatureChemin {
    Inconnue,  // it could not be looked at (missing, or a folder on the way that may not be entered)
    Bloc,      // a block device
    Fichier,   // a regular file (an image)
    Autre,     // a folder, a FIFO, a socket, a character device: never opened
};

// One opening of a device or image file, read-only. Only block devices and regular files are
// opened, and never in a way that waits: a FIFO or a drive without a medium answers at once.
// Opening never throws: see Ouvert() and Erreur(). Closed by the destructor; not copyable.
class PeripheriqueBloc {
public:
    // sansAttente: an optical drive opens without a disc (its reads then fail). Otherwise a block
    // device without a medium (size 0) is refused with ENOMEDIUM.
    explicit PeripheriqueBloc(const std::string& chemin, bool sansAttente = false);
    PeripheriqueBloc(const PeripheriqueBloc&) = delete;
    PeripheriqueBloc& operator=(const PeripheriqueBloc&) = delete;

    bool Ouvert() const { return fd_.valid(); }
    int Erreur() const { return erreur_; }  // errno of the opening or of the last failed read
    NatureChemin Nature() const { return nature_; }
    bool EstBloc() const { return bloc_; }
    // False only for an image file on a file system that refuses O_DIRECT: its reads then drop
    // the file's cached pages first (POSIX_FADV_DONTNEED).
    bool Directe() const { return directe_; }
    std::uint32_t TailleBlocLogique() const { return bloc_logique_; }
    // Size in bytes (BLKGETSIZE64, or the file's size).
    std::optional<std::uint64_t> Taille() const;

    // Reads the bytes [octet, octet + longueur) into the buffer; true when all of them were read.
    bool Lire(std::uint64_t octet, std::size_t longueur, TamponAligne& tampon);

private:
    // Closes what was opened and keeps the reason.
    void Refuser(int erreur);

    Descripteur fd_;
    int erreur_ = 0;
    NatureChemin nature_ = NatureChemin::Inconnue;
    bool bloc_ = false;
    bool directe_ = true;
    std::uint32_t bloc_logique_ = 512;
};

// What a user is told when a device cannot be opened or read, in French. The nature tells a
// device that needs the rights of a group from a file whose own permissions refuse it.
enum class GenrePeripherique { Disque, Optique };
std::string ExpliquerErreurPeripherique(const std::string& chemin, int erreur, GenrePeripherique genre,
                                        NatureChemin nature = NatureChemin::Bloc);
// The same for an opening that failed or a read that did.
std::string ExpliquerErreurPeripherique(const std::string& chemin, const PeripheriqueBloc& peripherique,
                                        GenrePeripherique genre);

} // namespace kv
