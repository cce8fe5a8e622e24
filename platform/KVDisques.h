#pragma once
// The machine's whole disks in the order a user means them: the disk that holds the root file
// system first, then the other fixed disks, then the removable ones. Everything is read under the
// roots the caller hands in (<sys>, <proc>, <dev>), so a test points it at a fixture tree.
#include "platform/KVRacines.h"

#include <string>
#include <vector>

namespace kv {

// A drive as the selection screens show it beside its number.
struct DescriptionPeripherique {
    std::string chemin;  // <dev>/<nom>, or the path a program was given
    std::string modele;  // see ModelePeripherique; empty when unknown
};

// A whole disk of <sys>/block.
struct DisqueEntier {
    std::string nom;        // "nvme0n1"
    std::string modele;     // see ModelePeripherique
    bool racine = false;    // holds the root file system
    bool amovible = false;  // removable medium, on a USB bus, or an SD card
};

// Whole disks of <sys>/block (sd, nvme, vd, xvd, hd, mmcblk; never loop, ram, zram, sr, dm-, md,
// nor the boot areas of an eMMC or the hidden paths of a multipath NVMe), without those whose size
// is 0 (a card reader or a drive without a medium). First the disks under the root file system,
// then the other fixed disks, then the removable ones; each group by name in the kernel's order
// (shorter names first: sdz before sdaa).
std::vector<DisqueEntier> DisquesDeLaMachine(const Racines& racines);
// Their names alone, in the same order.
std::vector<std::string> DisquesEntiers(const Racines& racines);

// Names of the whole disks under the root file system (the last mount on "/" in
// <proc>/self/mountinfo): from its partition up to its disk, and through device-mapper or RAID
// devices down to the disks beneath them. Empty when the root lies on no disk (a container's
// overlay, a network file system).
std::vector<std::string> DisquesDeLaRacine(const Racines& racines);

// Vendor and model of <sys>/block/<nom> as its device reports them (a generic "ATA" and a PCI
// vendor number left out); empty when it reports none.
std::string ModelePeripherique(const Racines& racines, const std::string& nom);

} // namespace kv
