/*
 * Reads the processor's identity through CPUID: leaf 1's EAX decoded into family, model, stepping
 * and type, and leaf 0's vendor text. CpuidDuProcesseur wraps the instruction in a LecteurCpuid,
 * which FabricantCpuid takes as a parameter so that recorded answers can stand in for the
 * processor. On other architectures every query gives nullopt and the signature is all zeros.
 */
#include "platform/KVCpuId.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace kv {

SignatureCpu DecoderSignature(std::uint32_t eax)
{
    const int pas = static_cast<int>(eax & 0xF);
    const int modeleBase = static_cast<int>((eax >> 4) & 0xF);
    const int familleBase = static_cast<int>((eax >> 8) & 0xF);
    const int type = static_cast<int>((eax >> 12) & 0x3);
    const int modeleEtendu = static_cast<int>((eax >> 16) & 0xF);
    const int familleEtendue = static_cast<int>((eax >> 20) & 0xFF);

    SignatureCpu s;
    // For example, EAX 0x00A20F10 gives family 15 + 0x0A = 25, model 1 + (2 << 4) = 33 and
    // stepping 0.
    s.famille = familleBase + (familleBase == 15 ? familleEtendue : 0);
    s.modele = modeleBase + (familleBase == 6 || familleBase == 15 ? modeleEtendu << 4 : 0);
    s.pas = pas;
    s.type = type;
    return s;
}

SignatureCpu LireSignatureCpu()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    // __get_cpuid checks the highest supported leaf (and CPUID itself on 32-bit) first.
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return DecoderSignature(eax);
#endif
    return {};
}

LecteurCpuid CpuidDuProcesseur()
{
    return [](std::uint32_t feuille, std::uint32_t sousFeuille) -> std::optional<RegistresCpuid> {
#if defined(__x86_64__) || defined(__i386__)
        RegistresCpuid r;
        // __get_cpuid_count refuses leaves above the highest one of their range (basic or extended).
        if (__get_cpuid_count(feuille, sousFeuille, &r.eax, &r.ebx, &r.ecx, &r.edx))
            return r;
#else
        (void)feuille;
        (void)sousFeuille;
#endif
        return std::nullopt;
    };
}

std::string FabricantCpuid(const LecteurCpuid& cpuid)
{
    const std::optional<RegistresCpuid> r = cpuid ? cpuid(0, 0) : std::nullopt;
    if (!r)
        return {};
    std::string texte;
    // Each register gives its four bytes lowest first, in EBX, EDX, ECX order, so an answered leaf
    // 0 always gives 12 characters.
    for (const std::uint32_t mot : {r->ebx, r->edx, r->ecx})
        for (int i = 0; i < 4; ++i)
            texte += static_cast<char>((mot >> (8 * i)) & 0xFF);
    return texte;
}

std::string TexteSignature(const SignatureCpu& s)
{
    return "F" + std::to_string(s.famille) + "M" + std::to_string(s.modele) + "S" + std::to_string(s.pas) + "T"
        + std::to_string(s.type);
}

} // namespace kv
