#pragma once
// Mounted file systems on removable disks (a USB key, a card in a reader, an SD slot, a camera
// seen as a disk): the mount table of KVVolumes.h crossed with the removable disks of KVDisques.h,
// everything under the caller's roots.
#include "platform/KVRacines.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv {

struct VolumeAmovible {
    std::string point;   // mount point
    std::string source;  // "/dev/sdb1"
    std::string type;    // "vfat", "exfat"…
    std::string disque;  // whole disk under it: "sdb", "mmcblk0"
    std::uint64_t taille = 0;  // bytes
    std::uint64_t libre = 0;   // bytes an ordinary user may fill
    std::string uuid;          // file system UUID (<dev>/disk/by-uuid); empty when it has none
};

// In mount table order after "/" (see VolumesMontes), those whose source is a removable disk or
// one of its partitions and whose file system answers statvfs.
std::vector<VolumeAmovible> VolumesAmovibles(const Racines& racines);

// The file system UUID of a device ("/dev/sdb1"): the name of the <dev>/disk/by-uuid link that
// leads to it; empty when none does.
std::string UuidSystemeFichiers(const Racines& racines, const std::string& source);

// Where the removable volume of this UUID is mounted now: a card taken out and put back may come
// back elsewhere. nullopt when it is not mounted (yet).
std::optional<std::string> RetrouverVolume(const Racines& racines, const std::string& uuid);

// Size and room of the file system at `point`, in 64 bits; nullopt when statvfs fails.
struct Espace {
    std::uint64_t taille = 0;
    std::uint64_t libre = 0;
};
std::optional<Espace> EspaceVolume(const std::string& point);

} // namespace kv
