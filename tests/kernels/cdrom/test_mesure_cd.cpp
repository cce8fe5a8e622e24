// The CD-ROM sequences shared by the test page and the batch mode, on fake drives that record
// every call: the checks before the measurements and the four measurements to KV-cd.
#include "kernels/cdrom/MesureCD.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fake drive. Its fields set each kernel's outcome, and appels logs the name of every kernel
// called, in call order, so the tests compare whole call sequences.
struct Drive {
    std::string raison;       // the drive cannot be opened
    bool pret = true;         // a readable disc comes
    bool taille = true;       // its size can be read
    std::uint32_t secteurs = 300000;
    std::vector<std::string> appels;

    // Every lambda returned here captures this, so the Drive must stay alive and at the same
    // address for as long as the kernels are called.
    kv::cd::NoyauxCD Noyaux()
    {
        kv::cd::NoyauxCD n;
        n.diagnostiquer = [this](char) { appels.push_back("diagnostiquer"); return raison; };
        n.attendre = [this](char) { appels.push_back("attendre"); return pret; };
        n.taille = [this](char, std::uint32_t& s) {
            appels.push_back("taille");
            // An unreadable size still writes 0 to the out-parameter.
            s = taille ? secteurs : 0;
            return taille;
        };
        // Factory for the four measurement kernels. Each one logs its own name, copies its fixed
        // value into the detail's lectures when a detail is passed (null is allowed), and returns
        // that value.
        const auto mesure = [this](const char* nom, std::int32_t valeur) {
            return [this, nom, valeur](char, kv::DetailMesure* d) {
                appels.push_back(nom);
                if (d)
                    d->lectures = static_cast<std::uint32_t>(valeur);
                return valeur;
            };
        };
        n.accesMoyen = mesure("accesMoyen", 100);
        n.accesMax = mesure("accesMax", 200);
        n.transfertMoyen = mesure("transfertMoyen", 1500);
        n.transfertMax = mesure("transfertMax", 3000);
        return n;
    }
};

struct CasVerification {
    const char* nom;
    std::string raison;
    bool pret, taille;
    std::uint32_t secteurs;
    const char* titre;  // nullptr: the measurements can run
    bool illisible;
    std::vector<std::string> appels;
};

TEST(VerifierCD, ChecksInOrderAndStopsAtTheFirstProblem)
{
    const std::vector<std::string> tout{"diagnostiquer", "attendre", "apres", "taille"};
    // 200001 sectors passes and 200000 fails, so the size check needs strictly more than 200000.
    // The apres callback runs after attendre even when no disc comes, but a non-empty reason from
    // diagnostiquer stops everything before it.
    const CasVerification cas[] = {
        {"pret", "", true, true, 200001, nullptr, false, tout},
        {"lecteur illisible", "pas le droit", true, true, 300000, kv::cd::TitreLecteurIllisible, true, {"diagnostiquer"}},
        {"pas de disque", "", false, true, 300000, kv::cd::PasPret.titre, false, {"diagnostiquer", "attendre", "apres"}},
        {"taille illisible", "", true, false, 300000, kv::cd::PasPret.titre, false, tout},
        {"trop petit", "", true, true, 200000, kv::cd::PasAssez.titre, false, tout},
    };
    for (const CasVerification& c : cas) {
        Drive d{c.raison, c.pret, c.taille, c.secteurs, {}};
        kv::cd::MesuresCD m;
        const auto p = kv::cd::VerifierCD(d.Noyaux(), 'D', m, [&d] { d.appels.push_back("apres"); });
        EXPECT_EQ(d.appels, c.appels) << c.nom;
        if (!c.titre) {
            EXPECT_FALSE(p.has_value()) << c.nom;
            EXPECT_EQ(m.secteurs, c.secteurs) << c.nom;
            continue;
        }
        ASSERT_TRUE(p.has_value()) << c.nom;
        EXPECT_STREQ(p->titre, c.titre) << c.nom;
        EXPECT_EQ(p->lecteurIllisible, c.illisible) << c.nom;
        // An unreadable drive reports its own reason as text. Otherwise the text is the fixed one
        // for the problem picked by title. The title test compares pointers, which works because
        // the cases use the same constants.
        EXPECT_EQ(p->texte, c.illisible ? c.raison : std::string(c.titre == kv::cd::PasPret.titre ? kv::cd::PasPret.texte
                                                                                                   : kv::cd::PasAssez.texte))
            << c.nom;
    }
}

TEST(MesurerCD, FourMeasurementsBetweenTheirStepsThenTheIndex)
{
    Drive d;
    kv::cd::MesuresCD m;
    // One detail per measurement, in call order: details[0] gets accesMoyen's 100 and details[3]
    // gets transfertMax's 3000.
    kv::DetailMesure details[4];
    kv::cd::MesurerCD(
        d.Noyaux(), 'D', m, [&d](int n) { d.appels.push_back("avant " + std::to_string(n)); },
        [&d](int n) { d.appels.push_back("apres " + std::to_string(n)); }, &details);
    EXPECT_EQ(d.appels, (std::vector<std::string>{"avant 1", "accesMoyen", "apres 1", "avant 2", "accesMax", "apres 2",
                                                   "avant 3", "transfertMoyen", "apres 3", "avant 4", "transfertMax",
                                                   "apres 4"}));
    EXPECT_EQ(m.tempsAccesMoyen, 100);
    EXPECT_EQ(m.tempsAccesMax, 200);
    EXPECT_EQ(m.tauxTransfertMoyen, 1500);
    EXPECT_EQ(m.tauxTransfertMax, 3000);
    // The index is checked against CalculerIndiceCD on average access, average transfer and
    // maximum transfer; maximum access is not one of its inputs.
    EXPECT_EQ(m.indice, kv::CalculerIndiceCD(100, 1500, 3000));
    EXPECT_EQ(details[0].lectures, 100u);
    EXPECT_EQ(details[3].lectures, 3000u);
}

} // namespace
