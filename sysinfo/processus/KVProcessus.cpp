/*
 * Builds a snapshot of processes by listing the numeric folders under the proc root and parsing
 * each one's stat and status files, then looks processes up in that snapshot. AnalyserStat turns a
 * stat line into ChampsStat. PrendreInstantane joins those fields with the uid from status and the
 * account map from passwd, adds the exe link and descriptor count for processes that are not
 * kernel threads, and sorts by pid. NomEtat and DureeTicks convert a state letter and a tick count
 * for display.
 */
#include "sysinfo/processus/KVProcessus.h"

#include "sysinfo/processus/KVLectureProc.h"

#include <algorithm>
#include <charconv>

#include <unistd.h>

namespace kv::processus {

namespace {

template <typename T>
T Nombre(std::string_view texte)
{
    T v{};
    // Parsing stops at the first character that cannot belong to the number and the result code is
    // ignored: text that does not begin with a number gives T{}, zero.
    std::from_chars(texte.data(), texte.data() + texte.size(), v);
    return v;
}

// First number of a status value: "1000\t1000\t1000\t1000" -> 1000.
uint PremierNombre(std::string_view valeur)
{
    return Nombre<uint>(valeur.substr(0, valeur.find_first_of(" \t")));
}

bool QueDesChiffres(std::string_view texte)
{
    // Keeps only pid folders such as "1234", leaving out names like "self"; the empty string is
    // rejected.
    return !texte.empty() && std::all_of(texte.begin(), texte.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::optional<ChampsStat> AnalyserStat(std::string_view texte)
{
    // The name sits in parentheses and may hold blanks and parentheses itself: the last ')' ends it.
    const std::size_t ouverture = texte.find('('), fermeture = texte.rfind(')');
    // At least one character must follow the ')' for any field to exist; a missing or misplaced
    // parenthesis rejects the text.
    if (ouverture == std::string_view::npos || fermeture == std::string_view::npos || fermeture < ouverture ||
        fermeture + 2 > texte.size())
        return std::nullopt;
    ChampsStat c;
    // from_chars reads "1234 " up to the blank, giving 1234.
    c.pid = Nombre<int>(texte.substr(0, ouverture));
    c.nom = QString::fromUtf8(texte.data() + ouverture + 1, qsizetype(fermeture - ouverture - 1));
    // Fields from the state on (field 3 of proc(5) is champs[0]).
    std::string_view champs[22];
    std::size_t n = 0;
    std::string_view reste = texte.substr(fermeture + 1);
    // Fields are split on blanks and newlines up to field 24; anything after it is not read.
    while (n < std::size(champs)) {
        const std::size_t debut = reste.find_first_not_of(" \n");
        if (debut == std::string_view::npos)
            break;
        reste.remove_prefix(debut);
        const std::size_t fin = std::min(reste.find_first_of(" \n"), reste.size());
        champs[n++] = reste.substr(0, fin);
        reste.remove_prefix(fin);
    }
    // Fewer than 22 fields, or a state that is not a single letter, means a truncated or foreign
    // text.
    if (n < std::size(champs) || champs[0].size() != 1)
        return std::nullopt;
    // champ(22) is champs[19], the start time, so the numbers below are the field numbers of
    // proc(5).
    const auto champ = [&](int numero) { return champs[numero - 3]; };
    c.etat = champ(3)[0];
    c.ppid = Nombre<int>(champ(4));
    c.drapeaux = Nombre<quint64>(champ(9));
    c.fautesMineures = Nombre<quint64>(champ(10));
    c.fautesMajeures = Nombre<quint64>(champ(12));
    c.utime = Nombre<quint64>(champ(14));
    c.stime = Nombre<quint64>(champ(15));
    c.priorite = Nombre<int>(champ(18));
    c.nice = Nombre<int>(champ(19));
    c.threads = Nombre<int>(champ(20));
    c.debut = Nombre<quint64>(champ(22));
    c.tailleVirtuelle = Nombre<quint64>(champ(23));
    c.pagesResidentes = Nombre<quint64>(champ(24));
    return c;
}

QString NomEtat(char etat)
{
    switch (etat) {
    case 'R': return QStringLiteral("En cours");
    case 'S': return QStringLiteral("Attente");
    case 'D': return QStringLiteral("Attente disque");
    case 'Z': return QStringLiteral("Zombie");
    case 'T': return QStringLiteral("Arrêté");
    case 't': return QStringLiteral("Arrêté (trace)");
    case 'X': case 'x': return QStringLiteral("Terminé");
    case 'I': return QStringLiteral("Inactif");
    case 'P': return QStringLiteral("Parqué");
    case 'W': return QStringLiteral("Réveil");
    case 'K': return QStringLiteral("Tué");
    }
    return QStringLiteral("Inconnu");
}

std::chrono::milliseconds DureeTicks(quint64 ticks)
{
    // sysconf runs once; a failing or zero answer is raised to 1 so the division below is never by
    // zero.
    static const quint64 parSeconde = quint64(std::max(1L, ::sysconf(_SC_CLK_TCK)));
    // Whole seconds and the remainder are scaled separately, so ticks * 1000 is never formed: at
    // 100 ticks per second, 250 ticks give 2 * 1000 + 50 * 1000 / 100 = 2500 ms.
    return std::chrono::milliseconds(qint64(ticks / parSeconde * 1000 + ticks % parSeconde * 1000 / parSeconde));
}

int Instantane::IndexDe(int pid) const
{
    // A plain walk: it holds even when the caller has reordered the processes.
    const auto it = std::find_if(processus.begin(), processus.end(), [&](const Processus& p) { return p.pid == pid; });
    return it != processus.end() ? int(it - processus.begin()) : -1;
}

int Instantane::IndexDe(const Identite& id) const
{
    const int i = IndexDe(id.pid);
    // A pid found with another start time belongs to a newer process and counts as absent.
    return i >= 0 && processus[std::size_t(i)].debut == id.debut ? i : -1;
}

std::vector<int> Instantane::EnfantsDe(int pid) const
{
    std::vector<int> enfants;
    for (std::size_t i = 0; i < processus.size(); ++i)
        if (processus[i].ppid == pid && processus[i].pid != pid)
            enfants.push_back(int(i));
    return enfants;
}

Instantane PrendreInstantane(const Racines& racines)
{
    Instantane inst;
    // The account map is read once per snapshot and shared by every process.
    const auto comptes = LireNoms(racines.etc, "passwd");
    static const quint64 page = quint64(::sysconf(_SC_PAGESIZE));
    const DossierProc proc(racines.proc);
    const auto noms = proc.Valide() ? ListerDossier(proc.Fd()) : std::nullopt;
    if (!noms)
        return inst;
    for (const std::string& nom : *noms) {
        if (!QueDesChiffres(nom))
            continue;
        // Opened relative to the proc descriptor; stat, status, exe and fd are then all read
        // through this folder.
        const DossierProc d(proc.Fd(), nom.c_str());
        const auto stat = d.Lire("stat", 4096);
        const auto champs = stat ? AnalyserStat(*stat) : std::nullopt;
        const auto statut = d.Lire("status", 64 * 1024);
        // An unparsable stat or an empty status also counts as a process that ended.
        if (!champs || !statut || statut->empty())
            continue;  // ended meanwhile
        Processus p;
        p.pid = Nombre<int>(nom);  // the folder names the process that every later read reaches
        p.ppid = champs->ppid;
        p.nom = champs->nom;
        p.debut = champs->debut;
        p.uid = PremierNombre(ValeurStatut(*statut, "Uid"));
        const auto compte = comptes.find(p.uid);
        p.utilisateur = compte != comptes.end() ? QString::fromStdString(compte->second) : QString::number(p.uid);
        p.etat = champs->etat;
        p.priorite = champs->priorite;
        p.nice = champs->nice;
        p.threads = champs->threads;
        p.tempsNoyau = DureeTicks(champs->stime);
        p.tempsUtilisateur = DureeTicks(champs->utime);
        p.memoireResidente = champs->pagesResidentes * page;
        p.threadNoyau = champs->ThreadNoyau();
        // Kernel threads are not asked for exe or fd, which leaves executable empty and
        // descripteurs nullopt.
        if (!p.threadNoyau) {
            p.executable = QString::fromStdString(d.Lien("exe"));
            p.descripteurs = CompterEntrees(d.Fd(), "fd");
        }
        // A negative thread count adds nothing, and a process whose fd folder could not be listed
        // adds zero descriptors.
        inst.totalThreads += quint64(std::max(0, p.threads));
        inst.totalDescripteurs += quint64(p.descripteurs.value_or(0));
        inst.processus.push_back(std::move(p));
    }
    // Directory order is not pid order, so the list is sorted here.
    std::sort(inst.processus.begin(), inst.processus.end(), [](const Processus& a, const Processus& b) { return a.pid < b.pid; });
    return inst;
}

} // namespace kv::processus
