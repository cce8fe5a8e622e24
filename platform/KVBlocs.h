#pragma once
// Block devices as the disk and optical benchmarks read them: the machine's whole disks found in
// /sys/block, devices (or image files standing for one) opened read-only with O_DIRECT so that the
// page cache never answers a read, reads into aligned buffers and rounded to the logical block
// size. Nothing here ever writes to a device.
#include "platform/KVRacines.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv {

// Whole disks of <sys>/block (sd, nvme, vd, hd, mmcblk; never loop, ram, zram, sr, dm-, md),
// by name in the kernel's order (shorter names first: sdz before sdaa).
std::vector<std::string> DisquesEntiers(const Racines& racines);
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

// Geometry the system reports (HDIO_GETGEO): heads and sectors per track. Cylinders are not
// taken from it (the system's field is 16 bits wide); the caller derives them from the size.
struct GeometrieSysteme {
    std::uint32_t tetes = 0;
    std::uint32_t secteursParPiste = 0;
};

// One opening of a device or image file, read-only. Opening never throws: see Ouvert() and
// Erreur(). Closed by the destructor; not copyable.
class PeripheriqueBloc {
public:
    // sansAttente: O_NONBLOCK, so an optical drive opens without a disc (its reads then fail).
    explicit PeripheriqueBloc(const std::string& chemin, bool sansAttente = false);
    ~PeripheriqueBloc();
    PeripheriqueBloc(const PeripheriqueBloc&) = delete;
    PeripheriqueBloc& operator=(const PeripheriqueBloc&) = delete;

    bool Ouvert() const { return fd_ >= 0; }
    int Erreur() const { return erreur_; }  // errno of the opening or of the last failed read
    bool EstBloc() const { return bloc_; }
    // False only for an image file on a file system that refuses O_DIRECT: its reads then drop
    // the file's cached pages first (POSIX_FADV_DONTNEED).
    bool Directe() const { return directe_; }
    std::uint32_t TailleBlocLogique() const { return bloc_logique_; }
    // Size in bytes (BLKGETSIZE64, or the file's size).
    std::optional<std::uint64_t> Taille() const;
    std::optional<GeometrieSysteme> Geometrie() const;

    // Reads the bytes [octet, octet + longueur) into the buffer; true when all of them were read.
    bool Lire(std::uint64_t octet, std::size_t longueur, TamponAligne& tampon);

private:
    int fd_ = -1;
    int erreur_ = 0;
    bool bloc_ = false;
    bool directe_ = true;
    std::uint32_t bloc_logique_ = 512;
};

// What a user is told when a device cannot be opened or read, in French.
enum class GenrePeripherique { Disque, Optique };
std::string ExpliquerErreurPeripherique(const std::string& chemin, int erreur, GenrePeripherique genre);

} // namespace kv
