// Collectors of storage (the disk benchmark's numbering), network adapters and power supplies.
#include "sysinfo/modele/KVInfoCollecte.h"
#include "sysinfo/modele/KVInfoLecture.h"

#include "platform/KVDisques.h"
#include "platform/KVOptique.h"
#include "platform/KVVolumes.h"

#include <QRegularExpression>
#include <QtEndian>
#include <QFileInfo>
#include <QSet>

namespace kv::sysinfo {

namespace {

// Gathers disks, partitions, mounted volumes, optical drives, SCSI devices, network interfaces and
// power supplies by reading text files and links under the /sys, /proc and /dev roots given in
// Racines. Each one becomes an Element of named fields, and each list is stored in its own section
// of ModeleMachine. CollecterStockage and CollecterReseau are the two entry points. The
// anonymous-namespace helpers parse kernel tables into maps that are built once, before the loops
// that look them up by device or interface name. The set below lists file-system types that are
// treated as network shares.
const QSet<QString> SystemesReseau = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "sshfs", "9p",
                                      "afs", "ncpfs", "davfs", "fuse.davfs2", "glusterfs", "ceph"};

// SCSI peripheral types.
QString TypeScsi(const QString& t)
{
    // A non-numeric type parses as 0, so it is reported as "Disque".
    switch (t.toInt()) {
    case 0: return QStringLiteral("Disque");
    case 1: return QStringLiteral("Bande");
    case 5: return QStringLiteral("CD/DVD");
    case 8: return QStringLiteral("Changeur");
    case 12: return QStringLiteral("Contrôleur RAID");
    case 13: return QStringLiteral("Boîtier");
    case 14: return QStringLiteral("Disque simplifié");
    default: return QStringLiteral("Type %1").arg(t);
    }
}

quint32 Ipv4(const QString& texte)
{
    quint32 a = 0;
    for (const QString& octet : texte.split(QLatin1Char('.')))
        a = (a << 8) | (octet.toUInt() & 0xFF);
    return a;
}

// 32 hexadecimal digits in the usual short form: leading zeros dropped, the longest run of
// zero groups written "::".
QString Ipv6(const QString& hex)
{
    // Splits the 32 digits into eight 16-bit groups, four digits each.
    QList<uint> groupes;
    for (int i = 0; i < 32; i += 4)
        groupes << hex.mid(i, 4).toUInt(nullptr, 16);
    int debut = -1, longueur = 0;
    for (int i = 0; i < 8;) {
        int j = i;
        while (j < 8 && groupes[j] == 0)
            ++j;
        // Only runs of two or more zero groups qualify, and the strict ">" keeps the first of
        // equally long runs, so a lone zero group stays "0".
        if (j - i > longueur && j - i >= 2) {
            debut = i;
            longueur = j - i;
        }
        // Jumps past the run just scanned, or one group on when the group is non-zero.
        i = j == i ? i + 1 : j;
    }
    QString t;
    for (int i = 0; i < 8; ++i) {
        if (i == debut) {
            t += "::";
            // Skips the rest of the run. For fe80 0 0 0 0 0 0 1: debut=1, longueur=6, so i goes to
            // 6, the loop steps to 7, and the result is "fe80::1".
            i += longueur - 1;
            continue;
        }
        // No colon at the start or right after "::", which already ends in one; all-zero input
        // gives just "::".
        if (!t.isEmpty() && !t.endsWith(QLatin1Char(':')))
            t += ':';
        t += QString::number(groupes[i], 16);
    }
    return t;
}

// The bus a disk hangs on, from where its device sits in /sys.
QString BusDisque(const QString& dossier)
{
    // Drops the trailing slash before taking the link target. The first matching fragment wins, so
    // a path holding both "/usb" and "/host" reports USB.
    const QString chemin = Lien(dossier.chopped(1));
    for (const auto& [morceau, nom] : {std::pair{"/usb", "USB"}, {"/nvme", "NVMe"}, {"/mmc", "MMC"}, {"/virtio", "Virtio"},
                                       {"/ata", "ATA"}, {"/host", "SCSI"}})
        if (chemin.contains(QLatin1String(morceau)))
            return QString::fromUtf8(nom);
    return {};
}

// Labels and UUIDs of partitions, from the links udev keeps under /dev/disk.
QMap<QString, QString> LiensDisques(const Racines& r, const char* dossier)
{
    QMap<QString, QString> noms;
    // Reads the folder by-label or by-uuid under the dev root.
    const QString d = Chemin(r.dev, QStringLiteral("disk/%1/").arg(QLatin1String(dossier)));
    for (const QString& nom : Lister(d)) {
        // udev writes blanks and slashes as \x20, \x2f.
        QByteArray decode;
        const QByteArray brut = nom.toUtf8();
        for (qsizetype i = 0; i < brut.size(); ++i) {
            // Needs the backslash, the 'x' and two more characters. The step of 3, plus the loop's
            // own step, consumes all four: "My\x20Disk" becomes "My Disk".
            if (brut[i] == '\\' && i + 3 < brut.size() && brut[i + 1] == 'x') {
                decode += char(brut.mid(i + 2, 2).toInt(nullptr, 16));
                i += 3;
            } else {
                decode += brut[i];
            }
        }
        // Keyed by the link's target name, e.g. "sda1", so partitions can be looked up by name; a
        // later link to the same partition overwrites an earlier one.
        noms.insert(NomCible(d + nom), QString::fromUtf8(decode));
    }
    return noms;
}

quint64 Secteurs(const QString& dossier)
{
    // The kernel gives size in 512-byte units whatever the disk's sector size: 1953525168 becomes
    // 1000204886016 bytes. A missing file yields 0.
    return LireTexte(dossier + "size").toULongLong() * 512;
}

// IPv4 addresses per interface: the local addresses of <proc>/net/fib_trie, each matched with the
// interface whose route covers it (<proc>/net/route).
QMap<QString, QStringList> AdressesIpv4(const Racines& r)
{
    struct Route {
        QString interface;
        quint32 reseau, masque;
    };
    QList<Route> routes;
    const QStringList lignesRoutes = LireLignes(Chemin(r.proc, "net/route"));
    // Starts at 1 to skip the header row; columns 0, 1 and 7 are interface, destination and mask.
    for (qsizetype i = 1; i < lignesRoutes.size(); ++i) {
        const QStringList c = lignesRoutes[i].split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        if (c.size() < 8)
            continue;
        // Little-endian hexadecimal, as the kernel stores them.
        const quint32 reseau = qFromBigEndian(c[1].toUInt(nullptr, 16));
        const quint32 masque = qFromBigEndian(c[7].toUInt(nullptr, 16));
        // A zero mask (the default route) would match every address, so it is dropped.
        if (masque != 0)
            routes << Route{c[0], reseau, masque};
    }
    QMap<QString, QStringList> adresses;
    QString derniere;
    QSet<QString> vues;
    for (const QString& ligne : LireLignes(Chemin(r.proc, "net/fib_trie"))) {
        const QString t = ligne.trimmed();
        if (t.startsWith("|-- ")) {
            // Remembers the address from each "|-- " line; a following "/32 host LOCAL" line marks
            // it as one of this machine's own addresses.
            derniere = t.mid(4);
        } else if (t.startsWith("/32 host LOCAL") && !derniere.isEmpty() && !vues.contains(derniere)) {
            // An address listed more than once in the trie is attributed only once.
            vues.insert(derniere);
            const quint32 a = Ipv4(derniere);
            // The first route in file order that covers the address wins, not the longest prefix;
            // an address that no route covers is left out.
            for (const Route& route : routes)
                if ((a & route.masque) == (route.reseau & route.masque)) {
                    adresses[route.interface] << derniere;
                    break;
                }
        }
    }
    return adresses;
}

QMap<QString, QStringList> AdressesIpv6(const Racines& r)
{
    QMap<QString, QStringList> adresses;
    for (const QString& ligne : LireLignes(Chemin(r.proc, "net/if_inet6"))) {
        const QStringList c = ligne.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Columns are address, index, prefix length, scope, flags and name; the address must be
        // exactly the 32 digits that Ipv6 expects.
        if (c.size() < 6 || c[0].size() != 32)
            continue;
        // The prefix length is hexadecimal: "40" gives "/64", as in "fe80::1/64".
        adresses[c[5]] << Ipv6(c[0]) + '/' + QString::number(c[2].toInt(nullptr, 16));
    }
    return adresses;
}

// What each drive of the CD-ROM layer reads and writes, from its table of "Can …" lines (one
// column per drive): every drive there reads CDs; "Can read DVD" adds the DVD discs.
QMap<QString, QPair<QString, QString>> CapacitesOptiques(const Racines& r)
{
    QMap<QString, QMap<QString, bool>> table;
    QStringList lecteurs;
    for (const QString& ligne : LireLignes(Chemin(r.proc, "sys/dev/cdrom/info"))) {
        const auto [cle, valeur] = Couper(ligne, QLatin1Char(':'));
        const QStringList colonnes = valeur.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // The drive columns come from the "drive name" row; "Can" rows met before it find no
        // drives and are ignored.
        if (cle == QLatin1String("drive name"))
            lecteurs = colonnes;
        else if (cle.startsWith(QLatin1String("Can ")))
            for (qsizetype i = 0; i < colonnes.size() && i < lecteurs.size(); ++i)
                table[lecteurs[i]][cle] = colonnes[i] == QLatin1String("1");
    }
    QMap<QString, QPair<QString, QString>> capacites;
    for (const QString& lecteur : lecteurs) {
        // A drive with no "Can" rows gets an empty map, so it reads "CD-R, CD-RW" and writes
        // nothing.
        const QMap<QString, bool>& t = table[lecteur];
        QStringList lit{QStringLiteral("CD-R"), QStringLiteral("CD-RW")}, ecrit;
        if (t.value("Can read DVD"))
            lit << QStringLiteral("DVD-ROM") << QStringLiteral("DVD-R");
        if (t.value("Can write DVD-RAM"))
            lit << QStringLiteral("DVD-RAM");
        for (const char* disque : {"CD-R", "CD-RW", "DVD-R", "DVD-RAM"})
            if (t.value(QStringLiteral("Can write %1").arg(QLatin1String(disque))))
                ecrit << QString::fromLatin1(disque);
        // Each pair holds what the drive reads first, then what it writes, each as a comma-joined
        // list.
        capacites.insert(lecteur, {lit.join(QStringLiteral(", ")), ecrit.join(QStringLiteral(", "))});
    }
    return capacites;
}

} // namespace

// The host:channel:target:lun address of a SCSI block device (disks, optical drives); empty on
// other buses.
QString AdresseScsi(const QString& dossier)
{
    // Accepts only four numbers joined by colons, such as "2:0:0:0".
    static const QRegularExpression adresseScsi(R"(^\d+:\d+:\d+:\d+$)");
    const QString cible = NomCible(dossier + "device");
    return adresseScsi.match(cible).hasMatch() ? cible : QString();
}

// The firmware revision of a block device, whichever of the two names its driver gives it.
QString RevisionBloc(const QString& dossier)
{
    const QString rev = LireTexte(dossier + "device/rev");
    // Falls back to firmware_rev only when rev is empty or missing.
    return rev.isEmpty() ? LireTexte(dossier + "device/firmware_rev") : rev;
}

// The drive's own sensor: the NVMe controller's hwmon, or drivetemp's under a SATA disk (a module
// not every system loads).
namespace {

QString TemperatureDisque(const QString& bloc)
{
    // Returns the first matching hwmon folder whose temp1_input gives a reading; with none, the
    // value is NonDisponible.
    for (const QString& h : DossiersHwmon(bloc + "device", {QStringLiteral("nvme"), QStringLiteral("drivetemp")}))
        if (const QString t = TexteTemperature(h + "temp1_input"); !t.isEmpty())
            return t;
    return QString::fromUtf8(NonDisponible);
}

} // namespace

void CollecterStockage(const Racines& r, const SondesVivantes& sondes, ModeleMachine& m)
{
    Elements disques, partitions;
    const QString bloc = Chemin(r.sys, "block/");
    // The label and UUID maps are built once and shared by every disk's partitions.
    const auto etiquettes = LiensDisques(r, "by-label");
    const auto uuids = LiensDisques(r, "by-uuid");
    // Numbers run from 0 in the order DisquesDeLaMachine returns the disks.
    int numero = 0;
    for (const DisqueEntier& d : DisquesDeLaMachine(r)) {
        const QString nom = QString::fromStdString(d.nom);
        const QString dossier = bloc + nom + '/';
        disques << Element()
                       .Ajouter("Numéro", QString::number(numero++))
                       .Ajouter("Nom", nom)
                       .AjouterSiPresent("Modèle", QString::fromStdString(d.modele))
                       .Ajouter("Taille", QString::number(Secteurs(dossier)))
                       .Ajouter("Amovible", d.amovible ? "1" : "0")
                       .Ajouter("Système", d.racine ? "1" : "0")
                       .AjouterSiPresent("Rotatif", LireTexte(dossier + "queue/rotational"))
                       .AjouterSiPresent("Numéro de série", LireTexte(dossier + "device/serial"))
                       .AjouterSiPresent("Révision", RevisionBloc(dossier))
                       .AjouterSiPresent("Bus", BusDisque(dossier))
                       .AjouterSiPresent("Adresse SCSI", AdresseScsi(dossier))
                       .AjouterSiPresent("Octets par secteur", LireTexte(dossier + "queue/logical_block_size"))
                       .Ajouter("Température", TemperatureDisque(dossier));
        for (const QString& p : Lister(dossier)) {
            // Only subfolders that carry the disk's name and a "partition" file count, e.g. sda1
            // under sda; queue, holders and the like are skipped.
            if (!p.startsWith(nom) || LireTexte(dossier + p + "/partition").isEmpty())
                continue;
            partitions << Element()
                              .Ajouter("Nom", p)
                              .Ajouter("Disque", nom)
                              .Ajouter("Numéro", LireTexte(dossier + p + "/partition"))
                              .Ajouter("Début", QString::number(LireTexte(dossier + p + "/start").toULongLong() * 512))
                              .Ajouter("Taille", QString::number(Secteurs(dossier + p + '/')))
                              .AjouterSiPresent("Etiquette", etiquettes.value(p))
                              .AjouterSiPresent("UUID", uuids.value(p));
        }
    }
    m.sections[section::Disques] = disques;
    m.sections[section::Partitions] = partitions;

    Elements volumes, reseau;
    for (const Volume& v : VolumesMontes(r)) {
        const QString point = QString::fromStdString(v.point);
        const QString type = QString::fromStdString(v.type);
        Element e;
        e.Ajouter("Point de montage", point).Ajouter("Source", QString::fromStdString(v.source)).Ajouter("Système de fichiers", type);
        // A network share may hang: its room is asked only of local file systems.
        const bool distant = SystemesReseau.contains(type);
        // The space probe is optional; when it is set it returns a total and a free size, or
        // nothing.
        if (!distant && sondes.espace)
            if (const auto espace = sondes.espace(point))
                e.Ajouter("Taille", QString::number(espace->first)).Ajouter("Libre", QString::number(espace->second));
        (distant ? reseau : volumes) << e;
    }
    m.sections[section::Volumes] = volumes;
    m.sections[section::Reseau_] = reseau;

    Elements optiques;
    // Letters start at D and stop rising at Z, so every drive after the twenty-third shares Z.
    char lettre = 'D';
    const auto capacites = CapacitesOptiques(r);
    for (const std::string& nom : LecteursOptiques(r)) {
        // A drive missing from the CD-ROM table gets no Lecture or Ecriture field.
        const auto c = capacites.constFind(QString::fromStdString(nom));
        optiques << Element()
                        .Ajouter("Lettre", QString(QLatin1Char(lettre)))
                        .Ajouter("Nom", QString::fromStdString(nom))
                        .Ajouter("Modèle", QString::fromStdString(ModelePeripherique(r, nom)))
                        .AjouterSiPresent("Révision", RevisionBloc(bloc + QString::fromStdString(nom) + '/'))
                        .AjouterSiPresent("Bus", BusDisque(bloc + QString::fromStdString(nom) + '/'))
                        .AjouterSiPresent("Adresse SCSI", AdresseScsi(bloc + QString::fromStdString(nom) + '/'))
                        .AjouterSiPresent("Lecture", c == capacites.cend() ? QString() : c->first)
                        .AjouterSiPresent("Ecriture", c == capacites.cend() ? QString() : c->second);
        if (lettre < 'Z')
            ++lettre;
    }
    m.sections[section::Optiques] = optiques;

    Elements scsi;
    const QString dossierScsi = Chemin(r.sys, "bus/scsi/devices/");
    for (const QString& adresse : Lister(dossierScsi)) {
        const QString d = dossierScsi + adresse + '/';
        // Only SCSI devices have a "type" file.
        const QString type = LireTexte(d + "type");
        if (type.isEmpty())
            continue;  // hosts and targets, not devices
        scsi << Element()
                    .Ajouter("Adresse", adresse)
                    .Ajouter("Fabricant", LireTexte(d + "vendor"))
                    .Ajouter("Modèle", LireTexte(d + "model"))
                    .AjouterSiPresent("Révision", LireTexte(d + "rev"))
                    .Ajouter("Type", TypeScsi(type));
    }
    m.sections[section::Scsi] = scsi;
}

void CollecterReseau(const Racines& r, ModeleMachine& m)
{
    const auto ipv4 = AdressesIpv4(r);
    const auto ipv6 = AdressesIpv6(r);
    Elements reseau;
    const QString net = Chemin(r.sys, "class/net/");
    for (const QString& nom : Lister(net)) {
        const QString d = net + nom + '/';
        const QString type = LireTexte(d + "type");
        if (type.isEmpty() || type == "772")
            continue;  // not an interface folder, or the loopback
        // Either of these entries marks an interface as wireless, whatever its type number.
        const bool sansFil = QFileInfo::exists(d + "wireless") || QFileInfo::exists(d + "phy80211");
        // Reading the speed can give nothing or a non-positive value, for example on a link that
        // is down; only positive speeds are shown.
        const QString vitesse = LireTexte(d + "speed");
        reseau << Element()
                      .Ajouter("Nom", nom)
                      .Ajouter("Genre", sansFil ? "Sans fil" : type == "1" ? "Ethernet" : QStringLiteral("Type %1").arg(type))
                      .Ajouter("Adresse MAC", LireTexte(d + "address").toUpper())
                      .AjouterSiPresent("Adresses IP", ipv4.value(nom).join(", "))
                      .AjouterSiPresent("Adresses IPv6", ipv6.value(nom).join(", "))
                      .AjouterSiPresent("Etat", LireTexte(d + "operstate"))
                      .AjouterSiPresent("Vitesse", vitesse.toInt() > 0 ? vitesse + " Mbit/s" : QString())
                      .AjouterSiPresent("MTU", LireTexte(d + "mtu"))
                      .AjouterSiPresent("Pilote", NomCible(d + "device/driver"));
    }
    m.sections[section::Reseau] = reseau;

    Elements energie;
    const QString alim = Chemin(r.sys, "class/power_supply/");
    for (const QString& nom : Lister(alim)) {
        const QString d = alim + nom + '/';
        const QString type = LireTexte(d + "type");
        Element e;
        // Only Mains and Battery are translated; any other type, such as "USB", is shown as read.
        e.Ajouter("Nom", nom).Ajouter("Type", type == "Mains" ? "Secteur" : type == "Battery" ? "Batterie" : type);
        // A missing "online" file leaves the field out; otherwise "1" gives "Oui" and any other
        // value gives "Non".
        e.AjouterSiPresent("Branché", LireTexte(d + "online").isEmpty() ? QString() : LireTexte(d + "online") == "1" ? "Oui" : "Non")
            .AjouterSiPresent("Etat", LireTexte(d + "status"))
            .AjouterSiPresent("Charge", LireTexte(d + "capacity").isEmpty() ? QString() : LireTexte(d + "capacity") + " %")
            .AjouterSiPresent("Fabricant", LireTexte(d + "manufacturer"))
            .AjouterSiPresent("Modèle", LireTexte(d + "model_name"))
            .AjouterSiPresent("Technologie", LireTexte(d + "technology"));
        energie << e;
    }
    m.sections[section::Energie] = energie;
}

} // namespace kv::sysinfo
