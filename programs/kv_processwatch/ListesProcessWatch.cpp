/*
 * Turns snapshot data into plain text rows and label/value pages without touching any widget.
 * Small helpers format durations, byte counts and empty values, with missing data shown as
 * SansValeur. The list builders produce one QStringList per process, driver, service, startup
 * entry or extension. RemplirPagesProcessus, RemplirPagesFenetre, LignesService and LignesDriver
 * build the dialog pages. CalculerPourcentsCpu compares two snapshots, and LignesProcessus looks
 * up its map to add a fifth column. Missing details or versions mostly turn into "-" or blank
 * values rather than zeros.
 */
#include "programs/kv_processwatch/ListesProcessWatch.h"

#include "programs/kv_processwatch/TextesProcessWatch.h"

#include <algorithm>

namespace kv::processwatch {

using namespace kv::processus;
using namespace kv::composants;
using sysinfo::LigneInfo;
using sysinfo::LignesPage;

namespace {

LigneInfo Entete(const QString& libelle, const QString& valeur = {})
{
    return {LigneInfo::Style::Entete, libelle, valeur};
}
LigneInfo Normale(const QString& libelle, const QString& valeur)
{
    return {LigneInfo::Style::Normale, libelle, valeur};
}
LigneInfo Separateur()
{
    return {LigneInfo::Style::Separateur, {}, {}};
}
// The value text is "1" or "0", and the bool is passed separately as the check state.
LigneInfo Coche(const QString& libelle, bool coche)
{
    return {LigneInfo::Style::Coche, libelle, coche ? QStringLiteral("1") : QStringLiteral("0"), coche};
}

QString Duree(std::chrono::milliseconds ms)
{
    return TexteTempsCPU(static_cast<std::uint64_t>(ms.count()), 1000);
}

// Example: 4096 gives "4096 B", and an empty optional gives "-".
QString Octets(std::optional<quint64> n)
{
    return n ? QStringLiteral("%1 B").arg(*n) : SansValeur;
}

// Only an empty string is replaced, so a value made of spaces is kept as it is.
QString OuTiret(const QString& t)
{
    return t.isEmpty() ? SansValeur : t;
}

} // namespace

QStringList LigneProcessus(const Processus& p)
{
    // A kernel thread holds no memory of its own: "-" rather than a made-up 0.
    return {p.nom, QString::number(p.pid), Duree(p.tempsNoyau + p.tempsUtilisateur),
            TexteMemoire(p.threadNoyau ? std::nullopt : std::optional<std::uint64_t>(p.memoireResidente))};
}

// There is one row per process, in the snapshot's order, and no sorting is done here.
Lignes LignesProcessus(const Instantane& i)
{
    Lignes l;
    for (const Processus& p : i.processus.processus)
        l << LigneProcessus(p);
    return l;
}

// Only processes found in both snapshots get an entry. A process that appears only in apres has no
// entry, and a duration of zero or less gives an empty map.
PourcentsCpu CalculerPourcentsCpu(const processus::Instantane& avant, const processus::Instantane& apres, double secondes)
{
    PourcentsCpu r;
    if (secondes <= 0)
        return r;
    for (const Processus& p : apres.processus) {
        // A negative index means the process is not in the earlier snapshot, so it is skipped.
        const int i = avant.IndexDe(p.Id());
        if (i < 0)
            continue;
        const Processus& q = avant.processus[std::size_t(i)];
        const auto ms = (p.tempsNoyau + p.tempsUtilisateur - q.tempsNoyau - q.tempsUtilisateur).count();
        // Dividing milliseconds by 10 gives hundredths of a second, so the result is a percentage
        // of one processor. Example: 500 ms more CPU time over 2 s gives 500 / 10 / 2 = 25. A
        // counter that went down is clamped to 0.
        r[{p.pid, p.debut}] = std::max<double>(0, double(ms) / 10.0 / secondes);
    }
    return r;
}

// The lookup uses the same key, pid and start time, so a process that has no entry gets "-" in the
// fifth column.
Lignes LignesProcessus(const Instantane& i, const PourcentsCpu& cpu)
{
    Lignes l;
    for (const Processus& p : i.processus.processus) {
        const auto c = cpu.find({p.pid, p.debut});
        // A dot, not a comma: the lists sort it as a number.
        l << (LigneProcessus(p) << (c == cpu.end() ? SansValeur : QString::number(c->second, 'f', 1)));
    }
    return l;
}

Lignes LignesDrivers(const Instantane& i)
{
    Lignes l;
    for (const Driver& d : i.drivers) {
        // A module built into the kernel image has no use count of its own.
        l << QStringList{d.nom, d.adresse ? Hexa(*d.adresse) : SansValeur, d.integre ? SansValeur : QString::number(d.utilisations),
                         d.chemin.isEmpty() ? SansValeur : d.chemin};
    }
    return l;
}

Lignes LignesServices(const Instantane& i)
{
    Lignes l;
    for (const Service& s : i.services)
        l << QStringList{s.nom, s.statut, s.modeDemarrage};
    return l;
}

Lignes LignesDemarrage(const QList<EntreeDemarrage>& entrees)
{
    Lignes l;
    for (const EntreeDemarrage& e : entrees)
        l << QStringList{e.nom, e.localisation};
    return l;
}

Lignes LignesExtensions(const QList<Extension>& extensions)
{
    Lignes l;
    for (const Extension& e : extensions)
        l << QStringList{e.nom, e.localisation};
    return l;
}

QStringList PanneauxStatut(const Instantane& i)
{
    const auto& p = i.processus;
    // When totalFenetres is empty, the window count shows "-".
    return {QStringLiteral("Threads: %1").arg(p.totalThreads), QStringLiteral("Handles: %1").arg(p.totalDescripteurs),
            QStringLiteral("Windows: %1").arg(p.totalFenetres ? QString::number(*p.totalFenetres) : SansValeur)};
}

// index must be a valid position in the snapshot's process list, because .at() throws
// std::out_of_range otherwise. A missing version is replaced by a default BlocVersion, so its four
// rows show whatever that default holds.
PagesProcessus RemplirPagesProcessus(const Instantane& instantane, int index, const std::optional<DetailsProcessus>& details,
                                     const std::optional<BlocVersion>& version)
{
    PagesProcessus pages;
    const Processus& p = instantane.processus.processus.at(static_cast<std::size_t>(index));
    const BlocVersion v = version.value_or(BlocVersion{});
    pages.general = {
        Entete(QStringLiteral("Description"), v.description),
        Normale(QStringLiteral("Version"), v.version),
        Normale(QStringLiteral("Nom produit"), v.nomProduit),
        Normale(QStringLiteral("Nom éditeur"), v.nomEditeur),
        Separateur(),
        Entete(QStringLiteral("PID"), QString::number(p.pid)),
        Normale(QStringLiteral("Parent PID"), QString::number(p.ppid)),
        Normale(QStringLiteral("Nom image"), OuTiret(p.executable)),
        Normale(QStringLiteral("Ligne commande"), details ? OuTiret(details->LigneCommande()) : SansValeur),
        Separateur(),
        Entete(QStringLiteral("Utilisateur"), p.utilisateur),
        Entete(QStringLiteral("Priorité"), QString::number(p.priorite)),
        Normale(QStringLiteral("Nb Threads"), QString::number(p.threads)),
        Normale(QStringLiteral("Nb Handles"), p.descripteurs ? QString::number(*p.descripteurs) : SansValeur),
    };

    // Each of these three helpers appends one row to performance and one entry to pics, which
    // keeps the two lists the same length so each row has its peak value. A counter with no peak
    // shows "-", while headers and separators get an empty entry.
    auto compteur = [&pages](const QString& nom, const QString& courant, const QString& pic = SansValeur) {
        pages.performance << Normale(nom, courant);
        pages.pics << pic;
    };
    auto entete = [&pages](const QString& nom) {
        pages.performance << Entete(nom);
        pages.pics << QString();
    };
    auto separateur = [&pages] {
        pages.performance << Separateur();
        pages.pics << QString();
    };
    entete(QStringLiteral("Temps CPU"));
    compteur(QStringLiteral("Temps noyau"), Duree(p.tempsNoyau));
    compteur(QStringLiteral("Temps utilisateur"), Duree(p.tempsUtilisateur));
    compteur(QStringLiteral("Temps Total"), Duree(p.tempsNoyau + p.tempsUtilisateur));
    separateur();
    entete(QStringLiteral("Compteurs E/S"));
    // Real values need both the details and their I/O counters. Otherwise every I/O row shows "-".
    const bool avecES = details && details->es;
    const CompteursES es = avecES ? *details->es : CompteursES{};
    // The member pointer picks which counter is read, so a single lambda serves all four rows.
    auto champ = [avecES, &es](quint64 CompteursES::*c) { return avecES ? QString::number(es.*c) : SansValeur; };
    compteur(QStringLiteral("Opérations lectures"), champ(&CompteursES::lectures));
    compteur(QStringLiteral("Opérations écritures"), champ(&CompteursES::ecritures));
    // No source fills the "other" operations and transfers, so these rows always show "-".
    compteur(QStringLiteral("Autres opérations"), SansValeur);
    compteur(QStringLiteral("Transfert lecture"), champ(&CompteursES::octetsLus));
    compteur(QStringLiteral("Transfert écriture"), champ(&CompteursES::octetsEcrits));
    compteur(QStringLiteral("Autres transferts"), SansValeur);
    separateur();
    entete(QStringLiteral("Mémoire virutelle"));
    // With no details, m is default-built. The page-fault count is computed only when details
    // exist, because the ternary evaluates only the branch it selects.
    const CompteursMemoire m = details ? details->memoire : CompteursMemoire{};
    compteur(QStringLiteral("Nb fautes de pages"), details ? QString::number(m.FautesPages()) : SansValeur);
    compteur(QStringLiteral("Taille virtuelle"), Octets(m.tailleVirtuelle), Octets(m.picVirtuel));
    compteur(QStringLiteral("Working Set Size"), Octets(m.residente), Octets(m.picResident));
    compteur(QStringLiteral("Quota Peak Paged Pool Usage"), SansValeur, SansValeur);
    compteur(QStringLiteral("Quota Peak Non Paged Pool Usage"), SansValeur, SansValeur);
    compteur(QStringLiteral("Pagefile Usage"), Octets(m.swap), SansValeur);

    // The modules, threads, handles and security pages stay empty when no details were read.
    if (details) {
        for (const ModuleMappe& mod : details->modules)
            pages.modules << QStringList{mod.Nom(), QString::number(mod.taille), Hexa(mod.adresseBase), SansValeur, mod.chemin};
        for (const ThreadProcessus& t : details->threads) {
            // The start address column always shows "-", and the context-switch count goes through
            // TexteCompteur.
            pages.threads << QStringList{QString::number(t.tid),
                                         SansValeur,
                                         QString::number(t.nice),
                                         QString::number(t.priorite),
                                         t.nomEtat,
                                         TexteCompteur(t.changementsContexte),
                                         Duree(t.tempsNoyau),
                                         Duree(t.tempsUtilisateur)};
        }
        for (const Descripteur& d : details->descripteurs) {
            // The number is cast to unsigned before Hexa, and handles without flags show "-".
            pages.handles << QStringList{Hexa(static_cast<std::uint64_t>(d.numero)), d.type,
                                         d.drapeaux ? Hexa(*d.drapeaux) : SansValeur, d.cible};
        }
        pages.securite << Entete(QStringLiteral("Groupes"));
        for (const Groupe& g : details->groupes) {
            // The primary group shows its gid followed by "(principal)", for example "1000
            // (principal)". Other groups show the gid alone.
            pages.securite << Normale(g.nom, g.principal ? QStringLiteral("%1 (principal)").arg(g.gid) : QString::number(g.gid));
        }
        pages.securite << Separateur() << Entete(QStringLiteral("Privilèges"));
        for (const Privilege& pr : details->privileges)
            pages.securite << Coche(pr.nom, pr.active);
    }
    // Children come from the snapshot rather than from the details, so this page is filled even
    // when no details were read.
    for (int e : instantane.processus.EnfantsDe(p.pid)) {
        const Processus& enfant = instantane.processus.processus.at(static_cast<std::size_t>(e));
        pages.enfants << QStringList{QString::number(enfant.pid), enfant.nom};
    }
    return pages;
}

QString TexteNoeudFenetre(const FenetreX11& f)
{
    return QStringLiteral("(%1) \"%2\": %3").arg(Hexa(f.handle), f.texte, f.classe);
}

PagesFenetre RemplirPagesFenetre(const DetailsFenetreX11& d)
{
    PagesFenetre pages;
    const FenetreX11& f = d.fenetre;
    // Example: x=10, y=20, width 300, height 200 give "(10,20)-(310,220), 300x200".
    auto rectangle = [](int x, int y, int l, int h) {
        return QStringLiteral("(%1,%2)-(%3,%4), %5x%6").arg(x).arg(y).arg(x + l).arg(y + h).arg(l).arg(h);
    };
    // Rows that mean nothing for an X11 window stay empty.
    pages.general = {
        Entete(QStringLiteral("Handle"), Hexa(f.handle)),
        Normale(QStringLiteral("Text"), f.texte),
        Normale(QStringLiteral("Process"), f.pid > 0 ? QString::number(f.pid) : QString()),
        Normale(QStringLiteral("Thread"), {}),
        Normale(QStringLiteral("Parent Windows"), Hexa(f.parent)),
        Normale(QStringLiteral("Window Procedure"), {}),
        Normale(QStringLiteral("Instance Handle"), {}),
        Normale(QStringLiteral("Identifier (ID)"), {}),
        Entete(QStringLiteral("Rectangle"), rectangle(d.x, d.y, d.largeur, d.hauteur)),
        Normale(QStringLiteral("Client Rectangle"), rectangle(0, 0, d.largeurClient, d.hauteurClient)),
        Normale(QStringLiteral("User Data"), {}),
        Separateur(),
        Normale(QStringLiteral("Etat"), d.etatAffichage),
        Normale(QStringLiteral("Bordure"), QString::number(d.bordure)),
        Normale(QStringLiteral("Profondeur"), QString::number(d.profondeur)),
        Normale(QStringLiteral("Visuel"), Hexa(d.visuel)),
        Normale(QStringLiteral("Locale"), f.locale ? QStringLiteral("Oui") : QStringLiteral("Non")),
    };
    // These rows are added after the fixed rows, and only when the window has the property.
    if (d.transitoirePour)
        pages.general << Normale(QStringLiteral("Transitoire pour"), Hexa(*d.transitoirePour));
    if (d.fenetreGroupe)
        pages.general << Normale(QStringLiteral("Groupe"), Hexa(*d.fenetreGroupe));

    // The window manager's states and the client's own settings stand for the styles.
    pages.styles << Entete(QStringLiteral("Styles"));
    // Only the states that are present are listed, each one checked, and nothing is added for a
    // state that is absent.
    if (d.overrideRedirect)
        pages.styles << Coche(QStringLiteral("override_redirect"), true);
    // A window that has no input/output is listed as InputOnly.
    if (!d.entreeSortie)
        pages.styles << Coche(QStringLiteral("InputOnly"), true);
    for (const QString& e : d.etats)
        pages.styles << Coche(e, true);
    pages.styles << Entete(QStringLiteral("Extra Styles"));
    for (const QString& t : d.types)
        pages.styles << Coche(t, true);
    for (const QString& p : d.protocoles)
        pages.styles << Coche(p, true);

    pages.classe = {
        Entete(QStringLiteral("Class Name"), f.classe),
        Normale(QStringLiteral("Class Atom"), {}),
        Normale(QStringLiteral("Class Bytes"), {}),
        Normale(QStringLiteral("Win Bytes"), {}),
        Normale(QStringLiteral("Window Procedure"), {}),
        Normale(QStringLiteral("Instance Handle"), d.instance),
        Entete(QStringLiteral("Background Brush"), {}),
        Normale(QStringLiteral("Cursor Handle"), {}),
        Normale(QStringLiteral("Icon Handle"), {}),
        Entete(QStringLiteral("Class Styles")),
    };
    // The hints and the event mask follow the "Class Styles" header as checked rows.
    for (const QString& i : d.indications)
        pages.classe << Coche(i, true);
    for (const QString& e : d.masqueEvenements)
        pages.classe << Coche(e, true);
    return pages;
}

LignesPage LignesService(const DetailsService& d, const std::optional<BlocVersion>& version)
{
    // Unlike LignesDriver, the version fields are shown as they are, not passed through OuTiret.
    const BlocVersion v = version.value_or(BlocVersion{});
    return {
        Normale(QStringLiteral("Description"), v.description),
        Normale(QStringLiteral("Version"), v.version),
        Normale(QStringLiteral("Nom produite"), v.nomProduit),
        Normale(QStringLiteral("Nom éditeur"), v.nomEditeur),
        Separateur(),
        Normale(QStringLiteral("Nom du service"), d.service.unite),
        Normale(QStringLiteral("Nom image"), OuTiret(d.cheminImage)),
        Normale(QStringLiteral("Loggué en tant que "), OuTiret(d.utilisateur)),
        Normale(QStringLiteral("Ordre de chargement"), OuTiret(d.groupeChargement)),
        Normale(QStringLiteral("Type"), OuTiret(d.type)),
        Separateur(),
        Normale(QStringLiteral("Statut"), d.service.statut),
        Normale(QStringLiteral("Mode démarrage"), d.service.modeDemarrage),
        Normale(QStringLiteral("Contrôle erreur"), OuTiret(d.controleErreur)),
    };
}

LignesPage LignesDriver(const DetailsDriver& d)
{
    LignesPage l{
        Entete(QStringLiteral("Description"), d.description),
        Normale(QStringLiteral("Version"), d.version),
        Normale(QStringLiteral("Nom produit"), d.nom),
        Normale(QStringLiteral("Nom éditeur"), d.auteur),
        Separateur(),
        Normale(QStringLiteral("Licence"), OuTiret(d.licence)),
        Normale(QStringLiteral("Srcversion"), OuTiret(d.srcversion)),
        Normale(QStringLiteral("Vermagic"), OuTiret(d.vermagic)),
        Normale(QStringLiteral("Etat"), OuTiret(d.etatSys)),
        Normale(QStringLiteral("Utilisé par"), OuTiret(d.utilisePar.join(QStringLiteral(", ")))),
        Normale(QStringLiteral("Dépend de"), OuTiret(d.dependances.join(QStringLiteral(", ")))),
        Normale(QStringLiteral("Paramètres"), OuTiret(d.parametres.join(QStringLiteral(", ")))),
    };
    return l;
}

} // namespace kv::processwatch
