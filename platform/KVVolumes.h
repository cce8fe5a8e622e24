#pragma once
// The mounted file systems a user may want to walk: those with a real source (a block device, a
// network share, a FUSE file system), read from <proc>/self/mountinfo. Kernel and memory file
// systems (proc, sysfs, cgroup, tmpfs…), squashfs images and bind mounts of a sub-folder are left
// out. Reading the table never touches the mounts themselves, so a dead network share cannot
// block it.
#include "platform/KVRacines.h"

#include <string>
#include <vector>

namespace kv {

struct Volume {
    std::string point;   // mount point, escapes decoded ("/media/Ma clé")
    std::string source;  // "/dev/nvme0n1p2", "serveur:/partage"
    std::string type;    // "ext4", "nfs4", "fuse.sshfs"
};

// "/" first, then the others by mount point; a mount hidden by a later one on the same point is
// left out.
std::vector<Volume> VolumesMontes(const Racines& racines);

// The kernel's octal escapes of the table ("\040" for a blank) decoded.
std::string DecoderEchappements(const std::string& texte);

} // namespace kv

namespace kv {

// True when the file system at `point` answers statvfs within `delaiMs`: a dead network share or
// a drive without its medium gives false instead of blocking the caller (the stuck call is left
// to finish on its own thread).
bool VolumePret(const std::string& point, int delaiMs = 3000);

} // namespace kv
