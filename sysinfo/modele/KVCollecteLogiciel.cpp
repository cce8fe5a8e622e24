// Collectors of the software sections: system, time zone, packages, startup entries, printers,
// processes, kernel modules and services; and the whole gathering.
#include "sysinfo/modele/KVCups.h"
#include "sysinfo/modele/KVInfoCollecte.h"
#include "sysinfo/modele/KVInfoLecture.h"

#include "platform/KVAmovibles.h"
#include "platform/KVVolumes.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QTimeZone>

namespace kv::sysinfo {

namespace {

// Runtimes and libraries that programs build on, found among the installed packages.
struct Moteur {
    // For example "libqt6core6*" matches any package whose name starts with "libqt6core6"; a name
    // without '*' must match exactly.
    const char* paquet;  // a name ending in '*' matches by prefix
    const char* nom;
};
constexpr Moteur Moteurs[] = {
    {"libc6", "Bibliothèque C GNU"}, {"libstdc++6", "Bibliothèque C++ GNU"}, {"libqt6core6*", "Qt 6"},
    {"libqt5core5*", "Qt 5"}, {"libgtk-3-0*", "GTK 3"}, {"libgtk-4-1", "GTK 4"}, {"libgl1-mesa-dri", "Mesa (OpenGL)"},
    {"mesa-vulkan-drivers", "Mesa (Vulkan)"}, {"libvulkan1", "Vulkan"}, {"python3", "Python 3"}, {"perl", "Perl"},
    {"openjdk-*", "Java"}, {"libssl3*", "OpenSSL 3"}, {"libssl1.1", "OpenSSL 1.1"}, {"libsqlite3-0", "SQLite"},
    {"dbus", "D-Bus"}, {"systemd", "systemd"}, {"libasound2*", "ALSA"}, {"libpulse0", "PulseAudio"},
    {"libpipewire-0.3-0*", "PipeWire"}, {"xserver-xorg-core", "Serveur X.Org"}, {"xwayland", "XWayland"},
    {"libcups2*", "CUPS"}, {"bash", "Bash"}, {"nodejs", "Node.js"}, {"mono-runtime", "Mono"}, {"wine", "Wine"},
};

bool Correspond(const QString& paquet, const char* modele)
{
    const QLatin1String m(modele);
    // chopped(1) strips the '*' before the prefix test.
    return m.endsWith('*') ? paquet.startsWith(m.chopped(1)) : paquet == m;
}

QMap<QString, QString> Comptes(const Racines& r)
{
    QMap<QString, QString> noms;
    // Each passwd line is name:password:uid:…, so c[2] → c[0] maps the uid to the account name. A
    // uid listed twice keeps the last line's name.
    for (const QString& ligne : LireLignes(Chemin(r.etc, "passwd"))) {
        const QStringList c = ligne.split(QLatin1Char(':'));
        if (c.size() >= 3)
            noms.insert(c[2], c[0]);
    }
    return noms;
}

QString UidDe(const QStringList& statut)
{
    for (const QString& l : statut)
        if (l.startsWith("Uid:"))
            return l.mid(4).simplified().section(QLatin1Char(' '), 0, 0);
    return {};
}

QString Duree(qint64 secondes)
{
    // 90061 seconds gives "1 j 1 h 1 min": 90061/86400 = 1, 90061/3600 = 25 % 24 = 1, 90061/60 =
    // 1501 % 60 = 1. Seconds are dropped.
    return QStringLiteral("%1 j %2 h %3 min").arg(secondes / 86400).arg(secondes / 3600 % 24).arg(secondes / 60 % 60);
}

void AjouterAutostart(const QString& dossier, const QString& emplacement, Elements& entrees)
{
    for (const QString& nom : Lister(dossier)) {
        if (!nom.endsWith(".desktop"))
            continue;
        // Each .desktop file is read with a 256 KiB cap. A file with Hidden=true is skipped, and a
        // missing Name= falls back to the file name.
        const auto cles = Cles(LireLignes(dossier + '/' + nom, 256 * 1024));
        if (cles.value("Hidden") == "true")
            continue;
        entrees << Element()
                       .Ajouter("Nom", cles.value("Name", nom))
                       .Ajouter("Commande", cles.value("Exec"))
                       .Ajouter("Emplacement", emplacement);
    }
}

} // namespace

void CollecterSysteme(const Racines& r, ModeleMachine& m)
{
    Element ordinateur;
    // Fields go through AjouterSiPresent, and a section with no field at all is stored as an empty
    // list rather than one empty element.
    const QString nom = LireTexte(Chemin(r.proc, "sys/kernel/hostname"));
    ordinateur.AjouterSiPresent("Nom", nom);
    const QString uid = UidDe(LireLignes(Chemin(r.proc, "self/status")));
    ordinateur.AjouterSiPresent("Utilisateur", Comptes(r).value(uid, uid));
    for (const QString& ligne : LireLignes(Chemin(r.proc, "stat")))
        if (ligne.startsWith("btime ")) {
            const QDateTime boot = QDateTime::fromSecsSinceEpoch(ligne.mid(6).toLongLong());
            ordinateur.Ajouter("Dernier démarrage", boot.toString("dd/MM/yyyy HH:mm:ss"));
        }
    const QString uptime = LireTexte(Chemin(r.proc, "uptime")).section(QLatin1Char(' '), 0, 0);
    if (!uptime.isEmpty())
        ordinateur.Ajouter("Durée depuis le démarrage", Duree(qint64(uptime.toDouble())));
    m.sections[section::Ordinateur] = ordinateur.champs.isEmpty() ? Elements() : Elements{ordinateur};

    Element systeme;
    auto osRelease = Cles(LireLignes(Chemin(r.etc, "os-release")));
    if (osRelease.isEmpty())
        osRelease = Cles(LireLignes(Chemin(r.etc, "../usr/lib/os-release")));
    // PRETTY_NAME is preferred, with NAME used only when PRETTY_NAME is absent.
    systeme.AjouterSiPresent("Nom", osRelease.value("PRETTY_NAME", osRelease.value("NAME")))
        .AjouterSiPresent("Distribution", osRelease.value("ID"))
        .AjouterSiPresent("Version", osRelease.value("VERSION_ID"))
        .AjouterSiPresent("Nom de code", osRelease.value("VERSION_CODENAME"))
        .AjouterSiPresent("Noyau", LireTexte(Chemin(r.proc, "sys/kernel/ostype")))
        .AjouterSiPresent("Version du noyau", LireTexte(Chemin(r.proc, "sys/kernel/osrelease")))
        .AjouterSiPresent("Compilation", LireTexte(Chemin(r.proc, "sys/kernel/version")))
        .AjouterSiPresent("Ligne de commande", LireTexte(Chemin(r.proc, "cmdline")))
        .AjouterSiPresent("Identifiant de machine", LireTexte(Chemin(r.etc, "machine-id")));
    m.sections[section::Systeme] = systeme.champs.isEmpty() ? Elements() : Elements{systeme};

    // The zone's name: /etc/timezone, else where /etc/localtime points into the zone database.
    QString zone = LireTexte(Chemin(r.etc, "timezone"));
    if (zone.isEmpty()) {
        const QString cible = Lien(Chemin(r.etc, "localtime"));
        const qsizetype i = cible.indexOf("zoneinfo/");
        if (i >= 0)
            zone = cible.mid(i + 9);
    }
    Elements fuseau;
    if (!zone.isEmpty()) {
        Element e;
        e.Ajouter("Fuseau", zone);
        // An unknown zone name still gets its "Fuseau" field, just without the offset and names.
        const QTimeZone tz(zone.toUtf8());
        if (tz.isValid()) {
            const QDateTime maintenant = QDateTime::currentDateTimeUtc();
            const auto decalage = [](int s) {
                // -18000 seconds gives "UTC-05:00": 18000/3600 = 5 hours, 18000/60 % 60 = 0
                // minutes, each padded to two digits.
                return QStringLiteral("UTC%1%2:%3").arg(s < 0 ? '-' : '+').arg(std::abs(s) / 3600, 2, 10, QLatin1Char('0'))
                    .arg(std::abs(s) / 60 % 60, 2, 10, QLatin1Char('0'));
            };
            e.Ajouter("Décalage standard", decalage(tz.standardTimeOffset(maintenant)))
                .Ajouter("Heure d'été", tz.hasDaylightTime() ? "1" : "0")
                .Ajouter("Nom standard", tz.displayName(QTimeZone::StandardTime, QTimeZone::ShortName))
                .AjouterSiPresent("Nom d'été", tz.hasDaylightTime() ? tz.displayName(QTimeZone::DaylightTime, QTimeZone::ShortName) : QString());
        }
        fuseau << e;
    }
    m.sections[section::Fuseau] = fuseau;
}

void CollecterLogiciels(const Racines& r, ModeleMachine& m)
{
    Elements logiciels;
    QMap<QString, QString> champs;
    QString dernier;
    const auto terminer = [&] {
        // The Status field reads like "install ok installed"; only the third word decides, so
        // removed or half-configured packages are left out.
        if (champs.value("Status").section(' ', 2, 2) == "installed")
            logiciels << Element()
                             .Ajouter("Nom", champs.value("Package"))
                             .Ajouter("Version", champs.value("Version"))
                             .Ajouter("Description", champs.value("Description"))
                             .AjouterSiPresent("Editeur", champs.value("Maintainer"))
                             .AjouterSiPresent("Section", champs.value("Section"))
                             .AjouterSiPresent("Architecture", champs.value("Architecture"))
                             .AjouterSiPresent("Taille", champs.contains("Installed-Size")
                                                             ? QString::number(champs.value("Installed-Size").toULongLong() * 1024)
                                                             : QString());
        champs.clear();
    };
    // Records of the dpkg status file are separated by blank lines, which flush the fields
    // collected so far. The file may reach 64 MiB.
    for (const QString& ligne : LireLignes(QString::fromStdString(r.dpkg) + "/status", 64 << 20)) {
        if (ligne.isEmpty()) {
            terminer();
            continue;
        }
        if (ligne.front().isSpace())
            continue;  // continuation of a long field
        const auto [cle, valeur] = Couper(ligne, QLatin1Char(':'));
        champs.insert(cle, valeur);
    }
    // The last record has no blank line after it, so it is flushed here.
    terminer();
    m.sections[section::Logiciels] = logiciels;

    Elements moteurs;
    // The outer loop runs over the table, so engines appear in table order, each at most once,
    // taken from the first matching package in dpkg order.
    for (const Moteur& moteur : Moteurs)
        for (const Element& l : logiciels)
            if (Correspond(l.Valeur("Nom"), moteur.paquet)) {
                moteurs << Element().Ajouter("Nom", QString::fromUtf8(moteur.nom)).Ajouter("Version", l.Valeur("Version"))
                               .Ajouter("Paquet", l.Valeur("Nom"));
                break;
            }
    m.sections[section::Moteurs] = moteurs;

    Elements demarrage;
    // The user's autostart folder comes before the system one; both are listed, even when a user
    // file overrides a system file of the same name.
    if (!r.xdgConfigHome.empty())
        AjouterAutostart(Chemin(r.xdgConfigHome, "autostart"), "Démarrage de session (utilisateur)", demarrage);
    AjouterAutostart(Chemin(r.etc, "xdg/autostart"), "Démarrage de session (système)", demarrage);
    if (!r.xdgConfigHome.empty()) {
        const QString unites = Chemin(r.xdgConfigHome, "systemd/user/");
        // Each link in a *.wants folder of the user's systemd units is one entry, with the link's
        // target, as NomCible gives it, as the command.
        for (const QString& cible : Lister(unites))
            if (cible.endsWith(".wants"))
                for (const QString& unite : Lister(unites + cible))
                    demarrage << Element().Ajouter("Nom", unite).Ajouter("Commande", NomCible(unites + cible + '/' + unite))
                                     .Ajouter("Emplacement", "Unité systemd de l'utilisateur");
    }
    if (!r.home.empty())
        for (const char* fichier : {".xprofile", ".xsessionrc", ".xinitrc"})
            if (QFileInfo::exists(Chemin(r.home, fichier)))
                demarrage << Element().Ajouter("Nom", fichier).Ajouter("Commande", Chemin(r.home, fichier))
                                 .Ajouter("Emplacement", "Fichier de session");
    if (QFileInfo::exists(Chemin(r.etc, "rc.local")))
        demarrage << Element().Ajouter("Nom", "rc.local").Ajouter("Commande", Chemin(r.etc, "rc.local"))
                         .Ajouter("Emplacement", "Script de démarrage du système");
    for (const QString& ligne : LireLignes(Chemin(r.etc, "crontab")))
        if (ligne.trimmed().startsWith("@reboot"))
            demarrage << Element().Ajouter("Nom", "@reboot").Ajouter("Commande", ligne.trimmed().mid(7).trimmed())
                             .Ajouter("Emplacement", "cron");
    m.sections[section::Demarrage] = demarrage;

    // The CUPS server, else its queue file (readable by root only on most systems).
    Elements imprimantes = ImprimantesCups(Chemin(r.run, "cups/cups.sock"));
    Element courante;
    // printers.conf is parsed only when the CUPS socket gave no printer.
    for (const QString& ligne : imprimantes.isEmpty() ? LireLignes(Chemin(r.etc, "cups/printers.conf")) : QStringList()) {
        const QString t = ligne.trimmed();
        if (t.startsWith("<Printer ") || t.startsWith("<DefaultPrinter ")) {
            courante = Element();
            // section(' ', 1) takes the rest of the tag, and chopped(1) drops the closing '>':
            // "<Printer Office A4>" gives "Office A4".
            courante.Ajouter("Nom", t.section(' ', 1).chopped(1)).Ajouter("Par défaut", t.startsWith("<Default") ? "1" : "0");
        } else if (t == "</Printer>" || t == "</DefaultPrinter>") {
            if (!courante.champs.isEmpty())
                imprimantes << courante;
            courante = Element();
        } else if (!courante.champs.isEmpty()) {
            const QString cle = t.section(' ', 0, 0), valeur = t.section(' ', 1);
            const std::pair<const char*, const char*> libelles[] = {
                {"Info", "Description"}, {"Location", "Emplacement"}, {"MakeModel", "Modèle"}, {"DeviceURI", "Connexion"}, {"State", "Etat"}};
            for (const auto& [c, l] : libelles)
                if (cle == QLatin1String(c))
                    courante.Ajouter(QString::fromUtf8(l), valeur);
        }
    }
    m.sections[section::Imprimantes] = imprimantes;
}

void CollecterProcessus(const Racines& r, ModeleMachine& m)
{
    const auto comptes = Comptes(r);
    Elements processus;
    const QString proc = QString::fromStdString(r.proc) + '/';
    for (const QString& pid : Lister(proc)) {
        bool nombre = false;
        pid.toUInt(&nombre);
        // Only numeric entries of /proc are processes; "self", "sys" and the others are skipped.
        if (!nombre)
            continue;
        const QString d = proc + pid + '/';
        const QString stat = QString::fromUtf8(LireOctets(d + "stat", 4096));
        // The name sits in parentheses and may hold blanks or parentheses: the last ')' ends it.
        const qsizetype ouverture = stat.indexOf('('), fermeture = stat.lastIndexOf(')');
        if (ouverture < 0 || fermeture < ouverture)
            continue;  // gone meanwhile
        // +2 skips ") ". Indices then count from the state field: 0 is the state, 1 the parent
        // pid, 17 the thread count.
        const QStringList champs = stat.mid(fermeture + 2).split(' ', Qt::SkipEmptyParts);
        const QStringList statut = LireLignes(d + "status", 64 * 1024);
        QString rss;
        for (const QString& l : statut)
            if (l.startsWith("VmRSS:"))
                rss = QString::number(l.mid(6).simplified().section(' ', 0, 0).toULongLong() * 1024);
        QByteArray commande = LireOctets(d + "cmdline", 64 * 1024);
        // Arguments in cmdline are separated by NUL bytes, and the trailing NUL becomes a blank
        // that trimmed removes.
        commande.replace('\0', ' ');
        const QString uid = UidDe(statut);
        processus << Element()
                         .Ajouter("PID", pid)
                         .Ajouter("Nom", stat.mid(ouverture + 1, fermeture - ouverture - 1))
                         .Ajouter("Parent", champs.value(1))
                         .Ajouter("Etat", champs.value(0))
                         .Ajouter("Threads", champs.value(17))
                         .Ajouter("Priorité", champs.value(16))
                         .Ajouter("Mémoire", rss)
                         .Ajouter("Utilisateur", comptes.value(uid, uid))
                         .Ajouter("Exécutable", Lien(d + "exe"))
                         .Ajouter("Commande", QString::fromUtf8(commande).trimmed());
    }
    m.sections[section::Processus] = processus;

    const QString release = LireTexte(Chemin(r.proc, "sys/kernel/osrelease"));
    // Without a kernel release there is no modules folder to search, so every Fichier field stays
    // empty.
    const QMap<QString, QString> fichiers = release.isEmpty() ? QMap<QString, QString>() : FichiersModules(Chemin(r.modules, release));
    Elements modules;
    for (const QString& ligne : LireLignes(Chemin(r.proc, "modules"))) {
        const QStringList c = ligne.split(' ', Qt::SkipEmptyParts);
        // A /proc/modules line holds name, size, use count, users, state and offset; a line with
        // fewer than five columns is skipped.
        if (c.size() < 5)
            continue;
        QString utilisateurs = c[3];
        if (utilisateurs == "-")
            utilisateurs.clear();
        else if (utilisateurs.endsWith(','))
            utilisateurs.chop(1);
        modules << Element()
                       .Ajouter("Nom", c[0])
                       .Ajouter("Taille", c[1])
                       .Ajouter("Utilisations", c[2])
                       .Ajouter("Utilisé par", utilisateurs)
                       .Ajouter("Etat", c[4])
                       .Ajouter("Fichier", fichiers.value(QString(c[0]).replace('-', '_')));
    }
    m.sections[section::Modules] = modules;
}

Elements ServicesSystemd()
{
    Elements services;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return services;
    const QDBusMessage appel = QDBusMessage::createMethodCall("org.freedesktop.systemd1", "/org/freedesktop/systemd1",
                                                              "org.freedesktop.systemd1.Manager", "ListUnits");
    const QDBusMessage reponse = bus.call(appel, QDBus::Block, 5000);
    if (reponse.type() != QDBusMessage::ReplyMessage || reponse.arguments().isEmpty())
        return services;
    // a(ssssssouso): name, description, load, active, sub, following, path, job id, type, path.
    const QDBusArgument liste = reponse.arguments().front().value<QDBusArgument>();
    // Only the array type is checked, not the full signature.
    if (liste.currentType() != QDBusArgument::ArrayType)
        return services;
    liste.beginArray();
    while (!liste.atEnd()) {
        QString nom, description, chargement, actif, sousEtat, suivant, typeJob;
        QDBusObjectPath chemin, cheminJob;
        uint job = 0;
        liste.beginStructure();
        liste >> nom >> description >> chargement >> actif >> sousEtat >> suivant >> chemin >> job >> typeJob >> cheminJob;
        liste.endStructure();
        if (nom.endsWith(".service"))
            services << Element()
                            .Ajouter("Nom", nom.chopped(8))
                            .Ajouter("Description", description)
                            .Ajouter("Chargement", chargement)
                            .Ajouter("Etat", actif)
                            .Ajouter("Sous-état", sousEtat);
    }
    liste.endArray();
    // Entries are sorted by name without suffix, so the section does not depend on the manager's
    // order.
    std::sort(services.begin(), services.end(), [](const Element& a, const Element& b) { return a.Valeur("Nom") < b.Valeur("Nom"); });
    return services;
}

SondesVivantes SondesDuSysteme()
{
    SondesVivantes s;
    s.services = ServicesSystemd;
    // Returns nullopt when VolumePret refuses the mount point or EspaceVolume gives nothing;
    // otherwise the pair is (size, free).
    s.espace = [](const QString& point) -> std::optional<QPair<quint64, quint64>> {
        const std::string p = point.toStdString();
        if (!VolumePret(p, 1000))
            return std::nullopt;
        const auto e = EspaceVolume(p);
        if (!e)
            return std::nullopt;
        return QPair<quint64, quint64>{e->taille, e->libre};
    };
    s.cpuid = CpuidDuProcesseur();
    return s;
}

ModeleMachine RassemblerMachine(const Racines& racines, const SondesVivantes& sondes)
{
    ModeleMachine m;
    // CollecterSysteme runs first, and the header below reads the Ordinateur and Systeme sections
    // it fills.
    CollecterSysteme(racines, m);
    CollecterProcesseurs(racines, sondes, m);
    CollecterMemoire(racines, m);
    CollecterBus(racines, m);
    CollecterAffichage(racines, m);
    CollecterStockage(racines, sondes, m);
    CollecterReseau(racines, m);
    CollecterLogiciels(racines, m);
    CollecterProcessus(racines, m);
    // Services come only from the probe: without one the section is empty, so gathering from
    // foreign roots never queries the live bus.
    m.sections[section::Services] = sondes.services ? sondes.services() : Elements();

    const Element systeme = m.Unique(section::Systeme);
    m.entete.machine = m.Unique(section::Ordinateur).Valeur("Nom");
    m.entete.texte1 = systeme.Valeur("Nom");
    // trimmed removes the lone blank left when the kernel name or version is missing.
    m.entete.texte2 = (systeme.Valeur("Noyau") + ' ' + systeme.Valeur("Version du noyau")).trimmed();
    m.entete.version = VersionModele();
    m.entete.creation = QDateTime::currentDateTime();
    return m;
}

} // namespace kv::sysinfo
