#include "sysinfo/processus/KVArretProcessus.h"

#include "platform/KVDescripteur.h"

#include "sysinfo/processus/KVFenetresProcessus.h"
#include "sysinfo/processus/KVLectureProc.h"
#include "sysinfo/processus/KVProcessus.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <optional>
#include <string>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kv::processus {

namespace {

class DescripteurPid {
public:
    explicit DescripteurPid(int pid) : fd_(int(::syscall(SYS_pidfd_open, pid, 0))) {}

    bool Valide() const { return fd_.valid(); }
    bool Signaler(int signal) const { return ::syscall(SYS_pidfd_send_signal, fd_.get(), signal, nullptr, 0) == 0; }
    // Waits up to delai for the process to end; the pidfd becomes readable when it has.
    bool Attendre(std::chrono::milliseconds delai, const OptionsArret& options) const
    {
        const auto fin = std::chrono::steady_clock::now() + delai;
        const auto pas = std::max(options.pas, std::chrono::milliseconds(1));
        while (true) {
            const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now());
            pollfd p{fd_.get(), POLLIN, 0};
            const int n = ::poll(&p, 1, int(std::clamp(reste, std::chrono::milliseconds(0), pas).count()));
            if (n > 0 && (p.revents & (POLLIN | POLLHUP)))
                return true;
            if (options.pompe)
                options.pompe();
            if (std::chrono::steady_clock::now() >= fin)
                return false;
        }
    }

private:
    kv::Descripteur fd_;
};

// Whether pid is still the process of the snapshot and one we may stop; nullopt when it is.
std::optional<ResultatArret> Verifier(const Racines& racines, int pid, quint64 debutAttendu)
{
    const DossierProc proc(racines.proc);
    const DossierProc d(proc.Fd(), std::to_string(pid).c_str());
    const auto stat = d.Lire("stat", 4096);
    const auto champs = stat ? AnalyserStat(*stat) : std::nullopt;
    const auto statut = d.Lire("status", 64 * 1024);
    if (!champs || !statut || champs->debut != debutAttendu)
        return ResultatArret::AutreProcessus;
    // /proc also answers for a thread id: only a whole process is stopped.
    const std::string_view tgid = ValeurStatut(*statut, "Tgid");
    if (tgid != std::to_string(pid))
        return ResultatArret::AutreProcessus;
    if (champs->ThreadNoyau())
        return ResultatArret::RefusThreadNoyau;
    // Real, effective and saved uids must all be ours: root does not stop other accounts' processes.
    std::string_view uids = ValeurStatut(*statut, "Uid");
    const uid_t nous = ::getuid();
    for (int i = 0; i < 3; ++i) {
        const std::size_t debut = uids.find_first_not_of(" \t");
        if (debut == std::string_view::npos)
            return ResultatArret::RefusAutreUtilisateur;
        uids.remove_prefix(debut);
        const std::size_t fin = std::min(uids.find_first_of(" \t"), uids.size());
        uid_t uid = 0;
        if (std::from_chars(uids.data(), uids.data() + fin, uid).ec != std::errc() || uid != nous)
            return ResultatArret::RefusAutreUtilisateur;
        uids.remove_prefix(fin);
    }
    return std::nullopt;
}

} // namespace

bool Reussi(ResultatArret r)
{
    return r == ResultatArret::ArreteParFermeture || r == ResultatArret::ArreteParTerme || r == ResultatArret::ArreteParTuer;
}

ResultatArret ArreterProcessus(const Racines& racines, int pid, quint64 debutAttendu, const OptionsArret& options)
{
    if (pid <= 0)
        return ResultatArret::RefusPid;
    if (pid == 1)
        return ResultatArret::RefusInit;
    if (pid == ::getpid())
        return ResultatArret::RefusSoiMeme;
    if (const auto refus = Verifier(racines, pid, debutAttendu))
        return *refus;
    if (options.avantOuverture)
        options.avantOuverture();
    const DescripteurPid processus(pid);
    if (!processus.Valide())
        return errno == ESRCH ? ResultatArret::AutreProcessus : ResultatArret::EchecOuverture;
    // The pid may have been reused between the check and the open: checked again, the pidfd now
    // names the process that was checked, whatever happens to the pid afterwards.
    if (const auto refus = Verifier(racines, pid, debutAttendu))
        return *refus;

    if (options.affichage && DemanderFermeture(options.affichage, pid) > 0 &&
        processus.Attendre(options.attenteFermeture, options))
        return ResultatArret::ArreteParFermeture;
    if (!processus.Signaler(SIGTERM) && errno != ESRCH)
        return ResultatArret::EchecSignal;
    if (processus.Attendre(options.attenteTerme, options))
        return ResultatArret::ArreteParTerme;
    if (!processus.Signaler(SIGKILL) && errno != ESRCH)
        return ResultatArret::EchecSignal;
    if (processus.Attendre(options.attenteTuer, options))
        return ResultatArret::ArreteParTuer;
    return ResultatArret::Survivant;
}

} // namespace kv::processus
