/*
 * Turns a ModeleMachine into the explorer's tree of NoeudConfig, and provides the small readers
 * the node details also use (PCI addresses and identifiers, USB classes, volumes). ConstruireArbre
 * decodes the SMBIOS table once and passes it to the memory and motherboard branches. It then
 * appends the other branches in a fixed order, leaving out bus, USB, audio and printers when they
 * are empty. Each node carries a caption, a genre and a 1-based element index (0 when it stands
 * for no element), plus the element's values. SMBIOS nodes also hold the index of their structure
 * in the decoded table, or -1. TexteArbre walks a finished tree depth first and writes it as
 * indented text.
 */
#include "sysinfo/arbre/ArbreConfig.h"

#include "sysinfo/modele/KVEdid.h"
#include "sysinfo/modele/KVInfoCollecte.h"
#include "sysinfo/modele/KVInfoLecture.h"
#include "sysinfo/modele/KVSmbios.h"
#include "sysinfo/arbre/VuesSmbios.h"

#include <QMap>
#include <QSet>
#include <algorithm>

namespace kv::explorateur {

using namespace kv::sysinfo;

namespace {

// A new node has no SMBIOS structure (-1), sub-element 0 and no children; NoeudSmbios sets the
// first two afterwards.
NoeudConfig Noeud(const QString& texte, int genre, int element = 0, const Element& valeurs = {})
{
    return NoeudConfig{texte, genre, element, valeurs, -1, 0, {}};
}

// One node per element of a collection, captioned by `legende`.
template <typename Legende>
void AjouterElements(NoeudConfig& parent, const Elements& elements, int genre, Legende legende)
{
    // Element indices are 1-based: the first element of the collection is numbered 1.
    for (qsizetype i = 0; i < elements.size(); ++i)
        parent.enfants << Noeud(legende(elements[i]), genre, int(i) + 1, elements[i]);
}

QString Deux(const char* a, const char* b) { return QStringLiteral("%1 %2").arg(QString::fromUtf8(a), QString::fromUtf8(b)); }

// "3600 MHz" gives 3600; text that does not start with a number gives 0.
int EntierDebut(const QString& texte) { return texte.section(QLatin1Char(' '), 0, 0).toInt(); }

// Whole mebibytes, rounded down: "8589934592" gives 8192, and a missing or non-numeric value gives
// 0.
quint64 Mo(const QString& octets) { return octets.toULongLong() / (1024 * 1024); }


// Every processor node lists the same FonctionsCpu groups, each tagged with that processor's own
// index.
NoeudConfig BrancheProcesseurs(const ModeleMachine& m)
{
    NoeudConfig branche = Noeud("Processeur(s)", Processeurs);
    const Elements& cpus = m.Section(section::Processeurs);
    const Elements& groupes = m.Section(section::FonctionsCpu);
    for (qsizetype i = 0; i < cpus.size(); ++i) {
        const Element& c = cpus[i];
        NoeudConfig cpu = Noeud(QStringLiteral("%1 %2 - %3 MHz").arg(c.Valeur("Fabricant"), c.Valeur("Nom"))
                                    .arg(EntierDebut(c.Valeur("Fréquence"))),
                                Processeurs, int(i) + 1, c);
        cpu.enfants << Noeud("Cache", CacheCpu, int(i) + 1);
        NoeudConfig carac = Noeud("Caractéristiques", Caracteristiques, int(i) + 1);
        // The five CPUID registers in their fixed order; a group the processor has nothing of is absent.
        for (int g = 0; g < int(std::size(NomsGroupesFonctions)); ++g)
            for (const Element& groupe : groupes)
                if (groupe.Valeur("Groupe") == QLatin1String(NomsGroupesFonctions[g]) && groupe.champs.size() > 1)
                    carac.enfants << Noeud(groupe.Valeur("Groupe"), GroupeFonctions + g, int(i) + 1, groupe);
        // The leaf-7 group comes after the five register groups; like them, it is skipped when it
        // holds a single field.
        for (const Element& groupe : groupes)
            if (groupe.Valeur("Groupe") == QLatin1String(NomGroupeFeuille7) && groupe.champs.size() > 1)
                carac.enfants << Noeud(groupe.Valeur("Groupe"), GroupeFeuille7, int(i) + 1, groupe);
        cpu.enfants << carac;
        branche.enfants << cpu;
    }
    return branche;
}

// Keeps table order, and a structure whose type appears twice in `types` is still listed once.
QList<int> IndicesSmbios(const QList<StructureSmbios>& smbios, std::initializer_list<int> types)
{
    QList<int> indices;
    for (qsizetype i = 0; i < smbios.size(); ++i)
        if (std::find(types.begin(), types.end(), smbios[i].type) != types.end())
            indices << int(i);
    return indices;
}

NoeudConfig NoeudSmbios(const QString& texte, int genre, int element, int structure, int sousElement = 0)
{
    NoeudConfig n = Noeud(texte, genre, element);
    n.structure = structure;
    n.sousElement = sousElement;
    return n;
}

NoeudConfig BrancheMemoire(const ModeleMachine& m, const QList<StructureSmbios>& smbios)
{
    NoeudConfig branche = Noeud("Mémoire", Memoire);
    const quint64 physique = Mo(m.Unique(section::Memoire).Valeur("Physique total"));
    // Memory devices when the table has any, else the old modules.
    QList<int> bancs = IndicesSmbios(smbios, {17});
    const bool devices = !bancs.isEmpty();
    if (!devices)
        bancs = IndicesSmbios(smbios, {6});
    // Banks are listed until their sizes reach the physical total: with 16384 MB physical and
    // three banks of 8192 MB, the third is left out.
    quint64 cumul = 0;
    for (qsizetype i = 0; i < bancs.size(); ++i) {
        // The cut-off applies only when the physical size is known.
        if (physique > 0 && cumul >= physique)
            break;
        const StructureSmbios& s = smbios[bancs[i]];
        QString type;
        quint64 taille = 0;
        if (devices) {
            const PeripheriqueMemoireSmbios p = LirePeripheriqueMemoire(s);
            taille = p.tailleMo.value_or(0);
            const int code = p.type.value_or(0);
            // When the type is missing or below 2, the caption shows the form factor's name
            // instead of the memory type.
            type = code < 2 ? NomFormatMemoire(p.format.value_or(0)) : NomTypeMemoire(code);
        } else {
            const ModuleAncienSmbios module = LireModuleAncien(s);
            taille = module.tailleMo;
            type = TypeModule(module);
        }
        // Empty banks add no node and nothing to the total, but `i` still counts them, so captions
        // can skip numbers, as in "Banque :0" followed by "Banque :2".
        if (taille == 0)
            continue;
        cumul += taille;
        branche.enfants << NoeudSmbios(QStringLiteral("Banque :%1 - %2 MB %3").arg(i).arg(taille).arg(type),
                                       devices ? DeviceSmbios : ModuleSmbios, int(i) + 1, bancs[i]);
    }
    return branche;
}

NoeudConfig BrancheCarteMere(const ModeleMachine& m, const QList<StructureSmbios>& smbios)
{
    NoeudConfig branche = Noeud("Carte mère", CarteMere);
    NoeudConfig acpi = Noeud("Périphériques ACPI", Peripherique);
    AjouterElements(acpi, m.Section(section::Acpi), Peripherique, [](const Element& e) { return e.Valeur("Nom"); });
    branche.enfants << acpi;

    NoeudConfig dmi = Noeud("SMBIOS DMI", Smbios);
    // Points at the first structure of the given types, or -1 when the table has none.
    const auto unique = [&](const QString& texte, int genre, std::initializer_list<int> types) {
        dmi.enfants << NoeudSmbios(texte, genre, 0, IndicesSmbios(smbios, types).value(0, -1));
    };
    // Elements are numbered by their running position in the group, and `j` distinguishes the
    // devices of one type-10 structure.
    const auto groupe = [&](const QString& texte, int genre, std::initializer_list<int> types) {
        NoeudConfig n = Noeud(texte, Groupe);
        for (const int i : IndicesSmbios(smbios, types)) {
            // Type 10 lists several devices in one structure.
            const int nombre = smbios[i].type == 10 ? NombreIntegres(smbios[i]) : 1;
            for (int j = 0; j < nombre; ++j)
                n.enfants << NoeudSmbios(LegendeSmbios(smbios[i], j), genre, int(n.enfants.size()) + 1, i, j);
        }
        dmi.enfants << n;
    };
    unique("BIOS", Bios, {0});
    unique("Système", Systeme, {1});
    unique("Carte mère", CarteSmbios, {2});
    unique("Chassis", Chassis, {3});
    groupe("Processeurr(s)", ProcesseurSmbios, {4});
    // Today's tables have no controller (type 5): its memory array stands in for it.
    const QList<int> controleurs = IndicesSmbios(smbios, {5});
    dmi.enfants << NoeudSmbios(Deux("Mémoire", "Contrôleur"), ControleurMemoire, 0,
                               controleurs.isEmpty() ? IndicesSmbios(smbios, {16}).value(0, -1) : controleurs[0]);
    groupe(Deux("Mémoire", "Modules"), ModuleSmbios, {6});
    groupe(Deux("Mémoire", "Devices"), DeviceSmbios, {17});
    groupe("Cache", CacheSmbios, {7});
    groupe("Port Connectors", PortConnecteur, {8});
    groupe(Deux("Système", "Slots"), Slot, {9});
    groupe(Deux("On-Board", "Devices"), Integre, {10, 41});
    // Must stay the last group added, because the processor sensors below are appended to
    // dmi.enfants.last().
    groupe(Deux("Température", "Probe"), Sonde, {26, 27, 28, 29});
    // The processor's sensors the kernel reads (k10temp, coretemp), after the firmware's.
    for (const Element& e : m.Section(section::SondesCpu))
        dmi.enfants.last().enfants << Noeud(e.Valeur("Nom"), Sonde, int(dmi.enfants.last().enfants.size()) + 1, e);
    branche.enfants << dmi;
    return branche;
}

} // namespace

// Reads "0000:03:00.1" as bus 3, device 0, function 1, all in hex; with fewer than three parts,
// the fields keep AdressePci's defaults.
AdressePci LireAdresse(const QString& adresse)
{
    const QStringList p = adresse.split(QLatin1Char(':'));
    AdressePci a;
    if (p.size() >= 3) {
        a.bus = p[1].toInt(nullptr, 16);
        a.device = p[2].section(QLatin1Char('.'), 0, 0).toInt(nullptr, 16);
        a.fonction = p[2].section(QLatin1Char('.'), 1, 1).toInt(nullptr, 16);
    }
    return a;
}

namespace {

// A PCI device's name: the list's when it knows the device, else vendor and class.
QString NomPci(const Element& e, const ListesNoms* noms)
{
    // Without a list, a readable identifier or a known name, the caption falls back to vendor and
    // class, or to the bare identifier when the class is empty.
    if (const auto id = Identifiants(e.Valeur("Identifiant")); id && noms) {
        const QString nom = noms->LookupPciName(id->first, id->second).second;
        if (!nom.isEmpty())
            return nom;
    }
    const QString classe = e.Valeur("Classe");
    return classe.isEmpty() ? e.Valeur("Identifiant") : QStringLiteral("%1 %2").arg(e.Valeur("Fabricant"), classe).trimmed();
}

// Buses are kept in a QMap keyed by number, so they come out in ascending order whatever the order
// of the section.
NoeudConfig BrancheBus(const ModeleMachine& m, const ListesNoms* noms)
{
    NoeudConfig branche = Noeud("Bus", Bus);
    const Elements& pci = m.Section(section::Pci);
    QMap<int, NoeudConfig> bus;
    for (qsizetype i = 0; i < pci.size(); ++i) {
        const AdressePci a = LireAdresse(pci[i].Valeur("Adresse"));
        if (!bus.contains(a.bus))
            bus.insert(a.bus, Noeud(QStringLiteral("PCI Bus#%1").arg(a.bus), Peripherique));
        // Functions other than 0 normally appear under their device's function 0, collected
        // further down, so here they are skipped unless that function 0 is missing.
        if (a.fonction != 0) {
            // A function whose function 0 is hidden (passed to a virtual machine) hangs on the bus itself.
            const bool orpheline = std::none_of(pci.begin(), pci.end(), [&](const Element& e) {
                const AdressePci z = LireAdresse(e.Valeur("Adresse"));
                return z.bus == a.bus && z.device == a.device && z.fonction == 0;
            });
            if (orpheline)
                bus[a.bus].enfants << Noeud(NomPci(pci[i], noms), Peripherique, int(i) + 1, pci[i]);
            continue;
        }
        NoeudConfig d = Noeud(NomPci(pci[i], noms), Peripherique, int(i) + 1, pci[i]);
        // Scans the whole section again for the other functions of this device.
        for (qsizetype j = 0; j < pci.size(); ++j) {
            const AdressePci f = LireAdresse(pci[j].Valeur("Adresse"));
            if (f.bus == a.bus && f.device == a.device && f.fonction > 0)
                d.enfants << Noeud(NomPci(pci[j], noms), Peripherique, int(j) + 1, pci[j]);
        }
        bus[a.bus].enfants << d;
    }
    for (const NoeudConfig& n : std::as_const(bus))
        branche.enfants << n;
    return branche;
}

QString NomMoniteur(const EdidBrut& brut)
{
    const auto edid = DecoderEdid(brut.octets);
    // The monitor's EDID name when the EDID decodes and has one, otherwise the connector name.
    return edid && !edid->nom.isEmpty() ? edid->nom : brut.connecteur;
}


// "Unités Windows" gathers disks, optical drives and SCSI devices in one list sorted by name
// without regard to case. stable_sort keeps equal names in section order, with disks first.
NoeudConfig BrancheStockage(const ModeleMachine& m)
{
    NoeudConfig branche = Noeud("Stockage", Groupe);
    NoeudConfig classes = Noeud("Unités Windows", Groupe);
    QList<QPair<QString, QString>> unites;  // device, class
    const std::pair<const char*, const char*> sections[] = {
        {section::Disques, "Lecteurs de disque"}, {section::Optiques, "Lecteurs de DVD/CD-ROM"}, {section::Scsi, "Périphériques SCSI"}};
    for (const auto& [s, classe] : sections)
        for (const Element& e : m.Section(s))
            unites << QPair<QString, QString>{e.Valeur("Modèle").isEmpty() ? e.Valeur("Nom") : e.Valeur("Modèle"), QString::fromUtf8(classe)};
    std::stable_sort(unites.begin(), unites.end(), [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    for (qsizetype i = 0; i < unites.size(); ++i)
        classes.enfants << Noeud(unites[i].first, ClasseUnite, int(i) + 1, Element().Ajouter("Class", unites[i].second));

    NoeudConfig physiques = Noeud("Unités physiques", Groupe);
    const Elements& disques = m.Section(section::Disques);
    const Elements& partitions = m.Section(section::Partitions);
    for (qsizetype i = 0; i < disques.size(); ++i) {
        const Element& d = disques[i];
        const QString modele = d.Valeur("Modèle").isEmpty() ? d.Valeur("Nom") : d.Valeur("Modèle");
        const quint64 taille = Mo(d.Valeur("Taille"));
        NoeudConfig n = Noeud(taille ? QStringLiteral("%1 (%2 MB)").arg(modele).arg(taille).trimmed() : modele,
                              UnitePhysique, int(i) + 1, d);
        // A partition belongs to the disk whose Nom equals its Disque value; its file system comes
        // from the volume mounted from it, or stays empty.
        for (qsizetype p = 0; p < partitions.size(); ++p) {
            if (partitions[p].Valeur("Disque") != d.Valeur("Nom"))
                continue;
            const QString nom = partitions[p].Valeur("Nom");
            const Element* volume = VolumeDe(m, nom);
            const QString systeme = volume ? volume->Valeur("Système de fichiers") : QString();
            n.enfants << Noeud(QStringLiteral("%1: (%2 - %3 MB)").arg(nom, systeme).arg(Mo(partitions[p].Valeur("Taille"))),
                               Partition, int(p) + 1, partitions[p]);
        }
        physiques.enfants << n;
    }
    // Optical drives follow the disks, numbered after them.
    const Elements& optiques = m.Section(section::Optiques);
    for (qsizetype i = 0; i < optiques.size(); ++i) {
        const Element& o = optiques[i];
        NoeudConfig n = Noeud(o.Valeur("Modèle").isEmpty() ? o.Valeur("Nom") : o.Valeur("Modèle"), UnitePhysique,
                              int(disques.size() + i) + 1, o);
        // A mounted disc is one volume on an unpartitioned medium.
        if (const Element* volume = VolumeDe(m, o.Valeur("Nom")))
            n.enfants << Noeud(QStringLiteral("%1: (%2 - %3 MB)")
                                   .arg(o.Valeur("Nom"), volume->Valeur("Système de fichiers"))
                                   .arg(Mo(volume->Valeur("Taille"))),
                               Partition, 1, Element().Ajouter("Nom", o.Valeur("Nom")));
        physiques.enfants << n;
    }
    NoeudConfig reseau = Noeud("Lecteurs réseau", Groupe);
    AjouterElements(reseau, m.Section(section::Reseau_), LecteurReseau, [](const Element& e) {
        return QStringLiteral("%1 (%2)").arg(e.Valeur("Point de montage"), e.Valeur("Source"));
    });
    NoeudConfig amovibles = Noeud("Lecteurs amovibles", Groupe);
    NoeudConfig autres = Noeud("Autres lecteurs", Groupe);
    const Elements& volumes = m.Section(section::Volumes);
    // Each volume goes into exactly one of the two groups, according to VolumeAmovible.
    for (qsizetype i = 0; i < volumes.size(); ++i) {
        const bool amovible = VolumeAmovible(m, volumes[i]);
        (amovible ? amovibles : autres).enfants
            << Noeud(volumes[i].Valeur("Point de montage"), amovible ? LecteurAmovible : AutreLecteur, int(i) + 1, volumes[i]);
    }
    NoeudConfig aspi = Noeud("ASPI", Groupe);
    // Vendor and model are joined with no separator between them.
    AjouterElements(aspi, m.Section(section::Scsi), Aspi,
                    [](const Element& e) { return e.Valeur("Fabricant") + e.Valeur("Modèle"); });
    branche.enfants << classes << physiques << reseau << amovibles << autres << aspi;
    return branche;
}

// The last number of a sysfs USB name: "1-1.4" is port 4, "usb2" controller 2.
int NumeroPort(const QString& chemin)
{
    QString fin = chemin;
    for (const QChar c : {QLatin1Char('.'), QLatin1Char('-')})
        fin = fin.section(c, -1);
    // A name with neither separator is kept whole, so "usb2" reaches the prefix test intact; "2-1"
    // gives 1.
    return fin.startsWith(QLatin1String("usb")) ? fin.mid(3).toInt() : fin.toInt();
}




// A device whose Parent is not the Chemin of any listed device is a root. Each root becomes a host
// controller holding a root hub, under which descendre hangs, recursively, the devices whose
// Parent is its Chemin.
NoeudConfig BrancheUsb(const ModeleMachine& m)
{
    NoeudConfig branche = Noeud("USB", Usb);
    const Elements& usb = m.Section(section::Usb);
    QSet<QString> chemins;
    for (const Element& e : usb)
        chemins.insert(e.Valeur("Chemin"));
    // Held in a std::function because the lambda calls itself.
    std::function<void(NoeudConfig&, const QString&)> descendre = [&](NoeudConfig& parent, const QString& chemin) {
        for (qsizetype i = 0; i < usb.size(); ++i) {
            const Element& e = usb[i];
            if (e.Valeur("Parent") != chemin)
                continue;
            // Hubs (class 09) get the Groupe genre; every other device gets Usb.
            NoeudConfig n = Noeud(QStringLiteral("Port[%1]: %2").arg(NumeroPort(e.Valeur("Chemin"))).arg(NomUsb(e, true)),
                                  EstHub(e) ? Groupe : Usb, int(i) + 1, e);
            descendre(n, e.Valeur("Chemin"));
            parent.enfants << n;
        }
    };
    for (qsizetype i = 0; i < usb.size(); ++i) {
        const Element& e = usb[i];
        if (chemins.contains(e.Valeur("Parent")))
            continue;
        NoeudConfig controleur = Noeud(QStringLiteral("Contrôleur hôte %1").arg(NumeroPort(e.Valeur("Chemin"))), Groupe);
        NoeudConfig hub = Noeud("Hub racine", Groupe, int(i) + 1, e);
        descendre(hub, e.Valeur("Chemin"));
        controleur.enfants << hub;
        branche.enfants << controleur;
    }
    return branche;
}

} // namespace

// "8086:a348" as two numbers; nullopt for anything else.
std::optional<QPair<quint16, quint16>> Identifiants(const QString& id)
{
    // Requires exactly nine characters with ':' in fifth place; both halves are read as hex, so
    // "8086:a348" gives 0x8086 and 0xA348.
    bool okV = false, okP = false;
    if (id.size() != 9 || id[4] != QLatin1Char(':'))
        return std::nullopt;
    const uint v = id.left(4).toUInt(&okV, 16), p = id.mid(5).toUInt(&okP, 16);
    if (!okV || !okP)
        return std::nullopt;
    return QPair<quint16, quint16>{quint16(v), quint16(p)};
}


const Element* VolumeDe(const ModeleMachine& m, const QString& partition)
{
    // Matches on '/' plus the name so that "da1" cannot match "/dev/sda1"; the first matching
    // volume is returned.
    for (const Element& v : m.Section(section::Volumes))
        if (v.Valeur("Source").endsWith('/' + partition))
            return &v;
    return nullptr;
}

// The class code of a USB device; a device that leaves it to its interfaces takes its first one's.
QString CodeClasseUsb(const Element& e)
{
    const QString classe = e.Valeur("Classe");
    // For class "00" or a missing class, the first code listed in Interfaces is used.
    if (classe.isEmpty() || classe == QLatin1String("00"))
        return e.Valeur("Interfaces").section(QLatin1Char(' '), 0, 0);
    return classe;
}

// Looks only at the device class, not at its interfaces.
bool EstHub(const Element& e) { return e.Valeur("Classe") == QLatin1String("09"); }

// The device's own name, or its class name when it reports none.
QString NomUsb(const Element& e, bool traduit)
{
    const QString produit = e.Valeur("Produit");
    if (!produit.isEmpty())
        return produit;
    const QString anglais = ClasseUsbAnglaise(CodeClasseUsb(e));
    return traduit ? NomClasseUsb(anglais) : anglais;
}

bool VolumeAmovible(const ModeleMachine& m, const Element& volume)
{
    // Compares the last path component by prefix, so "sdb1" is found under the removable disk
    // "sdb". Unnamed disks are skipped, since an empty name would be a prefix of everything.
    const QString source = volume.Valeur("Source").section('/', -1);
    for (const Element& d : m.Section(section::Disques))
        if (d.Valeur("Amovible") == QLatin1String("1") && !d.Valeur("Nom").isEmpty() && source.startsWith(d.Valeur("Nom")))
            return true;
    // A disc is always removable.
    for (const Element& o : m.Section(section::Optiques))
        if (!o.Valeur("Nom").isEmpty() && source == o.Valeur("Nom"))
            return true;
    return false;
}

QString ClasseUsbAnglaise(const QString& code)
{
    bool ok = false;
    // Codes are read as hex: "0a" and "02" both give "Communications", and a code that is not hex
    // gives "<unknown>".
    const int c = code.toInt(&ok, 16);
    if (!ok)
        return QStringLiteral("<unknown>");
    switch (c) {
    case 0x00: return QStringLiteral("Reserved");
    case 0x01: return QStringLiteral("Audio");
    case 0x02: case 0x0A: return QStringLiteral("Communications");
    case 0x03: return QStringLiteral("Human interface");
    case 0x04: return QStringLiteral("Monitor");
    case 0x05: return QStringLiteral("Physical interface");
    case 0x07: return QStringLiteral("Printer");
    case 0x08: return QStringLiteral("Storage");
    case 0x09: return QStringLiteral("External Hub");
    case 0xFF: return QStringLiteral("Vendor Specific");
    default: return QStringLiteral("<unknown>");
    }
}

QString NomClasseUsb(const QString& anglais)
{
    static const std::pair<const char*, const char*> table[] = {
        {"Reserved", "Réservé"}, {"Audio", "Audio"}, {"Communications", "Communication"},
        {"Human interface", "Interface homme-machine"}, {"Monitor", "Moniteur"}, {"Physical interface", "Interface physique"},
        {"Power", "Puissance"}, {"Printer", "Imprimante"}, {"Storage", "Stockage"}, {"Root Hub", "Hub racine"},
        {"Vendor Specific", "Spécifique"}, {"External Hub", "Hub externe"}, {"Host Controller", "Contrôleur hôte"},
        {"<error>", "<Erreur>"}, {"<unknown>", "<Inconnu>"}};
    for (const auto& [a, f] : table)
        if (anglais == QLatin1String(a))
            return QString::fromUtf8(f);
    // Text missing from the table is returned unchanged.
    return anglais;
}

NoeudConfig ConstruireArbre(const ModeleMachine& m, const ListesNoms* noms)
{
    // Decoded once here and shared by the memory and motherboard branches.
    const QList<StructureSmbios> smbios = DecouperSmbios(m.tableDmi);
    QString machine = m.entete.machine;
    // The name comes from the header, then from the Ordinateur section, and is "Ordinateur" when
    // both are empty.
    if (machine.isEmpty())
        machine = m.Unique(section::Ordinateur).Valeur("Nom");
    NoeudConfig racine = Noeud(machine.isEmpty() ? QStringLiteral("Ordinateur") : machine, Racine);

    racine.enfants << BrancheProcesseurs(m) << BrancheMemoire(m, smbios) << BrancheCarteMere(m, smbios);
    // Processors, memory and motherboard are added even when empty; the bus branch is added only
    // when it has children.
    if (NoeudConfig bus = BrancheBus(m, noms); !bus.enfants.isEmpty())
        racine.enfants << bus;

    NoeudConfig video = Noeud("Vidéo", Groupe);
    AjouterElements(video, m.Section(section::Affichage), Video, [noms](const Element& e) {
        const auto id = Identifiants(e.Valeur("Identifiant"));
        // The same lookup as NomPci, but the fallback is the adapter's Nom.
        const QString nom = id && noms ? noms->LookupPciName(id->first, id->second).second : QString();
        return nom.isEmpty() ? e.Valeur("Nom") : nom;
    });
    NoeudConfig moniteurs = Noeud("Moniteur", Groupe);
    for (qsizetype i = 0; i < m.edids.size(); ++i)
        moniteurs.enfants << Noeud(NomMoniteur(m.edids[i]), Moniteur, int(i) + 1);
    racine.enfants << video << moniteurs << BrancheStockage(m);
    if (NoeudConfig usb = BrancheUsb(m); !usb.enfants.isEmpty())
        racine.enfants << usb;

    NoeudConfig audio = Noeud("Audio", Groupe);
    AjouterElements(audio, m.Section(section::Audio), Audio, [](const Element& e) { return e.Valeur("Nom"); });
    if (!audio.enfants.isEmpty())
        racine.enfants << audio;

    NoeudConfig reseau = Noeud("Réseau", Reseau);
    AjouterElements(reseau, m.Section(section::Reseau), Reseau, [](const Element& e) { return e.Valeur("Nom"); });
    racine.enfants << reseau;

    NoeudConfig ports = Noeud("Ports", Groupe);
    NoeudConfig serie = Noeud("Ports série", Groupe), parallele = Noeud("Ports parallèle", Groupe);
    const Elements& lesPorts = m.Section(section::Ports);
    // Any Genre other than "Série" is filed under the parallel ports.
    for (qsizetype i = 0; i < lesPorts.size(); ++i)
        (lesPorts[i].Valeur("Genre") == "Série" ? serie : parallele).enfants
            << Noeud(lesPorts[i].Valeur("Nom"), Peripherique, int(i) + 1, lesPorts[i]);
    ports.enfants << serie << parallele;
    racine.enfants << ports;

    NoeudConfig imprimantes = Noeud("Imprimantes", Groupe);
    AjouterElements(imprimantes, m.Section(section::Imprimantes), Imprimante, [](const Element& e) { return e.Valeur("Nom"); });
    if (!imprimantes.enfants.isEmpty())
        racine.enfants << imprimantes;
    return racine;
}

QString JoindreAdresses(const QString& liste)
{
    // "a, b,,c " gives "a,b,c": empty items are dropped and the others trimmed.
    QStringList a = liste.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& x : a)
        x = x.trimmed();
    return a.join(QLatin1Char(','));
}

QString TexteChemin(const QStringList& textes, int enfants)
{
    const QString chemin = textes.join(QStringLiteral(" -> "));
    // {"Ordinateur", "Bus"} with 3 children gives "Ordinateur -> Bus: 3 noeud(s)"; with 0
    // children, the count is left out.
    return enfants > 0 ? QStringLiteral("%1: %2 noeud(s)").arg(chemin).arg(enfants) : chemin;
}

// Rebuilds file names that were split on spaces: words accumulate until their joined text names an
// existing file. With "Mon" and "fichier.txt", where only "Mon fichier.txt" exists, one name comes
// out; words that never complete a name are dropped.
QStringList JoindreArguments(const QStringList& arguments, const std::function<bool(const QString&)>& existe)
{
    QStringList fichiers;
    QString cumul;
    for (const QString& a : arguments) {
        cumul += a + QLatin1Char(' ');
        if (existe(cumul.trimmed())) {
            fichiers << cumul.trimmed();
            cumul.clear();
        } else if (existe(a.trimmed())) {
            // A stray word before it must not swallow a good name.
            fichiers << a.trimmed();
            cumul.clear();
        }
    }
    return fichiers;
}

QString TexteArbre(const NoeudConfig& racine, const ModeleMachine& modele, bool avecLignes, const ListesNoms* noms)
{
    QString texte;
    std::function<void(const NoeudConfig&, int)> ecrire = [&](const NoeudConfig& n, int niveau) {
        // Writes each node before its children, indented two spaces per level; detail lines go
        // four spaces deeper than their node, and separator lines are left out.
        texte += QString(niveau * 2, QLatin1Char(' ')) + n.texte + QLatin1Char('\n');
        if (avecLignes)
            for (const LigneInfo& l : LignesNoeud(modele, n, noms))
                if (l.style != LigneInfo::Style::Separateur)
                    texte += QString(niveau * 2 + 4, QLatin1Char(' ')) + l.libelle + QStringLiteral(" : ") + l.valeur + QLatin1Char('\n');
        for (const NoeudConfig& e : n.enfants)
            ecrire(e, niveau + 1);
    };
    ecrire(racine, 0);
    return texte;
}

} // namespace kv::explorateur
