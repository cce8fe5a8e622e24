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

// What kind of removable disk holds a volume, from /sys: an SD slot (mmcblk), a disk on USB
// (a card reader when its model says so, a USB key otherwise), or another removable disk.
enum class GenreSupport { Amovible, CarteMemoire, CleUsb };

struct VolumeAmovible {
    std::string point;   // mount point
    std::string source;  // "/dev/sdb1"
    std::string type;    // "vfat", "exfat"…
    std::string disque;  // whole disk under it: "sdb", "mmcblk0"
    std::uint64_t taille = 0;  // bytes
    std::uint64_t libre = 0;   // bytes an ordinary user may fill
    std::string uuid;          // file system UUID (<dev>/disk/by-uuid); empty when it has none
    std::string etiquette = {};  // file system label (<dev>/disk/by-label); empty when it has none
    GenreSupport genre = GenreSupport::Amovible;
};

// The label of a device's file system: the name of the <dev>/disk/by-label link that leads to
// it, udev's escapes ("\x20") decoded; empty when none does.
std::string EtiquetteSystemeFichiers(const Racines& racines, const std::string& source);
// The kind of the removable disk `disque` ("sdb", "mmcblk0").
GenreSupport GenreDuSupport(const Racines& racines, const std::string& disque);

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
