#pragma once
// Runs part of a test in a child process with a mount namespace of its own (and, when not root, a
// user namespace in which the caller is root), so that it can bind and mount inside its own
// temporary folder without touching the machine's mounts. The child answers with a text.
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

// `monter` makes the mounts (false: it could not), then `corps` runs and gives its answer.
// nullopt when no such namespace can be made here: the caller skips.
inline std::optional<std::string> DansUnEspaceDeMontage(const std::function<bool()>& monter,
                                                        const std::function<std::string()>& corps)
{
    int tube[2];
    if (::pipe(tube) != 0)
        return std::string("pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tube[0]);
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(uid == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0)
            ::_exit(77);
        if (uid != 0) {
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 || !monter())
            ::_exit(77);
        const std::string sortie = corps();
        ::write(tube[1], sortie.data(), sortie.size());
        ::_exit(0);
    }
    ::close(tube[1]);
    std::string lu;
    char tampon[256];
    for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) > 0;)
        lu.append(tampon, static_cast<std::size_t>(n));
    ::close(tube[0]);
    int etat = 0;
    ::waitpid(pid, &etat, 0);
    if (WIFEXITED(etat) && WEXITSTATUS(etat) == 77)
        return std::nullopt;
    return lu;
}

} // namespace test
