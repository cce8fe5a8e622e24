// Independent references for the memory kernel, written without its code: a forward `rep movsd`
// loop of our own, the C library's memcpy (called through a volatile pointer so the compiler
// cannot drop or merge the repeated copies), and a block-size sweep with its own clock
// (std::chrono::steady_clock), its own buffers and its own repetition counts.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

namespace reference {

namespace {

using Horloge = std::chrono::steady_clock;

void* (*volatile memcpyVolatile)(void*, const void*, std::size_t) = std::memcpy;

// Source and destination on a cache line of their own (64-byte aligned, posix_memalign).
struct Paire {
    unsigned char* source = nullptr;
    unsigned char* destination = nullptr;
    explicit Paire(std::size_t taille)
    {
        void* s = nullptr;
        void* d = nullptr;
        if (posix_memalign(&s, 64, taille) != 0 || posix_memalign(&d, 64, taille) != 0)
            throw std::bad_alloc();
        source = static_cast<unsigned char*>(s);
        destination = static_cast<unsigned char*>(d);
        // Written so that every page is a page of its own (never the shared zero page).
        for (std::size_t i = 0; i < taille; ++i)
            source[i] = static_cast<unsigned char>(i * 31);
        std::memset(destination, 0, taille);
    }
    ~Paire()
    {
        std::free(source);
        std::free(destination);
    }
    Paire(const Paire&) = delete;
    Paire& operator=(const Paire&) = delete;
};

} // namespace

// taille / 4 double words upward with the string move (the direction flag is clear by the ABI).
void RepMovsd(void* destination, const void* source, std::size_t taille)
{
    std::size_t n = taille / 4;
    // F3 A5 is the encoding of `rep movsd` (spelt `rep movsl` by the GNU assembler).
    asm volatile(".byte 0xf3, 0xa5" : "+D"(destination), "+S"(source), "+c"(n) : : "memory");
}

void Memcpy(void* destination, const void* source, std::size_t taille)
{
    memcpyVolatile(destination, source, taille);
}

// Best of three runs of `copies` copies of a `taille`-byte block, each run after a 300 ms rest,
// in MB/s (10^6 bytes per second).
double DebitMeilleurDeTrois(void (*copier)(void*, const void*, std::size_t), std::size_t taille, int copies)
{
    Paire p(taille);
    copier(p.destination, p.source, taille);
    double meilleur = 0;
    for (int essai = 0; essai < 3; ++essai) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto t0 = Horloge::now();
        for (int i = 0; i < copies; ++i)
            copier(p.destination, p.source, taille);
        const auto t1 = Horloge::now();
        const double s = std::chrono::duration<double>(t1 - t0).count();
        meilleur = std::max(meilleur, static_cast<double>(taille) * copies / s / 1e6);
    }
    if (std::memcmp(p.source, p.destination, taille / 4 * 4) != 0)
        std::abort();
    return meilleur;
}

// One pass of the independent sweep for one block size: enough copies for about 256 MiB (at
// least 64), after one untimed copy, in MB/s.
double DebitBalayage(void (*copier)(void*, const void*, std::size_t), std::size_t taille)
{
    Paire p(taille);
    const int copies = static_cast<int>(std::max<std::size_t>(64, (std::size_t(256) << 20) / taille));
    copier(p.destination, p.source, taille);
    const auto t0 = Horloge::now();
    for (int i = 0; i < copies; ++i)
        copier(p.destination, p.source, taille);
    const auto t1 = Horloge::now();
    const double s = std::chrono::duration<double>(t1 - t0).count();
    return static_cast<double>(taille) * copies / s / 1e6;
}

} // namespace reference
