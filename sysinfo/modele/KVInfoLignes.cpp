/*
 * Turns one machine model into the rows of one page. A Pages object collects rows in l_ through
 * the low-level helpers Entete, Ligne, Coche and Separateur. Champ, Bloc and Liste sit on top of
 * them and decide how each labelled value is shown. Construire picks the builder for the requested
 * page, removes a trailing separator and returns the rows. The SMBIOS table is split once when the
 * object is built and shared by the Machine, CPU and Memory pages. LignesDuModele makes a fresh
 * Pages for each call, so rows never carry over from one page to the next.
 */
#include "sysinfo/modele/KVInfoLignes.h"

#include "sysinfo/modele/KVEdid.h"
#include "sysinfo/modele/KVInfoCollecte.h"
#include "sysinfo/modele/KVInfoLecture.h"
#include "sysinfo/modele/KVSmbios.h"

#include <QLocale>
#include <QSet>
#include <cmath>

namespace kv::sysinfo {

namespace {

// Indexed by int(Page), so the order must follow the Page enumeration, with exactly NombrePages
// entries; TitrePage is the only reader.
constexpr const char* Titres[NombrePages] = {
    " Machine ", " Système d'exploitation", " CPU ", " Mémoire", " Affichage", " Moniteur ", " APM ",
    " Media/audio", " Réseau", " Périphériques", " Imprimantes", " Stockage", " USB ", " Moteurs logiciels",
    " Lecteurs", "Heure/zone", " Démarrage", " Logiciels", " Processes ", "About", " Drivers ", " Services "};

// Values counted in bytes by the collectors, shown in binary units.
const QSet<QString> EnOctets = {"Taille", "Libre", "Début", "Mémoire", "Physique total", "Physique disponible",
                                "Fichier d'échange total", "Fichier d'échange libre"};
// Values that are yes/no, shown as check rows.
const QSet<QString> Coches = {"Amovible", "Système", "Heure d'été", "Par défaut"};

// True only for a non-empty string made of digits: "4096" passes, while "" and "4 Go" fail. Values
// the collectors have already formatted therefore reach the page unchanged.
bool Chiffres(const QString& t)
{
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

// Builds the rows for a single call: l_ only grows, so Construire is meant to run once per
// instance.
class Pages {
public:
    explicit Pages(const ModeleMachine& m) : m_(m) {}

    void Entete(const QString& texte) { l_ << LigneInfo{LigneInfo::Style::Entete, texte, {}, false}; }
    void Separateur()
    {
        // A separator only follows a real row and never another separator, so an empty Bloc or a
        // page start adds nothing.
        if (!l_.isEmpty() && l_.back().style != LigneInfo::Style::Separateur)
            l_ << LigneInfo{LigneInfo::Style::Separateur, {}, {}, false};
    }
    void Ligne(const QString& libelle, const QString& valeur) { l_ << LigneInfo{LigneInfo::Style::Normale, libelle, valeur, false}; }
    void Coche(const QString& libelle, bool coche) { l_ << LigneInfo{LigneInfo::Style::Coche, libelle, coche ? "1" : "0", coche}; }

    // The order of the tests matters: a check label wins over everything else. Next, a
    // byte-counted label whose value is all digits goes through TexteOctets, so "Taille" = "4096"
    // is shown in binary units. Any other value, such as "Taille" = "4 Go", is shown as it is.
    void Champ(const QString& libelle, const QString& valeur, bool toutCoche = false)
    {
        if (toutCoche || Coches.contains(libelle))
            Coche(libelle, valeur == "1");
        else if (EnOctets.contains(libelle) && Chiffres(valeur))
            Ligne(libelle, TexteOctets(valeur.toULongLong()));
        else
            Ligne(libelle, valeur);
    }

    // Each element under a header: `titre`, or the value of the field `cleTitre` (then not repeated).
    void Bloc(const QString& titre, const Elements& elements, const QString& cleTitre = {}, bool toutCoche = false)
    {
        for (const Element& e : elements) {
            // With cleTitre "Nom", an element whose Nom is "eth0" gets the header "eth0" and no
            // Nom row. An element without that value gets the fixed titre.
            Entete(cleTitre.isEmpty() || e.Valeur(cleTitre).isEmpty() ? titre : e.Valeur(cleTitre));
            for (const auto& [libelle, valeur] : e.champs)
                if (libelle != cleTitre)
                    Champ(libelle, valeur, toutCoche);
            Separateur();
        }
    }

    // One row per element: its label field and its value field.
    void Liste(const QString& titre, const Elements& elements, const QString& cleLibelle, const QString& cleValeur)
    {
        // An empty list adds no header and no separator.
        if (elements.isEmpty())
            return;
        Entete(titre);
        for (const Element& e : elements)
            Champ(e.Valeur(cleLibelle), e.Valeur(cleValeur));
        Separateur();
    }

    LignesPage Construire(Page page);

private:
    void Machine();
    void Cpu();
    void Memoire();
    void Moniteurs();
    void Usb();
    void APropos();

    const ModeleMachine& m_;
    // Initialised after m_ only because m_ is declared first; reordering these members would read
    // an unbound reference.
    const QList<StructureSmbios> smbios_ = DecouperSmbios(m_.tableDmi);
    LignesPage l_;
};

void Pages::Machine()
{
    Bloc("Ordinateur", m_.Section(section::Ordinateur));
    const Elements bios = ElementsSmbios(smbios_, GenreSmbios::Bios);
    // An empty BIOS list means the raw table could not be read or holds no type 0 structure. In
    // that case only the kernel's DMI identity section is shown.
    if (bios.isEmpty()) {
        // Without the raw table (it is root's), the identity the kernel shows to everyone.
        Bloc("Identification (DMI)", m_.Section(section::DmiId));
    } else {
        Bloc("BIOS", bios);
        Bloc("Système", ElementsSmbios(smbios_, GenreSmbios::Systeme));
        Bloc("Carte mère", ElementsSmbios(smbios_, GenreSmbios::Carte));
        Bloc("Boîtier", ElementsSmbios(smbios_, GenreSmbios::Boitier));
        Bloc("Emplacement", ElementsSmbios(smbios_, GenreSmbios::Emplacements), "Nom");
        Bloc("Port", ElementsSmbios(smbios_, GenreSmbios::Ports), "Externe");
        Bloc("Périphérique intégré", ElementsSmbios(smbios_, GenreSmbios::Integres), "Nom");
        Bloc("Sonde", ElementsSmbios(smbios_, GenreSmbios::Sondes), "Nom");
    }
}

void Pages::Cpu()
{
    const Elements& processeurs = m_.Section(section::Processeurs);
    // Headers are numbered ("Processeur 1", "Processeur 2") only when there is more than one
    // processor element; each element is passed as a one-element list.
    for (qsizetype i = 0; i < processeurs.size(); ++i)
        Bloc(processeurs.size() > 1 ? QStringLiteral("Processeur %1").arg(i + 1) : QStringLiteral("Processeur"), {processeurs[i]});
    Bloc("Support (SMBIOS)", ElementsSmbios(smbios_, GenreSmbios::Processeurs), "Support");
    Elements caches = m_.Section(section::CachesCpu);
    if (!caches.isEmpty()) {
        Entete("Caches");
        for (const Element& c : caches)
            Ligne(c.Valeur("Niveau") + ' ' + c.Valeur("Type"), c.Valeur("Taille"));
        Separateur();
    }
    Bloc("Cache", ElementsSmbios(smbios_, GenreSmbios::Caches), "Nom");
    // Each feature group becomes a header named by its Groupe value. Every other field in the
    // group is a check row that is ticked when its value is "1".
    for (const Element& g : m_.Section(section::FonctionsCpu)) {
        Entete(g.Valeur("Groupe"));
        for (const auto& [libelle, valeur] : g.champs)
            if (libelle != "Groupe")
                Coche(libelle, valeur == "1");
        Separateur();
    }
}

void Pages::Memoire()
{
    QString source;
    // MemoireTotaleMo also fills source. A zero total suppresses the whole block, including the
    // /proc/meminfo fields below.
    const quint64 total = MemoireTotaleMo(m_, &source);
    if (total > 0) {
        Entete("Mémoire");
        Ligne("Mémoire installée", QStringLiteral("%1 Mo").arg(total));
        Ligne("Source", source);
        // These rows go through Champ, so byte-counted labels such as "Physique total" are
        // converted to binary units.
        for (const auto& [libelle, valeur] : m_.Unique(section::Memoire).champs)
            Champ(libelle, valeur);
        Separateur();
    }
    Bloc("Ensemble de mémoire", ElementsSmbios(smbios_, GenreSmbios::Memoire));
    Bloc("Module", ElementsSmbios(smbios_, GenreSmbios::ModulesMemoire), "Emplacement");
}

void Pages::Moniteurs()
{
    for (const EdidBrut& brut : m_.edids) {
        // EDIDs that DecoderEdid rejects are skipped without a row.
        const auto edid = DecoderEdid(brut.octets);
        if (!edid)
            continue;
        Entete(edid->nom.isEmpty() ? QStringLiteral("Moniteur") : edid->nom);
        Ligne("Connecteur", brut.connecteur);
        Ligne("Constructeur", edid->fabricant);
        // The product code is padded to four uppercase hex digits: 6699 gives "1A2B".
        Ligne("Produit", QStringLiteral("%1").arg(edid->produit, 4, 16, QLatin1Char('0')).toUpper());
        if (!edid->serieTexte.isEmpty())
            Ligne("Numéro de série", edid->serieTexte);
        else if (edid->numeroSerie)
            Ligne("Numéro de série", QStringLiteral("%1").arg(edid->numeroSerie, 8, 16, QLatin1Char('0')));
        if (edid->largeurCm && edid->hauteurCm) {
            Ligne("Taille", QStringLiteral("(%1 x %2) cm").arg(edid->largeurCm).arg(edid->hauteurCm));
            // The diagonal is in inches: 53 x 30 cm gives hypot ≈ 60.90 cm, divided by 2.54 ≈
            // 23.98, shown as "24,0 pouces" with the French decimal comma.
            const double pouces = std::hypot(edid->largeurCm, edid->hauteurCm) / 2.54;
            Ligne("Diagonale", QLocale(QLocale::French).toString(pouces, 'f', 1) + QStringLiteral(" pouces"));
        }
        // Week 255 marks a model year; week 0, a year alone.
        Ligne("Date", edid->semaine == 255 ? QStringLiteral("modèle %1").arg(edid->annee)
                      : edid->semaine == 0 ? QString::number(edid->annee)
                                           : QStringLiteral("%1/%2").arg(edid->semaine).arg(edid->annee));
        Ligne("Version EDID", edid->version);
        if (edid->gamma > 0)
            Ligne("Gamma", QString::number(edid->gamma, 'f', 2));
        Ligne("Entrée", edid->numerique ? "Numérique" : "Analogique");
        Coche("Somme de contrôle valide", edid->sommeValide);
        Separateur();
    }
}

void Pages::Usb()
{
    const Elements& usb = m_.Section(section::Usb);
    QSet<QString> connus;
    // All device paths are collected first, so the top level can tell which elements have a parent
    // that is present.
    for (const Element& e : usb)
        connus.insert(e.Valeur("Chemin"));
    // Depth-first from the root hubs, children in the collectors' order.
    std::function<void(const QString&, int)> descendre = [&](const QString& parent, int niveau) {
        for (const Element& e : usb) {
            const QString p = e.Valeur("Parent");
            // At the top level, an element is a root when its Parent is not the path of any listed
            // device. Below that, only the elements whose Parent equals the current path are kept.
            // Scanning the whole list at each level keeps the collectors' order among siblings.
            if (parent.isEmpty() ? connus.contains(p) : p != parent)
                continue;
            QString valeur = e.Valeur("Identifiant");
            if (!e.Valeur("Fabricant").isEmpty())
                valeur += " - " + e.Valeur("Fabricant");
            // Each level of depth indents the name by four blanks.
            Ligne(QString(niveau * 4, QLatin1Char(' ')) + e.Valeur("Nom"), valeur);
            descendre(e.Valeur("Chemin"), niveau + 1);
        }
    };
    // An empty USB section adds no header.
    if (usb.isEmpty())
        return;
    Entete("Arborescence USB");
    descendre({}, 0);
    Separateur();
}

void Pages::APropos()
{
    Entete("Korvel");
    Ligne("Version", VersionModele());
    Separateur();
    // The "Données" block appears only when the header has a machine name or a valid creation
    // date.
    if (!m_.entete.machine.isEmpty() || m_.entete.creation.isValid()) {
        Entete("Données");
        Ligne("Machine", m_.entete.machine);
        Ligne("Description", QStringLiteral("%1 / %2").arg(m_.entete.texte1, m_.entete.texte2));
        Ligne("Version", m_.entete.version);
        Ligne("Créé le", m_.entete.creation.toString("dd/MM/yyyy HH:mm:ss"));
    }
}

LignesPage Pages::Construire(Page page)
{
    switch (page) {
    case Page::Machine: Machine(); break;
    case Page::OS: Bloc("Système d'exploitation", m_.Section(section::Systeme)); break;
    case Page::CPU: Cpu(); break;
    case Page::Memory: Memoire(); break;
    case Page::Display: Bloc("Carte graphique", m_.Section(section::Affichage), "Nom"); break;
    case Page::Monitor: Moniteurs(); break;
    case Page::APM: Bloc("Alimentation", m_.Section(section::Energie), "Nom"); break;
    case Page::Media: {
        Bloc("Carte son", m_.Section(section::Audio), "Nom");
        Elements multimedia;
        // Only PCI devices whose class code text begins with "04" are listed on the Media page.
        for (const Element& e : m_.Section(section::Pci))
            if (e.Valeur("Code classe").startsWith("04"))
                multimedia << e;
        Bloc("Périphérique multimédia PCI", multimedia, "Adresse");
        break;
    }
    case Page::Network: Bloc("Carte réseau", m_.Section(section::Reseau), "Nom"); break;
    case Page::Devices:
        Bloc("PCI", m_.Section(section::Pci), "Adresse");
        Liste("ACPI", m_.Section(section::Acpi), "Nom", "HID");
        Bloc("Port", m_.Section(section::Ports), "Nom");
        break;
    case Page::Printers: Bloc("Imprimante", m_.Section(section::Imprimantes), "Nom"); break;
    case Page::Storage: {
        for (const Element& d : m_.Section(section::Disques)) {
            // The disk header uses its number and its model, or its name when the model is empty.
            // The number is then left out of the rows.
            Entete(QStringLiteral("Disque %1 : %2").arg(d.Valeur("Numéro"), d.Valeur("Modèle").isEmpty() ? d.Valeur("Nom") : d.Valeur("Modèle")));
            for (const auto& [libelle, valeur] : d.champs)
                if (libelle != "Numéro")
                    Champ(libelle, valeur);
            Separateur();
        }
        Bloc("Partition", m_.Section(section::Partitions), "Nom");
        Bloc("Lecteur optique", m_.Section(section::Optiques), "Nom");
        Bloc("Périphérique SCSI", m_.Section(section::Scsi), "Adresse");
        break;
    }
    case Page::USB: Usb(); break;
    case Page::Engines: Liste("Moteurs logiciels", m_.Section(section::Moteurs), "Nom", "Version"); break;
    case Page::Drives:
        Bloc("Volume", m_.Section(section::Volumes), "Point de montage");
        Bloc("Partage réseau", m_.Section(section::Reseau_), "Point de montage");
        Liste("Lecteurs optiques", m_.Section(section::Optiques), "Lettre", "Modèle");
        break;
    case Page::TimeZone: Bloc("Heure/zone", m_.Section(section::Fuseau)); break;
    case Page::Startup: {
        QStringList emplacements;
        // Startup entries are grouped by Emplacement in order of first appearance, and each group
        // gets its own header.
        for (const Element& e : m_.Section(section::Demarrage))
            if (!emplacements.contains(e.Valeur("Emplacement")))
                emplacements << e.Valeur("Emplacement");
        for (const QString& emplacement : emplacements) {
            Entete(emplacement);
            for (const Element& e : m_.Section(section::Demarrage))
                if (e.Valeur("Emplacement") == emplacement)
                    Ligne(e.Valeur("Nom"), e.Valeur("Commande"));
            Separateur();
        }
        break;
    }
    case Page::Software: Liste(QStringLiteral("Logiciels installés (%1)").arg(m_.Section(section::Logiciels).size()), m_.Section(section::Logiciels), "Nom", "Version"); break;
    case Page::Processes:
        if (!m_.Section(section::Processus).isEmpty()) {
            Entete(QStringLiteral("Processus (%1)").arg(m_.Section(section::Processus).size()));
            for (const Element& p : m_.Section(section::Processus))
                Ligne(p.Valeur("Nom"), QStringLiteral("PID %1, %2").arg(p.Valeur("PID"), TexteOctets(p.Valeur("Mémoire").toULongLong())));
            Separateur();
        }
        break;
    case Page::About: APropos(); break;
    case Page::Drivers: Liste(QStringLiteral("Modules du noyau (%1)").arg(m_.Section(section::Modules).size()), m_.Section(section::Modules), "Nom", "Fichier"); break;
    case Page::Services:
        if (!m_.Section(section::Services).isEmpty()) {
            Entete(QStringLiteral("Services (%1)").arg(m_.Section(section::Services).size()));
            for (const Element& s : m_.Section(section::Services))
                Ligne(s.Valeur("Nom"), QStringLiteral("%1 (%2) - %3").arg(s.Valeur("Etat"), s.Valeur("Sous-état"), s.Valeur("Description")));
            Separateur();
        }
        break;
    }
    // No separator closes a page.
    if (!l_.isEmpty() && l_.back().style == LigneInfo::Style::Separateur)
        l_.pop_back();
    return l_;
}

} // namespace

LignesPage LignesDuModele(const ModeleMachine& modele, Page page)
{
    // A fresh Pages is built for each call, so the SMBIOS table is split again every time a page
    // is asked for.
    return Pages(modele).Construire(page);
}

QString TitrePage(Page page)
{
    const int i = int(page);
    // A page number outside 0..NombrePages-1 gives an empty caption.
    return i >= 0 && i < NombrePages ? QString::fromUtf8(Titres[i]) : QString();
}

} // namespace kv::sysinfo
