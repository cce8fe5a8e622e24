#include "platform/KVAmovibles.h"

#include "platform/KVDisques.h"
#include "platform/KVVolumes.h"

#include <filesystem>
#include <sys/statvfs.h>

namespace kv {

namespace fs = std::filesystem;

std::optional<Espace> EspaceVolume(const std::string& point)
{
    struct statvfs s {};
    if (::statvfs(point.c_str(), &s) != 0)
        return std::nullopt;
    const auto unite = static_cast<std::uint64_t>(s.f_frsize ? s.f_frsize : s.f_bsize);
    return Espace{static_cast<std::uint64_t>(s.f_blocks) * unite, static_cast<std::uint64_t>(s.f_bavail) * unite};
}

std::string UuidSystemeFichiers(const Racines& racines, const std::string& source)
{
    const std::string nom = fs::path(source).filename().string();
    if (nom.empty())
        return {};
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(racines.dev) / "disk" / "by-uuid", ec), fin; !ec && it != fin;
         it.increment(ec)) {
        // The links are relative ("../../sdb1"): only the name they end on matters.
        const fs::path cible = fs::read_symlink(it->path(), ec);
        if (!ec && cible.filename() == nom)
            return it->path().filename().string();
        ec.clear();
    }
    return {};
}

std::optional<std::string> RetrouverVolume(const Racines& racines, const std::string& uuid)
{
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
        if (v.source.rfind("/dev/", 0) != 0)
            continue;
        const std::string nom = fs::path(v.source).filename().string();
        std::error_code ec;
        for (const std::string& disque : amovibles) {
            // A partition is listed under its disk: <sys>/block/sdb/sdb1.
            if (nom != disque && !fs::exists(fs::path(racines.sys) / "block" / disque / nom, ec))
                continue;
            if (const auto e = EspaceVolume(v.point))
                volumes.push_back({v.point, v.source, v.type, disque, e->taille, e->libre,
                                   UuidSystemeFichiers(racines, v.source)});
            break;
        }
    }
    return volumes;
}

} // namespace kv
