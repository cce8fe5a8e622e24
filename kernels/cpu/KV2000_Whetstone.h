#pragma once
// Whetstone, the first floating-point workload of the processor benchmark, with this program's
// module counts and statements. All of the kernel's variables live in one EtatWhetstone.
#include "platform/KVHorloge.h"

#include <cstdint>

namespace kv {

// Every variable of the kernel. The doubles are volatile: each statement loads its operands from
// here and stores its result here as a double, as the reference build's module variables did.
// E1 is 1-based in the published program: E1[i] is E1[i - 1] here.
struct DonneesWhetstone {
    volatile double X1 = 0, X2 = 0, X3 = 0, X4 = 0;
    volatile double E1[4] = {};
    volatile double X = 0, Y = 0, Z = 0;
    volatile std::int32_t J = 0, K = 0;                 // modules 4 and 10
    volatile std::uint8_t J8 = 0, K8 = 0, L8 = 0;        // J, K, L of modules 6 and 9 (8 bits, wrapping)
    volatile std::int32_t I = 0;                         // loop counter shared by the modules
    std::int32_t ITER = 0;
    std::int32_t N1 = 0, N2 = 0, N3 = 0, N4 = 0, N5 = 0, N6 = 0, N7 = 0, N8 = 0, N9 = 0, N10 = 0, N11 = 0;
    std::uint32_t Debut = 0;
    std::uint32_t Ecoule = 0;
};

class EtatWhetstone {
public:
    EtatWhetstone() = default;
    EtatWhetstone(const EtatWhetstone&) = delete;
    EtatWhetstone& operator=(const EtatWhetstone&) = delete;

    // Sets ITER and N1..N11, runs the modules timed by `source`; thousands of Whetstone
    // instructions per second. Throws ErreurDivisionParZero when the clock shows no elapsed time.
    double Executer(bool single, double x, const SourceTicks& source);

    // ITER := 1 (single) or Round(x / 3 + 1), and the module counts from it.
    void Preparer(bool single, double x);

    // One module each: sets the module's variables, then runs its body n times.
    // Module 5 is never run by this program.
    void Module1(std::int32_t n);
    void Module2(std::int32_t n);
    void Module3(std::int32_t n);
    void Module4(std::int32_t n);
    void Module6(std::int32_t n);
    void Module7(std::int32_t n);
    void Module8(std::int32_t n);
    void Module9(std::int32_t n);
    void Module10(std::int32_t n);
    void Module11(std::int32_t n);

    const DonneesWhetstone& Donnees() const { return d_; }

private:
    DonneesWhetstone d_;
};

// (ITER * 100) / (elapsed * 0.001) in extended precision. Throws ErreurDivisionParZero for 0 ms.
double TauxWhetstone(std::int32_t iter, std::uint32_t ecouleMs);

// The processor benchmark's entry: the process-wide instance timed by GetTickCount.
// Not reentrant (GUI thread only).
double Whetstone(bool single, double x);

} // namespace kv
