#pragma once
// What starts without being asked, in three lists; nothing is ever executed, only files are read
// under the caller's roots (regular files, bounded sizes).
#include "platform/KVRacines.h"

#include <QList>
#include <QString>

namespace kv::composants {

struct EntreeDemarrage {
    QString nom;
    QString localisation;  // the command line it starts, or the file
};

struct ListesDemarrage {
    // XDG autostart entries of <config>/autostart and <etc>/xdg/autostart by file name (a user
    // file hides the system one of the same name; Hidden=true or X-GNOME-Autostart-enabled=false
    // skipped; name = Name[fr], else Name; location = Exec), then the enabled systemd user units
    // (<etc>/systemd/user/*.wants/* and <config>/systemd/user/*.wants/*, by unit name, the
    // user's link winning; a unit masked in either folder left out): unit name, and the unit file
    // the link points at.
    QList<EntreeDemarrage> session;
    // Session start files that exist: ~/.xprofile, ~/.xsessionrc, ~/.xinitrc, ~/.profile, then
    // <etc>/X11/Xsession.d/* in name order.
    QList<EntreeDemarrage> fichiers;
    // Boot scripts: <etc>/rc.local, <etc>/init.d/* in name order (name = file name, location =
    // path), then the @reboot lines of <etc>/crontab, <etc>/cron.d/* (the names cron reads) and
    // the user's crontab under <var>/spool/cron/crontabs (name = the program's file name,
    // location = the command line).
    QList<EntreeDemarrage> amorcage;
};

// `utilisateur` names the user's crontab; empty means the account of this process, looked up in
// <etc>/passwd.
ListesDemarrage ListerDemarrage(const Racines& r, const QString& utilisateur = {});

// The command of a crontab line when it is an @reboot line ("@reboot cmd", or "@reboot user cmd"
// in system crontabs when `avecUtilisateur`); empty for comments, blank lines and other lines.
QString CommandeReboot(const QString& ligne, bool avecUtilisateur);

} // namespace kv::composants
