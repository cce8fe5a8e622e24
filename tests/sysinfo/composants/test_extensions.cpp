// Browser extensions of Firefox and Chromium-family profiles on a small home tree.
#include "sysinfo/composants/KVExtensions.h"
#include "tests/sysinfo/composants/ArbreEssai.h"

#include <gtest/gtest.h>

namespace {

// A default Firefox profile found through profiles.ini, a second profile with a broken extension
// list, and Chromium-family profiles with a mix of kept and dropped entries; the result must hold
// exactly the expected seven, in order.
TEST(Extensions, ProfilsFirefoxEtChromium)
{
    test::ArbreEssai a;
    ASSERT_TRUE(a.Valide());
    const QString firefox = a.Chemin("home/.mozilla/firefox");
    const QString travail = a.Chemin("autre/travail");
    // The install section's Default names no profile of its own; Profile1 is listed before
    // Profile0, a relative Path is joined to the firefox folder, and IsRelative=0 takes the path
    // as absolute.
    ASSERT_TRUE(a.Ecrire("home/.mozilla/firefox/profiles.ini",
                         ("[Install4F96D1932A9F858E]\nDefault=abcd.default-release\n\n"
                          "[Profile1]\nName=default\nIsRelative=1\nPath=abcd.default-release\nDefault=1\n\n"
                          "[Profile0]\nName=travail\nIsRelative=0\nPath=" + travail + "\n\n"
                          "[General]\nStartWithLastProfile=1\n").toUtf8()));
    // Only "app-profile" add-ons are expected back; the builtin and system-default ones are
    // dropped. An add-on without a path is given "<profile>/extensions/<id>.xpi".
    ASSERT_TRUE(a.Ecrire("home/.mozilla/firefox/abcd.default-release/extensions.json", R"({"schemaVersion":35,"addons":[
        {"id":"uBlock0@raymondhill.net","location":"app-profile","type":"extension","path":"/p/extensions/uBlock0@raymondhill.net.xpi",
         "defaultLocale":{"name":"uBlock Origin"}},
        {"id":"formautofill@mozilla.org","location":"app-builtin","type":"extension","defaultLocale":{"name":"Form Autofill"}},
        {"id":"default-theme@mozilla.org","location":"app-system-defaults","type":"theme","defaultLocale":{"name":"Système"}},
        {"id":"adblock@exemple","location":"app-profile","type":"extension","defaultLocale":{"name":"AdBlock"}}]})"));
    // Cut-off JSON: this profile yields nothing and must not stop the other one from being read.
    ASSERT_TRUE(a.Ecrire("autre/travail/extensions.json", R"({"addons":[{"id":"x","location":"app-pro)"));

    const QString chromium = a.Chemin("home/.config/chromium/Default");
    // Entries with location 5, with was_installed_by_default, or with no location or path are not
    // expected back; an absolute path is kept as is.
    ASSERT_TRUE(a.Ecrire("home/.config/chromium/Default/Preferences", R"({"extensions":{"settings":{
        "aaaa":{"location":5,"path":"/usr/share/chromium/resources/pdf","manifest":{"name":"Chromium PDF Viewer"}},
        "bbbb":{"location":1,"path":"bbbb/1.0_0"},
        "cccc":{"location":4,"path":"/src/decompressee","manifest":{"name":"Décompressée"}},
        "dddd":{"location":1,"was_installed_by_default":true,"path":"dddd/2","manifest":{"name":"Par défaut"}},
        "eeee":{"active_permissions":{}}}}})"));
    // Entries from Secure Preferences are merged with Preferences: ffff exists only here and bbbb,
    // present in both, must come out once.
    ASSERT_TRUE(a.Ecrire("home/.config/chromium/Default/Secure Preferences",
                         R"({"extensions":{"settings":{"ffff":{"location":1,"path":"ffff/3","manifest":{"name":"Zeta"}},"bbbb":{"state":1}}}})"));
    // bbbb has no manifest in Preferences, so its name comes from this file, found under
    // Extensions with the relative path.
    ASSERT_TRUE(a.Ecrire("home/.config/chromium/Default/Extensions/bbbb/1.0_0/manifest.json",
                         R"({"name":"__MSG_appName__","default_locale":"fr","version":"1.0"})"));
    // The key differs in case from "appName" in the manifest, so the lookup must ignore case to
    // give "Traducteur".
    ASSERT_TRUE(a.Ecrire("home/.config/chromium/Default/Extensions/bbbb/1.0_0/_locales/fr/messages.json",
                         R"({"APPNAME":{"message":"Traducteur","description":"nom"}})"));
    // Broken JSON in a second profile is skipped.
    ASSERT_TRUE(a.Ecrire("home/.config/chromium/Profile 2/Preferences", "{\"extensions\":"));
    // The "System Profile" folder is not a user profile; its extension must not appear.
    ASSERT_TRUE(a.Ecrire("home/.config/chromium/System Profile/Preferences",
                         R"({"extensions":{"settings":{"iiii":{"location":1,"path":"iiii/1","manifest":{"name":"Système"}}}}})"));
    // gggg's location is not expected back; hhhh's message key has no locale file to resolve it,
    // so the id is shown instead.
    ASSERT_TRUE(a.Ecrire("home/.config/google-chrome/Default/Preferences", R"({"extensions":{"settings":{
        "gggg":{"location":10,"path":"gggg/1","manifest":{"name":"Composant externe"}},
        "hhhh":{"location":1,"path":"hhhh/1","manifest":{"name":"__MSG_absent__","default_locale":"en"}}}}})"));
    ASSERT_TRUE(a.Ecrire("home/.config/BraveSoftware/Brave-Browser/Default/Preferences",
                         R"({"extensions":{"settings":{"jjjj":{"location":1,"path":"jjjj/1","manifest":{"name":"Portefeuille"}}}}})"));

    struct Attendue {
        const char* nom;
        QString localisation;
        const char* id;
        const char* navigateur;
        const char* profil;
    };
    const QString chrome = a.Chemin("home/.config/google-chrome/Default");
    const QString brave = a.Chemin("home/.config/BraveSoftware/Brave-Browser/Default");
    // Within one profile entries are sorted by displayed name; profiles follow the browser order.
    const Attendue attendues[] = {
        {"AdBlock", firefox + "/abcd.default-release/extensions/adblock@exemple.xpi", "adblock@exemple", "Firefox", "abcd.default-release"},
        {"uBlock Origin", "/p/extensions/uBlock0@raymondhill.net.xpi", "uBlock0@raymondhill.net", "Firefox", "abcd.default-release"},
        {"Décompressée", "/src/decompressee", "cccc", "Chromium", "Default"},
        {"Traducteur", chromium + "/Extensions/bbbb/1.0_0", "bbbb", "Chromium", "Default"},
        {"Zeta", chromium + "/Extensions/ffff/3", "ffff", "Chromium", "Default"},
        // A name that cannot be resolved gives way to the id.
        {"hhhh", chrome + "/Extensions/hhhh/1", "hhhh", "Google Chrome", "Default"},
        {"Portefeuille", brave + "/Extensions/jjjj/1", "jjjj", "Brave", "Default"},
    };
    const auto liste = kv::composants::ListerExtensions(a.Racines());
    // Checked first, so the indexing below stays in range.
    ASSERT_EQ(liste.size(), std::size(attendues));
    for (size_t i = 0; i < std::size(attendues); ++i) {
        SCOPED_TRACE(attendues[i].nom);
        const auto& e = liste[qsizetype(i)];
        EXPECT_EQ(e.nom, QString::fromUtf8(attendues[i].nom));
        EXPECT_EQ(e.localisation, attendues[i].localisation);
        EXPECT_EQ(e.id, attendues[i].id);
        EXPECT_EQ(e.navigateur, attendues[i].navigateur);
        EXPECT_EQ(e.profil, attendues[i].profil);
    }
}

TEST(Extensions, SansProfil)
{
    test::ArbreEssai a;
    ASSERT_TRUE(a.Valide());
    EXPECT_TRUE(kv::composants::ListerExtensions(a.Racines()).isEmpty());
    // Roots that are all empty give an empty list, not an error.
    EXPECT_TRUE(kv::composants::ListerExtensions(kv::Racines{}).isEmpty());
}

// Every place of the browsers' table: Firefox under the XDG config folder, in a snap and in a
// Flatpak; Chrome's beta channel; Chromium in a snap and in a Flatpak. Firefox first, then the
// Chromium family in the table's order.
TEST(Extensions, EmplacementsSnapFlatpakEtXdg)
{
    test::ArbreEssai a;
    ASSERT_TRUE(a.Valide());
    // Writes a profiles.ini with one relative profile and one app-profile add-on whose id is also
    // its name.
    const auto firefox = [&](const QString& dossier, const char* id) {
        return a.Ecrire(dossier + "/profiles.ini", QByteArray("[Profile0]\nPath=p.default\n"))
               && a.Ecrire(dossier + "/p.default/extensions.json",
                           QByteArray(R"({"addons":[{"id":")") + id + R"(","location":"app-profile","defaultLocale":{"name":")" + id + R"("}}]})");
    };
    // Writes a Default profile with one extension whose id, path and name all derive from the
    // given id.
    const auto chromium = [&](const QString& dossier, const char* id) {
        return a.Ecrire(dossier + "/Default/Preferences",
                        QByteArray(R"({"extensions":{"settings":{")") + id + R"(":{"location":1,"path":"/x/)" + id + R"(","manifest":{"name":")" + id + R"("}}}}})");
    };
    ASSERT_TRUE(firefox("home/.config/mozilla/firefox", "ff-xdg"));
    ASSERT_TRUE(firefox("home/snap/firefox/common/.mozilla/firefox", "ff-snap"));
    ASSERT_TRUE(firefox("home/.var/app/org.mozilla.firefox/.mozilla/firefox", "ff-flatpak"));
    ASSERT_TRUE(chromium("home/.config/google-chrome-beta", "chrome-beta"));
    ASSERT_TRUE(chromium("home/snap/chromium/common/chromium", "chromium-snap"));
    ASSERT_TRUE(chromium("home/.var/app/org.chromium.Chromium/config/chromium", "chromium-flatpak"));
    // Writing order differs from the expected order on purpose, so the check proves the table
    // decides the order.
    ASSERT_TRUE(chromium("home/.var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser", "brave-flatpak"));

    const auto liste = kv::composants::ListerExtensions(a.Racines());
    QStringList vues;
    for (const auto& e : liste)
        vues << e.id + QLatin1Char(' ') + e.navigateur;
    // The Chromium snap and Flatpak entries come before the Chrome beta although written after it.
    EXPECT_EQ(vues, (QStringList{"ff-xdg Firefox", "ff-snap Firefox", "ff-flatpak Firefox", "chromium-snap Chromium",
                                 "chromium-flatpak Chromium", "chrome-beta Google Chrome", "brave-flatpak Brave"}));
}

} // namespace
