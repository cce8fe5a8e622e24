/*
 * Builds the four summary tables from a list of machine models and writes any one of them as CSV.
 * BuildSummary makes one hardware row and one network row per machine. It counts software products
 * and operating systems across machines with Compter, which merges rows whose text matches
 * regardless of case. The software, OS and network rows are then sorted by their first cell.
 * ExportListToCsv turns a table into semicolon-separated UTF-8 text with CR LF line ends.
 */
#include "programs/kv_configexplorer/Synthese.h"

#include "sysinfo/arbre/ArbreConfig.h"

#include "sysinfo/modele/KVInfoCollecte.h"
#include "sysinfo/modele/KVSmbios.h"

#include <QDateTime>
#include <QLocale>

namespace kv::explorateur {

using namespace kv::sysinfo;

namespace {

QString Machine(const ModeleMachine& m)
{
    // Falls back to the Nom of the Ordinateur section when the header has no machine name.
    return m.entete.machine.isEmpty() ? m.Unique(section::Ordinateur).Valeur("Nom") : m.entete.machine;
}

QString Paire(const QString& a, const QString& b)
{
    // Each part and the result are trimmed, so a missing half leaves no stray space: ("X ", "")
    // gives "X".
    return QStringLiteral("%1 %2").arg(a.trimmed(), b.trimmed()).trimmed();
}

// Adapters with an IPv4 address (an unconfigured one has none, as "0.0.0.0" elsewhere).
QList<Element> AdaptateursAdresses(const ModeleMachine& m)
{
    QList<Element> l;
    for (const Element& e : m.Section(section::Reseau)) {
        const QString ip = e.Valeur("Adresses IP");
        if (!ip.isEmpty() && !ip.contains(QLatin1String("0.0.0.0")))
            l << e;
    }
    return l;
}

// A row per distinct text (case ignored), counting and naming the machines.
void Compter(TableSynthese& t, const QString& texte, const QString& machine)
{
    // A linear search in which the first matching row keeps its spelling. For example, "Outil" on
    // A then "outil" on B gives {"Outil", "2", "A,B"}.
    for (QStringList& l : t.lignes)
        if (l[0].compare(texte, Qt::CaseInsensitive) == 0) {
            l[1] = QString::number(l[1].toInt() + 1);
            l[2] += QLatin1Char(',') + machine;
            return;
        }
    t.lignes << QStringList{texte, QStringLiteral("1"), machine};
}

void TrierParPremiere(TableSynthese& t)
{
    // stable_sort keeps rows with equal names in the order they were added. The comparison follows
    // the user's locale, so the order can differ between systems.
    std::stable_sort(t.lignes.begin(), t.lignes.end(),
                     [](const QStringList& a, const QStringList& b) { return QString::localeAwareCompare(a[0], b[0]) < 0; });
}

} // namespace

QString TexteSysteme(const ModeleMachine& m)
{
    const Element s = m.Unique(section::Systeme);
    return Paire(s.Valeur("Nom"), s.Valeur("Version du noyau"));
}

Synthese BuildSummary(const QList<const ModeleMachine*>& machines)
{
    Synthese s;
    s.nombre = int(machines.size());
    s.materiel.colonnes = {"Machine", "CPU Count", "CPU Vendor", "CPU Name", "CPU Freq [MHz]", "Memory [MB]", "HDD Count",
                           "Capacity [GB]", "CDROM Count", "DVD Count", "Tape Count", "System", "Mainboard",
                           "Graphic Adapter", "Network Adapter", "Audio Adapter", "Operating System", "Product Key"};
    s.logiciels.colonnes = {"Produit", "Nombre", "Chemin"};
    s.os.colonnes = {"Nom", "Nombre", "Chemin"};
    s.reseau.colonnes = {"Machine", "Adresse IP", "Adresse MAC"};
    for (const ModeleMachine* m : machines) {
        const QString machine = Machine(*m);
        const Elements& cpus = m->Section(section::Processeurs);
        // value(0) gives an empty Element when there is no processor, so its cells come out empty.
        const Element cpu = cpus.value(0);
        int disques = 0;
        quint64 capacite = 0;
        for (const Element& d : m->Section(section::Disques))
            if (d.Valeur("Amovible") != QLatin1String("1")) {
                ++disques;
                capacite += d.Valeur("Taille").toULongLong() >> 30;
            }
        int cd = 0, dvd = 0, bandes = 0;
        for (const Element& o : m->Section(section::Optiques))
            ++(o.Valeur("Modèle").contains(QLatin1String("DVD"), Qt::CaseInsensitive) ? dvd : cd);
        for (const Element& e : m->Section(section::Scsi))
            bandes += e.Valeur("Type") == QLatin1String("Bande");
        const QList<StructureSmbios> smbios = DecouperSmbios(m->tableDmi);
        const Element dmi = m->Unique(section::DmiId);
        const Element systeme = ElementsSmbios(smbios, GenreSmbios::Systeme).value(0);
        const Element carte = ElementsSmbios(smbios, GenreSmbios::Carte).value(0);
        // The decoded firmware table is preferred; the DmiId section is used only when its first
        // system structure has no fields. The board cell below follows the same rule.
        const QString texteSysteme = systeme.champs.isEmpty()
                                         ? Paire(dmi.Valeur("Fabricant du système"), dmi.Valeur("Modèle du système"))
                                         : Paire(systeme.Valeur("Fabricant"), systeme.Valeur("Modèle"));
        const QString texteCarte = carte.champs.isEmpty()
                                       ? Paire(dmi.Valeur("Fabricant de la carte mère"), dmi.Valeur("Modèle de la carte mère"))
                                       : Paire(carte.Valeur("Fabricant"), carte.Valeur("Modèle"));
        const QList<Element> adaptateurs = AdaptateursAdresses(*m);
        const QString os = TexteSysteme(*m);
        // Fréquence keeps only the number before the first space: "2400 MHz" gives 2400, and text
        // that is not a number gives 0.
        s.materiel.lignes << QStringList{
            machine, QString::number(cpus.size()), cpu.Valeur("Fabricant"), cpu.Valeur("Nom"),
            QString::number(cpu.Valeur("Fréquence").section(QLatin1Char(' '), 0, 0).toInt()),
            QString::number(MemoireTotaleMo(*m)), QString::number(disques), QString::number(capacite),
            QString::number(cd), QString::number(dvd), QString::number(bandes), texteSysteme, texteCarte,
            m->Section(section::Affichage).value(0).Valeur("Nom"),
            adaptateurs.isEmpty() ? QString() : adaptateurs.last().Valeur("Nom"),
            m->Section(section::Audio).value(0).Valeur("Nom"), os,
            QString()};  // a product key has no place in a file meant to be shared
        for (const Element& l : m->Section(section::Logiciels))
            Compter(s.logiciels, l.Valeur("Nom"), machine);
        Compter(s.os, os, machine);
        QStringList ip, mac;
        for (const Element& a : adaptateurs) {
            // Every adapter with an address adds its IP list and MAC, so one row can hold several
            // comma-joined values.
            ip << JoindreAdresses(a.Valeur("Adresses IP"));
            mac << a.Valeur("Adresse MAC");
        }
        s.reseau.lignes << QStringList{machine, ip.join(QLatin1Char(',')), mac.join(QLatin1Char(','))};
    }
    // The hardware table is not sorted and keeps the input order.
    TrierParPremiere(s.logiciels);
    TrierParPremiere(s.os);
    TrierParPremiere(s.reseau);
    return s;
}

QByteArray ExportListToCsv(const TableSynthese& table)
{
    // Example: the cell a;"b" is written as "a;""b""", while a cell with no separator, quote or
    // line break is written unchanged.
    const auto ligne = [](const QStringList& cellules) {
        QStringList l;
        for (const QString& c : cellules) {
            if (c.contains(QLatin1Char(';')) || c.contains(QLatin1Char('"')) || c.contains(QLatin1Char('\r')) ||
                c.contains(QLatin1Char('\n')))
                l << QLatin1Char('"') + QString(c).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
            else
                l << c;
        }
        // Every line, the last one included, ends with CR LF.
        return l.join(QLatin1Char(';')).toUtf8() + "\r\n";
    };
    QByteArray csv = ligne(table.colonnes);
    for (const QStringList& l : table.lignes)
        csv += ligne(l);
    return csv;
}

} // namespace kv::explorateur
