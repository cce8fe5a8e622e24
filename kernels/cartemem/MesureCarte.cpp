/*
 * Measures a card's write and read rates with a test file of 100 000 identical lines. TestEcriture
 * creates the file exclusively, fills it through a 128-byte buffer, then syncs and closes it while
 * the clock runs. TestLecture drops the file's cached pages and reads it back, and Debit turns
 * each pair of tick readings into Ko/s. While the file exists, a handler for SIGINT, SIGTERM and
 * SIGHUP deletes it through the shared cheminEnCours and actif: Proteger sets them and
 * EffacerFichierTest clears them. LaisseParUnEssai recognises a file left by an earlier run so
 * that it can be replaced.
 */
#include "kernels/cartemem/MesureCarte.h"

#include "platform/KVEncodage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::carte {

namespace {

// The whole of `n` bytes, through interruptions and short writes.
bool EcrireTout(int fd, const char* donnees, std::size_t n)
{
    // write may take fewer bytes than asked, so the rest is sent from where it stopped; a call
    // interrupted by a signal (EINTR) is retried.
    while (n > 0) {
        const ssize_t ecrit = ::write(fd, donnees, n);
        if (ecrit < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        donnees += ecrit;
        n -= static_cast<std::size_t>(ecrit);
    }
    return true;
}

// The file being measured, removed by the signal handler when the run is interrupted. Written
// before `actif` is set, read only while it is.
char cheminEnCours[4096];
// Set only once cheminEnCours holds a whole path, so the handler never unlinks a half-copied name.
volatile std::sig_atomic_t actif = 0;

// Makes only async-signal-safe calls: unlink, then restores the default action and raises the
// signal again, so the program ends as that signal would have ended it.
extern "C" void SupprimerPuisTerminer(int signal)
{
    if (actif)
        ::unlink(cheminEnCours);
    actif = 0;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void Proteger(const std::string& chemin)
{
    // A path too long for the buffer is left unprotected rather than cut short.
    if (chemin.size() >= sizeof cheminEnCours)
        return;
    // Cleared before the copy, so a signal arriving mid-copy finds nothing to delete.
    actif = 0;
    std::memcpy(cheminEnCours, chemin.c_str(), chemin.size() + 1);
    actif = 1;
    // The handlers are installed once, on the first call.
    static const bool installe = [] {
        for (int s : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction a {};
            a.sa_handler = SupprimerPuisTerminer;
            sigemptyset(&a.sa_mask);
            struct sigaction avant {};
            // A signal the program ignores (nohup) stays ignored.
            if (::sigaction(s, nullptr, &avant) == 0 && avant.sa_handler != SIG_IGN)
                ::sigaction(s, &a, nullptr);
        }
        return true;
    }();
    (void)installe;
}

} // namespace

// One pair for the whole process; TestEcriture goes through it, so a pair put in its place sees
// the sync and close of the timed write.
AppelsFinEcriture& AppelsSysteme()
{
    static AppelsFinEcriture appels{::fsync, ::close};
    return appels;
}

const std::string& LigneTest()
{
    // Built once and converted to Windows-1252 so each accented letter takes one byte; with
    // "\r\n", 100 000 lines of 154 bytes make the 15 400 000 bytes of TailleFichier.
    static const std::string ligne = VersWindows1252(
        "Ceci est un test de débit en écriture sur carte mémoire. C'est un exemple simple de flux "
        "texte. Mais c'est parfaitement suffisant pour être significatif") + "\r\n";
    return ligne;
}

std::string CheminFichierTest(const std::string& point)
{
    // Both "/media/c/" and "/media/c" give "/media/c/korvel.txt".
    if (!point.empty() && point.back() == '/')
        return point + NomFichierTest;
    return point + "/" + NomFichierTest;
}

std::int64_t TailleNominale(std::int64_t mio)
{
    struct Plage {
        std::int64_t min, max, nominale;
    };
    static constexpr Plage plages[] = {
        {14, 18, 16}, {30, 34, 32}, {60, 66, 64}, {100, 132, 128}, {200, 260, 256},
        {480, 530, 512}, {900, 1200, 1024}, {1800, 2300, 2048}, {3800, 5500, 4096}, {6000, 9000, 8192},
    };
    // The bounds are exclusive: 62 becomes 64, while 60 itself, or a size outside every range, is
    // returned unchanged.
    for (const auto& p : plages)
        if (mio > p.min && mio < p.max)
            return p.nominale;
    return mio;
}

bool EspaceSuffisant(std::uint64_t octetsLibres)
{
    return octetsLibres >= static_cast<std::uint64_t>(EspaceMinimum);
}

std::string TexteElement(GenreSupport genre, const std::string& etiquette, const std::string& point,
                         std::int64_t tailleMio, std::int64_t libreMio)
{
    std::string texte = genre == GenreSupport::CarteMemoire ? "Carte mémoire"
                        : genre == GenreSupport::CleUsb     ? "Clé USB"
                                                            : "Disque amovible";
    if (!etiquette.empty())
        texte += " « " + etiquette + " »";
    // Singular "libre" for 0 or 1 Mo, plural above that.
    return texte + " (" + point + ") : " + std::to_string(tailleMio) + " Mo (dont " + std::to_string(libreMio)
           + (libreMio > 1 ? " Mo libres)" : " Mo libre)");
}

std::int32_t Debit(std::uint32_t t0, std::uint32_t t1)
{
    // The subtraction stays in 32 bits, so a counter that wrapped between readings still gives the
    // elapsed time: t0 = 4 294 967 290 and t1 = 4 give 10.
    std::uint64_t ms = static_cast<std::uint32_t>(t1 - t0);
    if (ms == 0)
        ms = 1;
    const auto octets = static_cast<std::uint64_t>(TailleFichier);
    // Bytes per ms equals thousands of bytes per second. 6 000 ms gives q = 2 566, r = 4 000; 8
    // 000 > 6 000, so 2 567. 400 000 ms gives 38.5: the tie leaves the even 38.
    std::uint64_t q = octets / ms;
    const std::uint64_t r = octets % ms;
    if (2 * r > ms || (2 * r == ms && (q & 1)))
        ++q;
    return static_cast<std::int32_t>(q);
}

std::int32_t TestEcriture(const std::string& point, const SourceTicks& ticks, std::uint32_t* dureeMs)
{
    const std::string chemin = CheminFichierTest(point);
    // O_EXCL refuses an existing file and O_NOFOLLOW a final symbolic link, so the data goes only
    // into a file this call created.
    const auto creer = [&] { return ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644); };
    int fd = creer();
    // An existing file is deleted and recreated only when it looks like one this test left; any
    // other file is left in place and reported as -3.
    if (fd < 0 && errno == EEXIST) {
        if (!LaisseParUnEssai(point))
            return ErreurFichierPresent;
        EffacerFichierTest(point);
        fd = creer();
    }
    if (fd < 0)
        return ErreurOuverture;
    // Protection begins right after creation, before any byte is written.
    Proteger(chemin);

    const std::string& ligne = LigneTest();
    // Lines are copied into the 128-byte buffer, and each full buffer is written: one 154-byte
    // line fills a buffer and leaves 26 bytes for the next.
    std::array<char, TailleTampon> tampon{};
    std::size_t rempli = 0;
    bool ok = true;

    // The clock starts after the file is open, so creating it is not timed.
    const std::uint32_t t0 = ticks();
    for (int i = 0; i < NombreLignes && ok; ++i) {
        const char* p = ligne.data();
        std::size_t reste = ligne.size();
        while (reste > 0 && ok) {
            const std::size_t n = std::min(reste, TailleTampon - rempli);
            std::memcpy(tampon.data() + rempli, p, n);
            rempli += n;
            p += n;
            reste -= n;
            if (rempli == TailleTampon) {
                ok = EcrireTout(fd, tampon.data(), rempli);
                rempli = 0;
            }
        }
    }
    // 15 400 000 is not a multiple of 128: after 120 312 full buffers, 64 bytes remain.
    if (ok && rempli > 0)
        ok = EcrireTout(fd, tampon.data(), rempli);
    // Sync and close run even after a failed write, so the descriptor is always released; a
    // failure of either call fails the run.
    if (AppelsSysteme().synchroniser(fd) != 0)
        ok = false;
    if (AppelsSysteme().fermer(fd) != 0)
        ok = false;
    const std::uint32_t t1 = ticks();
    if (dureeMs)
        *dureeMs = t1 - t0;

    // On failure the partial file is deleted, and actif is cleared with it; on success the file
    // stays, still protected, for TestLecture.
    if (!ok) {
        EffacerFichierTest(point);
        return ErreurEntreeSortie;
    }
    return Debit(t0, t1);
}

std::int32_t TestLecture(const std::string& point, const SourceTicks& ticks, std::uint32_t* dureeMs)
{
    const std::string chemin = CheminFichierTest(point);
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return ErreurOuverture;
    // The file was synced when written: its pages are clean and can be dropped, so the read
    // comes from the card even when it was not really taken out.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);

    std::array<char, TailleTampon> tampon{};
    std::int64_t total = 0;
    bool ok = true;

    const std::uint32_t t0 = ticks();
    for (;;) {
        // Reads at most 128 bytes per call until end of file; EINTR retries, and any other error
        // stops the loop.
        const ssize_t lu = ::read(fd, tampon.data(), tampon.size());
        if (lu < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        if (lu == 0)
            break;
        total += lu;
    }
    if (::close(fd) != 0)
        ok = false;
    const std::uint32_t t1 = ticks();
    if (dureeMs)
        *dureeMs = t1 - t0;

    // A file shorter or longer than the one written counts as a read error, as does a failed
    // close.
    if (!ok || total != TailleFichier)
        return ErreurEntreeSortie;
    return Debit(t0, t1);
}

bool LaisseParUnEssai(const std::string& point)
{
    // O_NONBLOCK keeps a FIFO of that name from blocking the open, and O_NOFOLLOW rejects a link.
    const int fd = ::open(CheminFichierTest(point).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st {};
    // An empty file passes every later check and counts as left by an earlier run.
    bool notre = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= TailleFichier;
    // The first lines tell; a file cut short may end in the middle of one.
    std::array<char, 8 * 154> debut{};
    ssize_t lu = 0;
    // A single read of up to 1 232 bytes (8 lines), retried only on EINTR.
    while (notre) {
        lu = ::read(fd, debut.data(), debut.size());
        if (lu >= 0 || errno != EINTR)
            break;
    }
    ::close(fd);
    // The read must return the whole prefix, or the whole file when the file is shorter than the
    // prefix.
    if (!notre || lu < 0 || lu != std::min<ssize_t>(static_cast<ssize_t>(debut.size()), st.st_size))
        return false;
    const std::string& ligne = LigneTest();
    // Byte i is compared with byte i mod 154 of the line, so the file is accepted whichever line
    // it stops in.
    for (ssize_t i = 0; i < lu; ++i) {
        if (debut[static_cast<std::size_t>(i)] != ligne[static_cast<std::size_t>(i) % ligne.size()])
            return false;
    }
    return true;
}

void EffacerFichierTest(const std::string& point)
{
    const std::string chemin = CheminFichierTest(point);
    // actif is cleared only when the protected path is this one, so the handler cannot later
    // delete a new file of that name.
    if (actif && chemin == cheminEnCours)
        actif = 0;
    ::unlink(chemin.c_str());
}

} // namespace kv::carte
