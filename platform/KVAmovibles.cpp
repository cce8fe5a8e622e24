/*
 * Lists the mounted file systems that sit on a removable disk and describes each one.
 * VolumesAmovibles keeps the removable disks whose racine flag is unset, then matches each mount
 * with a /dev source to one of them, either by name or as a partition listed under <sys>/block. It
 * takes size and room from statvfs, the UUID and label from the links under <dev>/disk, and the
 * kind of medium from /sys. RetrouverVolume rebuilds that whole list and picks the entry with the
 * given UUID.
 */
#include "platform/KVAmovibles.h"

#include "platform/KVDisques.h"
#include "platform/KVVolumes.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sys/statvfs.h>

namespace kv {

namespace fs = std::filesystem;

namespace {

// The name of the link of <dev>/disk/<dossier> that leads to the device `source`.
std::string LienVers(const Racines& racines, const char* dossier, const std::string& source)
{
    const std::string nom = fs::path(source).filename().string();
    // A source with no file name part gives nothing to compare link targets with, so no link is
    // searched.
    if (nom.empty())
        return {};
    std::error_code ec;
    // A folder that cannot be listed, or an error while stepping through it, ends the loop with an
    // empty answer.
    for (fs::directory_iterator it(fs::path(racines.dev) / "disk" / dossier, ec), fin; !ec && it != fin;
         it.increment(ec)) {
        // The links are relative ("../../sdb1"): only the name they end on matters.
        const fs::path cible = fs::read_symlink(it->path(), ec);
        if (!ec && cible.filename() == nom)
            return it->path().filename().string();
        // A link that cannot be read is skipped; the error is cleared because the loop condition
        // stops on any error.
        ec.clear();
    }
    return {};
}

int Hexa(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<Espace> EspaceVolume(const std::string& point)
{
    struct statvfs s {};
    if (::statvfs(point.c_str(), &s) != 0)
        return std::nullopt;
    // f_frsize is the unit of f_blocks and f_bavail, with f_bsize used when it is 0: 1000 blocks
    // of 4096 bytes give 4 096 000 bytes.
    const auto unite = static_cast<std::uint64_t>(s.f_frsize ? s.f_frsize : s.f_bsize);
    // f_bavail rather than f_bfree, so blocks reserved for the superuser are not counted as free.
    return Espace{static_cast<std::uint64_t>(s.f_blocks) * unite, static_cast<std::uint64_t>(s.f_bavail) * unite};
}

std::string UuidSystemeFichiers(const Racines& racines, const std::string& source)
{
    return LienVers(racines, "by-uuid", source);
}

std::string EtiquetteSystemeFichiers(const Racines& racines, const std::string& source)
{
    const std::string brut = LienVers(racines, "by-label", source);
    std::string etiquette;
    for (std::size_t i = 0; i < brut.size(); ++i) {
        // Only a complete \x with two hex digits is decoded, "My\x20Card" becoming "My Card" as i
        // skips the x and both digits; any other backslash is copied as is.
        if (brut[i] == '\\' && i + 3 < brut.size() && brut[i + 1] == 'x' && Hexa(brut[i + 2]) >= 0
            && Hexa(brut[i + 3]) >= 0) {
            etiquette += static_cast<char>(Hexa(brut[i + 2]) * 16 + Hexa(brut[i + 3]));
            i += 3;
        } else {
            etiquette += brut[i];
        }
    }
    return etiquette;
}

GenreSupport GenreDuSupport(const Racines& racines, const std::string& disque)
{
    // mmcblk disks are SD slots, settled before /sys is read.
    if (disque.rfind("mmcblk", 0) == 0)
        return GenreSupport::CarteMemoire;
    std::error_code ec;
    const fs::path reel = fs::canonical(fs::path(racines.sys) / "block" / disque, ec);
    // canonical resolves the /sys/block link to the device's real path; a disk not under a USB
    // path, or whose link cannot be resolved, stays a plain removable disk.
    if (ec || reel.string().find("/usb") == std::string::npos)
        return GenreSupport::Amovible;
    // A card reader on USB names itself so in its model ("SD/MMC", "Card Reader", "CF").
    std::ifstream f(fs::path(racines.sys) / "block" / disque / "device" / "model");
    std::string modele;
    std::getline(f, modele);
    std::string mot;
    // The appended blank flushes the last word. Words split on any non-alphanumeric character and
    // are compared whole in capitals: "SD/MMC Reader" matches SD, "Cardreader" matches nothing.
    for (const char c : modele + ' ') {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            mot += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            continue;
        }
        for (const char* indice : {"CARD", "READER", "SD", "SDHC", "SDXC", "MMC", "CF", "MS", "XD"})
            if (mot == indice)
                return GenreSupport::CarteMemoire;
        mot.clear();
    }
    return GenreSupport::CleUsb;
}

std::optional<std::string> RetrouverVolume(const Racines& racines, const std::string& uuid)
{
    // An empty UUID would match every volume that has none, so it finds nothing.
    if (uuid.empty())
        return std::nullopt;
    for (const VolumeAmovible& v : VolumesAmovibles(racines))
        if (v.uuid == uuid)
            return v.point;
    return std::nullopt;
}

std::vector<VolumeAmovible> VolumesAmovibles(const Racines& racines)
{
    std::vector<std::string> amovibles;
    for (const DisqueEntier& d : DisquesDeLaMachine(racines))
        if (d.amovible && !d.racine)
            amovibles.push_back(d.nom);

    std::vector<VolumeAmovible> volumes;
    for (const Volume& v : VolumesMontes(racines)) {
        // Sources outside /dev cannot be a disk or its partition.
        if (v.source.rfind("/dev/", 0) != 0)
            continue;
        const std::string nom = fs::path(v.source).filename().string();
        std::error_code ec;
        for (const std::string& disque : amovibles) {
            // A partition is listed under its disk: <sys>/block/sdb/sdb1.
            if (nom != disque && !fs::exists(fs::path(racines.sys) / "block" / disque / nom, ec))
                continue;
            // A volume whose statvfs fails is left out.
            if (const auto e = EspaceVolume(v.point))
                volumes.push_back({v.point, v.source, v.type, disque, e->taille, e->libre,
                                   UuidSystemeFichiers(racines, v.source), EtiquetteSystemeFichiers(racines, v.source),
                                   GenreDuSupport(racines, disque)});
            // The first matching disk ends the search, so each mount is listed once.
            break;
        }
    }
    return volumes;
}

} // namespace kv
