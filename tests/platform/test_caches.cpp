// The caches the system reports, read from real machines' trees and from made-up ones for the
// cases the real ones do not show.
#include "platform/KVCaches.h"
#include "tests/support/PeripheriquesTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// Binary units: the sizes in the tables are multiples of these, so 48 * Kio is 49152 bytes.
constexpr std::uint64_t Kio = 1024;
constexpr std::uint64_t Mio = 1024 * 1024;

// LireTailleCache turns a size file's text into bytes. It accepts a decimal count, alone or
// followed by one uppercase K, M or G, with blanks and a newline around it. It refuses zero,
// lowercase or longer suffixes, a blank inside, fractions, and any count or product that does not
// fit 64 bits. For example "8192K" is 8192 × 1024 = 8388608 bytes, which is 8 Mio.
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
    // The text is printed in quotes on failure, so an empty or blank-only input still shows.
    for (const Cas& c : cas)
        EXPECT_EQ(kv::LireTailleCache(c.texte), c.octets) << '"' << c.texte << '"';
}

// --- real machines ------------------------------------------------------------------------------

struct Machine {
    const char* dossier;
    const char* quoi;
    // Expected sizes in bytes of the machine's data L1, instruction L1, L2 and L3.
    std::uint64_t l1d, l1i, l2, l3;
};

std::ostream& operator<<(std::ostream& os, const Machine& m) { return os << m.quoi; }

class CachesMachine : public testing::TestWithParam<Machine> {};

// Each recorded tree has exactly four cache folders. They must come back in index order as L1
// data, L1 instructions, L2 and L3, and the last-level size must be the L3's.
TEST_P(CachesMachine, FourLevelsInIndexOrderAndTheLastLevel)
{
    const Machine& m = GetParam();
    // Only the sys root is set; it points at the recorded machine's copy under the fixtures
    // folder.
    const kv::Racines racines{.sys = std::string(KV_FIXTURES "/ghw/") + m.dossier + "/sys"};
    const auto caches = kv::LireCaches(racines);
    // ASSERT rather than EXPECT, since the loop below reads caches[0] to caches[3].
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

// Cases are named by their position because gtest accepts only letters, digits and underscores in
// parameter names, and the processor names contain spaces.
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
    // A new temporary folder for each test; the sys root inside it may not exist until a test
    // creates it.
    test::DossierTemporaire d;
    // Declared after d so that d is built first and can be used here.
    kv::Racines racines{.sys = d / "sys"};

    // The folder of one cache entry of cpu0 in the made-up tree; these tests only ever write cpu0.
    std::string Dossier(const std::string& index) const { return d / ("sys/devices/system/cpu/cpu0/cache/" + index); }

    // An indexN folder; a null text leaves its file out.
    void Cache(const std::string& index, const char* niveau, const char* genre, const char* taille) const
    {
        fs::create_directories(Dossier(index));
        // Each file gets its text and a newline, like the real ones, so an entry can be left
        // incomplete by leaving out one file.
        const std::pair<const char*, const char*> fichiers[] = {{"level", niveau}, {"type", genre}, {"size", taille}};
        for (auto [nom, texte] : fichiers) {
            if (texte)
                std::ofstream(Dossier(index) + "/" + nom) << texte << "\n";
        }
    }
};

// Three stages of a missing report: no sys folder, a cpu0 with no cache folder, and an empty cache
// folder. Each gives an empty list, not an error, and an empty list has no last-level size.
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

// Entries are sorted by the number after "index", not by name; by name "index10" would come before
// "index2". An entry is dropped if a file is missing, its level is not a positive number, or its
// size is refused. Folders and files not named indexN are ignored, which leaves indexes 0, 1, 2, 9
// and 10.
TEST_F(CachesFabriques, IndexOrderOtherEntriesAndUnreadableOnes)
{
    ASSERT_TRUE(d.Valide());
    // Written first and out of order, so the order of the result can only come from sorting.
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
    // Five of the eleven folders survive; the uevent file is not counted as an entry.
    ASSERT_EQ(caches.size(), 5u);
    const int indexes[] = {0, 1, 2, 9, 10};
    for (std::size_t i = 0; i < caches.size(); ++i)
        EXPECT_EQ(caches[i].index, indexes[i]);
    // index10 is the only level-4 entry, so its 64 Mio is the last-level size.
    EXPECT_EQ(caches[4].niveau, 4);
    EXPECT_EQ(caches[4].taille, 64 * Mio);
    EXPECT_EQ(kv::TailleCacheDernierNiveau(caches), 64 * Mio);
}

// Keeps only data and unified caches, since instruction caches and unknown types do not count,
// then takes the highest level among them. Returns the largest size at that level, and no value
// when nothing qualifies. So an L2 of 16 Mio loses to an L3 of 4 Mio, because level is compared
// before size.
TEST(TailleCacheDernierNiveau, HighestLevelHoldingDataLargestAmongThem)
{
    using G = kv::GenreCache;
    using Liste = std::vector<kv::CacheProcesseur>;
    struct Cas { const char* quoi; Liste caches; std::optional<std::uint64_t> attendu; };
    // Each listed cache reads, in these cases, as index, level, kind and size.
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
    // The case's description names the failing rule.
    for (const Cas& c : cas)
        EXPECT_EQ(kv::TailleCacheDernierNiveau(c.caches), c.attendu) << c.quoi;
}

// --- CPUID ---------------------------------------------------------------------------------------

// Recorded answers, leaf and subleaf; every other leaf is "not there".
using TableCpuid = std::map<std::pair<std::uint32_t, std::uint32_t>, kv::RegistresCpuid>;

// Turns a recorded table into a CPUID reader. The table is copied into the lambda, so the reader
// outlives its argument. Any leaf/subleaf pair not in the table answers nullopt, which is how a
// test makes a leaf absent.
kv::LecteurCpuid Lecteur(TableCpuid table)
{
    // Every table here records only subleaf 0 of leaf 0, so leaf 0 is looked up as (0, 0).
    return [table](std::uint32_t feuille, std::uint32_t sous) -> std::optional<kv::RegistresCpuid> {
        const auto i = table.find({feuille, sous});
        if (i == table.end())
            return std::nullopt;
        return i->second;
    };
}

// Leaf 0: highest leaf in EAX, the vendor in EBX, EDX, ECX.
constexpr kv::RegistresCpuid Intel{0x1F, 0x756E6547, 0x6C65746E, 0x49656E69};
// The first register is the highest standard leaf: 0x1F for the Intel answer, 0x10 for the AMD
// one.
constexpr kv::RegistresCpuid Amd{0x10, 0x68747541, 0x444D4163, 0x69746E65};

// Made-up but realistic answers. EAX: type (1 data, 2 instructions, 3 unified) in bits 0-4, level
// in 5-7, fully associative bit 9; EBX: line size - 1, partitions - 1 from bit 12, ways - 1 from
// bit 22; ECX: sets - 1.
const TableCpuid CachesIntel = {
    {{0, 0}, Intel},
    {{4, 0}, {0x04000121, 0x02C0003F, 63, 0}},     // L1d: 12 ways x 64 sets x 64 bytes = 48 K
    {{4, 1}, {0x04000122, 0x01C0003F, 63, 0}},     // L1i: 8 x 64 x 64 = 32 K
    {{4, 2}, {0x04000143, 0x03C0003F, 1023, 0}},   // L2: 16 x 1024 x 64 = 1 M
    {{4, 3}, {0x0C000163, 0x02C0003F, 49151, 0}},  // L3: 12 x 49152 x 64 = 36 M
    {{4, 4}, {0, 0, 0, 0}},
};
// AMD's leaf 0x8000001D uses the same layout as leaf 4. For the L3, EAX 0x0003C163 gives type 3
// and level 3. EBX 0x03C0003F gives 64-byte lines, one partition and 16 ways, and ECX 32767 gives
// 32768 sets. So 16 × 1 × 64 × 32768 = 32 Mio.
const TableCpuid CachesAmd = {
    {{0, 0}, Amd},
    {{4, 0}, {0, 0, 0, 0}},  // reserved on AMD: must not be read as "no cache"
    {{0x8000001D, 0}, {0x00004121, 0x01C0003F, 63, 0}},      // L1d: 8 x 64 x 64 = 32 K
    {{0x8000001D, 1}, {0x00004122, 0x01C0003F, 63, 0}},      // L1i: 32 K
    {{0x8000001D, 2}, {0x00004143, 0x01C0003F, 1023, 0}},    // L2: 8 x 1024 x 64 = 512 K
    {{0x8000001D, 3}, {0x0003C163, 0x03C0003F, 32767, 0}},   // L3: 16 x 32768 x 64 = 32 M
    {{0x8000001D, 4}, {0, 0, 0, 0}},
};

// The size is ways × partitions × line × sets, each field stored minus one. In the fully
// associative case, EAX 0x243 gives type 3 and level 2 and sets bit 9. EBX 0x00C0107F gives a
// 128-byte line, 2 partitions and 4 ways, and ECX 0 gives one set. So 4 × 2 × 128 × 1 = 1024
// bytes, with the ways reported as 0 because the cache is fully associative.
TEST(CachesDepuisCpuid, LeafOfTheVendorSizeFromTheGeometry)
{
    using G = kv::GenreCache;
    struct Attendu { int niveau; G genre; std::uint64_t taille; int voies, ligne; };
    struct Cas { const char* quoi; TableCpuid table; std::vector<Attendu> caches; };
    // The cases show how subleaves are read. They are read from 0 upward until an answer of type 0
    // or no answer. A level-0 entry is skipped without ending the walk, and type 4 becomes Autre.
    // When the vendor's leaf gives no cache, leaves 0x80000005 and 0x80000006 are read instead;
    // with neither, the list is empty.
    const Cas cas[] = {
        {"Intel: leaf 4", CachesIntel,
         {{1, G::Donnees, 48 * Kio, 12, 64}, {1, G::Instructions, 32 * Kio, 8, 64}, {2, G::Unifie, 1024 * Kio, 16, 64},
          {3, G::Unifie, 36 * Mio, 12, 64}}},
        {"AMD: leaf 0x8000001D", CachesAmd,
         {{1, G::Donnees, 32 * Kio, 8, 64}, {1, G::Instructions, 32 * Kio, 8, 64}, {2, G::Unifie, 512 * Kio, 8, 64},
          {3, G::Unifie, 32 * Mio, 16, 64}}},
        {"Hygon reads the AMD leaf",
         {{{0, 0}, {0xD, 0x6F677948, 0x656E6975, 0x6E65476E}}, {{0x8000001D, 0}, {0x00004121, 0x01C0003F, 63, 0}}},
         {{1, G::Donnees, 32 * Kio, 8, 64}}},
        {"fully associative, two partitions, 128-byte lines",
         {{{0, 0}, Intel}, {{4, 0}, {0x00000243, 0x00C0107F, 0, 0}}},  // 4 ways x 2 x 128 x 1 set
         {{2, G::Unifie, 1024, 0, 128}}},
        {"a type the reader does not know, a level 0 left out",
         {{{0, 0}, Intel}, {{4, 0}, {0x00000004 | (1 << 5), 0x0000003F, 0, 0}}, {{4, 1}, {0x00000001, 0x0000003F, 0, 0}},
          {{4, 2}, {0x00000021, 0x0000003F, 0, 0}}},
         {{1, G::Autre, 64, 1, 64}, {1, G::Donnees, 64, 1, 64}}},
        {"no null type: stops where the answers stop", {{{0, 0}, Intel}, {{4, 0}, {0x121, 0x3F, 0, 0}}}, {{1, G::Donnees, 64, 1, 64}}},
        {"empty leaves, the older extended ones: a virtual machine",
         {{{0, 0}, Amd}, {{4, 0}, {}}, {{0x8000001D, 0}, {}},
          {{0x80000005, 0}, {0xFF60FF40, 0xFF60FF40, 0x300C0140, 0x20080140}},  // L1d 48 K 12 ways, L1i 32 K 8 ways
          {{0x80000006, 0}, {0x40802040, 0x60804040, 0x04006140, 0x0FE09140}}},  // L2 1024 K 8 ways; L3 code 9: left out
         {{1, G::Donnees, 48 * Kio, 12, 64}, {1, G::Instructions, 32 * Kio, 8, 64}, {2, G::Unifie, 1024 * Kio, 8, 64}}},
        {"older leaves: an L3 in 512 K units, fully associative L1, no L1i",
         {{{0, 0}, Intel},
          {{0x80000005, 0}, {0, 0, 0x20FF0140, 0}},
          {{0x80000006, 0}, {0, 0, 0x01008040, 0x0040F040}}},  // L2 256 K 16 ways; L3 16 x 512 K fully associative
         {{1, G::Donnees, 32 * Kio, 0, 64}, {2, G::Unifie, 256 * Kio, 16, 64}, {3, G::Unifie, 8 * Mio, 0, 64}}},
        {"leaf 4 not there", {{{0, 0}, {0x2, 0x756E6547, 0x6C65746E, 0x49656E69}}}, {}},
        {"no leaf 0 either", {}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        // A new reader is built for each case from that case's table.
        const auto caches = kv::CachesDepuisCpuid(Lecteur(c.table));
        ASSERT_EQ(caches.size(), c.caches.size());
        for (std::size_t i = 0; i < caches.size(); ++i) {
            EXPECT_EQ(caches[i].niveau, c.caches[i].niveau) << i;
            EXPECT_EQ(caches[i].genre, c.caches[i].genre) << i;
            EXPECT_EQ(caches[i].taille, c.caches[i].taille) << i;
            EXPECT_EQ(caches[i].voies, c.caches[i].voies) << i;
            EXPECT_EQ(caches[i].ligne, c.caches[i].ligne) << i;
        }
    }
    // A default-built reader, with nothing to call, gives an empty list rather than failing.
    EXPECT_TRUE(kv::CachesDepuisCpuid(kv::LecteurCpuid{}).empty()) << "no reader";
}

// LireCachesOuCpuid uses the reader only when the tree yields no cache. Otherwise it returns the
// tree's list, even when that has fewer levels than CPUID reports.
TEST_F(CachesFabriques, CpuidOnlyWhenTheSystemReportsNoCache)
{
    ASSERT_TRUE(d.Valide());
    const kv::LecteurCpuid cpuid = Lecteur(CachesIntel);
    // cpu0 without a cache folder, as in this kind of virtual machine.
    fs::create_directories(d / "sys/devices/system/cpu/cpu0");
    // The fallback gives the Intel table's four caches, whose L3 is 12 × 49152 × 64 = 36 Mio.
    auto caches = kv::LireCachesOuCpuid(racines, cpuid);
    ASSERT_EQ(caches.size(), 4u);
    EXPECT_EQ(caches[0].taille, 48 * Kio);
    EXPECT_EQ(caches[2].taille, 1024 * Kio);
    EXPECT_EQ(kv::TailleCacheDernierNiveau(caches), 36 * Mio);
    // An empty tree and an empty reader give an empty list, not an error.
    EXPECT_TRUE(kv::LireCachesOuCpuid(racines, {}).empty()) << "neither the system nor CPUID";

    // The system's report wins over CPUID.
    Cache("index0", "1", "Data", "32K");
    Cache("index1", "2", "Unified", "2048K");
    caches = kv::LireCachesOuCpuid(racines, cpuid);
    // Two entries, not four: nothing from CPUID is added to the tree's list.
    ASSERT_EQ(caches.size(), 2u);
    EXPECT_EQ(caches[0].taille, 32 * Kio);
    EXPECT_EQ(caches[1].taille, 2 * Mio);
}

} // namespace
