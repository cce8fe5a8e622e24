/*
 * Turns a machine model into the viewer's tree and into the rows shown for a selected node.
 * ConstruireArbre walks the model's sections and the split SMBIOS table, making one NoeudConfig
 * per category and per element. Each node carries its kind, its 1-based element index or 0, and a
 * copy of its element's values. LignesNoeud later reads only that node and the model, picking a
 * view by kind and element index, with a generic field listing as the fallback. TexteArbre joins
 * both for batch output, and the remaining functions are small text helpers for the window and the
 * command line.
 */
#include "programs/kv_configexplorer/ArbreConfig.h"

#include "sysinfo/modele/KVEdid.h"
#include "sysinfo/modele/KVInfoCollecte.h"
#include "sysinfo/modele/KVInfoLecture.h"
#include "sysinfo/modele/KVSmbios.h"

#include <QMap>
#include <QSet>
#include <algorithm>

namespace kv::explorateur {

using namespace kv::sysinfo;

namespace {

// Categories keep element 0 and an empty value set, which LignesNoeud uses to tell them apart from
// elements.
NoeudConfig Noeud(const QString& texte, int genre, int element = 0, const Element& valeurs = {})
{
    return NoeudConfig{texte, genre, element, valeurs, {}};
}

// One node per element of a collection, captioned by `legende`.
template <typename Legende>
void AjouterElements(NoeudConfig& parent, const Elements& elements, int genre, Legende legende)
{
    // Element numbers are index + 1, so the first element is 1 and 0 stays free for the category
    // node.
    for (qsizetype i = 0; i < elements.size(); ++i)
        parent.enfants << Noeud(legende(elements[i]), genre, int(i) + 1, elements[i]);
}

// Joins two captions with one space, e.g. Deux("Mémoire", "Modules") gives "Mémoire Modules".
QString Deux(const char* a, const char* b) { return QStringLiteral("%1 %2").arg(QString::fromUtf8(a), QString::fromUtf8(b)); }

// Reads the number before the first space: "2400 MHz" gives 2400, and text with no leading integer
// gives 0.
int EntierDebut(const QString& texte) { return texte.section(QLatin1Char(' '), 0, 0).toInt(); }

NoeudConfig BrancheProcesseurs(const ModeleMachine& m)
{
    NoeudConfig branche = Noeud("Processeur(s)", Processeurs);
    const Elements& cpus = m.Section(section::Processeurs);
    const Elements& groupes = m.Section(section::FonctionsCpu);
    for (qsizetype i = 0; i < cpus.size(); ++i) {
        const Element& c = cpus[i];
        // The frequency field "2400 MHz" yields a caption ending in " - 2400 MHz"; vendor and name
        // fill the first two places.
        NoeudConfig cpu = Noeud(QStringLiteral("%1 %2 - %3 MHz").arg(c.Valeur("Fabricant"), c.Valeur("Nom"))
                                    .arg(EntierDebut(c.Valeur("Fréquence"))),
                                Processeurs, int(i) + 1, c);
        // The Cache node holds no values; its rows are read from the model's CPU cache section
        // when shown, so every processor shows the same cache list.
        cpu.enfants << Noeud("Cache", CacheCpu, int(i) + 1);
        NoeudConfig carac = Noeud("Caractéristiques", Caracteristiques, int(i) + 1);
        // At most the first five groups are used, matching the kinds GroupeFonctions to
        // GroupeFonctions + 4, and the kind follows the group's position g. A group with one field
        // or none holds at most its name, so it is left out.
        for (qsizetype g = 0; g < groupes.size() && g < 5; ++g)
            if (groupes[g].champs.size() > 1)
                carac.enfants << Noeud(groupes[g].Valeur("Groupe"), GroupeFonctions + int(g), int(i) + 1, groupes[g]);
        cpu.enfants << carac;
        branche.enfants << cpu;
    }
    return branche;
}

NoeudConfig BrancheMemoire(const ModeleMachine& m, const QList<StructureSmbios>& smbios)
{
    NoeudConfig branche = Noeud("Mémoire", Memoire);
    // Physical size in whole MB; a missing or non-numeric field gives 0, which turns off the
    // cut-off below.
    const quint64 physique = m.Unique(section::Memoire).Valeur("Physique total").toULongLong() / (1024 * 1024);
    // Devices and modules both come from the same SMBIOS table; devices.value(i) pairs the i-th
    // module with the i-th device and gives an empty element when there are fewer devices.
    const Elements devices = ElementsSmbios(smbios, GenreSmbios::ModulesMemoire);
    const QList<ModuleMemoire> modules = ModulesMemoire(smbios);
    quint64 cumul = 0;
    // Modules are listed until their sum reaches the physical size: with 4096 MB physical and four
    // 2048 MB modules, cumul goes 2048, then 4096, and the loop stops after two.
    for (qsizetype i = 0; i < modules.size(); ++i) {
        // The cut-off applies only when the physical size is known.
        if (physique > 0 && cumul >= physique)
            break;
        const ModuleMemoire& b = modules[i];
        // Empty slots are skipped but keep their index, so bank numbers and element numbers still
        // follow the SMBIOS order.
        if (b.tailleMo == 0)
            continue;
        cumul += b.tailleMo;
        // The bank number in the caption is 0-based while the element number is i + 1; the type
        // falls back to the form factor when it is empty.
        branche.enfants << Noeud(QStringLiteral("Banque :%1 - %2 MB %3").arg(i).arg(b.tailleMo).arg(b.type.isEmpty() ? b.format : b.type),
                                 DeviceSmbios, int(i) + 1, devices.value(i));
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
    // One node for a structure expected once; value(0) gives an empty element when the table lacks
    // it.
    const auto unique = [&](const char* texte, int genre, GenreSmbios g) {
        dmi.enfants << Noeud(QString::fromUtf8(texte), genre, 0, ElementsSmbios(smbios, g).value(0));
    };
    unique("BIOS", Bios, GenreSmbios::Bios);
    unique("Système", Systeme, GenreSmbios::Systeme);
    unique("Carte mère", CarteSmbios, GenreSmbios::Carte);
    unique("Chassis", Chassis, GenreSmbios::Boitier);
    // A group node with one child per structure of that type. The caption is the field `cle`, or
    // the first field's value when that field is empty and the element has fields.
    const auto groupe = [&](const QString& texte, int genre, GenreSmbios g, const char* cle) {
        NoeudConfig n = Noeud(texte, Groupe);
        AjouterElements(n, ElementsSmbios(smbios, g), genre, [cle](const Element& e) {
            return e.Valeur(cle).isEmpty() && !e.champs.isEmpty() ? e.champs.first().second : e.Valeur(cle);
        });
        dmi.enfants << n;
    };
    groupe("Processeurr(s)", ProcesseurSmbios, GenreSmbios::Processeurs, "Support");
    dmi.enfants << Noeud(Deux("Mémoire", "Contrôleur"), ControleurMemoire, 0, ElementsSmbios(smbios, GenreSmbios::Memoire).value(0));
    dmi.enfants << Noeud(Deux("Mémoire", "Modules"), Groupe);  // the old type 6 modules; today's tables have none
    groupe(Deux("Mémoire", "Devices"), DeviceSmbios, GenreSmbios::ModulesMemoire, "Emplacement");
    groupe("Cache", CacheSmbios, GenreSmbios::Caches, "Nom");
    groupe("Port Connectors", PortConnecteur, GenreSmbios::Ports, "Externe");
    groupe(Deux("Système", "Slots"), Slot, GenreSmbios::Emplacements, "Nom");
    groupe(Deux("On-Board", "Devices"), Integre, GenreSmbios::Integres, "Nom");
    groupe(Deux("Température", "Probe"), Sonde, GenreSmbios::Sondes, "Nom");
    branche.enfants << dmi;
    return branche;
}

// "0000:00:1f.3": bus, device and function numbers.
struct AdressePci {
    int bus = 0, device = 0, fonction = 0;
};
// Reads the domain:bus:device.function form in hex; fewer than three colon parts give bus, device
// and function 0. "0000:00:1f.3" gives bus 0, device 31 and function 3.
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

// Vendor and class when a class is known, else the raw identifier; the trim removes the leading
// space left by an empty vendor.
QString NomPci(const Element& e)
{
    const QString classe = e.Valeur("Classe");
    return classe.isEmpty() ? e.Valeur("Identifiant") : QStringLiteral("%1 %2").arg(e.Valeur("Fabricant"), classe).trimmed();
}

NoeudConfig BrancheBus(const ModeleMachine& m)
{
    NoeudConfig branche = Noeud("Bus", Bus);
    const Elements& pci = m.Section(section::Pci);
    // QMap keeps the buses sorted by number, so the branch lists them in ascending order whatever
    // the model's order.
    QMap<int, NoeudConfig> bus;
    for (qsizetype i = 0; i < pci.size(); ++i) {
        const AdressePci a = LireAdresse(pci[i].Valeur("Adresse"));
        // The bus node is made before the function test, so a bus seen only through non-zero
        // functions still appears, with no children.
        if (!bus.contains(a.bus))
            bus.insert(a.bus, Noeud(QStringLiteral("PCI Bus#%1").arg(a.bus), Peripherique));
        // Only function 0 starts a device node; the other functions of the same bus and device
        // become its children. A function whose device has no function 0 is not shown.
        if (a.fonction != 0)
            continue;
        NoeudConfig d = Noeud(NomPci(pci[i]), Peripherique, int(i) + 1, pci[i]);
        // Every device scans the whole list for its sibling functions, so the work grows with the
        // square of the PCI count.
        for (qsizetype j = 0; j < pci.size(); ++j) {
            const AdressePci f = LireAdresse(pci[j].Valeur("Adresse"));
            if (f.bus == a.bus && f.device == a.device && f.fonction > 0)
                d.enfants << Noeud(NomPci(pci[j]), Peripherique, int(j) + 1, pci[j]);
        }
        bus[a.bus].enfants << d;
    }
    for (const NoeudConfig& n : std::as_const(bus))
        branche.enfants << n;
    return branche;
}

QString NomMoniteur(const EdidBrut& brut)
{
    // The EDID's own name is preferred; a failed decode or an empty name falls back to the
    // connector.
    const auto edid = DecoderEdid(brut.octets);
    return edid && !edid->nom.isEmpty() ? edid->nom : brut.connecteur;
}

NoeudConfig BrancheStockage(const ModeleMachine& m)
{
    NoeudConfig branche = Noeud("Stockage", Groupe);
    NoeudConfig classes = Noeud("Unités Windows", Groupe);
    QStringList noms;
    // Disks, optical drives and SCSI devices are listed together by model, or by name when the
    // model is empty. They are then sorted without regard to case, and each gets a one-field
    // element under "Class".
    for (const char* s : {section::Disques, section::Optiques, section::Scsi})
        for (const Element& e : m.Section(s))
            noms << (e.Valeur("Modèle").isEmpty() ? e.Valeur("Nom") : e.Valeur("Modèle"));
    noms.sort(Qt::CaseInsensitive);
    for (qsizetype i = 0; i < noms.size(); ++i)
        classes.enfants << Noeud(noms[i], ClasseUnite, int(i) + 1, Element().Ajouter("Class", noms[i]));

    NoeudConfig physiques = Noeud("Unités physiques", Groupe);
    const Elements& disques = m.Section(section::Disques);
    const Elements& partitions = m.Section(section::Partitions);
    const Elements& volumes = m.Section(section::Volumes);
    // Byte counts to whole MB, truncated; non-numeric text gives 0.
    const auto mo = [](const QString& octets) { return octets.toULongLong() / (1024 * 1024); };
    QSet<QString> listes;
    for (qsizetype i = 0; i < disques.size(); ++i) {
        const Element& d = disques[i];
        const QString modele = d.Valeur("Modèle").isEmpty() ? d.Valeur("Nom") : d.Valeur("Modèle");
        const quint64 taille = mo(d.Valeur("Taille"));
        // The size is left out of the caption when it comes to 0 MB.
        NoeudConfig n = Noeud(taille ? QStringLiteral("%1 (%2 MB)").arg(modele).arg(taille).trimmed() : modele,
                              UnitePhysique, int(i) + 1, d);
        for (qsizetype p = 0; p < partitions.size(); ++p) {
            // Partitions are matched to a disk through the disk's name.
            if (partitions[p].Valeur("Disque") != d.Valeur("Nom"))
                continue;
            const QString nom = partitions[p].Valeur("Nom");
            QString systeme;
            // A partition's file system comes from the volume whose source ends in "/" plus the
            // partition name. With several matches the last one wins, and with none it stays
            // empty.
            for (const Element& v : volumes)
                if (v.Valeur("Source").endsWith('/' + nom))
                    systeme = v.Valeur("Système de fichiers");
            n.enfants << Noeud(QStringLiteral("%1: (%2 - %3 MB)").arg(nom, systeme).arg(mo(partitions[p].Valeur("Taille"))),
                               Partition, int(p) + 1, partitions[p]);
            listes.insert(nom);
        }
        physiques.enfants << n;
    }
    NoeudConfig reseau = Noeud("Lecteurs réseau", Groupe);
    AjouterElements(reseau, m.Section(section::Reseau_), LecteurReseau, [](const Element& e) {
        return QStringLiteral("%1 (%2)").arg(e.Valeur("Point de montage"), e.Valeur("Source"));
    });
    NoeudConfig amovibles = Noeud("Lecteurs amovibles", Groupe);
    NoeudConfig autres = Noeud("Autres lecteurs", Groupe);
    QSet<QString> disquesAmovibles;
    for (const Element& d : disques)
        if (d.Valeur("Amovible") == "1")
            disquesAmovibles.insert(d.Valeur("Nom"));
    for (qsizetype i = 0; i < volumes.size(); ++i) {
        // Only the last path part of the source is compared. A volume counts as removable when
        // that part starts with a removable disk's name, e.g. "sdb1" against a disk named "sdb".
        const QString source = volumes[i].Valeur("Source").section('/', -1);
        bool amovible = false;
        for (const QString& d : disquesAmovibles)
            amovible = amovible || source.startsWith(d);
        (amovible ? amovibles : autres).enfants
            << Noeud(volumes[i].Valeur("Point de montage"), amovible ? LecteurAmovible : AutreLecteur, int(i) + 1, volumes[i]);
    }
    NoeudConfig aspi = Noeud("ASPI", Groupe);
    AjouterElements(aspi, m.Section(section::Scsi), Aspi,
                    [](const Element& e) { return e.Valeur("Fabricant") + e.Valeur("Modèle"); });
    branche.enfants << classes << physiques << reseau << amovibles << autres << aspi;
    return branche;
}

// The last number of a sysfs USB name: "1-1.4" is port 4, "usb2" controller 2.
int NumeroPort(const QString& chemin)
{
    // Cuts after the last '.' and then after the last '-': "1-2" gives "2". A name with neither is
    // left whole, "usb" is dropped from its start, and non-numeric text gives 0.
    QString fin = chemin;
    for (const QChar c : {QLatin1Char('.'), QLatin1Char('-')})
        fin = fin.section(c, -1);
    return fin.startsWith(QLatin1String("usb")) ? fin.mid(3).toInt() : fin.toInt();
}

NoeudConfig BrancheUsb(const ModeleMachine& m)
{
    NoeudConfig branche = Noeud("USB", Usb);
    const Elements& usb = m.Section(section::Usb);
    // All paths are gathered first, so an entry whose parent path is not in the list can be
    // treated as a root controller.
    QSet<QString> chemins;
    for (const Element& e : usb)
        chemins.insert(e.Valeur("Chemin"));
    // Each call scans the whole list for direct children of `chemin`, builds their subtrees first,
    // then appends them in list order.
    std::function<void(NoeudConfig&, const QString&)> descendre = [&](NoeudConfig& parent, const QString& chemin) {
        for (qsizetype i = 0; i < usb.size(); ++i) {
            const Element& e = usb[i];
            if (e.Valeur("Parent") != chemin)
                continue;
            // Class "09" marks a hub, shown as a group node; other devices keep the Usb kind, so
            // their rows can show identifier names.
            const bool hub = e.Valeur("Classe") == "09";
            NoeudConfig n = Noeud(QStringLiteral("Port[%1]: %2").arg(NumeroPort(e.Valeur("Chemin"))).arg(e.Valeur("Nom")),
                                  hub ? Groupe : Usb, int(i) + 1, e);
            descendre(n, e.Valeur("Chemin"));
            parent.enfants << n;
        }
    };
    // Roots are the entries whose parent path is not itself a device. Each gets a controller node
    // over a root hub node that carries the entry's values.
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

NoeudConfig ConstruireArbre(const ModeleMachine& m)
{
    // The SMBIOS table is split once here and shared by the memory and motherboard branches.
    const QList<StructureSmbios> smbios = DecouperSmbios(m.tableDmi);
    // Machine name from the header, else from the model's computer section, else the fixed caption
    // "Ordinateur".
    QString machine = m.entete.machine;
    if (machine.isEmpty())
        machine = m.Unique(section::Ordinateur).Valeur("Nom");
    NoeudConfig racine = Noeud(machine.isEmpty() ? QStringLiteral("Ordinateur") : machine, Racine);

    racine.enfants << BrancheProcesseurs(m) << BrancheMemoire(m, smbios) << BrancheCarteMere(m, smbios);
    // Bus, USB, Audio and Printers are added only when they have children; the other branches stay
    // even when empty.
    if (NoeudConfig bus = BrancheBus(m); !bus.enfants.isEmpty())
        racine.enfants << bus;

    NoeudConfig video = Noeud("Vidéo", Groupe);
    AjouterElements(video, m.Section(section::Affichage), Video, [](const Element& e) { return e.Valeur("Nom"); });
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
    // Any port whose kind is not exactly "Série" goes under the parallel ports.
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

namespace {

// Collects rows in display order; Coche stores the check state both as "1"/"0" text and as a flag.
class Vue {
public:
    void Entete(const QString& l, const QString& v = {}) { l_ << LigneInfo{LigneInfo::Style::Entete, l, v, false}; }
    void Separateur() { l_ << LigneInfo{LigneInfo::Style::Separateur, {}, {}, false}; }
    void Ligne(const QString& l, const QString& v) { l_ << LigneInfo{LigneInfo::Style::Normale, l, v, false}; }
    void Coche(const QString& l, bool c) { l_ << LigneInfo{LigneInfo::Style::Coche, l, c ? "1" : "0", c}; }
    LignesPage l_;
};

void VueApercu(Vue& v, const ModeleMachine& m, const QString& machine)
{
    const Element o = m.Unique(section::Ordinateur);
    v.Entete("Nom de l'ordinateur", machine);
    v.Ligne("Utilisateur connecté", o.Valeur("Utilisateur"));
    v.Ligne("Dernier Boot", o.Valeur("Dernier démarrage"));
    v.Ligne("Durée depuis dernier boot", o.Valeur("Durée depuis le démarrage"));
    v.Separateur();
    // The SMBIOS table is split again here, since this view gets only the model.
    const Element bios = ElementsSmbios(DecouperSmbios(m.tableDmi), GenreSmbios::Bios).value(0);
    v.Entete("BIOS Copyright", bios.Valeur("Fabricant"));
    v.Ligne("BIOS Nom", bios.Valeur("Version"));
    v.Ligne("BIOS Date", bios.Valeur("Date"));
    v.Ligne("BIOS Information étendue", bios.Valeur("Révision"));
    v.Separateur();
    const Element s = m.Unique(section::Systeme);
    v.Entete("Système d'exploitation", s.Valeur("Nom"));
    v.Ligne("Edition", s.Valeur("Version"));
    v.Ligne("Mises à jour", s.Valeur("Version du noyau"));
    v.Ligne("ID produit", s.Valeur("Identifiant de machine"));
    // A product key would be a secret in a file meant to be shared.
    v.Ligne("Clé produit", {});
}

void VueMemoire(Vue& v, const ModeleMachine& m)
{
    const Element e = m.Unique(section::Memoire);
    // 64-bit byte counts, grouped, then in MB.
    const auto texte = [&](const char* cle) {
        const quint64 octets = e.Valeur(cle).toULongLong();
        // The byte count is shown with French digit grouping and then as whole MB: 8589934592
        // bytes shows as 8192 MB.
        return QStringLiteral("%1 B (%2 MB)").arg(QLocale(QLocale::French).toString(octets)).arg(octets / (1024 * 1024));
    };
    v.Entete("Physique total", texte("Physique total"));
    v.Ligne("Physique disponible", texte("Physique disponible"));
    v.Ligne("PageFile Total", texte("Fichier d'échange total"));
    v.Ligne("PageFile Free", texte("Fichier d'échange libre"));
}

} // namespace

// The switch handles the special views. Any case that breaks falls through to the later checks in
// order, the last being the generic listing of the element's fields.
LignesPage LignesNoeud(const ModeleMachine& m, const NoeudConfig& n, const ListesNoms* noms)
{
    Vue v;
    switch (n.genre) {
    case Racine:
        VueApercu(v, m, n.texte);
        return v.l_;
    case Processeurs:
        // The category, element 0, totals cores and threads over every processor; a processor node
        // falls through to the per-processor view below.
        if (n.element == 0) {
            const Elements& cpus = m.Section(section::Processeurs);
            int coeurs = 0, threads = 0;
            for (const Element& c : cpus) {
                coeurs += c.Valeur("Coeurs").toInt();
                threads += c.Valeur("Processeurs logiques").toInt();
            }
            v.Ligne("Nombre de processeurs physiques", QString::number(cpus.size()));
            v.Separateur();
            v.Ligne("Nombre de cores", QString::number(coeurs));
            v.Ligne("Nombre de threads", QString::number(threads));
            return v.l_;
        }
        break;
    case Reseau:
        // Only an adapter node gets this view; the category, element 0, falls through to the count
        // listing.
        if (n.element > 0) {
            const Element& e = n.valeurs;
            v.Entete("Adapter Nom", e.Valeur("Nom"));
            v.Ligne("Adresse MAC", e.Valeur("Adresse MAC"));
            v.Ligne("Adresse IP", JoindreAdresses(e.Valeur("Adresses IP")));
            v.Ligne("Type", e.Valeur("Genre").isEmpty() ? QStringLiteral("<unknown>") : e.Valeur("Genre"));
            v.Ligne("Max Vitesse", e.Valeur("Vitesse"));
            v.Ligne("MTU", e.Valeur("MTU").isEmpty() ? QString() : e.Valeur("MTU") + QStringLiteral(" B"));
            return v.l_;
        }
        break;
    case CacheCpu:
        // Every cache node shows all cache entries of the model, not only those of its own
        // processor.
        for (const Element& c : m.Section(section::CachesCpu))
            v.Ligne(c.Valeur("Niveau") + ' ' + c.Valeur("Type"), c.Valeur("Taille"));
        return v.l_;
    case Memoire:
        VueMemoire(v, m);
        return v.l_;
    case Moniteur: {
        // element - 1 is the EDID index, and value() gives an empty entry when it is out of range;
        // a failed decode leaves the page empty.
        const auto edid = DecoderEdid(m.edids.value(n.element - 1).octets);
        if (edid) {
            v.Entete("Moniteur", edid->nom);
            // Product code as four uppercase hex digits, e.g. 41241 gives "A119".
            v.Ligne("Produit Numéro", QStringLiteral("%1").arg(edid->produit, 4, 16, QLatin1Char('0')).toUpper());
            v.Ligne("Constructeur", edid->fabricant);
            v.Ligne("Display Taille", QStringLiteral("(%1 x %2) cm").arg(edid->largeurCm).arg(edid->hauteurCm));
            v.Ligne("Display Gamma", QString::number(edid->gamma, 'f', 2));
            v.Ligne("Date", QStringLiteral("%1/%2").arg(edid->semaine).arg(edid->annee));
            // The serial is shown as eight lowercase hex digits, zero-padded.
            v.Ligne("Numéro de série", QStringLiteral("%1").arg(edid->numeroSerie, 8, 16, QLatin1Char('0')));
        }
        return v.l_;
    }
    default:
        break;
    }
    if (n.genre == Processeurs) {
        // Every processor, whatever its index.
        const Element& c = n.valeurs;
        const int coeurs = c.Valeur("Coeurs").toInt(), logiques = c.Valeur("Processeurs logiques").toInt();
        v.Entete("CPU Nom", c.Valeur("Nom"));
        v.Ligne("Core par package", c.Valeur("Coeurs"));
        // Integer division: 8 logical processors over 4 cores gives 2; with 0 cores the row stays
        // empty.
        v.Ligne("Logical par core", coeurs > 0 ? QString::number(logiques / coeurs) : QString());
        v.Ligne("Fabricant", c.Valeur("Fabricant"));
        v.Ligne("Fréquence", c.Valeur("Fréquence"));
        v.Ligne("Famille", c.Valeur("Famille"));
        v.Ligne("Modèle", c.Valeur("Modèle"));
        v.Ligne("Révision", c.Valeur("Stepping"));
        v.Ligne("Microcode", c.Valeur("Microcode"));
        return v.l_;
    }
    if (n.genre == Caracteristiques) {
        // Features of a processor: one count per group.
        for (const NoeudConfig& g : n.enfants)
            v.Ligne(g.texte, QString::number(g.valeurs.champs.size() - 1));
        return v.l_;
    }
    // The five feature-group kinds list every field except the group name as a check, ticked only
    // when the value is "1".
    if (n.genre >= GroupeFonctions && n.genre < GroupeFonctions + 5) {
        for (const auto& [libelle, valeur] : n.valeurs.champs)
            if (libelle != "Groupe")
                v.Coche(libelle, valeur == "1");
        return v.l_;
    }
    // Category nodes list their child count and the captions of their children; a Peripherique
    // category shows only the count.
    if (n.genre == Bus || n.genre == Groupe || (n.genre == Peripherique && n.element == 0) ||
        (n.genre == Usb && n.element == 0) || n.genre == Smbios || n.genre == CarteMere ||
        (n.genre == Reseau && n.element == 0)) {
        v.Entete(n.genre == Peripherique ? QStringLiteral("Device Count") : QStringLiteral("Nombre d'éléments"),
                 QString::number(n.enfants.size()));
        if (n.genre != Peripherique)
            for (const NoeudConfig& e : n.enfants)
                v.Ligne(e.texte, {});
        return v.l_;
    }
    // An element: its caption as header, then its values.
    v.Entete(n.texte);
    for (const auto& [libelle, valeur] : n.valeurs.champs) {
        // Only these three labels turn a 0/1 value into a check; any other 0 or 1 is shown as
        // text.
        if (valeur == "0" || valeur == "1") {
            if (libelle == "Amovible" || libelle == "Système" || libelle == "Par défaut") {
                v.Coche(libelle, valeur == "1");
                continue;
            }
        }
        v.Ligne(libelle, valeur);
    }
    // PCI and USB identifiers "8086:a348" with their names from the lists.
    const QString identifiant = n.valeurs.Valeur("Identifiant");
    // The lookup runs only for PCI device and USB nodes, only when name lists were given, and only
    // when the identifier is four characters, a colon and four more.
    if (noms && identifiant.size() == 9 && identifiant[4] == QLatin1Char(':') && (n.genre == Peripherique || n.genre == Usb)) {
        bool okV = false, okP = false;
        // Both halves must parse as hex, else no lookup rows are added.
        const quint16 fabricant = quint16(identifiant.left(4).toUInt(&okV, 16));
        const quint16 produit = quint16(identifiant.mid(5).toUInt(&okP, 16));
        if (okV && okP) {
            v.Separateur();
            if (n.genre == Peripherique) {
                const auto [nomV, nomD] = noms->LookupPciName(fabricant, produit);
                v.Ligne("Fabricant ID", QStringLiteral("%1 (%2)").arg(identifiant.left(4), nomV));
                v.Ligne("Device ID", QStringLiteral("%1 (%2)").arg(identifiant.mid(5), nomD));
            } else {
                v.Ligne("Nom", noms->LookupUsbName(fabricant, produit));
                v.Ligne("Fabricant ID", identifiant.left(4));
                v.Ligne("Produit ID", identifiant.mid(5));
            }
        }
    }
    return v.l_;
}

QString JoindreAdresses(const QString& liste)
{
    // Only parts that are empty before trimming are dropped: "a,,b" gives "a,b", but "a, ,b" gives
    // "a,,b".
    QStringList a = liste.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& x : a)
        x = x.trimmed();
    return a.join(QLatin1Char(','));
}

QString TexteChemin(const QStringList& textes, int enfants)
{
    const QString chemin = textes.join(QStringLiteral(" -> "));
    // {"Ordinateur", "USB"} with 2 children gives "Ordinateur -> USB: 2 noeud(s)"; with 0 children
    // the path stands alone.
    return enfants > 0 ? QStringLiteral("%1: %2 noeud(s)").arg(chemin).arg(enfants) : chemin;
}

QStringList JoindreArguments(const QStringList& arguments, const std::function<bool(const QString&)>& existe)
{
    QStringList fichiers;
    QString cumul;
    for (const QString& a : arguments) {
        // Each argument is appended with a space, so "My" then "File.txt" tests "My" and then "My
        // File.txt". The first name that exists is taken and the buffer emptied.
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
    // Words left at the end that never formed an existing name are dropped.
    return fichiers;
}

QString TexteArbre(const NoeudConfig& racine, const ModeleMachine& modele, bool avecLignes)
{
    QString texte;
    // Two spaces per level for captions and four more for a node's rows. Separator rows are
    // skipped, and rows are built without name lists, so no identifier names appear.
    std::function<void(const NoeudConfig&, int)> ecrire = [&](const NoeudConfig& n, int niveau) {
        texte += QString(niveau * 2, QLatin1Char(' ')) + n.texte + QLatin1Char('\n');
        if (avecLignes)
            for (const LigneInfo& l : LignesNoeud(modele, n))
                if (l.style != LigneInfo::Style::Separateur)
                    texte += QString(niveau * 2 + 4, QLatin1Char(' ')) + l.libelle + QStringLiteral(" : ") + l.valeur + QLatin1Char('\n');
        for (const NoeudConfig& e : n.enfants)
            ecrire(e, niveau + 1);
    };
    ecrire(racine, 0);
    return texte;
}

} // namespace kv::explorateur
