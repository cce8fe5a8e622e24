#pragma once
// Extensions the user added to web browsers: Firefox profiles (profiles.ini, extensions.json)
// and the Chromium family (Preferences), in every folder of profiles of the browsers' table
// (platform/KVNavigateurs.h: classic, snap and Flatpak places). The browsers' own components
// are left out.
#include "platform/KVRacines.h"

#include <QList>
#include <QString>

namespace kv::composants {

struct Extension {
    QString nom;           // the add-on's name, "__MSG_x__" resolved from its default locale
    QString localisation;  // the extension folder (Chromium) or file (Firefox .xpi)
    QString id;
    QString navigateur;    // "Firefox", "Chromium", "Google Chrome", "Brave", "Microsoft Edge", "Vivaldi"
    QString profil;        // the profile's folder name
};

// Firefox first (profiles in profiles.ini order), then the Chromium family, each in the order of
// the browsers' table; in each profile the extensions by name. Malformed files are ignored.
QList<Extension> ListerExtensions(const Racines& r);

} // namespace kv::composants
