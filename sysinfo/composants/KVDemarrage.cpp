/*
 * Gathers what starts on its own, without running anything: it reads XDG autostart files, systemd
 * user unit links, session start files, init scripts and @reboot crontab lines under the roots in
 * Racines. It sorts them into the session, fichiers and amorcage lists of ListesDemarrage.
 * ListerDemarrage is the only entry point that fills them. Each Ajouter helper appends to the one
 * list it is handed, so the order of the calls there is the order of the rows.
 */
#include "sysinfo/composants/KVDemarrage.h"

#include "sysinfo/composants/KVLectureFichiers.h"
#include "sysinfo/modele/KVInfoLecture.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>

#include <unistd.h>

namespace kv::composants {

using sysinfo::Chemin;
using sysinfo::Lien;
using sysinfo::Lister;

namespace {

// Cap in bytes (256 KiB) on each autostart file and crontab read; passwd gets its own 4 MiB cap.
constexpr qint64 TailleMaximale = 256 * 1024;

// An unset root gives an empty QString instead of a path, which AjouterAutostart then skips.
QString Dossier(const std::string& racine, const char* relatif)
{
    return racine.empty() ? QString() : Chemin(racine, QLatin1String(relatif));
}

void AjouterAutostart(const Racines& r, QList<EntreeDemarrage>& entrees)
{
    // File name -> the file that counts: the user's folder is read last so that it wins.
    QMap<QString, QString> fichiers;
    // The system folder is read first, so a user file of the same name replaces it in the map:
    // foo.desktop in both folders leaves the user's path in fichiers.
    for (const QString& dossier : {Dossier(r.etc, "xdg/autostart"), Dossier(r.xdgConfigHome, "autostart")}) {
        if (dossier.isEmpty())
            continue;
        for (const QString& nom : Lister(dossier))
            if (nom.endsWith(QLatin1String(".desktop")))
                fichiers.insert(nom, dossier + QLatin1Char('/') + nom);
    }
    // QMap iterates by key, so the entries come out sorted by file name, whichever folder they
    // came from.
    for (auto it = fichiers.cbegin(); it != fichiers.cend(); ++it) {
        const QStringList lignes = LignesFichierRegulier(it.value(), TailleMaximale);
        // When no lines come back for a file, it gives no entry.
        if (lignes.isEmpty())
            continue;
        const auto cles = sysinfo::Cles(lignes);
        if (cles.value(QStringLiteral("Hidden")) == QLatin1String("true")
            || cles.value(QStringLiteral("X-GNOME-Autostart-enabled")) == QLatin1String("false"))
            continue;
        // The name falls back from Name[fr] to Name, then to the file name itself (the map key).
        const QString nom = cles.value(QStringLiteral("Name[fr]"), cles.value(QStringLiteral("Name"), it.key()));
        const QString exec = cles.value(QStringLiteral("Exec"));
        // Without an Exec line the location is the .desktop file's path.
        entrees << EntreeDemarrage{nom, exec.isEmpty() ? it.value() : exec};
    }
}

void AjouterUnitesUtilisateur(const Racines& r, QList<EntreeDemarrage>& entrees)
{
    // Units enabled for every user (<etc>/systemd/user, where distributions enable them) and for
    // this one; a unit the user masked (linked to /dev/null) does not start.
    QMap<QString, QString> unites;
    // The user folder comes second, so its links replace the system ones of the same unit name in
    // the map.
    QStringList dossiers{Dossier(r.etc, "systemd/user")};
    if (!r.xdgConfigHome.empty())
        dossiers << Dossier(r.xdgConfigHome, "systemd/user");
    for (const QString& dossier : std::as_const(dossiers))
        for (const QString& cible : Lister(dossier)) {
            if (!cible.endsWith(QLatin1String(".wants")))
                continue;
            for (const QString& unite : Lister(dossier + QLatin1Char('/') + cible)) {
                const QString chemin = dossier + QLatin1Char('/') + cible + QLatin1Char('/') + unite;
                const QString lien = Lien(chemin);
                // When Lien gives nothing, the path of the entry in the .wants folder is kept as
                // the location.
                unites.insert(unite, lien.isEmpty() ? chemin : lien);
            }
        }
    for (auto it = unites.cbegin(); it != unites.cend(); ++it) {
        // Masking is checked by unit name at the top level of each folder, not inside the .wants
        // folders. A link to /dev/null in either the system or the user folder hides the unit.
        const bool masquee = std::any_of(dossiers.cbegin(), dossiers.cend(), [&](const QString& d) {
            return Lien(d + QLatin1Char('/') + it.key()) == QLatin1String("/dev/null");
        });
        if (!masquee)
            entrees << EntreeDemarrage{it.key(), it.value()};
    }
}

void AjouterSiFichier(const QString& chemin, const QString& nom, QList<EntreeDemarrage>& entrees)
{
    // Only regular files count; a missing name adds nothing.
    if (EstFichierRegulier(chemin))
        entrees << EntreeDemarrage{nom, chemin};
}

// The names run-parts and cron accept in their folders: no dot, no backup "~".
bool NomCron(const QString& nom)
{
    // Static, so it is built once. The pattern refuses dots, so "job.dpkg-old" and "backup~" are
    // skipped while "e2scrub_all" passes.
    static const QRegularExpression valide(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return valide.match(nom).hasMatch();
}

void AjouterReboot(const QString& fichier, bool avecUtilisateur, QList<EntreeDemarrage>& entrees)
{
    for (const QString& ligne : LignesFichierRegulier(fichier, TailleMaximale)) {
        const QString commande = CommandeReboot(ligne, avecUtilisateur);
        if (commande.isEmpty())
            continue;
        // Example: "@reboot /usr/bin/foo --x" gives commande "/usr/bin/foo --x", programme
        // "/usr/bin/foo" and the name "foo".
        const QString programme = commande.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        entrees << EntreeDemarrage{programme.section(QLatin1Char('/'), -1), commande};
    }
}

QString UtilisateurCourant(const Racines& r)
{
    // The real uid is compared with the third field of each passwd line; the first match wins, and
    // no match gives an empty name.
    const QString uid = QString::number(::getuid());
    for (const QString& ligne : LignesFichierRegulier(Chemin(r.etc, QStringLiteral("passwd")), 4 << 20)) {
        const QStringList c = ligne.split(QLatin1Char(':'));
        if (c.size() >= 3 && c[2] == uid)
            return c[0];
    }
    return {};
}

} // namespace

QString CommandeReboot(const QString& ligne, bool avecUtilisateur)
{
    // The leading \s* allows indented lines, and the lazy capture before \s*$ drops trailing
    // spaces. With avecCompte, "  @reboot root /sbin/x  " captures "/sbin/x"; the account field is
    // skipped unchecked.
    static const QRegularExpression sansUtilisateur(QStringLiteral(R"(^\s*@reboot\s+(\S.*?)\s*$)"));
    static const QRegularExpression avecCompte(QStringLiteral(R"(^\s*@reboot\s+\S+\s+(\S.*?)\s*$)"));
    const QRegularExpressionMatch m = (avecUtilisateur ? avecCompte : sansUtilisateur).match(ligne);
    return m.hasMatch() ? m.captured(1) : QString();
}

ListesDemarrage ListerDemarrage(const Racines& r, const QString& utilisateurDemande)
{
    ListesDemarrage l;
    AjouterAutostart(r, l.session);
    AjouterUnitesUtilisateur(r, l.session);

    // The home files are looked for only when the home root is set.
    if (!r.home.empty())
        for (const char* nom : {".xprofile", ".xsessionrc", ".xinitrc", ".profile"})
            AjouterSiFichier(Chemin(r.home, QLatin1String(nom)), QLatin1String(nom), l.fichiers);
    const QString xsession = Chemin(r.etc, QStringLiteral("X11/Xsession.d"));
    for (const QString& nom : Lister(xsession))
        AjouterSiFichier(xsession + QLatin1Char('/') + nom, nom, l.fichiers);

    AjouterSiFichier(Chemin(r.etc, QStringLiteral("rc.local")), QStringLiteral("rc.local"), l.amorcage);
    const QString initd = Chemin(r.etc, QStringLiteral("init.d"));
    // Dot-files in init.d are left out.
    for (const QString& nom : Lister(initd))
        if (!nom.startsWith(QLatin1Char('.')))
            AjouterSiFichier(initd + QLatin1Char('/') + nom, nom, l.amorcage);
    // The system crontab carries an account field, hence true; cron.d files are filtered by
    // NomCron first.
    AjouterReboot(Chemin(r.etc, QStringLiteral("crontab")), true, l.amorcage);
    const QString crond = Chemin(r.etc, QStringLiteral("cron.d"));
    for (const QString& nom : Lister(crond))
        if (NomCron(nom))
            AjouterReboot(crond + QLatin1Char('/') + nom, true, l.amorcage);
    const QString utilisateur = utilisateurDemande.isEmpty() ? UtilisateurCourant(r) : utilisateurDemande;
    // A name holding '/' is refused because it is appended to the spool path and could reach
    // another folder.
    if (!utilisateur.isEmpty() && !utilisateur.contains(QLatin1Char('/')))
        AjouterReboot(Chemin(r.var, QLatin1String("spool/cron/crontabs/") + utilisateur), false, l.amorcage);
    return l;
}

} // namespace kv::composants
