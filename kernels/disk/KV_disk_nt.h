#pragma once
// Raw reads of physical drives. Drive n is the n-th whole disk of the machine, or the n-th of the
// devices or image files a program names instead (its --disque option, tests). Every call opens
// the device, does its one thing and closes it again, so each timed read also includes one open
// and one close, as on the system this suite was first written for. Sectors count 512 bytes
// whatever the device's own sector size. Nothing is ever written.
#include "platform/KVBlocs.h"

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
// The geometry of a device that reports none (loop devices, NVMe, image files).
inline constexpr std::uint32_t TetesParDefaut = 255;
inline constexpr std::uint32_t SecteursParPisteParDefaut = 63;
inline constexpr std::uint32_t MediaFixe = 12;

// --- the table of drives ---
// Replaces the machine's drives by these paths (drive 0 first), until UtiliserDisquesDeLaMachine.
void DefinirDisquesPhysiques(std::vector<std::string> chemins);
// Back to the machine's whole disks, listed anew at the next use and kept from then on.
void UtiliserDisquesDeLaMachine();
// The drives in force: the given paths, or <dev>/<name> of the machine's whole disks.
std::vector<std::string> DisquesPhysiques();
// Path of drive n; empty when there is no drive n.
std::string CheminDisquePhysique(std::uint8_t n);

// Drive index of a drive code: (code − 128) mod 256, so 128 is drive 0.
std::uint8_t NumeroDisque(std::uint8_t code);
// Sector number of (c, h, s): (c × heads + h) × sectors per track + s, s counted from 1 and added
// unchanged. 32-bit arithmetic, as the sector numbers are.
std::uint32_t NumeroSecteur(const GeometrieDisque& g, std::uint32_t cylindre, std::uint32_t tete, std::uint8_t secteur);

// --- raw access ---
// Geometry of drive n: heads and sectors per track from the system (HDIO_GETGEO), else 255 and 63;
// cylinders from the size. False (record zeroed) when the drive cannot be opened or sized.
bool LireGeometrie(std::uint8_t n, GeometrieDisque& g);
// Reads nombre sectors from sector premier (byte premier × 512, not limited to 32 bits) into the
// buffer; true when they were all read.
bool LireSecteurs(std::uint8_t n, std::uint32_t premier, std::uint32_t nombre, TamponAligne& tampon);
// LireSecteurs at the sector number of (cylindre, tete, secteur).
bool LireCHS(std::uint8_t n, const GeometrieDisque& g, std::uint32_t cylindre, std::uint32_t tete, std::uint8_t secteur,
             std::uint32_t nombre, TamponAligne& tampon);
// Size of drive n in bytes.
std::optional<std::uint64_t> TailleDisque(std::uint8_t n);
// Whether its reads bypass the page cache (false only for an image file on a file system that
// refuses O_DIRECT). Nullopt when it cannot be opened.
std::optional<bool> LectureDirecte(std::uint8_t n);

// Why drive n cannot be read, in French; empty when it opens and its sector 1 reads.
std::string DiagnostiquerDisque(std::uint8_t n);

// The device side of the raw functions. By default the table of drives above; a test puts its own
// in place (for example the real one wrapped to see every read). Empty functions: the default.
struct AccesDisques {
    std::function<bool(std::uint8_t n, GeometrieDisque& g)> lireGeometrie;
    std::function<bool(std::uint8_t n, std::uint32_t premier, std::uint32_t nombre, TamponAligne& tampon)> lireSecteurs;
};
void DefinirAccesDisques(AccesDisques acces);
// The default access, for wrappers.
AccesDisques AccesDisquesReels();

} // namespace kv
