#pragma once
// A small tree with every kind of entry the walk must handle, built by the tests in their own
// temporary folder:
//   racine/a.txt (100)            a file in the root: counted, in no folder row
//   racine/.cache/big.bin (5000)  a hidden folder
//   racine/docs/…                 categories (capitals, a.tar.gz, .tar), a third name of dur1
//   racine/liens/dur1, dur2       two names of one 7000-byte file; links out of the tree, a FIFO, a socket
//   racine/creux/creux.dat        10 MiB apparent, nothing written
//   racine/ferme/dedans.txt       a folder nobody may read (mode 000)
//   dehors/gros (1 000 000)       outside, reached only through the links
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace test {

struct ArbreAnalyse {
    std::string racine;
    static constexpr std::uint64_t Creux = 10u << 20;
    static constexpr std::uint64_t Dur = 7000;
    static constexpr std::uint64_t Docs = 2048 + 3000 + 3000 + 4000 + 10;  // without the hard link
};

inline void EcrireFichier(const std::string& chemin, std::uint64_t taille)
{
    const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string bloc(4096, 'k');
    for (std::uint64_t reste = taille; reste > 0;) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(reste, bloc.size()));
        if (::write(fd, bloc.data(), n) != static_cast<ssize_t>(n))
            break;
        reste -= n;
    }
    ::close(fd);
}

// `base` is an empty folder of the test; returns the tree's root. The socket is bound by `prise`,
// which the caller closes once done.
inline ArbreAnalyse ConstruireArbre(const std::string& base, int& prise)
{
    ArbreAnalyse a;
    a.racine = base + "/racine";
    const std::string r = a.racine;
    for (const char* d : {"", "/.cache", "/docs", "/liens", "/creux", "/ferme"})
        ::mkdir((r + d).c_str(), 0755);
    ::mkdir((base + "/dehors").c_str(), 0755);
    EcrireFichier(base + "/dehors/gros", 1000000);
    EcrireFichier(r + "/a.txt", 100);
    EcrireFichier(r + "/.cache/big.bin", 5000);
    EcrireFichier(r + "/docs/r.pdf", 2048);
    EcrireFichier(r + "/docs/PHOTO.JPG", 3000);
    EcrireFichier(r + "/docs/photo.jpg", 3000);
    EcrireFichier(r + "/docs/archive.tar.gz", 4000);
    EcrireFichier(r + "/docs/x.tar", 10);
    EcrireFichier(r + "/liens/dur1", ArbreAnalyse::Dur);
    ::link((r + "/liens/dur1").c_str(), (r + "/liens/dur2").c_str());
    ::link((r + "/liens/dur1").c_str(), (r + "/docs/dur3").c_str());
    ::symlink("../../dehors", (r + "/liens/vers_dehors").c_str());
    ::symlink("../../dehors/gros", (r + "/liens/vers_gros").c_str());
    ::mkfifo((r + "/liens/tube").c_str(), 0644);
    prise = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const std::string chemin = r + "/liens/prise";
    if (chemin.size() < sizeof adresse.sun_path) {
        chemin.copy(adresse.sun_path, chemin.size());
        ::bind(prise, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse);
    }
    const int fd = ::open((r + "/creux/creux.dat").c_str(), O_WRONLY | O_CREAT, 0644);
    ::ftruncate(fd, static_cast<off_t>(ArbreAnalyse::Creux));
    ::close(fd);
    EcrireFichier(r + "/ferme/dedans.txt", 50);
    ::chmod((r + "/ferme").c_str(), 0);
    return a;
}

// Gives the closed folder back its rights, so that the temporary folder can be removed.
inline void RouvrirArbre(const ArbreAnalyse& a)
{
    ::chmod((a.racine + "/ferme").c_str(), 0755);
}

} // namespace test

#include <linux/capability.h>
#include <sys/syscall.h>

namespace test {

// Root reads any folder whatever its mode: while this lives, the calling thread (and the threads
// it starts) has no such right, so that a folder of mode 000 is really unreadable.
class SansPassePartout {
public:
    SansPassePartout()
    {
        entete_.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &entete_, avant_) != 0)
            return;
        __user_cap_data_struct apres[2] = {avant_[0], avant_[1]};
        apres[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        change_ = ::syscall(SYS_capset, &entete_, apres) == 0;
    }
    ~SansPassePartout()
    {
        if (change_)
            ::syscall(SYS_capset, &entete_, avant_);
    }
    SansPassePartout(const SansPassePartout&) = delete;
    SansPassePartout& operator=(const SansPassePartout&) = delete;

private:
    __user_cap_header_struct entete_{};
    __user_cap_data_struct avant_[2]{};
    bool change_ = false;
};

} // namespace test
