#pragma once
// Image files and loop devices for the disk and optical tests: a temporary folder of the test's
// own, sparse image files with marked sectors, loop devices attached with direct I/O that are
// always detached again, also when a test fails, and FIFOs with a guard against a reader that
// would wait on them forever.
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

// The whole of a file, and a file written with exactly these bytes.
inline std::string LireTout(const std::string& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void EcrireTout(const std::string& chemin, const std::string& contenu)
{
    std::ofstream(chemin, std::ios::binary) << contenu;
}

// A folder made with mkdtemp under $TMPDIR (or /tmp); removed with everything in it.
class DossierTemporaire {
public:
    DossierTemporaire()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string modele = std::string(tmp && *tmp ? tmp : "/tmp") + "/korvel-disque-XXXXXX";
        std::vector<char> tampon(modele.begin(), modele.end());
        tampon.push_back('\0');
        if (::mkdtemp(tampon.data()))
            chemin_ = tampon.data();
    }
    ~DossierTemporaire()
    {
        std::error_code ec;
        if (!chemin_.empty())
            std::filesystem::remove_all(chemin_, ec);
    }
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;

    bool Valide() const { return !chemin_.empty(); }
    const std::string& Chemin() const { return chemin_; }
    std::string operator/(const std::string& nom) const { return chemin_ + "/" + nom; }

private:
    std::string chemin_;
};

// The bytes a marked sector holds: its number in text, then the low byte of the number repeated.
inline std::vector<char> ContenuSecteur(std::uint64_t numero, std::size_t taille)
{
    std::vector<char> s(taille, static_cast<char>(numero & 0xFF));
    const std::string texte = "secteur " + std::to_string(numero);
    std::memcpy(s.data(), texte.data(), texte.size());
    return s;
}

// A sparse image file of this size (bytes); true when made.
inline bool CreerImage(const std::string& chemin, std::uint64_t taille)
{
    const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool ok = ::ftruncate(fd, static_cast<off_t>(taille)) == 0;
    ::close(fd);
    return ok;
}

// Writes the marked content of these sectors (of tailleSecteur bytes) into the image file.
inline bool MarquerSecteurs(const std::string& chemin, const std::vector<std::uint64_t>& numeros,
                            std::size_t tailleSecteur = 512)
{
    const int fd = ::open(chemin.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = true;
    for (std::uint64_t n : numeros) {
        const auto s = ContenuSecteur(n, tailleSecteur);
        ok = ok && ::pwrite(fd, s.data(), s.size(), static_cast<off_t>(n * tailleSecteur)) == static_cast<ssize_t>(s.size());
    }
    ok = ok && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Runs a command without a shell; its standard output, and whether it ended with code 0.
inline bool Executer(const std::vector<std::string>& arguments, std::string* sortie = nullptr)
{
    int tube[2];
    if (::pipe2(tube, O_CLOEXEC) != 0)
        return false;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(tube[0]);
        ::close(tube[1]);
        return false;
    }
    if (pid == 0) {
        ::dup2(tube[1], 1);
        const int nul = ::open("/dev/null", O_WRONLY);
        if (nul >= 0)
            ::dup2(nul, 2);
        std::vector<char*> argv;
        for (const auto& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(tube[1]);
    std::string lu;
    char tampon[256];
    ssize_t n;
    while ((n = ::read(tube[0], tampon, sizeof tampon)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0)
            lu.append(tampon, static_cast<std::size_t>(n));
    }
    ::close(tube[0]);
    int etat = 0;
    while (::waitpid(pid, &etat, 0) < 0 && errno == EINTR) {
    }
    if (sortie)
        *sortie = lu;
    return WIFEXITED(etat) && WEXITSTATUS(etat) == 0;
}

// A loop device over an image file, with direct I/O; detached by the destructor.
class PeripheriqueBoucle {
public:
    // Why loop devices cannot be made here; empty when they can be tried.
    static std::string RaisonIndisponible()
    {
        if (::geteuid() != 0)
            return "les périphériques loop demandent les droits de root";
        if (!Executer({"losetup", "--version"}))
            return "losetup est introuvable";
        return {};
    }

    explicit PeripheriqueBoucle(const std::string& image, unsigned tailleSecteur = 512)
    {
        std::vector<std::string> commande{"losetup", "--find", "--show", "--direct-io=on"};
        if (tailleSecteur != 512) {
            commande.push_back("--sector-size");
            commande.push_back(std::to_string(tailleSecteur));
        }
        commande.push_back(image);
        std::string sortie;
        if (Executer(commande, &sortie)) {
            while (!sortie.empty() && (sortie.back() == '\n' || sortie.back() == ' '))
                sortie.pop_back();
            chemin_ = sortie;
        }
    }
    ~PeripheriqueBoucle()
    {
        if (!chemin_.empty())
            Executer({"losetup", "--detach", chemin_});
    }
    PeripheriqueBoucle(const PeripheriqueBoucle&) = delete;
    PeripheriqueBoucle& operator=(const PeripheriqueBoucle&) = delete;

    bool Attache() const { return !chemin_.empty(); }
    const std::string& Chemin() const { return chemin_; }

private:
    std::string chemin_;
};

// Runs action() while a guard watches the FIFO: should the action still be running after the
// delay, the guard opens the FIFO's writing end, which lets a reader stuck in open() go on. True
// when the guard had to: the action would have waited forever.
template <typename Action>
bool BloqueSurTuyau(const std::string& tuyau, Action&& action,
                    std::chrono::milliseconds delai = std::chrono::milliseconds(5000))
{
    std::atomic<bool> fini{false};
    std::atomic<bool> debloque{false};
    std::thread gardien([&] {
        const auto limite = std::chrono::steady_clock::now() + delai;
        while (!fini && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Without a reader the opening fails (ENXIO): tried until the action is over.
        while (!fini) {
            const int fd = ::open(tuyau.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                debloque = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    action();
    fini = true;
    gardien.join();
    return debloque;
}

// A FIFO in the test's folder; true when made.
inline bool CreerTuyau(const std::string& chemin)
{
    return ::mkfifo(chemin.c_str(), 0600) == 0;
}

} // namespace test
