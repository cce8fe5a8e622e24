#include "sysinfo/processus/KVPaquetDebian.h"

#include "sysinfo/processus/KVLectureProc.h"

#include "platform/KVLignes.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace kv::processus {

namespace {

// Folders that the merged /usr makes one with their /usr twin: dpkg lists a file under either name.
constexpr std::array DossiersFusionnes = {"/bin/", "/sbin/", "/lib/", "/lib32/", "/lib64/", "/libx32/"};

QStringList Alias(QString chemin)
{
    if (chemin.endsWith(QLatin1String(" (deleted)")))
        chemin.chop(10);  // an exe link whose file was replaced by an upgrade
    QStringList noms{chemin};
    for (const char* dossier : DossiersFusionnes) {
        const QLatin1String d(dossier);
        if (chemin.startsWith(d))
            noms << QLatin1String("/usr") + chemin;
        else if (chemin.startsWith(QLatin1String("/usr") + d))
            noms << chemin.mid(4);
    }
    return noms;
}

} // namespace

IndexPaquets::IndexPaquets(Racines racines)
    : racines_(std::move(racines))
{
}

void IndexPaquets::LireStatut()
{
    statutLu_ = true;
    const DossierProc dpkg(racines_.dpkg);
    const auto status = dpkg.Lire("status", 256u << 20);
    if (!status)
        return;
    QString paquet, etat;
    BlocVersion bloc;
    const auto terminer = [&] {
        // Only installed packages; a removed one with its configuration kept owns nothing.
        if (!paquet.isEmpty() && etat.endsWith(QLatin1String(" installed")) && !blocs_.contains(paquet)) {
            bloc.nomProduit = paquet;
            blocs_.insert(paquet, bloc);
        }
        paquet.clear();
        etat.clear();
        bloc = {};
    };
    ParcourirLignes(*status, [&](std::string_view ligne) {
        if (ligne.empty()) {
            terminer();
            return;
        }
        if (ligne.front() == ' ' || ligne.front() == '\t' || ligne.find(':') == std::string_view::npos)
            return;  // further lines of a long field, or no field at all
        const auto [cle, texte] = CouperLigne(ligne, ':');
        const auto valeur = [&, texte = texte] { return QString::fromUtf8(texte.data(), qsizetype(texte.size())); };
        if (cle == "Package")
            paquet = valeur();
        else if (cle == "Status")
            etat = valeur();
        else if (cle == "Version")
            bloc.version = valeur();
        else if (cle == "Description")
            bloc.description = valeur();  // the first line: the synopsis
        else if (cle == "Maintainer")
            bloc.nomEditeur = valeur();
    });
    terminer();
}

QString IndexPaquets::PaquetDe(const QString& chemin)
{
    if (!statutLu_)
        LireStatut();
    if (chemin.isEmpty())
        return {};
    if (const auto it = reponses_.constFind(chemin); it != reponses_.constEnd())
        return *it;
    // Each name as a whole line of a list: "\n/usr/bin/ls\n".
    std::vector<std::string> lignes;
    for (const QString& nom : Alias(chemin))
        lignes.push_back('\n' + nom.toStdString() + '\n');
    QString trouve;
    const DossierProc info(DossierProc(racines_.dpkg).Fd(), "info");
    const auto noms = info.Valide() ? ListerDossier(info.Fd()) : std::nullopt;
    for (const std::string& nom : noms.value_or(std::vector<std::string>())) {
        if (!nom.ends_with(".list"))
            continue;
        // "libc6:amd64.list": the architecture is not part of the package's name.
        const QString paquet = QString::fromStdString(nom.substr(0, nom.size() - 5)).section(QLatin1Char(':'), 0, 0);
        if (!blocs_.contains(paquet))
            continue;  // not installed: its list is a leftover
        const auto texte = info.Lire(nom.c_str(), 64u << 20);
        if (!texte)
            continue;
        const std::string_view contenu = *texte;
        const auto contient = [&](std::string_view l) {
            return contenu.find(l) != std::string_view::npos || contenu.starts_with(l.substr(1));
        };
        if (std::any_of(lignes.begin(), lignes.end(), contient)) {
            trouve = paquet;
            break;
        }
    }
    reponses_.insert(chemin, trouve);
    return trouve;
}

std::optional<BlocVersion> IndexPaquets::BlocDe(const QString& chemin)
{
    const QString paquet = PaquetDe(chemin);
    if (paquet.isEmpty())
        return std::nullopt;
    return blocs_.value(paquet);
}

} // namespace kv::processus
