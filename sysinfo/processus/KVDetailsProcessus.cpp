/*
 * Reads the details of one process from /proc: command line, I/O counters, memory figures, mapped
 * files grouped by path, threads, open descriptors, groups and capabilities. LireDetails first
 * checks that the pid still has the expected start time, then fills DetailsProcessus one section
 * at a time. A section whose file cannot be read stays empty, and modulesLisibles and
 * descripteursLisibles are set only when their source was read, so one failed section never fails
 * the whole read. The helpers parse the "Key: value" text through ValeurStatut, split words and
 * lines, and turn numbers, ids and bit sets into display values.
 */
#include "sysinfo/processus/KVDetailsProcessus.h"

#include "sysinfo/processus/KVLectureProc.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string>

#include <fcntl.h>

namespace kv::processus {

namespace {

// Capability names by bit number, as in linux/capability.h.
constexpr const char* NomsCapacites[] = {
    "CAP_CHOWN", "CAP_DAC_OVERRIDE", "CAP_DAC_READ_SEARCH", "CAP_FOWNER", "CAP_FSETID", "CAP_KILL",
    "CAP_SETGID", "CAP_SETUID", "CAP_SETPCAP", "CAP_LINUX_IMMUTABLE", "CAP_NET_BIND_SERVICE",
    "CAP_NET_BROADCAST", "CAP_NET_ADMIN", "CAP_NET_RAW", "CAP_IPC_LOCK", "CAP_IPC_OWNER", "CAP_SYS_MODULE",
    "CAP_SYS_RAWIO", "CAP_SYS_CHROOT", "CAP_SYS_PTRACE", "CAP_SYS_PACCT", "CAP_SYS_ADMIN", "CAP_SYS_BOOT",
    "CAP_SYS_NICE", "CAP_SYS_RESOURCE", "CAP_SYS_TIME", "CAP_SYS_TTY_CONFIG", "CAP_MKNOD", "CAP_LEASE",
    "CAP_AUDIT_WRITE", "CAP_AUDIT_CONTROL", "CAP_SETFCAP", "CAP_MAC_OVERRIDE", "CAP_MAC_ADMIN", "CAP_SYSLOG",
    "CAP_WAKE_ALARM", "CAP_BLOCK_SUSPEND", "CAP_AUDIT_READ", "CAP_PERFMON", "CAP_BPF", "CAP_CHECKPOINT_RESTORE",
};

// Only the leading number is parsed and trailing text is ignored, so "123 kB" gives 123. Text that
// does not start with a digit, empty text, or a value too large for T gives nullopt.
template <typename T>
std::optional<T> Nombre(std::string_view texte, int base = 10)
{
    T v{};
    const auto [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), v, base);
    if (ec != std::errc() || fin == texte.data())
        return std::nullopt;
    return v;
}

// Splits at blanks and tabs.
std::vector<std::string_view> Mots(std::string_view texte)
{
    std::vector<std::string_view> mots;
    while (true) {
        const std::size_t debut = texte.find_first_not_of(" \t");
        if (debut == std::string_view::npos)
            return mots;
        texte.remove_prefix(debut);
        const std::size_t fin = std::min(texte.find_first_of(" \t"), texte.size());
        mots.push_back(texte.substr(0, fin));
        texte.remove_prefix(fin);
    }
}

// "123456 kB" -> bytes; empty when absent.
std::optional<quint64> Kilo(std::string_view statut, std::string_view cle)
{
    const std::string_view v = ValeurStatut(statut, cle);
    // The number stops at the first space. When the value has no unit, find returns npos and
    // substr keeps the whole value.
    const auto n = Nombre<quint64>(v.substr(0, v.find(' ')));
    return n ? std::optional<quint64>(*n * 1024) : std::nullopt;
}

template <typename F>
void ParLigne(std::string_view texte, F&& f)
{
    // A trailing newline adds no empty last line, so "a\nb\n" calls f twice. A blank line in the
    // middle still calls f with an empty view.
    while (!texte.empty()) {
        const std::size_t fin = std::min(texte.find('\n'), texte.size());
        f(texte.substr(0, fin));
        texte.remove_prefix(std::min(fin + 1, texte.size()));
    }
}

// An id with no entry falls back to its number, so a gid missing from the group file shows as
// "1000".
QString Nom(const std::unordered_map<unsigned, std::string>& noms, unsigned id)
{
    const auto i = noms.find(id);
    return i != noms.end() ? QString::fromStdString(i->second) : QString::number(id);
}

std::vector<ThreadProcessus> LireThreads(const DossierProc& d)
{
    std::vector<ThreadProcessus> threads;
    const DossierProc tache(d.Fd(), "task");
    // A task folder that is missing or cannot be listed gives an empty thread list instead of a
    // failure.
    const auto tids = tache.Valide() ? ListerDossier(tache.Fd()) : std::nullopt;
    for (const std::string& tid : tids.value_or(std::vector<std::string>())) {
        const DossierProc t(tache.Fd(), tid.c_str());
        const auto stat = t.Lire("stat", 4096);
        const auto champs = stat ? AnalyserStat(*stat) : std::nullopt;
        if (!champs)
            continue;  // the thread ended meanwhile
        ThreadProcessus th;
        th.tid = champs->pid;
        th.nom = champs->nom;
        th.etat = champs->etat;
        th.nomEtat = NomEtat(th.etat);
        // wchan is read only for the sleeping states S and D, the only ones where a wait location
        // means something.
        if (th.etat == 'S' || th.etat == 'D') {
            // The kernel function it sleeps in, when the kernel tells (it writes "0" otherwise).
            const std::string attente = t.Lire("wchan", 256).value_or(std::string());
            if (!attente.empty() && attente != "0")
                th.nomEtat += QLatin1Char(':') + QString::fromStdString(attente);
        }
        th.priorite = champs->priorite;
        th.nice = champs->nice;
        th.tempsNoyau = DureeTicks(champs->stime);
        th.tempsUtilisateur = DureeTicks(champs->utime);
        if (const auto statut = t.Lire("status", 64 * 1024)) {
            const auto volontaires = Nombre<quint64>(ValeurStatut(*statut, "voluntary_ctxt_switches"));
            const auto forces = Nombre<quint64>(ValeurStatut(*statut, "nonvoluntary_ctxt_switches"));
            // Both counters must be present. Otherwise changementsContexte keeps its default
            // value.
            if (volontaires && forces)
                th.changementsContexte = *volontaires + *forces;
        }
        threads.push_back(std::move(th));
    }
    // Threads are sorted by tid so the result does not depend on the folder listing's order.
    std::sort(threads.begin(), threads.end(), [](const auto& a, const auto& b) { return a.tid < b.tid; });
    return threads;
}

std::optional<std::vector<Descripteur>> LireDescripteurs(const DossierProc& d)
{
    const DossierProc fd(d.Fd(), "fd");
    // nullopt here, not an empty list, lets the caller tell an unreadable fd folder apart from a
    // process with no descriptors open.
    const auto numeros = fd.Valide() ? ListerDossier(fd.Fd()) : std::nullopt;
    if (!numeros)
        return std::nullopt;
    const DossierProc infos(d.Fd(), "fdinfo");
    std::vector<Descripteur> descripteurs;
    for (const std::string& numero : *numeros) {
        // Only the link is read: opening the file itself could block (a FIFO) or have effects.
        const std::string cible = fd.Lien(numero.c_str());
        if (cible.empty())
            continue;  // closed meanwhile
        Descripteur ds;
        // A folder entry that is not a number gets -1 and sorts first.
        ds.numero = Nombre<int>(numero).value_or(-1);
        ds.cible = QString::fromStdString(cible);
        ds.type = TypeDescripteur(ds.cible);
        if (const auto info = infos.Lire(numero.c_str(), 16 * 1024))
            ds.drapeaux = Nombre<uint>(ValeurStatut(*info, "flags"), 8);
        descripteurs.push_back(std::move(ds));
    }
    std::sort(descripteurs.begin(), descripteurs.end(), [](const auto& a, const auto& b) { return a.numero < b.numero; });
    return descripteurs;
}

} // namespace

QString ModuleMappe::Nom() const
{
    // lastIndexOf gives -1 when there is no slash, so +1 keeps the whole path.
    return chemin.mid(chemin.lastIndexOf(QLatin1Char('/')) + 1);
}

QString Descripteur::Acces() const
{
    if (!drapeaux)
        return {};
    // O_ACCMODE keeps only the access-mode bits. Any other combination yields an empty text.
    switch (*drapeaux & O_ACCMODE) {
    case O_RDONLY: return QStringLiteral("Lecture");
    case O_WRONLY: return QStringLiteral("Écriture");
    case O_RDWR: return QStringLiteral("Lecture/écriture");
    }
    return {};
}

QString DetailsProcessus::LigneCommande() const
{
    // Arguments that themselves contain blanks can no longer be told apart once joined.
    return ligneCommande.join(QLatin1Char(' '));
}

std::vector<ModuleMappe> AgregerModules(std::string_view maps)
{
    // "début-fin perms décalage périph inode chemin": the path may hold blanks, so it is what
    // follows the fifth field. Only files count; [heap], [stack] and anonymous maps do not.
    std::map<std::string, ModuleMappe> parChemin;
    ParLigne(maps, [&](std::string_view ligne) {
        std::string_view reste = ligne;
        std::string_view champs[5];
        // A line with fewer than five fields is skipped.
        for (std::string_view& c : champs) {
            const std::size_t debut = reste.find_first_not_of(' ');
            if (debut == std::string_view::npos)
                return;
            reste.remove_prefix(debut);
            const std::size_t fin = std::min(reste.find(' '), reste.size());
            c = reste.substr(0, fin);
            reste.remove_prefix(fin);
        }
        const std::size_t debutChemin = reste.find_first_not_of(' ');
        // Only paths starting with '/' are kept. Bracketed names and anonymous maps end here.
        if (debutChemin == std::string_view::npos || reste[debutChemin] != '/')
            return;
        const std::string_view chemin = reste.substr(debutChemin);
        const std::size_t tiret = champs[0].find('-');
        const auto debut = Nombre<quint64>(champs[0].substr(0, tiret), 16);
        const auto fin = tiret == std::string_view::npos ? std::nullopt : Nombre<quint64>(champs[0].substr(tiret + 1), 16);
        // A range that fails to parse, or whose end is below its start, is dropped.
        if (!debut || !fin || *fin < *debut)
            return;
        // There is one entry per path. The base is the lowest start and the size sums the spans,
        // so 1000-2000 plus 3000-5000 gives base 0x1000 and size 0x3000, gaps not counted.
        auto [it, nouveau] = parChemin.try_emplace(std::string(chemin));
        ModuleMappe& m = it->second;
        if (nouveau) {
            m.chemin = QString::fromUtf8(chemin.data(), qsizetype(chemin.size()));
            m.adresseBase = *debut;
        }
        m.adresseBase = std::min(m.adresseBase, *debut);
        m.taille += *fin - *debut;
    });
    std::vector<ModuleMappe> modules;
    for (auto& [chemin, m] : parChemin)
        modules.push_back(std::move(m));
    // The map orders by path, so the result is re-sorted by base address.
    std::sort(modules.begin(), modules.end(), [](const auto& a, const auto& b) { return a.adresseBase < b.adresseBase; });
    return modules;
}

QString TypeDescripteur(const QString& cible)
{
    if (cible.startsWith(QLatin1String("socket:")))
        return QStringLiteral("Socket");
    if (cible.startsWith(QLatin1String("pipe:")))
        return QStringLiteral("Tube");
    if (cible.startsWith(QLatin1String("anon_inode:"))) {
        // "anon_inode:[eventfd]", "anon_inode:inotify": the kind of kernel object.
        QString genre = cible.mid(11);
        if (genre.startsWith(QLatin1Char('[')) && genre.endsWith(QLatin1Char(']')))
            genre = genre.mid(1, genre.size() - 2);
        return genre.isEmpty() ? QStringLiteral("Inode anonyme") : genre;
    }
    // Files under /dev/shm fall through and count as ordinary files.
    if (cible.startsWith(QLatin1String("/dev/")) && !cible.startsWith(QLatin1String("/dev/shm/")))
        return QStringLiteral("Périphérique");
    if (cible.startsWith(QLatin1Char('/')))
        return QStringLiteral("Fichier");
    // net:[4026531840], mnt:[...]: a namespace held open.
    const qsizetype deuxPoints = cible.indexOf(QLatin1String(":["));
    // A position above 0 requires a name before ":[", as in "net:[...]".
    if (deuxPoints > 0 && cible.endsWith(QLatin1Char(']')))
        return QStringLiteral("Espace de noms");
    return QStringLiteral("Autre");
}

std::optional<CompteursES> AnalyserES(std::string_view io)
{
    const auto lire = [&](std::string_view cle) { return Nombre<quint64>(ValeurStatut(io, cle)); };
    const auto syscr = lire("syscr"), syscw = lire("syscw"), rchar = lire("rchar"), wchar = lire("wchar");
    // The four syscall and character counters are required. The disk byte counters below default
    // to 0 when absent.
    if (!syscr || !syscw || !rchar || !wchar)
        return std::nullopt;
    CompteursES es;
    es.lectures = *syscr;
    es.ecritures = *syscw;
    es.octetsLus = *rchar;
    es.octetsEcrits = *wchar;
    es.octetsLusDisque = lire("read_bytes").value_or(0);
    es.octetsEcritsDisque = lire("write_bytes").value_or(0);
    es.ecrituresAnnulees = lire("cancelled_write_bytes").value_or(0);
    return es;
}

QString NomCapacite(int numero)
{
    // Bits beyond the table are named by number, for example "CAP_41".
    if (numero >= 0 && numero < int(std::size(NomsCapacites)))
        return QString::fromLatin1(NomsCapacites[numero]);
    return QStringLiteral("CAP_%1").arg(numero);
}

std::vector<Privilege> DecoderCapacites(quint64 permises, quint64 effectives)
{
    std::vector<Privilege> privileges;
    // A capability is listed when it is in either mask, and the flag says whether it is effective.
    // With permises 0x3 and effectives 0x1, CAP_CHOWN is listed as effective and CAP_DAC_OVERRIDE
    // as not.
    for (int bit = 0; bit < 64; ++bit)
        if ((permises | effectives) & (quint64(1) << bit))
            privileges.push_back({bit, NomCapacite(bit), bool(effectives & (quint64(1) << bit))});
    return privileges;
}

std::optional<DetailsProcessus> LireDetails(const Racines& racines, const Identite& id)
{
    if (id.pid <= 0)
        return std::nullopt;
    // Every read goes through this folder: once the process has ended, reads fail instead of
    // reaching a newer process with the same pid.
    const DossierProc proc(racines.proc);
    const DossierProc d(proc.Fd(), std::to_string(id.pid).c_str());
    const auto stat = d.Lire("stat", 4096);
    const auto champs = stat ? AnalyserStat(*stat) : std::nullopt;
    const auto statut = d.Lire("status", 64 * 1024);
    // A different start time means the pid now names another process, so nothing is reported for
    // it.
    if (!champs || champs->debut != id.debut || !statut || statut->empty())
        return std::nullopt;

    DetailsProcessus det;
    det.id = id;
    // The arguments are separated by NUL bytes. The final NUL adds no empty argument, and an empty
    // cmdline, as for a kernel thread, gives an empty list.
    if (const auto commande = d.Lire("cmdline", 256 * 1024)) {
        std::string_view reste = *commande;
        while (!reste.empty()) {
            const std::size_t fin = std::min(reste.find('\0'), reste.size());
            det.ligneCommande << QString::fromUtf8(reste.data(), qsizetype(fin));
            reste.remove_prefix(std::min(fin + 1, reste.size()));
        }
    }
    if (const auto io = d.Lire("io", 4096))
        det.es = AnalyserES(*io);

    det.memoire.tailleVirtuelle = Kilo(*statut, "VmSize");
    det.memoire.picVirtuel = Kilo(*statut, "VmPeak");
    det.memoire.residente = Kilo(*statut, "VmRSS");
    det.memoire.picResident = Kilo(*statut, "VmHWM");
    det.memoire.swap = Kilo(*statut, "VmSwap");
    det.memoire.fautesMineures = champs->fautesMineures;
    det.memoire.fautesMajeures = champs->fautesMajeures;

    // maps is read up to 32 MiB. When it cannot be read, the module list stays empty and
    // modulesLisibles stays unset.
    if (const auto maps = d.Lire("maps", 32u << 20)) {
        det.modules = AgregerModules(*maps);
        det.modulesLisibles = true;
    }
    det.threads = LireThreads(d);
    if (auto descripteurs = LireDescripteurs(d)) {
        det.descripteurs = std::move(*descripteurs);
        det.descripteursLisibles = true;
    }

    const auto groupes = LireNoms(racines.etc, "group");
    // The first Gid value is the real group, marked as the primary one.
    const std::vector<std::string_view> gids = Mots(ValeurStatut(*statut, "Gid"));
    if (!gids.empty())
        if (const auto gid = Nombre<uint>(gids[0]))
            det.groupes.push_back({*gid, Nom(groupes, *gid), true});
    // Supplementary groups are added unless their gid is already listed, for example as the
    // primary group.
    for (std::string_view mot : Mots(ValeurStatut(*statut, "Groups")))
        if (const auto gid = Nombre<uint>(mot))
            if (std::none_of(det.groupes.begin(), det.groupes.end(), [&](const Groupe& g) { return g.gid == *gid; }))
                det.groupes.push_back({*gid, Nom(groupes, *gid), false});

    // CapPrm and CapEff are hexadecimal. A missing line counts as no capabilities.
    const auto permises = Nombre<quint64>(ValeurStatut(*statut, "CapPrm"), 16);
    const auto effectives = Nombre<quint64>(ValeurStatut(*statut, "CapEff"), 16);
    det.privileges = DecoderCapacites(permises.value_or(0), effectives.value_or(0));
    return det;
}

} // namespace kv::processus
