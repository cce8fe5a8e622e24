#include "platform/KVDisques.h"

#include "platform/KVFichierSur.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace kv {

namespace {

namespace fs = std::filesystem;

// Device-mapper over RAID over partitions is about as deep as a root goes; a loop in a broken
// tree stops here.
constexpr int ProfondeurMax = 8;

bool CommencePar(const std::string& texte, const char* prefixe)
{
    return texte.rfind(prefixe, 0) == 0;
}

// First line of a sysfs file without the blanks around it (models are padded); empty when absent.
std::string LireValeur(const fs::path& fichier)
{
    std::istringstream f = FluxFichierOrdinaire(fichier);
    std::string ligne;
    std::getline(f, ligne);
    const auto debut = ligne.find_first_not_of(" \t\r\n");
    if (debut == std::string::npos)
        return {};
    return ligne.substr(debut, ligne.find_last_not_of(" \t\r\n") - debut + 1);
}

bool EstDisqueEntier(const std::string& nom)
{
    static const char* const familles[] = {"sd", "nvme", "vd", "xvd", "hd", "mmcblk"};
    if (!std::any_of(std::begin(familles), std::end(familles), [&](const char* f) { return CommencePar(nom, f); }))
        return false;
    // The boot and replay-protected areas of an eMMC are listed as disks of their own.
    return !(CommencePar(nom, "mmcblk") && (nom.find("boot") != std::string::npos || nom.find("rpmb") != std::string::npos));
}

// Paths of a multipath NVMe disk are listed too, marked hidden.
bool EstCache(const fs::path& dossier)
{
    return LireValeur(dossier / "hidden") == "1";
}

// A size file that says 0: no medium. A tree without the file (or an unreadable one) proves
// nothing, and the disk stays.
bool EstVide(const fs::path& dossier)
{
    return LireValeur(dossier / "size") == "0";
}

bool EstAmovible(const fs::path& dossier)
{
    if (LireValeur(dossier / "removable") == "1")
        return true;
    // USB disks often say they are not removable: their place on the bus tells.
    std::error_code ec;
    const fs::path reel = fs::canonical(dossier, ec);
    if (!ec && reel.generic_string().find("/usb") != std::string::npos)
        return true;
    // An SD card in a card slot (an eMMC soldered on the board says "MMC").
    return LireValeur(dossier / "device/type") == "SD";
}

bool OrdreDuNoyau(const std::string& a, const std::string& b)
{
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// The whole disks under a block device's sysfs folder: a partition's disk is the folder above
// it; a device-mapper or RAID device leads to its "slaves".
void DisquesSous(const fs::path& peripherique, std::vector<std::string>& disques, int profondeur)
{
    if (profondeur > ProfondeurMax)
        return;
    std::error_code ec;
    const fs::path dossier = fs::exists(peripherique / "partition", ec) ? peripherique.parent_path() : peripherique;
    bool dessous = false;
    for (const auto& e : fs::directory_iterator(dossier / "slaves", ec)) {
        std::error_code ec2;
        const fs::path esclave = fs::canonical(e.path(), ec2);
        if (!ec2) {
            DisquesSous(esclave, disques, profondeur + 1);
            dessous = true;
        }
    }
    if (!dessous)
        disques.push_back(dossier.filename().string());
}

struct MontageRacine {
    std::string numero;  // "259:2"
    std::string source;  // "/dev/nvme0n1p2"
};

// The last mount on "/" (a later one hides those before it).
MontageRacine LireMontageRacine(const Racines& racines)
{
    MontageRacine m;
    std::istringstream f = FluxFichierOrdinaire(fs::path(racines.proc) / "self/mountinfo");
    std::string ligne;
    while (std::getline(f, ligne)) {
        // id parent major:minor root mount-point options [optional fields] - type source options
        std::istringstream champs(ligne);
        std::string id, parent, numero, racine, point;
        if (!(champs >> id >> parent >> numero >> racine >> point) || point != "/")
            continue;
        std::string type, source;
        if (const auto tiret = ligne.find(" - "); tiret != std::string::npos) {
            std::istringstream apres(ligne.substr(tiret + 3));
            apres >> type >> source;
        }
        m = {numero, source};
    }
    return m;
}

} // namespace

std::vector<std::string> DisquesDeLaRacine(const Racines& racines)
{
    const MontageRacine m = LireMontageRacine(racines);
    if (m.numero.empty())
        return {};
    std::error_code ec;
    fs::path peripherique = fs::canonical(fs::path(racines.sys) / "dev/block" / m.numero, ec);
    if (ec && CommencePar(m.source, "/dev/")) {
        // btrfs gives an anonymous device number: the source names the device instead, perhaps
        // through a link (/dev/mapper/x → ../dm-0).
        const fs::path chemin = fs::path(racines.dev) / m.source.substr(5);
        std::error_code ec2;
        const fs::path reel = fs::canonical(chemin, ec2);
        const std::string nom = (ec2 ? chemin : reel).filename().string();
        peripherique = fs::canonical(fs::path(racines.sys) / "class/block" / nom, ec);
    }
    if (ec)
        return {};
    std::vector<std::string> disques;
    DisquesSous(peripherique, disques, 0);
    std::sort(disques.begin(), disques.end(), OrdreDuNoyau);
    disques.erase(std::unique(disques.begin(), disques.end()), disques.end());
    return disques;
}

std::string ModelePeripherique(const Racines& racines, const std::string& nom)
{
    const fs::path appareil = fs::path(racines.sys) / "block" / nom / "device";
    std::string vendeur = LireValeur(appareil / "vendor");
    if (vendeur == "ATA" || CommencePar(vendeur, "0x"))
        vendeur.clear();
    std::string modele = LireValeur(appareil / "model");
    if (modele.empty())
        modele = LireValeur(appareil / "name");  // MMC and SD cards
    if (vendeur.empty() || modele.empty())
        return vendeur + modele;
    return vendeur + " " + modele;
}

std::vector<DisqueEntier> DisquesDeLaMachine(const Racines& racines)
{
    const std::vector<std::string> racine = DisquesDeLaRacine(racines);
    std::vector<DisqueEntier> disques;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(racines.sys) / "block", ec)) {
        const std::string nom = e.path().filename().string();
        if (!EstDisqueEntier(nom) || EstCache(e.path()) || EstVide(e.path()))
            continue;
        disques.push_back({nom, ModelePeripherique(racines, nom),
                           std::find(racine.begin(), racine.end(), nom) != racine.end(), EstAmovible(e.path())});
    }
    // The root's disks, the fixed ones, the removable ones.
    const auto groupe = [](const DisqueEntier& d) { return d.racine ? 0 : d.amovible ? 2 : 1; };
    std::sort(disques.begin(), disques.end(), [&](const DisqueEntier& a, const DisqueEntier& b) {
        return groupe(a) != groupe(b) ? groupe(a) < groupe(b) : OrdreDuNoyau(a.nom, b.nom);
    });
    return disques;
}

std::vector<std::string> DisquesEntiers(const Racines& racines)
{
    std::vector<std::string> noms;
    for (DisqueEntier& d : DisquesDeLaMachine(racines))
        noms.push_back(std::move(d.nom));
    return noms;
}

} // namespace kv
