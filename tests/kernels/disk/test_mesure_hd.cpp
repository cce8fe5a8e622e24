// The hard disk sequence shared by the test page and the batch mode, on a fake drive that records
// every call: the parameters, then each measurement after its step, then KV-hd.
#include "kernels/disk/MesureHD.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(MesurerHD, ParametersThenFourMeasurementsAfterTheirStepsThenTheIndex)
{
    std::vector<std::string> appels;
    kv::hd::NoyauxHD n;
    n.parametres = [&](std::uint8_t code, kv::TParametresDisque& p) {
        appels.push_back("parametres " + std::to_string(code));
        p.Cylindres = 1234;
    };
    const auto mesure = [&](const char* nom, std::int32_t valeur) {
        return [&appels, nom, valeur](std::uint8_t, kv::DetailMesure* d) {
            appels.push_back(nom);
            if (d)
                d->ecouleMs = static_cast<std::uint32_t>(valeur);
            return valeur;
        };
    };
    n.accesMoyen = mesure("accesMoyen", 9);
    n.accesMax = mesure("accesMax", 18);
    n.transfertMoyen = mesure("transfertMoyen", 50000);
    n.transfertMax = mesure("transfertMax", 70000);

    for (bool avecDetails : {false, true}) {
        appels.clear();
        kv::hd::MesuresHD m;
        kv::DetailMesure details[4];
        kv::hd::MesurerHD(n, 129, m, [&](int e) { appels.push_back("etape " + std::to_string(e)); },
                          avecDetails ? &details : nullptr);
        EXPECT_EQ(appels, (std::vector<std::string>{"parametres 129", "etape 2", "accesMoyen", "etape 3", "accesMax",
                                                    "etape 4", "transfertMoyen", "etape 5", "transfertMax"}));
        EXPECT_EQ(m.parametres.Cylindres, 1234);
        EXPECT_EQ(m.tempsAccesMoyen, 9);
        EXPECT_EQ(m.tempsAccesMax, 18);
        EXPECT_EQ(m.tauxTransfertMoyen, 50000);
        EXPECT_EQ(m.tauxTransfertMax, 70000);
        EXPECT_EQ(m.indice, kv::CalculerIndiceHD(9, 50000));
        EXPECT_EQ(details[1].ecouleMs, avecDetails ? 18u : 0u);
        // These fakes give no decimals: none are made up.
        EXPECT_FALSE(m.tempsAccesMoyenMs.has_value());
        EXPECT_FALSE(m.tempsAccesMaxMs.has_value());
    }
}

// The access times' decimals reach the figures whether the caller asks for the details or not;
// a measurement that gives none leaves none, even over details of an earlier run.
TEST(MesurerHD, AccessTimesKeepTheirDecimals)
{
    struct Cas {
        std::optional<double> moyen, max;
    };
    const Cas cas[] = {{0.12, 0.228}, {3.456, 6.5664}, {12.7, 24.13}, {std::nullopt, std::nullopt}, {0.05, std::nullopt}};
    for (const Cas& c : cas) {
        kv::hd::NoyauxHD n;
        n.parametres = [](std::uint8_t, kv::TParametresDisque&) {};
        const auto acces = [](std::optional<double> ms) {
            return [ms](std::uint8_t, kv::DetailMesure* d) {
                if (d && ms)
                    d->nonTronque = ms;
                return static_cast<std::int32_t>(ms.value_or(7.0));
            };
        };
        n.accesMoyen = acces(c.moyen);
        n.accesMax = acces(c.max);
        n.transfertMoyen = n.transfertMax = [](std::uint8_t, kv::DetailMesure*) { return 1000; };
        for (bool avecDetails : {false, true}) {
            kv::hd::MesuresHD m;
            kv::DetailMesure details[4];
            details[0].nonTronque = 99.0;  // left from before: replaced, never kept
            details[1].nonTronque = 99.0;
            kv::hd::MesurerHD(n, 128, m, {}, avecDetails ? &details : nullptr);
            EXPECT_EQ(m.tempsAccesMoyenMs, c.moyen);
            EXPECT_EQ(m.tempsAccesMaxMs, c.max);
            EXPECT_EQ(m.tempsAccesMoyen, static_cast<std::int32_t>(c.moyen.value_or(7.0)));
            if (avecDetails) {
                EXPECT_EQ(details[0].nonTronque, c.moyen);
            }
        }
    }
}

} // namespace
