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
};

// In mount table order after "/" (see VolumesMontes), those whose source is a removable disk or
// one of its partitions and whose file system answers statvfs.
std::vector<VolumeAmovible> VolumesAmovibles(const Racines& racines);

// Size and room of the file system at `point`, in 64 bits; nullopt when statvfs fails.
struct Espace {
    std::uint64_t taille = 0;
    std::uint64_t libre = 0;
};
std::optional<Espace> EspaceVolume(const std::string& point);

} // namespace kv
