#include "platform/KVVolumes.h"

#include "platform/KVFichierSur.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <sys/statvfs.h>
#include <thread>

namespace fs = std::filesystem;

namespace kv {

namespace {

bool CommencePar(const std::string& t, const char* debut)
{
    return t.rfind(debut, 0) == 0;
}

bool TypeReseau(const std::string& type)
{
    static const char* const types[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "ceph", "glusterfs", "afs", "davfs"};
    return std::find_if(std::begin(types), std::end(types), [&](const char* t) { return type == t; }) != std::end(types);
}

bool SourceReelle(const std::string& type, const std::string& source, const std::string& point)
{
    if (type == "squashfs")
        return false;
    // The root of a container (overlay) is still the place the user works in.
    if (point == "/")
        return true;
    return CommencePar(source, "/dev/") || TypeReseau(type) || type == "fuse" || CommencePar(type, "fuse.")
           || CommencePar(type, "fuseblk");
}

} // namespace

std::string DecoderEchappements(const std::string& texte)
{
    std::string r;
    r.reserve(texte.size());
    const auto octal = [](char c) { return c >= '0' && c <= '7'; };
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == '\\' && i + 3 < texte.size() && octal(texte[i + 1]) && octal(texte[i + 2])
            && octal(texte[i + 3])) {
            r += static_cast<char>(((texte[i + 1] - '0') << 6) | ((texte[i + 2] - '0') << 3) | (texte[i + 3] - '0'));
            i += 3;
            continue;
        }
        r += texte[i];
    }
    return r;
}

std::vector<Volume> VolumesMontes(const Racines& racines)
{
    // The last mount on a point hides those before it.
    std::map<std::string, Volume> parPoint;
    std::istringstream f = FluxFichierOrdinaire(fs::path(racines.proc) / "self/mountinfo");
    std::string ligne;
    while (std::getline(f, ligne)) {
        // id parent major:minor root mount-point options [optional fields] - type source options
        std::istringstream champs(ligne);
        std::string id, parent, numero, racine, point;
        if (!(champs >> id >> parent >> numero >> racine >> point))
            continue;
        const auto tiret = ligne.find(" - ");
        if (tiret == std::string::npos)
            continue;
        std::istringstream apres(ligne.substr(tiret + 3));
        std::string type, source;
        apres >> type >> source;
        point = DecoderEchappements(point);
        source = DecoderEchappements(source);
        parPoint.erase(point);
        // A bind mount of a sub-folder (or of a single file) shows what another volume holds;
        // btrfs names its sub-volumes the same way, and those are volumes of their own.
        if (DecoderEchappements(racine) != "/" && type != "btrfs")
            continue;
        if (!SourceReelle(type, source, point))
            continue;
        parPoint[point] = {point, source, type};
    }
    std::vector<Volume> v;
    for (auto& [point, volume] : parPoint)
        v.push_back(std::move(volume));
    // std::map already sorts by mount point, and "/" sorts first.
    return v;
}

} // namespace kv

namespace kv {

bool VolumePret(const std::string& point, int delaiMs)
{
    struct Etat {
        std::mutex m;
        std::condition_variable cv;
        bool fini = false;
        bool pret = false;
    };
    auto etat = std::make_shared<Etat>();
    std::thread([etat, point] {
        struct statvfs s {};
        const bool pret = ::statvfs(point.c_str(), &s) == 0;
        std::lock_guard verrou(etat->m);
        etat->fini = true;
        etat->pret = pret;
        etat->cv.notify_all();
    }).detach();
    std::unique_lock verrou(etat->m);
    etat->cv.wait_for(verrou, std::chrono::milliseconds(delaiMs), [&] { return etat->fini; });
    return etat->fini && etat->pret;
}

} // namespace kv
