#pragma once
// Raw reads of physical drives. Drive n is the n-th path of the table the caller hands in: the
// machine's whole disks, or the devices or image files a program names instead (its --disque
// option, tests). Every call opens the device, does its one thing and closes it again, so each
// timed read also includes one open and one close, as on the system this suite was first written
// for. Sectors count 512 bytes whatever the device's own sector size. Nothing is ever written.
#include "platform/KVBlocs.h"
#include "platform/KVDisques.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kv {

// The 24-byte disk geometry record.
struct GeometrieDisque {
    std::int64_t Cylinders = 0;
    std::uint32_t MediaType = 0;
    std::uint32_t TracksPerCylinder = 0;
    std::uint32_t SectorsPerTrack = 0;
    std::uint32_t BytesPerSector = 0;  // the device's logical block size; the layer counts 512
};
static_assert(sizeof(GeometrieDisque) == 24);

inline constexpr std::uint32_t OctetsParSecteur = 512;
// The geometry of every drive, whatever its driver says (HDIO_GETGEO answers 64 × 32 on NVMe and
// virtio, 4 × 16 on eMMC): the heads and sectors per track set the size of the transfer reads and
// the span of the access reads, so equal disks on different buses must get the same. 255 × 63 is
// what the reference machines reported for any modern disk.
inline constexpr std::uint32_t TetesDesDisques = 255;
inline constexpr std::uint32_t SecteursParPisteDesDisques = 63;
inline constexpr std::uint32_t MediaFixe = 12;

// --- the table of drives ---
// How a table reads its drives. A test puts its own functions in place (instant reads that record
// where they were made, or the real ones wrapped). Empty members: the real reads of the table's
// paths.
struct AccesDisques {
    std::function<bool(std::uint8_t n, GeometrieDisque& g)> lireGeometrie;
    std::function<bool(std::uint8_t n, std::uint32_t premier, std::uint32_t nombre, TamponAligne& tampon)> lireSecteurs;
};

// The drives a program measures: drive 0 first. Listed once when the table is made, so that no
// timed read pays for a walk through /sys. Cheap to copy (paths, models and two functions).
class TableDisques {
public:
    // These devices or image files (the --disque option, tests); models, when given, go with the
    // paths of the same rank.
    explicit TableDisques(std::vector<std::string> chemins, AccesDisques acces = {},
                          std::vector<std::string> modeles = {});
    // <dev>/<name> of the machine's whole disks under these roots, in DisquesDeLaMachine's order:
    // the system disk is drive 0.
    static TableDisques DeLaMachine(const Racines& racines, AccesDisques acces = {});

    const std::vector<std::string>& Chemins() const { return chemins_; }
    const AccesDisques& Acces() const { return acces_; }

private:
    std::vector<std::string> chemins_;
    std::vector<std::string> modeles_;
    AccesDisques acces_;

    friend DescriptionPeripherique DescriptionDisque(const TableDisques& disques, std::uint8_t n);
};

// Path of drive n; empty when there is no drive n.
std::string CheminDisquePhysique(const TableDisques& disques, std::uint8_t n);
// Path and model of drive n (the model empty when unknown); both empty when there is no drive n.
DescriptionPeripherique DescriptionDisque(const TableDisques& disques, std::uint8_t n);

// Drive index of a drive code: (code − 128) mod 256, so 128 is drive 0.
std::uint8_t NumeroDisque(std::uint8_t code);
// Sector number of (c, h, s): (c × heads + h) × sectors per track + s, s counted from 1 and added
// unchanged. 32-bit arithmetic, as the sector numbers are.
std::uint32_t NumeroSecteur(const GeometrieDisque& g, std::uint32_t cylindre, std::uint32_t tete, std::uint8_t secteur);

// --- raw access ---
// Geometry of drive n: always 255 heads and 63 sectors per track, cylinders from the size. False
// (record zeroed) when the drive cannot be opened or sized.
bool LireGeometrie(const TableDisques& disques, std::uint8_t n, GeometrieDisque& g);
// Reads nombre sectors from sector premier (byte premier × 512, not limited to 32 bits) into the
// buffer; true when they were all read.
bool LireSecteurs(const TableDisques& disques, std::uint8_t n, std::uint32_t premier, std::uint32_t nombre,
                  TamponAligne& tampon);
// LireSecteurs at the sector number of (cylindre, tete, secteur).
bool LireCHS(const TableDisques& disques, std::uint8_t n, const GeometrieDisque& g, std::uint32_t cylindre,
             std::uint32_t tete, std::uint8_t secteur, std::uint32_t nombre, TamponAligne& tampon);
// Size of drive n in bytes.
std::optional<std::uint64_t> TailleDisque(const TableDisques& disques, std::uint8_t n);
// Whether its reads bypass the page cache (false only for an image file on a file system that
// refuses O_DIRECT). Nullopt when it cannot be opened.
std::optional<bool> LectureDirecte(const TableDisques& disques, std::uint8_t n);

// Why drive n cannot be read, in French; empty when it opens and its sector 1 reads.
std::string DiagnostiquerDisque(const TableDisques& disques, std::uint8_t n);
// The French reason of a drive of taille bytes that is too small: besoin, when not 0, is how many
// bytes the measurements read.
std::string TexteDisqueTropPetit(const std::string& chemin, std::uint64_t taille, std::uint64_t besoin = 0);

// The real reads of one device or image file, for an access that wraps them.
bool LireGeometrieReelle(const std::string& chemin, GeometrieDisque& g);
bool LireSecteursReels(const std::string& chemin, std::uint32_t premier, std::uint32_t nombre, TamponAligne& tampon);

} // namespace kv
