/*
 * Runs the process watcher without windows: lists of processes, drivers, services, startup entries
 * and browser extensions, the details of one process, or stopping one. ProgrammeBatchProcessWatch
 * describes the options; its verifier refuses bad combinations and values, and its measuring step
 * opens the X display, builds the system sources and hands them to ResultatStopper,
 * ResultatDetails or ResultatListes. Each result holds tab-separated text lines and a JSON object
 * built from the same rows. The detailsProcessus, blocVersion, fenetres and arreter callbacks are
 * tested before use, so sources without them still give a result.
 */
#include "programs/kv_processwatch/BatchProcessWatch.h"

#include "platform/KVErreur.h"
#include "programs/kv_processwatch/ListesProcessWatch.h"
#include "programs/kv_processwatch/TextesProcessWatch.h"

#include <QJsonArray>

#include <X11/Xlib.h>

namespace kv::processwatch {

using namespace kv::processus;
using namespace kv::composants;

namespace {

// The only names --liste accepts; the verifier checks each name against this list.
const QStringList NomsListes{QStringLiteral("process"), QStringLiteral("drivers"), QStringLiteral("services"),
                             QStringLiteral("demarrage"), QStringLiteral("navigateur")};

QString Usage(const ProgrammeBatch& p)
{
    // %1 is the program's name; each option below is padded on the right to 16 characters so the
    // explanations line up.
    QString u = QStringLiteral("Utilisation : %1 --batch [--json] [--liste LISTES]\n"
                               "   ou : %1 --batch [--json] --details PID\n"
                               "   ou : %1 --batch --stopper PID [--debut DEBUT]\n"
                               "   ou : %1   (avec fenêtres)\n")
                    .arg(p.nom);
    const QList<QPair<QString, QString>> lignes{
        {QStringLiteral("--help"), QStringLiteral("affiche cette aide")},
        {QStringLiteral("--batch"), QStringLiteral("sans fenêtre")},
        {QStringLiteral("--json"), QStringLiteral("donne le résultat en un seul objet JSON")},
        {QStringLiteral("--liste LISTES"), QStringLiteral("listes à donner, séparées par des virgules : process, drivers, services, "
                                                          "demarrage, navigateur (toutes par défaut)")},
        {QStringLiteral("--details PID"), QStringLiteral("détails d'un process")},
        {QStringLiteral("--stopper PID"), QStringLiteral("stoppe un process, sans question ; code 0 quand il s'est terminé, 1 sinon")},
        {QStringLiteral("--debut DEBUT"), QStringLiteral("avec --stopper : le début attendu du process (champ 22 de /proc/PID/stat)")},
    };
    for (const auto& [option, texte] : lignes)
        u += QStringLiteral("  %1  %2\n").arg(option, -16).arg(texte);
    return u;
}

// Accepts positive decimal numbers only: "0", "-3" and "abc" give nothing, and a leading "+",
// which toInt would take, is refused too.
std::optional<int> Pid(const QString& t)
{
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n > 0 && !t.startsWith(QLatin1Char('+')) ? std::optional<int>(n) : std::nullopt;
}

// The X server of $DISPLAY, for window counts and close requests; none is fine.
class Affichage {
public:
    // The display is opened only when DISPLAY is set and not empty; XOpenDisplay may still fail,
    // and get() then gives a null pointer that the sources receive as is.
    Affichage() : d_(qEnvironmentVariableIsEmpty("DISPLAY") ? nullptr : XOpenDisplay(nullptr)) {}
    ~Affichage()
    {
        if (d_)
            XCloseDisplay(d_);
    }
    // Not copyable, so the display is closed once, by the one owner.
    Affichage(const Affichage&) = delete;
    Affichage& operator=(const Affichage&) = delete;
    Display* get() const { return d_; }

private:
    Display* d_;
};

QString Ligne(const QStringList& cellules)
{
    return cellules.join(QLatin1Char('\t'));
}

// Each section is a blank line, its title, the column headers, then one tab-separated line per
// row.
void Section(ResultatBatch& r, const QString& titre, const QStringList& colonnes, const Lignes& lignes)
{
    r.texte << QString() << titre << Ligne(colonnes);
    for (const QStringList& l : lignes)
        r.texte << Ligne(l);
}

// Keys and cells are paired by position: cells beyond the keys are dropped, and a short row leaves
// its last keys out. Every value is a string.
QJsonArray Tableau(const QStringList& cles, const Lignes& lignes)
{
    QJsonArray a;
    for (const QStringList& l : lignes) {
        QJsonObject o;
        for (int i = 0; i < cles.size() && i < l.size(); ++i)
            o.insert(cles[i], l[i]);
        a.append(o);
    }
    return a;
}

// Separator rows are dropped, header rows are marked "entete", and pics is indexed by the page's
// own row numbers, separators included, so a non-empty pics[i] belongs to row i.
QJsonArray Rangees(const sysinfo::LignesPage& page, const QStringList& pics = {})
{
    QJsonArray a;
    for (int i = 0; i < page.size(); ++i) {
        const auto& l = page[i];
        if (l.style == sysinfo::LigneInfo::Style::Separateur)
            continue;
        QJsonObject o{{QStringLiteral("libelle"), l.libelle}, {QStringLiteral("valeur"), l.valeur}};
        if (l.style == sysinfo::LigneInfo::Style::Entete)
            o.insert(QStringLiteral("entete"), true);
        if (i < pics.size() && !pics[i].isEmpty())
            o.insert(QStringLiteral("pic"), pics[i]);
        a.append(o);
    }
    return a;
}

// Same rows as Rangees in text form: a separator becomes a blank line and a peak is added in
// parentheses after the value.
void TexteRangees(ResultatBatch& r, const QString& titre, const sysinfo::LignesPage& page, const QStringList& pics = {})
{
    r.texte << QString() << titre;
    for (int i = 0; i < page.size(); ++i) {
        const auto& l = page[i];
        if (l.style == sysinfo::LigneInfo::Style::Separateur)
            r.texte << QString();
        else
            r.texte << QStringLiteral("%1 : %2%3").arg(l.libelle, l.valeur, i < pics.size() && !pics[i].isEmpty() ? QStringLiteral(" (pic %1)").arg(pics[i]) : QString());
    }
}

} // namespace

ResultatBatch ResultatListes(const SourcesProcessWatch& sources, const QStringList& listes)
{
    ResultatBatch r;
    r.texte << LegendePrincipale;
    QJsonObject json;
    // No list named means every list.
    const bool tout = listes.isEmpty();
    auto veut = [&](const char* nom) { return tout || listes.contains(QLatin1String(nom)); };
    // The snapshot is gathered once, and only if one of the three lists built from it is asked
    // for; those three then share it.
    if (veut("process") || veut("drivers") || veut("services")) {
        const Instantane i = sources.rassembler();
        if (veut("process")) {
            const Lignes l = LignesProcessus(i);
            Section(r, QStringLiteral("Process (%1)").arg(l.size()),
                    {QStringLiteral("Nom"), QStringLiteral("PID"), QStringLiteral("Temps CPU"), QStringLiteral("Usage mémoire")}, l);
            const QStringList statut = PanneauxStatut(i);
            r.texte << statut.join(QStringLiteral("  "));
            QJsonArray a;
            // The JSON list is built from the snapshot itself, not from the text rows; temps_cpu
            // reuses the formatted third column of the text row.
            for (const Processus& p : i.processus.processus) {
                QJsonObject o{{QStringLiteral("nom"), p.nom},
                              {QStringLiteral("pid"), p.pid},
                              {QStringLiteral("ppid"), p.ppid},
                              {QStringLiteral("debut"), QString::number(p.debut)},
                              {QStringLiteral("utilisateur"), p.utilisateur},
                              {QStringLiteral("temps_cpu"), LigneProcessus(p)[2]},
                              {QStringLiteral("temps_cpu_ms"), double((p.tempsNoyau + p.tempsUtilisateur).count())},
                              {QStringLiteral("threads"), p.threads},
                              {QStringLiteral("executable"), p.executable}};
                // Kernel threads get no memory field.
                if (!p.threadNoyau)
                    o.insert(QStringLiteral("memoire_octets"), double(p.memoireResidente));
                a.append(o);
            }
            json.insert(QStringLiteral("process"), a);
            json.insert(QStringLiteral("threads"), double(i.processus.totalThreads));
            json.insert(QStringLiteral("handles"), double(i.processus.totalDescripteurs));
            // The window count appears only when the snapshot has one, which depends on the X
            // display being there.
            if (i.processus.totalFenetres)
                json.insert(QStringLiteral("windows"), double(*i.processus.totalFenetres));
        }
        if (veut("drivers")) {
            const QStringList c{QStringLiteral("Nom"), QStringLiteral("Adresse base"), QStringLiteral("Load Cnt"), QStringLiteral("Localisation")};
            const Lignes l = LignesDrivers(i);
            Section(r, QStringLiteral("Drivers (%1)").arg(l.size()), c, l);
            json.insert(QStringLiteral("drivers"), Tableau({QStringLiteral("nom"), QStringLiteral("adresse"), QStringLiteral("utilisations"),
                                                            QStringLiteral("localisation")},
                                                           l));
        }
        if (veut("services")) {
            const Lignes l = LignesServices(i);
            Section(r, QStringLiteral("Services (%1)").arg(l.size()),
                    {QStringLiteral("Nom"), QStringLiteral("Statut"), QStringLiteral("Mode démarrage")}, l);
            json.insert(QStringLiteral("services"),
                        Tableau({QStringLiteral("nom"), QStringLiteral("statut"), QStringLiteral("mode_demarrage")}, l));
        }
    }
    if (veut("demarrage")) {
        const ListesDemarrage d = sources.demarrage();
        const QStringList c{QStringLiteral("Programme"), QStringLiteral("Localisation")};
        const QStringList cles{QStringLiteral("nom"), QStringLiteral("localisation")};
        Section(r, QStringLiteral("Démarrage de la session"), c, LignesDemarrage(d.session));
        Section(r, QStringLiteral("Fichiers de session"), c, LignesDemarrage(d.fichiers));
        Section(r, QStringLiteral("Démarrage du système"), c, LignesDemarrage(d.amorcage));
        // The three startup groups are turned into rows a second time for the JSON.
        json.insert(QStringLiteral("demarrage"), QJsonObject{{QStringLiteral("session"), Tableau(cles, LignesDemarrage(d.session))},
                                                             {QStringLiteral("fichiers"), Tableau(cles, LignesDemarrage(d.fichiers))},
                                                             {QStringLiteral("amorcage"), Tableau(cles, LignesDemarrage(d.amorcage))}});
    }
    if (veut("navigateur")) {
        const QList<Extension> e = sources.extensions();
        Section(r, QStringLiteral("Browser"), {QStringLiteral("Nom du composant"), QStringLiteral("Localisation")}, LignesExtensions(e));
        QJsonArray a;
        for (const Extension& x : e) {
            a.append(QJsonObject{{QStringLiteral("nom"), x.nom},
                                 {QStringLiteral("localisation"), x.localisation},
                                 {QStringLiteral("id"), x.id},
                                 {QStringLiteral("navigateur"), x.navigateur},
                                 {QStringLiteral("profil"), x.profil}});
        }
        json.insert(QStringLiteral("navigateur"), a);
    }
    r.json = json;
    return r;
}

ResultatBatch ResultatDetails(const SourcesProcessWatch& sources, int pid)
{
    const Instantane i = sources.rassembler();
    const int index = i.FindProcessByPid(pid);
    // An unknown PID ends the run with an error message instead of a result.
    if (index < 0)
        throw Erreur(QStringLiteral("aucun process de PID %1.").arg(pid).toStdString());
    const Processus& p = i.processus.processus[std::size_t(index)];
    const auto details = sources.detailsProcessus ? sources.detailsProcessus(p.Id()) : std::nullopt;
    // The version block is asked for only when the executable's path is known.
    const auto version = sources.blocVersion && !p.executable.isEmpty() ? sources.blocVersion(p.executable) : std::nullopt;
    const PagesProcessus pages = RemplirPagesProcessus(i, index, details, version);
    // Without a window callback the process is shown with no windows.
    const std::vector<FenetreX11> fenetres = sources.fenetres ? sources.fenetres(pid) : std::vector<FenetreX11>{};

    ResultatBatch r;
    r.texte << QStringLiteral("Détails du process : %1").arg(p.nom);
    TexteRangees(r, QStringLiteral("Général"), pages.general);
    TexteRangees(r, QStringLiteral("Performance"), pages.performance, pages.pics);
    Section(r, QStringLiteral("Modules (%1)").arg(pages.modules.size()),
            {QStringLiteral("Nom"), QStringLiteral("Taille"), QStringLiteral("Adresse base"), QStringLiteral("Point entrée"), QStringLiteral("Localisation")},
            pages.modules);
    Section(r, QStringLiteral("Threads (%1)").arg(pages.threads.size()),
            {QStringLiteral("ID"), QStringLiteral("Adresse début"), QStringLiteral("Base Pri"), QStringLiteral("Dyn Pri"), QStringLiteral("Etat"),
             QStringLiteral("CntxSwitch Cnt"), QStringLiteral("Temps noyau"), QStringLiteral("Temps utilisateur")},
            pages.threads);
    Section(r, QStringLiteral("Handles (%1)").arg(pages.handles.size()),
            {QStringLiteral("Handle"), QStringLiteral("Type"), QStringLiteral("Access"), QStringLiteral("Name")}, pages.handles);
    r.texte << QString() << QStringLiteral("Windows (%1)").arg(fenetres.size());
    QJsonArray jFenetres;
    for (const FenetreX11& f : fenetres) {
        r.texte << TexteNoeudFenetre(f);
        // Window handles go into the JSON in hexadecimal, as Hexa writes them.
        jFenetres.append(QJsonObject{{QStringLiteral("handle"), Hexa(f.handle)},
                                     {QStringLiteral("parent"), Hexa(f.parent)},
                                     {QStringLiteral("texte"), f.texte},
                                     {QStringLiteral("classe"), f.classe}});
    }
    TexteRangees(r, QStringLiteral("Sécurité"), pages.securite);
    Section(r, QStringLiteral("Process enfants (%1)").arg(pages.enfants.size()), {QStringLiteral("PID"), QStringLiteral("Nom")},
            pages.enfants);

    r.json = QJsonObject{
        {QStringLiteral("nom"), p.nom},
        {QStringLiteral("pid"), p.pid},
        {QStringLiteral("debut"), QString::number(p.debut)},
        {QStringLiteral("general"), Rangees(pages.general)},
        {QStringLiteral("performance"), Rangees(pages.performance, pages.pics)},
        {QStringLiteral("modules"), Tableau({QStringLiteral("nom"), QStringLiteral("taille"), QStringLiteral("adresse_base"),
                                             QStringLiteral("point_entree"), QStringLiteral("localisation")},
                                            pages.modules)},
        {QStringLiteral("threads"), Tableau({QStringLiteral("id"), QStringLiteral("adresse_debut"), QStringLiteral("base_pri"),
                                             QStringLiteral("dyn_pri"), QStringLiteral("etat"), QStringLiteral("changements_contexte"),
                                             QStringLiteral("temps_noyau"), QStringLiteral("temps_utilisateur")},
                                            pages.threads)},
        {QStringLiteral("handles"), Tableau({QStringLiteral("handle"), QStringLiteral("type"), QStringLiteral("access"), QStringLiteral("name")},
                                            pages.handles)},
        {QStringLiteral("windows"), jFenetres},
        {QStringLiteral("securite"), Rangees(pages.securite)},
        {QStringLiteral("enfants"), Tableau({QStringLiteral("pid"), QStringLiteral("nom")}, pages.enfants)},
    };
    return r;
}

ResultatBatch ResultatStopper(const SourcesProcessWatch& sources, int pid, std::optional<quint64> debut)
{
    // The window's rules: a process of the snapshot, above 9; the library adds its own refusals
    // (init, ourselves, kernel threads, other accounts, a pid given to another process).
    const Instantane i = sources.rassembler();
    const int index = i.FindProcessByPid(pid);
    // A PID of 9 or less, a PID missing from the snapshot and a source without an arreter callback
    // all give the same refusal, with no reason added.
    if (pid <= 9 || index < 0 || !sources.arreter)
        throw Erreur(TexteArretImpossible.toStdString());
    // Without --debut the start expected is the one read in this same snapshot.
    const quint64 attendu = debut.value_or(i.processus.processus[std::size_t(index)].debut);
    const processus::ResultatArret resultat = sources.arreter(pid, attendu, {});
    if (!Reussi(resultat)) {
        // The reason is worded with the user account of the process in the snapshot.
        const QString raison = RaisonArret(resultat, i.processus.processus[std::size_t(index)].utilisateur);
        throw Erreur((TexteArretImpossible + QLatin1Char(' ') + raison).toStdString());
    }
    ResultatBatch r;
    r.texte << QStringLiteral("Process %1 stoppé.").arg(pid);
    r.json = QJsonObject{{QStringLiteral("pid"), pid}, {QStringLiteral("stoppe"), true}};
    return r;
}

ProgrammeBatch ProgrammeBatchProcessWatch()
{
    ProgrammeBatch p;
    p.nom = QStringLiteral("kv_processwatch");
    p.usage = Usage;
    p.options = {
        {QStringLiteral("liste"), QStringLiteral("LISTES"), QStringLiteral("listes à donner"), false, true},
        {QStringLiteral("details"), QStringLiteral("PID"), QStringLiteral("détails d'un process")},
        {QStringLiteral("stopper"), QStringLiteral("PID"), QStringLiteral("stoppe un process")},
        {QStringLiteral("debut"), QStringLiteral("DEBUT"), QStringLiteral("début attendu du process")},
    };
    // The display stays open for the whole measuring step, as long as the sources built on it are
    // used.
    p.mesurer = [](const ArgumentsBatch& a) {
        const Affichage affichage;
        const SourcesProcessWatch sources = SourcesDuSysteme(RacinesDuSysteme(), affichage.get());
        // --stopper is looked at before --details, and both before the lists; the PIDs are
        // dereferenced directly because the verifier refuses a missing or invalid one.
        if (a.options.contains(QStringLiteral("stopper"))) {
            std::optional<quint64> debut;
            if (a.options.contains(QStringLiteral("debut")))
                debut = a.options.value(QStringLiteral("debut")).toULongLong();
            return ResultatStopper(sources, *Pid(a.options.value(QStringLiteral("stopper"))), debut);
        }
        if (a.options.contains(QStringLiteral("details")))
            return ResultatDetails(sources, *Pid(a.options.value(QStringLiteral("details"))));
        const QString listes = a.options.value(QStringLiteral("liste"));
        // Split skips empty parts, so "process,,drivers" asks for two lists; with no --liste the
        // empty list means every list.
        return ResultatListes(sources, listes.isEmpty() ? QStringList{} : listes.split(QLatin1Char(','), Qt::SkipEmptyParts));
    };
    // Returns the first problem found as a message, or an empty string when the arguments are
    // fine.
    p.verifier = [](const ArgumentsBatch& a) {
        const auto& o = a.options;
        const bool liste = o.contains(QStringLiteral("liste")), details = o.contains(QStringLiteral("details")),
                   stopper = o.contains(QStringLiteral("stopper"));
        if (a.rapport || a.publier)
            return QStringLiteral("ce programme n'écrit pas de rapport et ne publie rien.");
        if (int(liste) + int(details) + int(stopper) > 1)
            return QStringLiteral("--liste, --details et --stopper ne vont pas ensemble.");
        if (o.contains(QStringLiteral("debut")) && !stopper)
            return QStringLiteral("--debut ne sert qu'avec --stopper.");
        if (details && !Pid(o.value(QStringLiteral("details"))))
            return QStringLiteral("PID invalide : « %1 ».").arg(o.value(QStringLiteral("details")));
        if (stopper && !Pid(o.value(QStringLiteral("stopper"))))
            return QStringLiteral("PID invalide : « %1 ».").arg(o.value(QStringLiteral("stopper")));
        // The comma expression parses --debut only to set ok; the value itself is read again in
        // the measuring step.
        if (bool ok = true; o.contains(QStringLiteral("debut")) && (o.value(QStringLiteral("debut")).toULongLong(&ok), !ok))
            return QStringLiteral("début invalide : « %1 ».").arg(o.value(QStringLiteral("debut")));
        QString erreur;
        // Each unknown name overwrites the message, so only the last unknown name is reported.
        for (const QString& l : o.value(QStringLiteral("liste")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (!NomsListes.contains(l))
                erreur = QStringLiteral("liste inconnue : « %1 » (%2).").arg(l, NomsListes.join(QStringLiteral(", ")));
        }
        // A --liste made only of commas or left empty is refused, and this message replaces any
        // unknown name found above.
        if (liste && o.value(QStringLiteral("liste")).split(QLatin1Char(','), Qt::SkipEmptyParts).isEmpty())
            erreur = QStringLiteral("--liste attend au moins une liste.");
        return erreur;
    };
    return p;
}

} // namespace kv::processwatch
