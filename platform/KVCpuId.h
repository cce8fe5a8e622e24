#pragma once
// Processor signature from CPUID leaf 1, as sent with published results ("F6M15S11T0").
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kv {

struct SignatureCpu {
    int famille = 0, modele = 0, pas = 0, type = 0;
};

// Decodes the EAX value of CPUID leaf 1: the extended family counts only when the base family is 15,
// the extended model only when the base family is 6 or 15; type is bits 12-13.
SignatureCpu DecoderSignature(std::uint32_t eaxFeuille1);

// Signature of the processor running this code; all zeros when CPUID is not available.
SignatureCpu LireSignatureCpu();

// The four registers one CPUID leaf answers.
struct RegistresCpuid {
    std::uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};

// Answers CPUID for a leaf and subleaf; nullopt when the processor does not have that leaf. Tests
// hand in recorded answers; the views get CpuidDuProcesseur.
using LecteurCpuid = std::function<std::optional<RegistresCpuid>(std::uint32_t feuille, std::uint32_t sousFeuille)>;

// CPUID of the processor running this code: nullopt beyond the highest basic or extended leaf it
// reports, and always on other architectures.
LecteurCpuid CpuidDuProcesseur();

// The 12-character vendor of leaf 0 (EBX, EDX, ECX); empty when leaf 0 is not answered.
std::string FabricantCpuid(const LecteurCpuid& cpuid);

// "F" + family + "M" + model + "S" + stepping + "T" + type, in decimal.
std::string TexteSignature(const SignatureCpu& signature);

} // namespace kv
