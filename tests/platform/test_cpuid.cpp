/*
 * Decodes leaf-1 EAX into family, model, stepping and type and prints them as "F…M…S…T…". Builds
 * the vendor text from the leaf-0 answer of a reader, so the decoding is checked on recorded
 * values. Only two tests call the processor's own CPUID; they run on x86 and are skipped on other
 * architectures.
 */
#include "platform/KVCpuId.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

// One processor: its leaf-1 EAX, the four fields expected from it, and their printed form.
struct Cas {
    const char* processeur;
    std::uint32_t eax;
    int famille, modele, pas, type;
    const char* texte;
};

// Lets gtest name a failing case by its processor instead of printing its bytes.
std::ostream& operator<<(std::ostream& os, const Cas& c) { return os << c.processeur; }

class DecoderSignatureTable : public ::testing::TestWithParam<Cas> {};

// Traced on Skylake's 0x000506E3: stepping is bits 0-3 (3), model bits 4-7 (0xE), family bits 8-11
// (6) and type bits 12-13 (0). For families 6 and 15, the extended model in bits 16-19 (5) goes
// above the model: 5 × 16 + 14 = 94. Only family 15 adds the extended family from bits 20-27, as
// in 0x00800F11, where 15 + 8 = 23. The last two cases show both rules being skipped for other
// families.
TEST_P(DecoderSignatureTable, DecodesLeaf1Eax)
{
    const Cas& c = GetParam();
    const kv::SignatureCpu s = kv::DecoderSignature(c.eax);
    EXPECT_EQ(s.famille, c.famille);
    EXPECT_EQ(s.modele, c.modele);
    EXPECT_EQ(s.pas, c.pas);
    EXPECT_EQ(s.type, c.type);
    EXPECT_EQ(kv::TexteSignature(s), c.texte);
}

// Leaf-1 EAX values of real processors; the last two are made up to isolate one rule each.
INSTANTIATE_TEST_SUITE_P(
    Processeurs, DecoderSignatureTable,
    ::testing::Values(
        Cas{"Core2_Q6600_G0", 0x000006FB, 6, 15, 11, 0, "F6M15S11T0"},
        Cas{"Core2_E6600", 0x000006F6, 6, 15, 6, 0, "F6M15S6T0"},
        Cas{"Core2_Penryn_modele_etendu", 0x0001067A, 6, 23, 10, 0, "F6M23S10T0"},
        Cas{"Skylake", 0x000506E3, 6, 94, 3, 0, "F6M94S3T0"},
        Cas{"Pentium4_Northwood", 0x00000F29, 15, 2, 9, 0, "F15M2S9T0"},
        Cas{"Athlon64_X2_famille15_modele_etendu", 0x00020F32, 15, 35, 2, 0, "F15M35S2T0"},
        Cas{"Zen_Ryzen_1700", 0x00800F11, 23, 1, 1, 0, "F23M1S1T0"},
        Cas{"Zen2_Matisse", 0x00870F10, 23, 113, 0, 0, "F23M113S0T0"},
        Cas{"Pentium_P54C_second_processeur", 0x00002525, 5, 2, 5, 2, "F5M2S5T2"},
        Cas{"Pentium_OverDrive", 0x00001532, 5, 3, 2, 1, "F5M3S2T1"},
        Cas{"i486_DX4", 0x00000480, 4, 8, 0, 0, "F4M8S0T0"},
        Cas{"famille5_modele_etendu_ignore", 0x000F0521, 5, 2, 1, 0, "F5M2S1T0"},
        Cas{"famille6_famille_etendue_ignoree", 0x0FFF0621, 6, 242, 1, 0, "F6M242S1T0"}));

// A default signature, as when nothing could be read, still prints every field, as zeros.
TEST(TexteSignature, ZerosWhenUnknown)
{
    EXPECT_EQ(kv::TexteSignature(kv::SignatureCpu{}), "F0M0S0T0");
}

TEST(FabricantCpuid, TheTwelveBytesOfLeaf0)
{
    // A missing leaf 0 gives an empty vendor string, not an error.
    struct Cas { const char* quoi; std::optional<kv::RegistresCpuid> feuille0; const char* fabricant; };
    const Cas cas[] = {
        {"Intel", kv::RegistresCpuid{0x1F, 0x756E6547, 0x6C65746E, 0x49656E69}, "GenuineIntel"},
        {"AMD", kv::RegistresCpuid{0x10, 0x68747541, 0x444D4163, 0x69746E65}, "AuthenticAMD"},
        {"no leaf 0", std::nullopt, ""},
    };
    for (const Cas& c : cas) {
        // The reader answers only leaf 0, with the case's registers, and nothing for any other
        // leaf.
        const kv::LecteurCpuid lecteur = [&](std::uint32_t feuille, std::uint32_t) {
            return feuille == 0 ? c.feuille0 : std::nullopt;
        };
        EXPECT_EQ(kv::FabricantCpuid(lecteur), c.fabricant) << c.quoi;
    }
    EXPECT_EQ(kv::FabricantCpuid(kv::LecteurCpuid{}), "") << "no reader";
}

TEST(CpuidDuProcesseur, AnswersLeaf0AndRefusesLeavesBeyondTheHighest)
{
#if defined(__x86_64__) || defined(__i386__)
    const kv::LecteurCpuid cpuid = kv::CpuidDuProcesseur();
    const auto feuille0 = cpuid(0, 0);
    ASSERT_TRUE(feuille0.has_value());
    EXPECT_EQ(kv::FabricantCpuid(cpuid).size(), 12u);
    // Leaf 0's EAX is the highest standard leaf, so one past it must give no answer rather than
    // whatever the processor returns there.
    EXPECT_FALSE(cpuid(feuille0->eax + 1, 0).has_value());
#else
    GTEST_SKIP() << "pas de CPUID sur cette architecture";
#endif
}

TEST(LireSignatureCpu, ThisProcessorHasAFamily)
{
#if defined(__x86_64__) || defined(__i386__)
    const kv::SignatureCpu s = kv::LireSignatureCpu();
    EXPECT_GT(s.famille, 0);
    // The type is a two-bit field, so it can only be 0 to 3.
    EXPECT_GE(s.type, 0);
    EXPECT_LE(s.type, 3);
#else
    GTEST_SKIP() << "pas de CPUID sur cette architecture";
#endif
}

} // namespace
