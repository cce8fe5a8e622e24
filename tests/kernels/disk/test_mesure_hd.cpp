// The hard disk sequence shared by the test page and the batch mode, on a fake drive that records
// every call: the parameters, then each measurement after its step, then KV-hd.
#include "kernels/disk/MesureHD.h"

#include <gtest/gtest.h>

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
    }
}

} // namespace
