/*
 * Builds the French texts that the cleaner shows about its three stores: count labels, paths as
 * the user reads them, counts with singular or plural, disk sizes, one line per folder a box
 * empties, the reasons items were kept and the message after a cleaning. ContexteDuSysteme fills
 * the cleaner's context from this process's roots and program folder. AjouterConserves tallies one
 * store's kept items by reason into a list the caller owns; calling it once per store adds the
 * stores together, and MessageFin then prints one bullet per reason.
 */
#include "programs/kv_nettoyeur/TextesNettoyeur.h"

#include "common/noyau/KV_COM.h"
#include "platform/KVRacines.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace kv::nettoyeur {

kv::ContexteNettoyeur ContexteDuSysteme()
{
    kv::ContexteNettoyeur c;
    c.racines = kv::RacinesDuSysteme();
    // encodeName turns the program folder into the local file name bytes, so it is kept as a
    // std::string like the other paths; Chemin undoes this with decodeName.
    c.dossierProgramme = QFile::encodeName(kv::RepertoireProgramme()).toStdString();
    return c;
}

QString TexteCompte(kv::Magasin magasin, qint64 nombre)
{
    // A count of zero, or below zero, chooses the "Aucun" sentence instead of the number.
    switch (magasin) {
    case kv::Magasin::Temporaires:
        return nombre > 0 ? QString::number(nombre) + QStringLiteral(" fichiers temporaires présents sur votre PC.")
                          : QStringLiteral("Aucun fichier temporaire présent sur votre PC.");
    case kv::Magasin::Internet:
        return nombre > 0 ? QString::number(nombre) + QStringLiteral(" fichiers temporaires internet présents sur votre PC.")
                          : QStringLiteral("Aucun fichier temporaire internet.");
    case kv::Magasin::Cookies:
        return nombre > 0 ? QString::number(nombre) + QStringLiteral(" cookies présents sur votre PC.")
                          : QStringLiteral("Aucun cookie présent sur votre PC.");
    }
    // Reached only for a value outside the three stores; the label is then empty.
    return {};
}

QString Chemin(const std::string& chemin)
{
    QString c = QFile::decodeName(QByteArray::fromStdString(chemin));
    // A newline inside a file name becomes the two characters backslash and n, so the line under a
    // box is never split.
    c.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return c;
}

QString Nombre(qint64 n, const QString& singulier, const QString& pluriel)
{
    // Zero and one take the singular, as do negative values, since only n of two or more takes the
    // plural.
    return QString::number(n) + QLatin1Char(' ') + (n < 2 ? singulier : pluriel);
}

QString Taille(qint64 octets)
{
    // Below 1024 bytes the exact count is shown, e.g. 512 gives "512 octets".
    if (octets < 1024)
        return Nombre(octets, QStringLiteral("octet"), QStringLiteral("octets"));
    const char* const unites[] = {"Ko", "Mo", "Go", "To"};
    double v = static_cast<double>(octets) / 1024.0;
    int u = 0;
    // Divides by 1024 until the value is under 1024 or the unit is To; larger sizes stay in To.
    // E.g. 1572864 bytes gives 1536 Ko, then 1,5 Mo.
    while (v >= 1024.0 && u < 3) {
        v /= 1024.0;
        ++u;
    }
    // One decimal below ten, written the French way.
    QString nombre = v < 9.95 ? QString::number(v, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','))
                              : QString::number(std::llround(v));
    // Drops a zero decimal: 4096 bytes gives "4,0", shown as "4 Ko".
    if (nombre.endsWith(QStringLiteral(",0")))
        nombre.chop(2);
    return nombre + QLatin1Char(' ') + QLatin1String(unites[u]);
}

QString TexteGain(kv::Magasin magasin, const kv::Gain& gain, const std::string& home)
{
    QString dossier = Chemin(gain.dossier);
    const QString maison = Chemin(home);
    // Home becomes "~" only when the path lies below it: with home /home/a, /home/a/.cache shows
    // as ~/.cache, while /home/ab or home itself stay whole. An empty home or / is never
    // shortened.
    if (!maison.isEmpty() && maison != QStringLiteral("/") && dossier.startsWith(maison + QLatin1Char('/')))
        dossier = QLatin1Char('~') + dossier.mid(maison.size());
    // The browser's name comes first when the gain belongs to a browser profile.
    const QString ou = gain.navigateur.empty() ? dossier
                                               : QString::fromStdString(gain.navigateur) + QStringLiteral(" : ") + dossier;
    // Cookies are counted without a size; the other stores add the space freed.
    if (magasin == kv::Magasin::Cookies)
        return Nombre(gain.elements, QStringLiteral("cookie"), QStringLiteral("cookies")) + QStringLiteral(" — ") + ou;
    return Nombre(gain.elements, QStringLiteral("fichier"), QStringLiteral("fichiers")) + QStringLiteral(", ")
           + Taille(gain.octets) + QStringLiteral(" — ") + ou;
}

QString TexteConserves(kv::RaisonConservation raison, qint64 n)
{
    using R = kv::RaisonConservation;
    const QString fichiers = Nombre(n, QStringLiteral("fichier"), QStringLiteral("fichiers"));
    // un picks the singular agreement of the participles below, as Nombre does for the nouns.
    const bool un = n < 2;
    switch (raison) {
    case R::EnUsage: return fichiers + QStringLiteral(" en cours d'utilisation");
    case R::Recent: return fichiers + (un ? QStringLiteral(" modifié") : QStringLiteral(" modifiés")) + QStringLiteral(" il y a moins d'une heure");
    case R::AutreProprietaire: return fichiers + QStringLiteral(" d'un autre utilisateur");
    case R::CibleDeLien: return Nombre(n, QStringLiteral("cible"), QStringLiteral("cibles")) + QStringLiteral(" de lien symbolique (seul le lien est supprimé)");
    case R::LienNonSuivi: return Nombre(n, QStringLiteral("lien symbolique"), QStringLiteral("liens symboliques")) + (un ? QStringLiteral(" non suivi") : QStringLiteral(" non suivis"));
    case R::AutreSysteme: return fichiers + QStringLiteral(" sur un autre système de fichiers");
    case R::NavigateurOuvert: return fichiers + QStringLiteral(" d'un navigateur ouvert");
    case R::Verrouillee: return Nombre(n, QStringLiteral("base de cookies verrouillée"), QStringLiteral("bases de cookies verrouillées"));
    case R::FichierSpecial: return Nombre(n, QStringLiteral("socket, tube nommé ou périphérique"), QStringLiteral("sockets, tubes nommés ou périphériques"));
    case R::Session: return Nombre(n, QStringLiteral("élément"), QStringLiteral("éléments")) + QStringLiteral(" d'une session en cours");
    case R::Remplace: return fichiers + (un ? QStringLiteral(" remplacé") : QStringLiteral(" remplacés")) + QStringLiteral(" pendant le nettoyage");
    // "impossible" takes an s only in the plural.
    case R::Echec: return fichiers + QStringLiteral(" impossible") + (un ? QString() : QStringLiteral("s")) + QStringLiteral(" à supprimer");
    }
    // Reached only for a reason outside the enumeration; the bare file count is shown.
    return fichiers;
}

void AjouterConserves(ComptesConserves& comptes, const kv::BilanMagasin& bilan)
{
    // Linear search per kept item: a reason not seen yet is added with a count of one, a known one
    // is incremented.
    for (const kv::Conserve& k : bilan.conserves) {
        auto it = std::find_if(comptes.begin(), comptes.end(), [&](const auto& p) { return p.first == k.raison; });
        if (it == comptes.end())
            comptes.append({k.raison, 1});
        else
            ++it->second;
    }
    // Sorting by the enumeration's order gives the same order of reasons whatever store was added
    // first; being stable, it leaves equal reasons where they were.
    std::stable_sort(comptes.begin(), comptes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

QString MessageFin(const QStringList& refus, const QStringList& navigateursOuverts, const ComptesConserves& conserves)
{
    // Lines are joined with a carriage return; the refused stores follow the first line.
    QStringList lignes{QStringLiteral("Nettoyage effectué.")};
    lignes << refus;
    if (!navigateursOuverts.isEmpty())
        lignes << QStringLiteral("Fermez votre navigateur (%1) puis recommencez : ses fichiers temporaires internet et "
                                 "ses cookies n'ont pas été supprimés.")
                      .arg(navigateursOuverts.join(QStringLiteral(", ")));
    // Only when nothing was refused and no browser was running does the message claim that the
    // selection went; otherwise the kept items get a plain "Gardés :" heading.
    if (refus.isEmpty() && navigateursOuverts.isEmpty())
        lignes << (conserves.isEmpty() ? QStringLiteral("Les fichiers sélectionnés ont été supprimés.")
                                       : QStringLiteral("Les fichiers sélectionnés ont été supprimés, sauf :"));
    else if (!conserves.isEmpty())
        lignes << QStringLiteral("Gardés :");
    if (!conserves.isEmpty()) {
        for (const auto& [raison, nombre] : conserves)
            lignes << QStringLiteral("  • ") + TexteConserves(raison, nombre);
    }
    // This note closes every message, whatever happened.
    lignes << QStringLiteral("Notez que quelques fichiers (en cours d'utilisation) peuvent ne pas avoir été supprimés.");
    return lignes.join(QLatin1Char('\r'));
}

} // namespace kv::nettoyeur
