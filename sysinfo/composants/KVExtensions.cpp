/*
 * Lists the browser extensions the user installed, per installation from
 * navigateurs::Installations and per profile. For Firefox it reads profiles.ini, then each
 * profile's extensions.json. For the Chromium family it walks the profile folders and merges the
 * settings of Preferences and Secure Preferences. Each profile's entries are appended to one
 * shared list and sorted by name only within that profile's range, so the list stays grouped by
 * browser and profile.
 */
#include "sysinfo/composants/KVExtensions.h"

#include "sysinfo/composants/KVLectureFichiers.h"
#include "platform/KVNavigateurs.h"
#include "sysinfo/modele/KVInfoLecture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace kv::composants {

using sysinfo::Chemin;
using sysinfo::Lister;

namespace {

constexpr qint64 TailleJson = 32 << 20;  // the Preferences of a busy profile run to a few MB

QJsonObject LireObjet(const QString& chemin, qint64 maximum = TailleJson)
{
    // A failed read, bad JSON or a top-level array gives an empty object, so callers simply find
    // no keys.
    const QJsonDocument d = QJsonDocument::fromJson(LireFichierRegulier(chemin, maximum));
    return d.isObject() ? d.object() : QJsonObject();
}

void TrierParNom(QList<Extension>& liste, qsizetype depuis)
{
    // Only the tail from `depuis` is sorted, so earlier profiles' groups stay where they are; the
    // stable sort keeps file order among names equal without regard to case.
    std::stable_sort(liste.begin() + depuis, liste.end(), [](const Extension& a, const Extension& b) {
        return a.nom.compare(b.nom, Qt::CaseInsensitive) < 0;
    });
}

// The profiles of profiles.ini, in file order: (name of the folder, its path).
QList<QPair<QString, QString>> ProfilsFirefox(const QString& dossier)
{
    QList<QPair<QString, QString>> profils;
    QString chemin;
    bool relatif = true, dansProfil = false;
    // terminer closes a section: it records it only inside a [Profile...] section with a Path,
    // then resets Path and IsRelative. Example: "[Profile0]", "Path=abc.default", "IsRelative=1"
    // under folder D gives ("abc.default", "D/abc.default").
    const auto terminer = [&] {
        if (dansProfil && !chemin.isEmpty()) {
            const QString complet = relatif ? dossier + QLatin1Char('/') + chemin : chemin;
            // The name is the last non-empty path component, so a trailing '/' does not empty it.
            profils.append({complet.section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty), complet});
        }
        chemin.clear();
        relatif = true;
    };
    for (const QString& brute : LignesFichierRegulier(dossier + QLatin1String("/profiles.ini"), 1 << 20)) {
        const QString ligne = brute.trimmed();
        if (ligne.startsWith(QLatin1Char('['))) {
            terminer();
            // [General] and [Install...] sections set dansProfil false, so their keys are dropped.
            dansProfil = ligne.startsWith(QLatin1String("[Profile"));
            continue;
        }
        const auto [cle, valeur] = sysinfo::Couper(ligne, QLatin1Char('='));
        if (cle == QLatin1String("Path"))
            chemin = valeur;
        else if (cle == QLatin1String("IsRelative"))
            relatif = valeur != QLatin1String("0");
    }
    // The last section has no following header, so it is flushed here.
    terminer();
    return profils;
}

// Every folder of profiles of one browser installation, where its origin is known.
QStringList DossiersProfils(const Racines& r, const navigateurs::Installation& n)
{
    QStringList dossiers;
    for (const navigateurs::Emplacement& e : n.profils) {
        const std::string& origine = navigateurs::RacineDe(r, e.origine);
        // A location is skipped when it has no chemin or when its origin's root is empty.
        if (e.chemin && !origine.empty())
            dossiers << Chemin(origine, QLatin1String(e.chemin));
    }
    return dossiers;
}

void AjouterFirefox(const navigateurs::Installation& n, const QString& dossierProfils, QList<Extension>& liste)
{
    for (const auto& [profil, dossier] : ProfilsFirefox(dossierProfils)) {
        // debut marks where this profile's entries start, for TrierParNom.
        const qsizetype debut = liste.size();
        // Only what the user installed in the profile: the browser's own add-ons live in
        // app-builtin, app-system-defaults and the like.
        for (const QJsonValue& v : LireObjet(dossier + QLatin1String("/extensions.json")).value(QLatin1String("addons")).toArray()) {
            const QJsonObject a = v.toObject();
            if (a.value(QLatin1String("location")).toString() != QLatin1String("app-profile"))
                continue;
            Extension e;
            e.id = a.value(QLatin1String("id")).toString();
            e.nom = a.value(QLatin1String("defaultLocale")).toObject().value(QLatin1String("name")).toString();
            if (e.nom.isEmpty())
                e.nom = e.id;
            e.localisation = a.value(QLatin1String("path")).toString();
            // Without a recorded path, the location is the usual profile path
            // <profile>/extensions/<id>.xpi.
            if (e.localisation.isEmpty() && !e.id.isEmpty())
                e.localisation = dossier + QLatin1String("/extensions/") + e.id + QLatin1String(".xpi");
            e.navigateur = QLatin1String(n.nom);
            e.profil = profil;
            // An add-on without an id is dropped, even though its name would have fallen back to
            // it.
            if (!e.id.isEmpty())
                liste << e;
        }
        TrierParNom(liste, debut);
    }
}

// Where Chromium installed an extension (Extension::Location): 5 and 10 are parts of the browser.
constexpr int Composant = 5;
constexpr int ComposantExterne = 10;

// "__MSG_name__" from _locales/<default_locale>/messages.json, keys without regard to case.
QString Traduire(const QString& texte, const QString& dossier, const QJsonObject& manifeste)
{
    // "__MSG_appName__" gives the key "appName" (mid(6, size - 8)); "__MSG___" is 8 characters
    // with no key and is returned unchanged.
    if (!texte.startsWith(QLatin1String("__MSG_")) || !texte.endsWith(QLatin1String("__")) || texte.size() <= 8)
        return texte;
    const QString cle = texte.mid(6, texte.size() - 8);
    const QString langue = manifeste.value(QLatin1String("default_locale")).toString();
    // A locale holding '/' is refused because it becomes part of a path; no locale gives an empty
    // name, which the caller replaces with the id.
    if (langue.isEmpty() || langue.contains(QLatin1Char('/')))
        return {};
    const QJsonObject messages = LireObjet(dossier + QLatin1String("/_locales/") + langue + QLatin1String("/messages.json"), 4 << 20);
    // The first key equal without regard to case wins.
    for (auto it = messages.begin(); it != messages.end(); ++it)
        if (it.key().compare(cle, Qt::CaseInsensitive) == 0)
            return it.value().toObject().value(QLatin1String("message")).toString();
    return {};
}

void AjouterProfilChromium(const QString& dossier, const QString& profil, const QString& navigateur, QList<Extension>& liste)
{
    // Recent versions keep the extensions' settings in Secure Preferences, older ones in
    // Preferences: the two are merged, an extension's keys from the secure file winning.
    QJsonObject reglages;
    // Preferences is read first, so Secure Preferences overwrites key by key, while keys found
    // only in Preferences survive.
    for (const char* fichier : {"Preferences", "Secure Preferences"}) {
        const QJsonObject r = LireObjet(dossier + QLatin1Char('/') + QLatin1String(fichier))
                                  .value(QLatin1String("extensions")).toObject().value(QLatin1String("settings")).toObject();
        for (auto it = r.begin(); it != r.end(); ++it) {
            QJsonObject fusion = reglages.value(it.key()).toObject();
            const QJsonObject nouveau = it.value().toObject();
            for (auto c = nouveau.begin(); c != nouveau.end(); ++c)
                fusion.insert(c.key(), c.value());
            reglages.insert(it.key(), fusion);
        }
    }
    const qsizetype debut = liste.size();
    for (auto it = reglages.begin(); it != reglages.end(); ++it) {
        const QJsonObject e = it.value().toObject();
        const int location = e.value(QLatin1String("location")).toInt();
        QString chemin = e.value(QLatin1String("path")).toString();
        // Browser components, extensions installed by default and entries without a path are
        // skipped.
        if (location == Composant || location == ComposantExterne || e.value(QLatin1String("was_installed_by_default")).toBool()
            || chemin.isEmpty())
            continue;
        // A relative path is resolved under the profile: "abcd/1.2_0" becomes
        // "<profile>/Extensions/abcd/1.2_0".
        if (!chemin.startsWith(QLatin1Char('/')))
            chemin = dossier + QLatin1String("/Extensions/") + chemin;
        QJsonObject manifeste = e.value(QLatin1String("manifest")).toObject();
        // When the settings carry no manifest, the extension folder's manifest.json is read,
        // capped at 4 MiB.
        if (manifeste.isEmpty())
            manifeste = LireObjet(chemin + QLatin1String("/manifest.json"), 4 << 20);
        Extension x;
        x.id = it.key();
        x.nom = Traduire(manifeste.value(QLatin1String("name")).toString(), chemin, manifeste);
        if (x.nom.isEmpty())
            x.nom = x.id;
        x.localisation = chemin;
        x.navigateur = navigateur;
        x.profil = profil;
        liste << x;
    }
    TrierParNom(liste, debut);
}

void AjouterChromium(const navigateurs::Installation& n, const QString& racine, QList<Extension>& liste)
{
    for (const QString& profil : Lister(racine)) {
        // The browser's own profiles hold no extension the user chose.
        if (profil == QLatin1String("System Profile") || profil == QLatin1String("Guest Profile"))
            continue;
        const QString dossier = racine + QLatin1Char('/') + profil;
        // Only folders holding a regular Preferences file are taken as profiles; other entries of
        // the folder are passed over.
        if (EstFichierRegulier(dossier + QLatin1String("/Preferences")))
            AjouterProfilChromium(dossier, profil, QLatin1String(n.nom), liste);
    }
}

} // namespace

QList<Extension> ListerExtensions(const Racines& r)
{
    QList<Extension> liste;
    // Firefox first, then the Chromium family, in the order of the browsers' table.
    for (const navigateurs::Famille f : {navigateurs::Famille::Firefox, navigateurs::Famille::Chromium}) {
        for (const navigateurs::Installation& n : navigateurs::Installations()) {
            if (n.famille != f)
                continue;
            for (const QString& dossier : DossiersProfils(r, n)) {
                if (f == navigateurs::Famille::Firefox)
                    AjouterFirefox(n, dossier, liste);
                else
                    AjouterChromium(n, dossier, liste);
            }
        }
    }
    return liste;
}

} // namespace kv::composants
