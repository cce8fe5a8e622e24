#pragma once
// Processor signature from CPUID leaf 1, as sent with published results ("F6M15S11T0").
#include <cstdint>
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

// "F" + family + "M" + model + "S" + stepping + "T" + type, in decimal.
std::string TexteSignature(const SignatureCpu& signature);

} // namespace kv
