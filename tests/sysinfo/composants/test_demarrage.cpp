// The three startup lists on a small tree: hiding rules, order, @reboot lines.
#include "sysinfo/composants/KVDemarrage.h"
#include "tests/sysinfo/composants/ArbreEssai.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using kv::composants::EntreeDemarrage;

namespace {

std::vector<std::pair<std::string, std::string>> Paires(const QList<EntreeDemarrage>& entrees)
{
    std::vector<std::pair<std::string, std::string>> p;
    for (const EntreeDemarrage& e : entrees)
        p.emplace_back(e.nom.toStdString(), e.localisation.toStdString());
    return p;
}

TEST(Demarrage, CommandesReboot)
{
    struct Cas {
        const char* ligne;
        bool avecUtilisateur;
        const char* commande;
    };
    const Cas cas[] = {
        {"@reboot /usr/bin/x --y", false, "/usr/bin/x --y"},
        {"  @reboot\t/usr/bin/x  ", false, "/usr/bin/x"},
        {"@reboot root /usr/bin/x --y", true, "/usr/bin/x --y"},
        {"@reboot root", true, ""},  // a user and no command
        {"@reboot", false, ""},
        {"# @reboot /usr/bin/x", false, ""},
        {"#@reboot root /usr/bin/x", true, ""},
        {"", false, ""},
        {"   ", true, ""},
        {"@rebooted /usr/bin/x", false, ""},
        {"@daily /usr/bin/x", false, ""},
        {"0 5 * * * /usr/bin/x", false, ""},
        {"PATH=/usr/bin:/bin", true, ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(kv::composants::CommandeReboot(c.ligne, c.avecUtilisateur).toStdString(), c.commande) << c.ligne;
}

class Listes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(a.Valide());
        // Session: the system's entries, hidden or replaced by the user's of the same name.
        ASSERT_TRUE(a.Ecrire("etc/xdg/autostart/a-systeme.desktop", "[Desktop Entry]\nType=Application\nName=Système A\nExec=/usr/bin/a --x\n"));
        ASSERT_TRUE(a.Ecrire("etc/xdg/autostart/cache.desktop", "[Desktop Entry]\nName=Caché\nExec=/usr/bin/cache\n"));
        ASSERT_TRUE(a.Ecrire("home/.config/autostart/cache.desktop", "[Desktop Entry]\nHidden=true\n"));
        ASSERT_TRUE(a.Ecrire("etc/xdg/autostart/remplace.desktop", "[Desktop Entry]\nName=Original\nExec=/usr/bin/original\n"));
        ASSERT_TRUE(a.Ecrire("home/.config/autostart/remplace.desktop", "[Desktop Entry]\nName=Remplacé\nExec=/usr/bin/remplace\n"));
        ASSERT_TRUE(a.Ecrire("etc/xdg/autostart/gnome-off.desktop", "[Desktop Entry]\nName=Eteint\nExec=/usr/bin/off\nX-GNOME-Autostart-enabled=false\n"));
        ASSERT_TRUE(a.Ecrire("home/.config/autostart/b-utilisateur.desktop",
                             "# commentaire\n[Desktop Entry]\nName=Utilisateur B\nName[fr]=Utilisateur B (fr)\nExec=\"/opt/b b/b\" %u\n"
                             "[Desktop Action Nouveau]\nName=Action\nExec=/opt/b/b --nouveau\n"));
        ASSERT_TRUE(a.Ecrire("home/.config/autostart/sans-exec.desktop", "[Desktop Entry]\nName=Sans commande\n"));
        ASSERT_TRUE(a.Ecrire("home/.config/autostart/notes.txt", "Name=pas une entrée\n"));
        // A FIFO must not block the reading.
        ASSERT_EQ(::mkfifo(a.Chemin("home/.config/autostart/tube.desktop").toLocal8Bit().constData(), 0600), 0);
        ASSERT_TRUE(a.Lien("/usr/lib/systemd/user/pipewire.service", "home/.config/systemd/user/default.target.wants/pipewire.service"));
        ASSERT_TRUE(a.Ecrire("home/.config/systemd/user/sockets.target.wants/copie.socket", "[Socket]\n"));
        ASSERT_TRUE(a.Ecrire("home/.config/systemd/user/perso.service", "[Service]\n"));
        // Enabled for every user, one of them masked by this user, one replaced by his own link.
        ASSERT_TRUE(a.Lien("/usr/lib/systemd/user/pulseaudio.service", "etc/systemd/user/default.target.wants/pulseaudio.service"));
        ASSERT_TRUE(a.Lien("/dev/null", "home/.config/systemd/user/pulseaudio.service"));
        ASSERT_TRUE(a.Lien("/usr/lib/systemd/user/gpg-agent.socket", "etc/systemd/user/sockets.target.wants/gpg-agent.socket"));
        ASSERT_TRUE(a.Lien("/usr/lib/systemd/user/pipewire.service", "etc/systemd/user/default.target.wants/pipewire.service"));
        ASSERT_TRUE(a.Lien("/home/u/.config/systemd/user/pipewire.service", "home/.config/systemd/user/graphical-session.target.wants/pipewire.service"));

        // Session files: a folder named like one is not one.
        ASSERT_TRUE(a.Ecrire("home/.profile", "PATH=$PATH\n"));
        ASSERT_TRUE(a.Ecrire("home/.xsessionrc", "xset b off\n"));
        ASSERT_TRUE(a.Dossier("home/.xinitrc"));
        ASSERT_TRUE(a.Ecrire("etc/X11/Xsession.d/90qt-a11y", "\n"));
        ASSERT_TRUE(a.Ecrire("etc/X11/Xsession.d/20x11-common_process-args", "\n"));

        // Boot.
        ASSERT_TRUE(a.Ecrire("etc/rc.local", "#!/bin/sh\nexit 0\n"));
        ASSERT_TRUE(a.Ecrire("etc/init.d/cron", "#!/bin/sh\n"));
        ASSERT_TRUE(a.Ecrire("etc/init.d/apparmor", "#!/bin/sh\n"));
        ASSERT_TRUE(a.Ecrire("etc/init.d/.depend.boot", "\n"));
        ASSERT_TRUE(a.Ecrire("etc/crontab",
                             "# /etc/crontab: system-wide crontab\n"
                             "# @reboot root /commente\n"
                             "SHELL=/bin/sh\n"
                             "\n"
                             "17 *\t* * *\troot    cd / && run-parts --report /etc/cron.hourly\n"
                             "@reboot root /usr/local/bin/demarre --vite\n"
                             "  @reboot   alice   /opt/x/y.sh  \n"
                             "@rebooted root /non\n"));
        ASSERT_TRUE(a.Ecrire("etc/cron.d/sauvegarde", "@reboot root /usr/bin/sauvegarde --init\n"));
        ASSERT_TRUE(a.Ecrire("etc/cron.d/ancien.dpkg-old", "@reboot root /bin/false\n"));
        ASSERT_TRUE(a.Ecrire("var/spool/cron/crontabs/alice", "# DO NOT EDIT\n@reboot /home/alice/bin/lancer.sh\n0 5 * * * /non\n"));
        ASSERT_TRUE(a.Ecrire("var/spool/cron/crontabs/bob", "@reboot /home/bob/autre\n"));
    }

    test::ArbreEssai a;
};

TEST_F(Listes, SessionXdgPuisUnitesUtilisateur)
{
    const auto l = kv::composants::ListerDemarrage(a.Racines(), "alice");
    const std::vector<std::pair<std::string, std::string>> attendu = {
        {"Système A", "/usr/bin/a --x"},
        {"Utilisateur B (fr)", "\"/opt/b b/b\" %u"},
        {"Remplacé", "/usr/bin/remplace"},
        {"Sans commande", a.Chemin("home/.config/autostart/sans-exec.desktop").toStdString()},
        {"copie.socket", a.Chemin("home/.config/systemd/user/sockets.target.wants/copie.socket").toStdString()},
        {"gpg-agent.socket", "/usr/lib/systemd/user/gpg-agent.socket"},
        {"pipewire.service", "/home/u/.config/systemd/user/pipewire.service"},
    };
    EXPECT_EQ(Paires(l.session), attendu);
}

TEST_F(Listes, FichiersDeSession)
{
    const auto l = kv::composants::ListerDemarrage(a.Racines(), "alice");
    const std::vector<std::pair<std::string, std::string>> attendu = {
        {".xsessionrc", a.Chemin("home/.xsessionrc").toStdString()},
        {".profile", a.Chemin("home/.profile").toStdString()},
        {"20x11-common_process-args", a.Chemin("etc/X11/Xsession.d/20x11-common_process-args").toStdString()},
        {"90qt-a11y", a.Chemin("etc/X11/Xsession.d/90qt-a11y").toStdString()},
    };
    EXPECT_EQ(Paires(l.fichiers), attendu);
}

TEST_F(Listes, ScriptsEtLignesReboot)
{
    const auto l = kv::composants::ListerDemarrage(a.Racines(), "alice");
    const std::vector<std::pair<std::string, std::string>> attendu = {
        {"rc.local", a.Chemin("etc/rc.local").toStdString()},
        {"apparmor", a.Chemin("etc/init.d/apparmor").toStdString()},
        {"cron", a.Chemin("etc/init.d/cron").toStdString()},
        {"demarre", "/usr/local/bin/demarre --vite"},
        {"y.sh", "/opt/x/y.sh"},
        {"sauvegarde", "/usr/bin/sauvegarde --init"},
        {"lancer.sh", "/home/alice/bin/lancer.sh"},
    };
    EXPECT_EQ(Paires(l.amorcage), attendu);
}

TEST(Demarrage, ArbreVide)
{
    test::ArbreEssai a;
    ASSERT_TRUE(a.Valide());
    const auto l = kv::composants::ListerDemarrage(a.Racines(), "alice");
    EXPECT_TRUE(l.session.isEmpty());
    EXPECT_TRUE(l.fichiers.isEmpty());
    EXPECT_TRUE(l.amorcage.isEmpty());
    // No home and no config folder: only the system's parts are looked at.
    const auto sansHome = kv::composants::ListerDemarrage(kv::Racines{.etc = a.Chemin("etc").toStdString(), .var = a.Chemin("var").toStdString()}, "alice");
    EXPECT_TRUE(sansHome.session.isEmpty());
}

} // namespace
