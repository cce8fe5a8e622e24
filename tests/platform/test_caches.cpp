// The caches the system reports, read from real machines' trees and from made-up ones for the
// cases the real ones do not show.
#include "platform/KVCaches.h"
#include "tests/support/PeripheriquesTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t Kio = 1024;
constexpr std::uint64_t Mio = 1024 * 1024;

TEST(LireTailleCache, AsTheSystemWritesIt)
{
    struct Cas { const char* texte; std::optional<std::uint64_t> octets; };
    const Cas cas[] = {
        {"32K\n", 32 * Kio},
        {"8192K", 8 * Mio},
        {"18432K\n", 18 * Mio},
        {"8M", 8 * Mio},
        {"1G\n", 1024 * Mio},
        {" 48K \n", 48 * Kio},
        {"1024", 1024},
        {"", std::nullopt},
        {"\n", std::nullopt},
        {"K", std::nullopt},
        {"0K", std::nullopt},
        {"-32K", std::nullopt},
        {"12.5M", std::nullopt},
        {"32k", std::nullopt},
        {"32KB", std::nullopt},
        {"32 K", std::nullopt},
        {"99999999999999999999K", std::nullopt},
        {"18014398509481984K", std::nullopt},  // 2^54 KiB: does not fit 64 bits
    };
    for (const Cas& c : cas)
        EXPECT_EQ(kv::LireTailleCache(c.texte), c.octets) << '"' << c.texte << '"';
}

// --- real machines ------------------------------------------------------------------------------

struct Machine {
    const char* dossier;
    const char* quoi;
    std::uint64_t l1d, l1i, l2, l3;
};

std::ostream& operator<<(std::ostream& os, const Machine& m) { return os << m.quoi; }

class CachesMachine : public testing::TestWithParam<Machine> {};

TEST_P(CachesMachine, FourLevelsInIndexOrderAndTheLastLevel)
{
    const Machine& m = GetParam();
    const kv::Racines racines{.sys = std::string(KV_FIXTURES "/ghw/") + m.dossier + "/sys"};
    const auto caches = kv::LireCaches(racines);
    ASSERT_EQ(caches.size(), 4u);
    using G = kv::GenreCache;
    const struct { int niveau; G genre; std::uint64_t taille; } attendus[] = {
        {1, G::Donnees, m.l1d}, {1, G::Instructions, m.l1i}, {2, G::Unifie, m.l2}, {3, G::Unifie, m.l3}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(caches[i].index, i);
        EXPECT_EQ(caches[i].niveau, attendus[i].niveau) << i;
        EXPECT_EQ(caches[i].genre, attendus[i].genre) << i;
        EXPECT_EQ(caches[i].taille, attendus[i].taille) << i;
    }
    EXPECT_EQ(kv::TailleCacheDernierNiveau(caches), m.l3);
}

INSTANTIATE_TEST_SUITE_P(
    Ghw, CachesMachine,
    testing::Values(Machine{"linux-amd64-415ee03b8c4d1c4f07ae2e9d8b3d3d6d", "i7-1270P", 48 * Kio, 32 * Kio, 1280 * Kio, 18 * Mio},
                    Machine{"linux-amd64-61797caf7c0b6bca1725ad7975ed4773", "Ryzen 5 1600", 32 * Kio, 64 * Kio, 512 * Kio, 8 * Mio},
                    Machine{"linux-amd64-8581cf3a529e5d8b97ea876eade2f60d", "Xeon L5640", 32 * Kio, 32 * Kio, 256 * Kio, 12 * Mio},
                    Machine{"linux-arm64-c288e0776090cd558ef793b2a4e61939", "Graviton2", 64 * Kio, 64 * Kio, 1024 * Kio, 32 * Mio}),
    [](const auto& info) { return "machine" + std::to_string(info.index); });

// --- made-up trees -----------------------------------------------------------------------------

class CachesFabriques : public testing::Test {
protected:
    test::DossierTemporaire d;
    kv::Racines racines{.sys = d / "sys"};

    std::string Dossier(const std::string& index) const { return d / ("sys/devices/system/cpu/cpu0/cache/" + index); }

    // An indexN folder; a null text leaves its file out.
    void Cache(const std::string& index, const char* niveau, const char* genre, const char* taille) const
    {
        fs::create_directories(Dossier(index));
        const std::pair<const char*, const char*> fichiers[] = {{"level", niveau}, {"type", genre}, {"size", taille}};
        for (auto [nom, texte] : fichiers) {
            if (texte)
                std::ofstream(Dossier(index) + "/" + nom) << texte << "\n";
        }
    }
};

TEST_F(CachesFabriques, NoReportGivesNoCache)
{
    ASSERT_TRUE(d.Valide());
    EXPECT_TRUE(kv::LireCaches(racines).empty()) << "no sys tree at all";
    fs::create_directories(d / "sys/devices/system/cpu/cpu0");
    EXPECT_TRUE(kv::LireCaches(racines).empty()) << "cpu0 without a cache folder (as in some virtual machines)";
    fs::create_directories(d / "sys/devices/system/cpu/cpu0/cache");
    EXPECT_TRUE(kv::LireCaches(racines).empty()) << "an empty cache folder";
    EXPECT_EQ(kv::TailleCacheDernierNiveau(kv::LireCaches(racines)), std::nullopt);
}

TEST_F(CachesFabriques, IndexOrderOtherEntriesAndUnreadableOnes)
{
    ASSERT_TRUE(d.Valide());
    Cache("index10", "4", "Unified", "64M");
    Cache("index2", "2", "Unified", "1024K");
    Cache("index9", "3", "Unified", "32768K");
    Cache("index0", "1", "Data", "32K");
    Cache("index1", "1", "Instruction", "32K");
    Cache("index3", "3", "Unified", nullptr);       // no size
    Cache("index4", "x", "Unified", "8M");          // level not a number
    Cache("index5", "0", "Unified", "8M");          // no level 0
    Cache("index6", "2", "Unified", "lots");        // size not a size
    Cache("indexA", "5", "Unified", "512M");        // not an indexN folder
    Cache("power", "5", "Unified", "512M");
    std::ofstream(d / "sys/devices/system/cpu/cpu0/cache/uevent") << "\n";
    const auto caches = kv::LireCaches(racines);
    ASSERT_EQ(caches.size(), 5u);
    const int indexes[] = {0, 1, 2, 9, 10};
    for (std::size_t i = 0; i < caches.size(); ++i)
        EXPECT_EQ(caches[i].index, indexes[i]);
    EXPECT_EQ(caches[4].niveau, 4);
    EXPECT_EQ(caches[4].taille, 64 * Mio);
    EXPECT_EQ(kv::TailleCacheDernierNiveau(caches), 64 * Mio);
}

TEST(TailleCacheDernierNiveau, HighestLevelHoldingDataLargestAmongThem)
{
    using G = kv::GenreCache;
    using Liste = std::vector<kv::CacheProcesseur>;
    struct Cas { const char* quoi; Liste caches; std::optional<std::uint64_t> attendu; };
    const Cas cas[] = {
        {"none", {}, std::nullopt},
        {"L1 and L2 only: L2", {{0, 1, G::Donnees, 32 * Kio}, {1, 1, G::Instructions, 32 * Kio}, {2, 2, G::Unifie, 6 * Mio}}, 6 * Mio},
        {"an instruction cache at the highest level does not count",
         {{0, 1, G::Donnees, 32 * Kio}, {1, 2, G::Unifie, 2 * Mio}, {2, 3, G::Instructions, 64 * Mio}}, 2 * Mio},
        {"a level-2 data cache counts", {{0, 1, G::Donnees, 16 * Kio}, {1, 2, G::Donnees, 512 * Kio}}, 512 * Kio},
        {"two caches at the last level: the largest", {{0, 3, G::Unifie, 4 * Mio}, {1, 3, G::Unifie, 16 * Mio}, {2, 3, G::Unifie, 8 * Mio}}, 16 * Mio},
        {"a smaller cache of a higher level wins over a larger one below", {{0, 2, G::Unifie, 16 * Mio}, {1, 3, G::Unifie, 4 * Mio}}, 4 * Mio},
        {"instruction caches alone", {{0, 1, G::Instructions, 32 * Kio}}, std::nullopt},
        {"a type the reader does not know", {{0, 1, G::Donnees, 32 * Kio}, {1, 2, G::Autre, 8 * Mio}}, 32 * Kio},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(kv::TailleCacheDernierNiveau(c.caches), c.attendu) << c.quoi;
}

} // namespace
