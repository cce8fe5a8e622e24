// The rows each node of the viewer's tree shows, by kind of node.
#include "sysinfo/arbre/ArbreConfig.h"
#include "sysinfo/arbre/VuesSmbios.h"

#include "sysinfo/modele/KVEdid.h"
#include "sysinfo/modele/KVInfoLecture.h"
#include "sysinfo/modele/KVSmbios.h"

#include <QLocale>
#include <QMap>
#include <QSet>

#include <unistd.h>

namespace kv::explorateur {

using namespace kv::sysinfo;

namespace {

// Whole megabytes from a byte count, rounded down: "2147483648" gives 2048, and text that is not a
// number gives 0.
quint64 Mo(const QString& octets) { return octets.toULongLong() / (1024 * 1024); }

// Empty in, empty out, so a missing size stays a blank row rather than "0 MB".
QString TexteMo(const QString& octets) { return octets.isEmpty() ? QString() : QStringLiteral("%1 MB").arg(Mo(octets)); }

// A size the collector wrote ("32 Ko", "1,5 Mo") in KB.
int Ko(const QString& texte)
{
    // The number is the first word and the unit the second. The number is read in the French
    // manner, so "1,5 Mo" gives 1.5 × 1024 = 1536 and "512 octets" gives qRound(0.5) = 1.
    const QString nombre = texte.section(QLatin1Char(' '), 0, 0);
    const QString unite = texte.section(QLatin1Char(' '), 1, 1);
    const double v = QLocale(QLocale::French).toDouble(nombre);
    if (unite == QLatin1String("Ko"))
        return qRound(v);
    if (unite == QLatin1String("Mo"))
        return qRound(v * 1024);
    // Any other unit, or none, counts as 0 KB, which the cache view treats as no cache.
    return unite == QLatin1String("octets") ? qRound(v / 1024) : 0;
}

// Firmware identity: the table when it can be read, else what the kernel shows to everyone.
struct Identite {
    // Only the BIOS fills the date; the BIOS and the chassis leave the model empty.
    QString fabricant, modele, version, date;
};
// The first structure of the requested type decides. With no structure of that type, or for type
// 3, which the switch never reads from the table, the values come from the kernel's DmiId section.
// Types other than 0 to 3 give an empty identity.
Identite IdentiteDmi(const ModeleMachine& m, const QList<StructureSmbios>& smbios, int type)
{
    for (const StructureSmbios& s : smbios) {
        if (s.type != type)
            continue;
        switch (type) {
        case 0: {
            const BiosSmbios b = LireBios(s);
            return {b.fabricant, {}, b.version, b.date};
        }
        case 1: {
            const SystemeSmbios y = LireSysteme(s);
            return {y.fabricant, y.modele, y.version, {}};
        }
        case 2: {
            const sysinfo::CarteSmbios c = LireCarte(s);
            return {c.fabricant, c.modele, c.version, {}};
        }
        default:
            break;  // the chassis: its kernel identity
        }
    }
    const Element d = m.Unique(section::DmiId);
    switch (type) {
    case 0: return {d.Valeur("Fabricant du BIOS"), {}, d.Valeur("Version du BIOS"), d.Valeur("Date du BIOS")};
    case 1: return {d.Valeur("Fabricant du système"), d.Valeur("Modèle du système"), d.Valeur("Version du système"), {}};
    case 2: return {d.Valeur("Fabricant de la carte mère"), d.Valeur("Modèle de la carte mère"), d.Valeur("Version de la carte mère"), {}};
    case 3: return {d.Valeur("Fabricant du boîtier"), {}, {}, {}};
    default: return {};
    }
}

// `machine` is the root node's caption, shown as the computer name.
void VueApercu(Vue& v, const ModeleMachine& m, const QString& machine)
{
    const Element o = m.Unique(section::Ordinateur);
    v.Entete("Nom de l'ordinateur", machine);
    // Rights of the program showing the machine, as for the local machine.
    const QString utilisateur = o.Valeur("Utilisateur");
    // The administrator note is added only when the model names a user and this process runs with
    // effective user id 0.
    v.Ligne("Utilisateur connecté", utilisateur.isEmpty() || ::geteuid() != 0 ? utilisateur
                                                                               : utilisateur + QStringLiteral(" dispose des droits administrateur"));
    v.Ligne("Dernier Boot", o.Valeur("Dernier démarrage"));
    v.Ligne("Durée depuis dernier boot", o.Valeur("Durée depuis le démarrage"));
    v.Separateur();
    // The model's raw firmware table split into structures. An empty table gives none, so the BIOS
    // rows fall back to the kernel's values.
    const QList<StructureSmbios> smbios = DecouperSmbios(m.tableDmi);
    const Identite bios = IdentiteDmi(m, smbios, 0);
    QString revision;
    // Each type 0 structure with a major revision overwrites the text, so the last one wins; a
    // major of 2 and a minor of 7 give "2.7".
    for (const StructureSmbios& s : smbios)
        if (const BiosSmbios b = s.type == 0 ? LireBios(s) : BiosSmbios{}; b.revisionMajeure)
            revision = QStringLiteral("%1.%2").arg(*b.revisionMajeure).arg(b.revisionMineure);
    v.Entete("BIOS Copyright", bios.fabricant);
    v.Ligne("BIOS Nom", bios.version);
    v.Ligne("BIOS Date", bios.date);
    v.Ligne("BIOS Information étendue", revision);
    v.Separateur();
    const Element s = m.Unique(section::Systeme);
    v.Entete("Système d'exploitation", QStringLiteral("%1 %2").arg(s.Valeur("Nom"), s.Valeur("Version du noyau")).trimmed());
    v.Ligne("Edition", s.Valeur("Version"));
    v.Ligne("Mises à jour", s.Valeur("Compilation"));
    v.Ligne("ID produit", s.Valeur("Identifiant de machine"));
    // A product key would be a secret in a file meant to be shared.
    v.Ligne("Clé produit");
    // Rows with a caption and no value, kept so every machine shows the same layout.
    v.Ligne("Date d'installation");
    v.Ligne("Utilisateur enregistré");
    v.Ligne("Organisation enregistrée");
}

// Adds up the cores and logical processors of every physical processor element; a value that is
// not a number adds 0.
void VueProcesseurs(Vue& v, const ModeleMachine& m)
{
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
}

// Whether the processor has this feature (its identifier before " - " in the feature groups).
bool FonctionPresente(const ModeleMachine& m, const QString& identifiant)
{
    // The first label that starts with the identifier and " - " decides, and the feature counts as
    // present only when its value is exactly "1". With no such label the feature counts as absent.
    for (const Element& groupe : m.Section(section::FonctionsCpu))
        for (const auto& [libelle, valeur] : groupe.champs)
            if (libelle.startsWith(identifiant + QLatin1String(" - ")))
                return valeur == QLatin1String("1");
    return false;
}

// Every processor, whatever its index.
void VueProcesseur(Vue& v, const ModeleMachine& m, const Element& c)
{
    const int coeurs = c.Valeur("Coeurs").toInt(), logiques = c.Valeur("Processeurs logiques").toInt();
    const QString frequence = c.Valeur("Fréquence");
    v.Entete("CPU Nom", c.Valeur("Nom"));
    v.Ligne("Architecture", c.Valeur("Architecture"));
    v.Ligne("Core par package", c.Valeur("Coeurs"));
    // Integer division: 8 logical processors over 4 cores give 2. With no core count the row stays
    // blank instead of dividing by zero.
    v.Ligne("Logical par core", coeurs > 0 ? QString::number(logiques / coeurs) : QString());
    v.Ligne("Fabricant", c.Valeur("Fabricant"));
    v.Ligne("Fréquence", frequence.isEmpty() ? QString() : QStringLiteral("%1 MHz").arg(frequence.section(' ', 0, 0).toInt()));
    // cpufreq and hwmon values; a snapshot from before they were collected has none either.
    for (const char* libelle : {"Fréquence de base", "Fréquence maximale", "Température"}) {
        const QString valeur = c.Valeur(QString::fromUtf8(libelle));
        // An empty value shows the NonDisponible text, so the row never looks blank.
        v.Ligne(QString::fromUtf8(libelle), valeur.isEmpty() ? QString::fromUtf8(NonDisponible) : valeur);
    }
    // Family, model and stepping in one caption, or blank when the family is unknown.
    v.Ligne("Générique Nom", c.Valeur("Famille").isEmpty() ? QString()
                             : QStringLiteral("Famille %1 Modèle %2 Révision %3").arg(c.Valeur("Famille"), c.Valeur("Modèle"), c.Valeur("Stepping")));
    v.Ligne("Marketing Nom", c.Valeur("Nom"));
    v.Ligne("Nom de code");
    v.Ligne("Révision", c.Valeur("Stepping"));
    v.Ligne("Technologie");
    // Linux never gives the number itself: the kernel turns the feature off at boot.
    if (FonctionPresente(m, QStringLiteral("PSN")))
        v.Ligne("Numéro de série");
    // The APIC and the physical and logical ids only tell processors apart, so they are shown only
    // when there is more than one.
    if (m.Section(section::Processeurs).size() > 1) {
        v.Ligne("APIC", c.Valeur("APIC"));
        v.Ligne("ID physique", c.Valeur("ID physique"));
        v.Ligne("ID logique", c.Valeur("ID logique"));
    }
}

void VueCache(Vue& v, const ModeleMachine& m)
{
    const Elements& caches = m.Section(section::CachesCpu);
    // Returns the first cache of that level whose type matches; a null type accepts any type.
    const auto trouver = [&](const char* niveau, const char* type) -> const Element* {
        for (const Element& c : caches)
            if (c.Valeur("Niveau") == QLatin1String(niveau) && (!type || c.Valeur("Type") == QString::fromUtf8(type)))
                return &c;
        return nullptr;
    };
    const auto details = [&v](const Element& c) {
        v.Ligne("Associativity", c.Valeur("Associativité"));
        // A line is counted in bytes.
        const QString ligne = c.Valeur("Taille de ligne");
        v.Ligne("Line Size", ligne.isEmpty() ? QString() : QStringLiteral("%1 B").arg(ligne.section(' ', 0, 0).toInt()));
    };
    const Element* donnees = trouver("L1", "Données");
    const Element* code = trouver("L1", "Instructions");
    // Level 1 adds the data and instruction sizes, so 32 K and 32 K give a "Level 1" header of 64
    // K. With neither present, the whole block is left out.
    const int kd = donnees ? Ko(donnees->Valeur("Taille")) : 0, kc = code ? Ko(code->Valeur("Taille")) : 0;
    if (kd + kc > 0) {
        v.Entete("Level 1", QStringLiteral("%1 K").arg(kd + kc));
        if (donnees) {
            v.Ligne("Data", QStringLiteral("%1 K").arg(kd));
            details(*donnees);
        }
        if (code) {
            v.Ligne("Code", QStringLiteral("%1 K").arg(kc));
            details(*code);
        }
    }
    // L2 and L3 each get their own block only when they are found with a size above 0 KB.
    for (const auto& [niveau, libelle] : {std::pair{"L2", "Level 2"}, {"L3", "Level 3"}}) {
        const Element* c = trouver(niveau, nullptr);
        if (!c || Ko(c->Valeur("Taille")) <= 0)
            continue;
        v.Separateur();
        v.Entete(libelle, QStringLiteral("%1 K").arg(Ko(c->Valeur("Taille"))));
        details(*c);
    }
}

void VueMemoire(Vue& v, const ModeleMachine& m)
{
    const Element e = m.Unique(section::Memoire);
    // 64-bit byte counts, grouped, then in MB.
    const auto texte = [&](const char* cle) {
        if (e.Valeur(cle).isEmpty())
            return QString();
        const quint64 octets = e.Valeur(cle).toULongLong();
        // "8589934592" gives the byte count grouped in the French manner, followed by "(8192 MB)";
        // a missing key leaves the row blank.
        return QStringLiteral("%1 B (%2 MB)").arg(QLocale(QLocale::French).toString(octets)).arg(octets / (1024 * 1024));
    };
    // Rows with no value on this system, kept for the fixed layout.
    v.Entete("Application Address Range");
    v.Ligne("Allocation Granularity");
    v.Ligne("Taille de page");
    v.Separateur();
    v.Entete("Physique total", texte("Physique total"));
    v.Ligne("Physique disponible", texte("Physique disponible"));
    v.Ligne("PageFile Total", texte("Fichier d'échange total"));
    v.Ligne("PageFile Free", texte("Fichier d'échange libre"));
    v.Ligne("Virtuelle Total");
    v.Ligne("Virtuelle Disponible");
}

void VueCarteMere(Vue& v, const ModeleMachine& m)
{
    const QList<StructureSmbios> smbios = DecouperSmbios(m.tableDmi);
    const Identite systeme = IdentiteDmi(m, smbios, 1), carte = IdentiteDmi(m, smbios, 2), bios = IdentiteDmi(m, smbios, 0);
    // Slots counted per type, in the order the table lists them.
    QStringList types;
    QMap<QString, int> nombres;
    QString tailleBios;
    for (const StructureSmbios& s : smbios) {
        // Type 9 structures are slots. Each legend is counted and listed in the order it first
        // appears.
        if (s.type == 9) {
            const QString t = LegendeSmbios(s);
            if (!nombres.contains(t))
                types << t;
            ++nombres[t];
        } else if (s.type == 0) {
            // The BIOS size is the value of the fourth row (index 3) that LignesSmbios writes for
            // the BIOS structure; a shorter row list gives an empty value.
            Vue bios0;
            LignesSmbios(bios0, s);
            tailleBios = bios0.Lignes().value(3).valeur;
        }
    }
    QStringList emplacements;
    // Two slots of legend A and one of legend B give "2xA, 1xB".
    for (const QString& t : types)
        emplacements << QStringLiteral("%1x%2").arg(nombres.value(t)).arg(t);
    v.Entete("Système Modèle", systeme.modele);
    v.Ligne("Système Constructeur", systeme.fabricant);
    v.Entete("Carte mère Modèle", carte.modele);
    v.Ligne("Carte mère Constructeur", carte.fabricant);
    v.Ligne("Slots", emplacements.join(QStringLiteral(", ")));
    v.Entete("BIOS Fabricant", bios.fabricant);
    v.Ligne("BIOS Version", bios.version);
    v.Ligne("BIOS Date", bios.date);
    v.Ligne("BIOS Taille", tailleBios);
}

void VueTablesSmbios(Vue& v, const ModeleMachine& m)
{
    QList<int> types;
    for (const StructureSmbios& s : DecouperSmbios(m.tableDmi))
        if (!types.contains(s.type))
            types << s.type;
    // Each type is listed once and sorted, so the count is of distinct types, not of structures.
    std::sort(types.begin(), types.end());
    v.Entete("Version", m.Unique(section::DmiId).Valeur("Version SMBIOS"));
    v.Separateur();
    v.Entete("Table Count", QString::number(types.size()));
    for (const int t : types)
        v.Ligne(NomTableSmbios(t));
}

// The firmware identity nodes when the table cannot be read (it is root's only on most systems).
void VueIdentite(Vue& v, const ModeleMachine& m, int genre)
{
    // Bios maps to type 0, Systeme to 1, CarteSmbios to 2, and anything else (the chassis) to 3.
    const int type = genre == Bios ? 0 : genre == Systeme ? 1 : genre == CarteSmbios ? 2 : 3;
    // An empty structure list forces the kernel's values.
    const Identite id = IdentiteDmi(m, {}, type);
    switch (genre) {
    case Bios:
        v.Ligne("Fabricant", id.fabricant);
        v.Ligne("Version", id.version);
        v.Ligne("Date", id.date);
        v.Ligne("Taille");
        break;
    case Chassis:
        v.Entete("Modèle");
        v.Ligne("Constructeur", id.fabricant);
        v.Ligne("Version");
        v.Ligne("Numéro de série");
        v.Ligne("Asset Tag");
        break;
    default:
        v.Ligne("Modèle", id.modele);
        v.Ligne("Constructeur", id.fabricant);
        v.Ligne("Version", id.version);
        v.Ligne("Numéro de série");
        if (genre == Systeme) {
            v.Ligne("Universal Unique ID");
        } else {
            v.Ligne("Asset Tag");
            v.Ligne("Localisation dans le Chassis");
        }
    }
}

// A PCI, ACPI or port device.
void VuePeripherique(Vue& v, const NoeudConfig& n, const ListesNoms* noms)
{
    const Element& e = n.valeurs;
    // Only a PCI device has an address; ACPI and port devices leave the three number rows blank.
    const bool pci = !e.Valeur("Adresse").isEmpty();
    v.Entete("Device Nom", n.texte);
    // The kernel driver is what drives the device here.
    v.Ligne("Driver Fournisseur", e.Valeur("Pilote"));
    v.Ligne("Driver Version");
    v.Ligne("Driver Date");
    v.Separateur();
    const AdressePci a = LireAdresse(e.Valeur("Adresse"));
    v.Ligne("PCI Numéro", pci ? QString::number(a.bus) : QString());
    v.Ligne("Device Numéro", pci ? QString::number(a.device) : QString());
    v.Ligne("Fonction Numéro", pci ? QString::number(a.fonction) : QString());
    v.Separateur();
    // Names come from the list only when "Identifiant" reads as vendor:device and a list is given;
    // otherwise the parentheses stay empty.
    const auto id = Identifiants(e.Valeur("Identifiant"));
    QPair<QString, QString> nomsPci;
    if (id && noms)
        nomsPci = noms->LookupPciName(id->first, id->second);
    const auto hex = [](uint valeur, int chiffres) { return QStringLiteral("%1").arg(valeur, chiffres, 16, QLatin1Char('0')); };
    v.Ligne("Fabricant ID", id ? QStringLiteral("%1 (%2)").arg(hex(id->first, 4), nomsPci.first) : QString());
    v.Ligne("Device ID", id ? QStringLiteral("%1 (%2)").arg(hex(id->second, 4), nomsPci.second) : QString());
    // Subsystem as one number: device id above, vendor id below.
    const auto sous = Identifiants(e.Valeur("Sous-système"));
    // "1028:0a2b" has 0x0a2b as its second number, so it is shown as "0a2b1028".
    v.Ligne("Sous-système", sous ? hex((uint(sous->second) << 16) | sous->first, 8) : QString());
    bool ok = false;
    // Read as hex, so "0a" gives 10 and is shown again as "0a"; text that is not hex leaves the
    // row blank.
    const uint revision = e.Valeur("Révision").toUInt(&ok, 16);
    v.Ligne("Révision", ok ? hex(revision, 2) : QString());
    const QStringList ressources = e.Valeur("Ressources").split(QStringLiteral(", "), Qt::SkipEmptyParts);
    // With no resources and no IRQ, the view ends after the identifiers, with no trailing
    // separator.
    if (ressources.isEmpty() && e.Valeur("IRQ").isEmpty())
        return;
    v.Separateur();
    for (const QString& r : ressources) {
        // "mem 0xf0000000-0xf0ffffff": 64-bit addresses, at least 8 digits.
        const QString plage = r.section(' ', 1);
        // Start and end are read as hex and padded to 8 digits, so "io 0x3f8-0x3ff" is shown as a
        // Port Range "0x000003f8 - 0x000003ff". Any prefix other than "io" counts as memory.
        const quint64 debut = plage.section('-', 0, 0).toULongLong(nullptr, 16), fin = plage.section('-', 1).toULongLong(nullptr, 16);
        v.Ligne(r.startsWith(QLatin1String("io")) ? QStringLiteral("Port Range") : QStringLiteral("Plage Mémoire"),
                QStringLiteral("0x%1 - 0x%2").arg(debut, 8, 16, QLatin1Char('0')).arg(fin, 8, 16, QLatin1Char('0')));
    }
    if (!e.Valeur("IRQ").isEmpty())
        v.Ligne("Interrupt Line", QStringLiteral("IRQ%1").arg(e.Valeur("IRQ")));
}

void VueAdaptateurVideo(Vue& v, const ModeleMachine& m, const NoeudConfig& n, const ListesNoms* noms)
{
    const Element& e = n.valeurs;
    const auto id = Identifiants(e.Valeur("Identifiant"));
    // The chipset is the device name from the PCI list, or the card's vendor value when the list
    // has no name for it.
    QString puce = id && noms ? noms->LookupPciName(id->first, id->second).second : QString();
    if (puce.isEmpty())
        puce = e.Valeur("Fabricant");
    const QString memoire = e.Valeur("Mémoire");
    // The screen size from the first monitor wired to this card.
    QString taille;
    // A monitor belongs to the card when its connector starts with the card's name and '-', as
    // card "card0" with connector "card0-HDMI-A-1". The first such monitor with a decodable EDID
    // and a width above 0 gives the size, centimetres times 10.
    for (const EdidBrut& b : m.edids)
        if (b.connecteur.startsWith(e.Valeur("Nom") + '-') && taille.isEmpty())
            if (const auto edid = DecoderEdid(b.octets); edid && edid->largeurCm > 0)
                taille = QStringLiteral("(%1 x %2) mm").arg(edid->largeurCm * 10).arg(edid->hauteurCm * 10);
    v.Entete("Vidéo Adapter", n.texte);
    v.Ligne("Chipset", puce);
    v.Ligne("DAC");
    // "268435456" gives "268435456 B (256 MB)".
    v.Ligne("Mémoire", memoire.isEmpty() ? QString() : QStringLiteral("%1 B (%2 MB)").arg(memoire).arg(Mo(memoire)));
    v.Ligne("BIOS String");
    v.Separateur();
    v.Entete("BIOS Version", e.Valeur("Version du BIOS"));
    v.Ligne("BIOS Date");
    v.Separateur();
    v.Entete("Technologie");
    v.Ligne("Résolution");
    v.Ligne("Physique Taille", taille);
    v.Ligne("Pixel Largeur");
    v.Ligne("Pixel Hauteur");
    v.Ligne("Pixel Diagonal");
    v.Ligne("Font Résolution");
    // A rate in Hz.
    v.Ligne("Taux raffraîchissement vertical");
}

void VueMoniteur(Vue& v, const ModeleMachine& m, const NoeudConfig& n, const ListesNoms* noms)
{
    // The node's element number, less one, picks its EDID. A number past the list gets a default
    // entry, and a failed decode leaves the view empty.
    const auto edid = DecoderEdid(m.edids.value(n.element - 1).octets);
    if (!edid)
        return;
    // The vendor code and the product as four capital hex digits, so "DEL" and 0xa0b1 give
    // "DELA0B1", the key looked up in the monitor list.
    const QString modele = edid->fabricant + QStringLiteral("%1").arg(edid->produit, 4, 16, QLatin1Char('0')).toUpper();
    v.Entete("Moniteur", edid->nom);
    v.Ligne("Produit Numéro", QStringLiteral("%1").arg(edid->produit, 4, 16, QLatin1Char('0')).toUpper());
    v.Ligne("Modèle", QStringLiteral("%1 (%2)").arg(modele, noms ? noms->LookupMonitorName(modele) : QString()));
    v.Ligne("Constructeur", edid->fabricant);
    v.Ligne("Display Taille", QStringLiteral("(%1 x %2) cm").arg(edid->largeurCm).arg(edid->hauteurCm));
    v.Ligne("Display Gamma", QString::number(edid->gamma, 'f', 2));
    v.Ligne("Date", QStringLiteral("%1/%2").arg(edid->semaine).arg(edid->annee));
    v.Ligne("Numéro de série", QStringLiteral("%1").arg(edid->numeroSerie, 8, 16, QLatin1Char('0')));
}

void VueAudio(Vue& v, const NoeudConfig& n)
{
    v.Entete("Audio Adapter", n.texte);
    // Each input and output field gets its own row, in the order the element holds them, so a card
    // with several has several rows.
    for (const auto& [libelle, valeur] : n.valeurs.champs) {
        if (libelle == QStringLiteral("Entrée"))
            v.Ligne("WAVE In", valeur);
        else if (libelle == QLatin1String("Sortie"))
            v.Ligne("WAVE Out", valeur);
    }
    // Every sound card has one mixer.
    if (!n.valeurs.Valeur("Nom").isEmpty())
        v.Ligne("Mixer", n.valeurs.Valeur("Nom"));
}

void VueComposantsReseau(Vue& v, const ModeleMachine& m)
{
    QStringList protocoles, clients;
    // Protocols are listed in the order first seen: IPv4 when any adapter has an IPv4 address, and
    // IPv6 when any has an IPv6 one.
    for (const Element& e : m.Section(section::Reseau)) {
        if (!e.Valeur("Adresses IP").isEmpty() && !protocoles.contains("IPv4"))
            protocoles << QStringLiteral("IPv4");
        if (!e.Valeur("Adresses IPv6").isEmpty() && !protocoles.contains("IPv6"))
            protocoles << QStringLiteral("IPv6");
    }
    // One client per distinct file system among the Reseau_ elements.
    for (const Element& e : m.Section(section::Reseau_))
        if (!clients.contains(e.Valeur("Système de fichiers")))
            clients << e.Valeur("Système de fichiers");
    v.Entete("Protocoles", QString::number(protocoles.size()));
    for (const QString& p : protocoles)
        v.Ligne(p);
    v.Separateur();
    v.Entete("Clients", QString::number(clients.size()));
    for (const QString& c : clients)
        v.Ligne(c);
    v.Separateur();
    v.Entete("Services");
}

void VueAdaptateur(Vue& v, const Element& e)
{
    const QLocale fr(QLocale::French);
    const QString vitesse = e.Valeur("Vitesse");
    v.Entete("Adapter Nom", e.Valeur("Nom"));
    v.Ligne("Adresse MAC", e.Valeur("Adresse MAC"));
    v.Ligne("Adresse IP", JoindreAdresses(e.Valeur("Adresses IP")));
    v.Ligne("Type", e.Valeur("Genre").isEmpty() ? QStringLiteral("<unknown>") : e.Valeur("Genre"));
    // The first word of the speed times 1000, grouped, so "1000" gives 1 000 000 Kbps.
    v.Ligne("Max Vitesse", vitesse.isEmpty() ? QString() : fr.toString(vitesse.section(' ', 0, 0).toLongLong() * 1000) + QStringLiteral(" Kbps"));
    v.Ligne("MTU", e.Valeur("MTU").isEmpty() ? QString() : fr.toString(e.Valeur("MTU").toLongLong()) + QStringLiteral(" B"));
}

void VueImprimante(Vue& v, const Element& e)
{
    v.Ligne("Driver", e.Valeur("Modèle"));
    v.Ligne("Driver Chemin");
    v.Ligne("Driver Version");
    v.Ligne("Port", e.Valeur("Connexion"));
    v.Ligne("Moniteur");
    v.Ligne("Commentaire", e.Valeur("Description"));
}

void VueUsbConnectes(Vue& v, const ModeleMachine& m)
{
    Vue lignes;
    int nombre = 0;
    for (const Element& e : m.Section(section::Usb)) {
        // Hubs and devices without a parent are not counted.
        if (EstHub(e) || e.Valeur("Parent").isEmpty())
            continue;
        ++nombre;
        // Rows are gathered in a separate Vue first, so the header with the count can come before
        // them; blank ends are trimmed from the value.
        lignes.Ligne(NomUsb(e, false), QStringLiteral("%1 (%2)").arg(e.Valeur("Fabricant"), e.Valeur("Identifiant").trimmed()).trimmed());
    }
    v.Entete("Connecté Devices", QString::number(nombre));
    for (const LigneInfo& l : lignes.Lignes())
        v.Ligne(l.libelle, l.valeur);
}

void VueUsb(Vue& v, const Element& e, const ListesNoms* noms)
{
    const auto id = Identifiants(e.Valeur("Identifiant"));
    const QString version = e.Valeur("Version USB").trimmed();
    const QStringList fonctions = e.Valeur("Interfaces").split(QStringLiteral(", "), Qt::SkipEmptyParts);
    const QString puissance = e.Valeur("Puissance max.");
    // The device's class code becomes its English class name, then the tree's name for that class.
    v.Entete("Class", NomClasseUsb(ClasseUsbAnglaise(CodeClasseUsb(e))));
    v.Ligne("Nom", id && noms ? noms->LookupUsbName(id->first, id->second) : QString());
    // "046d:c52b" splits into "046d" and "c52b"; the rows stay blank unless the identifier reads
    // as two numbers.
    v.Ligne("Fabricant ID", id ? e.Valeur("Identifiant").left(4) : QString());
    v.Ligne("Produit ID", id ? e.Valeur("Identifiant").mid(5) : QString());
    v.Ligne("Constructeur", e.Valeur("Fabricant"));
    v.Ligne("Produit", e.Valeur("Produit"));
    v.Ligne("Numéro de série", e.Valeur("Numéro de série"));
    // A trailing "mA" is cut before reading, so "500mA" gives "500 mA".
    v.Ligne("Consommation électrique", puissance.isEmpty() ? QString() : QStringLiteral("%1 mA").arg(puissance.chopped(puissance.endsWith("mA") ? 2 : 0).toInt()));
    // The major number and the first digit after the dot: "2.00" gives "2.0" and "3.10" gives
    // "3.1".
    v.Ligne("Spécification", version.isEmpty() ? QString()
                             : QStringLiteral("%1.%2").arg(version.section('.', 0, 0).toInt()).arg(version.section('.', 1).left(1).toInt()));
    v.Ligne("Featured devices", QString::number(fonctions.size()));
    v.Separateur();
    // "0=sdb": the disk the first function gives.
    QMap<int, QStringList> unites;
    // Each "index=disk" entry adds "disk:" under that function index, so several disks of one
    // function are joined with commas.
    for (const QString& u : e.Valeur("Unités").split(QStringLiteral(", "), Qt::SkipEmptyParts))
        unites[u.section('=', 0, 0).toInt()] << u.section('=', 1) + QLatin1Char(':');
    for (qsizetype i = 0; i < fonctions.size(); ++i) {
        // Each interface reads as a class code, a blank, then its name.
        v.Entete("Device", NomClasseUsb(ClasseUsbAnglaise(fonctions[i].section(' ', 0, 0))));
        v.Ligne("Nom", fonctions[i].section(' ', 1));
        v.Ligne("Lecteur", unites.value(int(i)).join(QStringLiteral(", ")));
    }
}

// "CD-R, CD-RW" as the list "CD-R,CD-RW,".
QString ListeCapacites(const QString& liste)
{
    QString texte;
    for (const QString& disque : liste.split(QStringLiteral(", "), Qt::SkipEmptyParts))
        texte += disque + QLatin1Char(',');
    return texte;
}

void VueUnitePhysique(Vue& v, const Element& d, bool optique)
{
    // An address "0:0:1:0" gives Adapter 0, Target 1 and LUN 0; its second field is not shown. An
    // address with other than four fields shows none of the three rows.
    const QStringList scsi = d.Valeur("Adresse SCSI").split(QLatin1Char(':'));
    v.Ligne("Modèle", d.Valeur("Modèle"));
    v.Ligne("Révision", d.Valeur("Révision"));
    v.Ligne("Numéro de série", d.Valeur("Numéro de série"));
    v.Ligne("Bus Type", d.Valeur("Bus"));
    // The caller says whether the drive is optical. An optical drive reads as DVD when its read
    // list names DVD, and as CD-ROM otherwise.
    v.Ligne("Device Type", !optique ? QStringLiteral("Disque") : d.Valeur("Lecture").contains(QLatin1String("DVD")) ? QStringLiteral("DVD")
                                                                                                               : QStringLiteral("CD-ROM"));
    // Optical drives are always removable media; disks are removable only when their "Amovible"
    // value is "1".
    v.Ligne("Media Type", optique || d.Valeur("Amovible") == QLatin1String("1") ? QStringLiteral("Amovible") : QStringLiteral("Fixe"));
    if (optique) {
        v.Ligne("Read Caps", ListeCapacites(d.Valeur("Lecture")));
        v.Ligne("Write Caps", ListeCapacites(d.Valeur("Ecriture")));
    }
    if (scsi.size() == 4) {
        v.Ligne("Adapter", scsi[0]);
        v.Ligne("Target", scsi[2]);
        v.Ligne("LUN", scsi[3]);
    }
    v.Separateur();
    v.Ligne("Capacité", TexteMo(d.Valeur("Taille")));
    v.Ligne("Nombre de Cylindres");
    v.Ligne("Nombre de Têtes");
    v.Ligne("Secteurs par Piste");
    v.Ligne("Octets par Secteur", d.Valeur("Octets par secteur"));
    v.Separateur();
    v.Ligne("ATA Version");
    v.Ligne("ECC Code");
    v.Ligne("Buffer");
    v.Separateur();
    v.Entete("S.M.A.R.T.");
    v.Ligne("Température", d.Valeur("Température").isEmpty() ? QString::fromUtf8(NonDisponible) : d.Valeur("Température"));
}

// The rows a mounted volume shares with the partition view.
void LignesVolume(Vue& v, const Element* volume, const Element* partition)
{
    v.Ligne("Label du volume", partition ? partition->Valeur("Etiquette") : QString());
    v.Ligne("Numéro de série", partition ? partition->Valeur("UUID") : QString());
    v.Ligne("Capacité", volume ? TexteMo(volume->Valeur("Taille")) : QString());
    v.Ligne("Espace disponible", volume ? TexteMo(volume->Valeur("Libre")) : QString());
    v.Ligne("File system", volume ? volume->Valeur("Système de fichiers") : QString());
}

QString TypeLecteur(const ModeleMachine& m, const Element& volume, bool reseau)
{
    return reseau ? QStringLiteral("Réseau") : VolumeAmovible(m, volume) ? QStringLiteral("Amovible") : QStringLiteral("Fixe");
}

void VuePartition(Vue& v, const ModeleMachine& m, const Element& p)
{
    const Element* volume = VolumeDe(m, p.Valeur("Nom"));
    // A disc has no partition table: only its volume.
    if (!p.Valeur("Disque").isEmpty()) {
        v.Entete("Type");
        // The active flag is unknown, so the check row gets no value.
        v.Coche("Active", std::nullopt);
        v.Ligne("Système", volume ? volume->Valeur("Système de fichiers") : QString());
        v.Ligne("Offset début", p.Valeur("Début").isEmpty() ? QString() : QStringLiteral("%1 B").arg(p.Valeur("Début")));
        v.Ligne("Taille", TexteMo(p.Valeur("Taille")));
        v.Separateur();
    }
    // The unit is the mount point of the partition's volume; an unmounted partition leaves this
    // row and the type blank.
    v.Ligne("Unité", volume ? volume->Valeur("Point de montage") : QString());
    v.Ligne("Type", volume ? TypeLecteur(m, *volume, false) : QString());
    LignesVolume(v, volume, &p);
}

void VueLecteur(Vue& v, const ModeleMachine& m, const Element& volume, bool reseau)
{
    const Element* partition = nullptr;
    // Takes the partition whose name ends the volume's source after a '/', so "/dev/sda1" matches
    // "sda1". With several matches the last one wins; with none, the rows taken from the partition
    // stay blank.
    for (const Element& p : m.Section(section::Partitions))
        if (volume.Valeur("Source").endsWith('/' + p.Valeur("Nom")))
            partition = &p;
    v.Ligne("Drive", volume.Valeur("Point de montage"));
    v.Ligne("Type", TypeLecteur(m, volume, reseau));
    if (reseau)
        v.Ligne("UNC Path", volume.Valeur("Source"));
    LignesVolume(v, &volume, partition);
}

void VueAspi(Vue& v, const Element& e)
{
    // "Adresse" is split on ':' as for the disks; missing fields read as empty.
    const QStringList a = e.Valeur("Adresse").split(QLatin1Char(':'));
    v.Entete("Modèle", e.Valeur("Modèle"));
    v.Ligne("Révision", e.Valeur("Révision"));
    v.Ligne("Type", e.Valeur("Type"));
    v.Ligne("Adapter", a.value(0));
    v.Ligne("ID", a.value(2));
    v.Ligne("LUN", a.value(3));
    v.Ligne("Extra");
}

void VueNombre(Vue& v, const NoeudConfig& n)
{
    // The count header, then one caption-only row per child.
    v.Entete("Nombre d'éléments", QString::number(n.enfants.size()));
    for (const NoeudConfig& e : n.enfants)
        v.Ligne(e.texte);
}

} // namespace

LignesPage LignesNoeud(const ModeleMachine& m, const NoeudConfig& n, const ListesNoms* noms)
{
    Vue v;
    // Element nodes are numbered from 1. Category nodes have 0, and most show nothing or only a
    // summary.
    const bool element = n.element > 0;
    switch (n.genre) {
    case Racine: VueApercu(v, m, n.texte); break;
    case Processeurs: element ? VueProcesseur(v, m, n.valeurs) : VueProcesseurs(v, m); break;
    case CacheCpu: VueCache(v, m); break;
    // Each group's count is its field count less one, since the group view leaves its "Groupe"
    // field out.
    case Caracteristiques:
        // The count row of the second group says it is the extended standard one.
        for (const NoeudConfig& g : n.enfants)
            v.Ligne(g.genre == GroupeFonctions + 1 ? QStringLiteral("Standard(Ex)-2") : g.texte,
                    QString::number(g.valeurs.champs.size() - 1));
        break;
    case Memoire: VueMemoire(v, m); break;
    case CarteMere: VueCarteMere(v, m); break;
    case Bus: case Groupe:
        VueNombre(v, n);
        // No probe from the firmware nor from the kernel's sensors: say so rather than show nothing.
        if (n.texte == QStringLiteral("Température Probe") && n.enfants.isEmpty())
            v.Ligne("Température du processeur", QString::fromUtf8(NonDisponible));
        break;
    case Video: if (element) VueAdaptateurVideo(v, m, n, noms); break;
    case Moniteur: if (element) VueMoniteur(v, m, n, noms); break;
    case Audio: VueAudio(v, n); break;
    case Reseau: element ? VueAdaptateur(v, n.valeurs) : VueComposantsReseau(v, m); break;
    case Imprimante: if (element) VueImprimante(v, n.valeurs); break;
    case Peripherique:
        if (element)
            VuePeripherique(v, n, noms);
        else
            v.Entete("Device Count", QString::number(n.enfants.size()));
        break;
    case Smbios: VueTablesSmbios(v, m); break;
    case Usb: element ? VueUsb(v, n.valeurs, noms) : VueUsbConnectes(v, m); break;
    case ClasseUnite: if (element) v.Entete("Class", n.valeurs.Valeur("Class")); break;
    // With 2 disks, element 3 is the first optical drive.
    case UnitePhysique:
        // Optical drives are numbered after the disks.
        if (element)
            VueUnitePhysique(v, n.valeurs, n.element > m.Section(section::Disques).size());
        break;
    case Partition: if (element) VuePartition(v, m, n.valeurs); break;
    case LecteurReseau: case LecteurAmovible: case AutreLecteur:
        if (element)
            VueLecteur(v, m, n.valeurs, n.genre == LecteurReseau);
        break;
    case Aspi: if (element) VueAspi(v, n.valeurs); break;
    default:
        // A processor sensor of hwmon among the firmware's probes: it has no structure.
        if (n.genre == Sonde && n.structure < 0 && element) {
            v.Entete("Nom", n.valeurs.Valeur("Nom"));
            v.Ligne("Genre", n.valeurs.Valeur("Genre"));
            v.Ligne("Valeur", n.valeurs.Valeur("Valeur"));
            v.Ligne("Source", QStringLiteral("hwmon (%1)").arg(n.valeurs.Valeur("Pilote")));
            break;
        }
        // Kinds 4 to 8 and 41 are the feature groups: one check per field other than "Groupe",
        // ticked when its value is "1".
        if ((n.genre >= GroupeFonctions && n.genre < GroupeFonctions + 5) || n.genre == GroupeFeuille7) {
            for (const auto& [libelle, valeur] : n.valeurs.champs)
                if (libelle != "Groupe")
                    v.Coche(libelle, valeur == "1");
            break;
        }
        // The firmware table's nodes: their structure, or the kernel's identity when it is unreadable.
        if (const QList<StructureSmbios> smbios = DecouperSmbios(m.tableDmi); n.structure >= 0 && n.structure < smbios.size())
            LignesSmbios(v, smbios[n.structure], n.sousElement);
        else if (n.genre >= Chassis && n.genre <= CarteSmbios)
            VueIdentite(v, m, n.genre);
        break;
    }
    // A kind with no case, or a category that only shows its elements, returns an empty list.
    return v.Lignes();
}

} // namespace kv::explorateur
