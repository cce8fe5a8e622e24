// Every class ladder: the index just above and at each threshold, far below and far above, gives
// the class text and the stars of the results pages.
#include "kernels/commun/KVClasse.h"
#include "kernels/cdrom/KI99_CDROM.h"
#include "kernels/cpu/KV2000_PerfCPU.h"
#include "kernels/disk/KV_MesuresDisque.h"
#include "kernels/internet/KVInternet.h"
#include "kernels/memory/KI99_PerfMemoire.h"
#include "kernels/multithread/MesureMultiThread.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// One row of a ladder table: the label printed for the case, the ladder, the index to classify,
// and the expected class text and stars.
struct Cas {
    const char* echelle;
    kv::EchelleClasses paliers;
    int indice;
    const char* texte;
    int etoiles;
};

// Prints the label and the index, so a failing parameterized case names which ladder and which
// value broke.
std::ostream& operator<<(std::ostream& os, const Cas& c) { return os << c.echelle << " " << c.indice; }

// Parameterized fixture. Each INSTANTIATE_TEST_SUITE_P below feeds it one ladder's table, pairing
// the value on each threshold with the value just above it.
class Echelles : public testing::TestWithParam<Cas> {};

// Classifies one table row's index against its ladder and checks both outputs.
TEST_P(Echelles, ClassAndStarsOfAnIndex)
{
    const Cas& c = GetParam();
    // The tables show that a row is reached only when the index is strictly above its threshold:
    // on the CPU ladder 151 gives 4 stars and 150 falls to 3. Values far out, such as -5, -40 or
    // INT_MAX, land on the bottom or top row.
    const kv::Classe k = kv::ClasserPerformance(c.indice, c.paliers);
    // texte is a C string; wrapping it in std::string makes the check compare contents rather than
    // pointers.
    EXPECT_EQ(std::string(k.texte), c.texte);
    // Stars are checked on their own because in the multithread tables every case expects empty
    // text, so stars are all that tells their rows apart.
    EXPECT_EQ(k.etoiles, c.etoiles);
}

// Processor: > 150, > 95, > 85, > 70, > 40, the rest.
INSTANTIATE_TEST_SUITE_P(
    CPU, Echelles,
    testing::Values(Cas{"cpu", kv::EchelleCPU, 151, "Performances exceptionnelles", 4},
                    Cas{"cpu", kv::EchelleCPU, 150, "Excellentes performances", 3},
                    Cas{"cpu", kv::EchelleCPU, 96, "Excellentes performances", 3},
                    Cas{"cpu", kv::EchelleCPU, 95, "Très bonnes performances", 2},
                    Cas{"cpu", kv::EchelleCPU, 86, "Très bonnes performances", 2},
                    Cas{"cpu", kv::EchelleCPU, 85, "Bonnes performances", 1},
                    Cas{"cpu", kv::EchelleCPU, 71, "Bonnes performances", 1},
                    Cas{"cpu", kv::EchelleCPU, 70, "Performances moyennes", 0},
                    Cas{"cpu", kv::EchelleCPU, 41, "Performances moyennes", 0},
                    Cas{"cpu", kv::EchelleCPU, 40, "Faibles performances", 0},
                    Cas{"cpu", kv::EchelleCPU, 0, "Faibles performances", 0},
                    Cas{"cpu", kv::EchelleCPU, -5, "Faibles performances", 0},
                    Cas{"cpu", kv::EchelleCPU, INT_MAX, "Performances exceptionnelles", 4}));

// Memory: > 200, > 90, > 75, > 45, the rest; "Assez bonnes", no "Très bonnes".
INSTANTIATE_TEST_SUITE_P(
    Memoire, Echelles,
    testing::Values(Cas{"mem", kv::EchelleMemoire, 201, "Performances exceptionnelles", 4},
                    Cas{"mem", kv::EchelleMemoire, 200, "Excellentes performances", 3},
                    Cas{"mem", kv::EchelleMemoire, 91, "Excellentes performances", 3},
                    Cas{"mem", kv::EchelleMemoire, 90, "Bonnes performances", 2},
                    Cas{"mem", kv::EchelleMemoire, 76, "Bonnes performances", 2},
                    Cas{"mem", kv::EchelleMemoire, 75, "Assez bonnes performances", 1},
                    Cas{"mem", kv::EchelleMemoire, 46, "Assez bonnes performances", 1},
                    Cas{"mem", kv::EchelleMemoire, 45, "Faibles performances", 0},
                    Cas{"mem", kv::EchelleMemoire, 0, "Faibles performances", 0}));

// Hard disk: > 160, > 120, > 90, > 70, the rest "Performances moyennes" (no "Faibles").
INSTANTIATE_TEST_SUITE_P(
    HD, Echelles,
    testing::Values(Cas{"hd", kv::EchelleHD, 161, "Performances exceptionnelles", 4},
                    Cas{"hd", kv::EchelleHD, 160, "Excellentes performances", 3},
                    Cas{"hd", kv::EchelleHD, 121, "Excellentes performances", 3},
                    Cas{"hd", kv::EchelleHD, 120, "Très bonnes performances", 2},
                    Cas{"hd", kv::EchelleHD, 91, "Très bonnes performances", 2},
                    Cas{"hd", kv::EchelleHD, 90, "Bonnes performances", 1},
                    Cas{"hd", kv::EchelleHD, 71, "Bonnes performances", 1},
                    Cas{"hd", kv::EchelleHD, 70, "Performances moyennes", 0},
                    Cas{"hd", kv::EchelleHD, -40, "Performances moyennes", 0}));

// CD-ROM: > 230, > 150, > 125, > 100; 100 and below have no class text.
INSTANTIATE_TEST_SUITE_P(
    CD, Echelles,
    testing::Values(Cas{"cd", kv::EchelleCD, 231, "Performances exceptionnelles", 4},
                    Cas{"cd", kv::EchelleCD, 230, "Excellentes performances", 3},
                    Cas{"cd", kv::EchelleCD, 151, "Excellentes performances", 3},
                    Cas{"cd", kv::EchelleCD, 150, "Très bonnes performances", 2},
                    Cas{"cd", kv::EchelleCD, 126, "Très bonnes performances", 2},
                    Cas{"cd", kv::EchelleCD, 125, "Bonnes performances", 1},
                    Cas{"cd", kv::EchelleCD, 101, "Bonnes performances", 1},
                    Cas{"cd", kv::EchelleCD, 100, "", 0}, Cas{"cd", kv::EchelleCD, 0, "", 0}));

// Multithread: stars only. KV-mt > 300, > 200, > 150, > 110; KV-mcpu > 200, > 90, > 70, > 30.
INSTANTIATE_TEST_SUITE_P(
    MultiThread, Echelles,
    testing::Values(Cas{"mt", kv::mt::EchelleMT, 301, "", 4}, Cas{"mt", kv::mt::EchelleMT, 300, "", 3},
                    Cas{"mt", kv::mt::EchelleMT, 201, "", 3}, Cas{"mt", kv::mt::EchelleMT, 200, "", 2},
                    Cas{"mt", kv::mt::EchelleMT, 151, "", 2}, Cas{"mt", kv::mt::EchelleMT, 150, "", 1},
                    Cas{"mt", kv::mt::EchelleMT, 111, "", 1}, Cas{"mt", kv::mt::EchelleMT, 110, "", 0},
                    Cas{"mt", kv::mt::EchelleMT, 100, "", 0}, Cas{"mcpu", kv::mt::EchelleMCPU, 201, "", 4},
                    Cas{"mcpu", kv::mt::EchelleMCPU, 200, "", 3}, Cas{"mcpu", kv::mt::EchelleMCPU, 91, "", 3},
                    Cas{"mcpu", kv::mt::EchelleMCPU, 90, "", 2}, Cas{"mcpu", kv::mt::EchelleMCPU, 71, "", 2},
                    Cas{"mcpu", kv::mt::EchelleMCPU, 70, "", 1}, Cas{"mcpu", kv::mt::EchelleMCPU, 31, "", 1},
                    Cas{"mcpu", kv::mt::EchelleMCPU, 30, "", 0}, Cas{"mcpu", kv::mt::EchelleMCPU, 0, "", 0}));

// Internet: > 500, > 200, > 90, > 60, the rest.
INSTANTIATE_TEST_SUITE_P(
    Internet, Echelles,
    testing::Values(Cas{"int", kv::EchelleInternet, 501, "Performances exceptionnelles", 4},
                    Cas{"int", kv::EchelleInternet, 500, "Excellentes performances", 3},
                    Cas{"int", kv::EchelleInternet, 201, "Excellentes performances", 3},
                    Cas{"int", kv::EchelleInternet, 200, "Très bonnes performances", 2},
                    Cas{"int", kv::EchelleInternet, 91, "Très bonnes performances", 2},
                    Cas{"int", kv::EchelleInternet, 90, "Bonnes performances", 1},
                    Cas{"int", kv::EchelleInternet, 61, "Bonnes performances", 1},
                    Cas{"int", kv::EchelleInternet, 60, "Faibles performances", 0},
                    Cas{"int", kv::EchelleInternet, 0, "Faibles performances", 0},
                    Cas{"int", kv::EchelleInternet, INT_MAX, "Performances exceptionnelles", 4}));

// Every ladder goes down in strict steps and ends with a row for any index.
TEST(Echelles, EveryLadderFallsStrictlyAndEndsWithACatchAll)
{
    // Every ladder used by the tables above; a ladder left out of this list goes unchecked.
    const kv::EchelleClasses echelles[] = {kv::EchelleCPU, kv::EchelleMemoire, kv::EchelleHD, kv::EchelleCD,
                                           kv::mt::EchelleMT, kv::mt::EchelleMCPU, kv::EchelleInternet};
    for (kv::EchelleClasses e : echelles) {
        // This is an ASSERT so that an empty ladder stops the test before back() is called on it.
        ASSERT_FALSE(e.empty());
        // The final row must hold SansSeuil, so that even -5 and -40 in the tables above find a
        // row.
        EXPECT_EQ(e.back().seuil, kv::SansSeuil);
        // Thresholds must fall strictly from the top row down while stars never rise, so a higher
        // index never earns fewer stars.
        for (std::size_t i = 1; i < e.size(); ++i) {
            EXPECT_LT(e[i].seuil, e[i - 1].seuil);
            EXPECT_LE(e[i].etoiles, e[i - 1].etoiles);
        }
        // Stars stay within 0 to 4, the range the tables use from the bottom rows to the top ones.
        for (const kv::PalierClasse& p : e) {
            EXPECT_GE(p.etoiles, 0);
            EXPECT_LE(p.etoiles, 4);
        }
    }
}

// Every real ladder is asserted non-empty above, so this test checks the fallback alone. {} builds
// an empty ladder, and with no row to match even an index of 500 gets empty text and zero stars,
// the same result as the CD ladder at 100 and below.
TEST(Echelles, AnEmptyLadderGivesNoClass)
{
    const kv::Classe k = kv::ClasserPerformance(500, {});
    EXPECT_EQ(std::string(k.texte), "");
    EXPECT_EQ(k.etoiles, 0);
}

} // namespace
