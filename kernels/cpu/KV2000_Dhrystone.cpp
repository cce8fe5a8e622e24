// Dhrystone 2.1: integer arithmetic, procedure calls, record and string copies and comparisons.
//
// Measured: the published main loop with Proc_1..Proc_8 and Func_1..Func_3, on the 8-bit types of
// the reference build (the "locals" are state variables wrapping modulo 256), 30-character length-
// prefixed strings, 40-byte records copied whole.
// Left out on purpose: the published program's final printout and the clock calls inside the loop;
// only the loop is timed, setup stays outside.
// Kept from the optimiser: every procedure is noipa (no inlining, cloning or interprocedural
// constant folding), so each call is really made and the state it may read is really stored
// before it; the state is one object whose address the procedures receive, so nothing of it can be
// kept aside or dropped. This is what compiling the published program's two files separately gives.
#include "kernels/cpu/KV2000_Dhrystone.h"

#include "platform/KVErreur.h"

#include <cmath>
#include <cstring>

#include "kernels/cpu/KVAppelReel.h"

namespace kv {

namespace {

using Donnees = DonneesDhrystone;
using Enreg = EnregistrementDhrystone;
using E = Enumeration;

constexpr std::uint32_t RefNextPtrGlob = 1;
constexpr std::uint32_t RefPtrGlob = 2;

constexpr ChaineDhrystone Chaine(const char (&texte)[31])
{
    ChaineDhrystone c{30, {}};
    for (int i = 0; i < 30; ++i)
        c.Car[i] = texte[i];
    return c;
}

constexpr ChaineDhrystone ChaineSome = Chaine("DHRYSTONE PROGRAM, SOME STRING");
constexpr ChaineDhrystone Chaine1st = Chaine("DHRYSTONE PROGRAM, 1'ST STRING");
constexpr ChaineDhrystone Chaine2nd = Chaine("DHRYSTONE PROGRAM, 2'ND STRING");
constexpr ChaineDhrystone Chaine3rd = Chaine("DHRYSTONE PROGRAM, 3'RD STRING");

inline std::uint8_t Octet(int v) { return static_cast<std::uint8_t>(v); }

inline Enreg& Deref(Donnees& g, std::uint32_t ref) { return g.Enregistrements[ref - 1]; }

inline std::uint32_t Ref(const Donnees& g, const Enreg* p)
{
    return p == nullptr ? 0u : static_cast<std::uint32_t>(p - g.Enregistrements) + 1u;
}

// String comparison of length-prefixed strings: the common length as bytes, then the longer one is
// greater. A runtime library call in the reference build (strcmp in the published C), a library call here.
KV_APPEL_REEL int ComparerChaines(const ChaineDhrystone& s1, const ChaineDhrystone& s2)
{
    const std::size_t n = s1.Longueur < s2.Longueur ? s1.Longueur : s2.Longueur;
    const int c = std::memcmp(s1.Car, s2.Car, n);
    if (c != 0)
        return c;
    return static_cast<int>(s1.Longueur) - static_cast<int>(s2.Longueur);
}

KV_APPEL_REEL void Proc_7(int a, int b, std::uint8_t& sortie)
{
    const int loc = a + 2;
    sortie = Octet(b + loc);
}

KV_APPEL_REEL bool Func_3(E e)
{
    const E loc = e;
    return loc == E::Ident_3;
}

KV_APPEL_REEL E Func_1(Donnees& g, char c1, char c2)
{
    const char ch1 = c1;
    const char ch2 = ch1;
    if (ch2 != c2)
        return E::Ident_1;
    g.Ch_1_Glob = ch1;
    return E::Ident_2;
}

KV_APPEL_REEL bool Func_2(Donnees& g, const ChaineDhrystone& s1, const ChaineDhrystone& s2)
{
    // Pascal indexing: s[i] is Car[i - 1].
    std::uint8_t loc = 2;
    char ch = 0;
    while (loc <= 2) {
        if (Func_1(g, s1.Car[loc - 1], s2.Car[loc]) == E::Ident_1) {
            ch = 'A';
            loc = Octet(loc + 1);
        }
    }
    if (ch >= 'W' && ch < 'Z')
        loc = 7;
    if (ch == 'R')
        return true;
    if (ComparerChaines(s1, s2) > 0) {
        loc = Octet(loc + 7);
        g.Int_Glob = loc;
        return true;
    }
    return false;
}

KV_APPEL_REEL void Proc_6(Donnees& g, E val, E& ref)
{
    ref = val;
    if (!Func_3(val))
        ref = E::Ident_4;
    switch (val) {
    case E::Ident_1: ref = E::Ident_1; break;
    case E::Ident_2: ref = g.Int_Glob > 100 ? E::Ident_1 : E::Ident_4; break;
    case E::Ident_3: ref = E::Ident_2; break;
    case E::Ident_4: break;
    case E::Ident_5: ref = E::Ident_3; break;
    }
}

KV_APPEL_REEL void Proc_3(Donnees& g, std::uint32_t& ref)
{
    if (g.Ptr_Glob != nullptr)
        ref = g.Ptr_Glob->Ptr_Comp;
    Proc_7(10, g.Int_Glob, g.Ptr_Glob->Int_Comp);
}

KV_APPEL_REEL void Proc_1(Donnees& g, Enreg* p)
{
    Enreg& next = Deref(g, p->Ptr_Comp);
    Deref(g, p->Ptr_Comp) = *g.Ptr_Glob; // the whole 40-byte record
    p->Int_Comp = 5;
    next.Int_Comp = p->Int_Comp;
    next.Ptr_Comp = p->Ptr_Comp;
    Proc_3(g, next.Ptr_Comp);
    if (next.Discr == static_cast<std::uint8_t>(E::Ident_1)) {
        next.Int_Comp = 6;
        Proc_6(g, p->Enum_Comp, next.Enum_Comp);
        next.Ptr_Comp = g.Ptr_Glob->Ptr_Comp;
        Proc_7(next.Int_Comp, 10, next.Int_Comp);
    } else {
        *p = Deref(g, p->Ptr_Comp);
    }
}

KV_APPEL_REEL void Proc_2(Donnees& g, std::uint8_t& i)
{
    std::uint8_t loc = Octet(i + 10);
    E e = E::Ident_2;
    do {
        if (g.Ch_1_Glob == 'A') {
            loc = Octet(loc - 1);
            i = Octet(loc - g.Int_Glob);
            e = E::Ident_1;
        }
    } while (e != E::Ident_1);
}

KV_APPEL_REEL void Proc_4(Donnees& g)
{
    bool loc = g.Ch_1_Glob == 'A';
    loc = loc || g.Bool_Glob;
    g.Bool_Glob = loc;
    g.Ch_2_Glob = 'B';
}

KV_APPEL_REEL void Proc_5(Donnees& g)
{
    g.Ch_1_Glob = 'A';
    g.Bool_Glob = false;
}

KV_APPEL_REEL void Proc_8(Donnees& g, std::int32_t (&arr1)[50], std::int32_t (&arr2)[50][50], std::uint8_t a,
                          std::uint8_t b)
{
    // 1-based indices of the published program, shifted by one on access.
    const std::uint8_t loc = Octet(a + 5);
    arr1[loc - 1] = b;
    arr1[loc] = arr1[loc - 1];
    arr1[loc + 29] = loc;
    for (int index = loc; index <= loc + 1; ++index)
        arr2[loc - 1][index - 1] = loc;
    arr2[loc - 1][loc - 2] += 1;
    arr2[loc + 19][loc - 1] = arr1[loc - 1];
    g.Int_Glob = 5;
}

void Initialiser(Donnees& g)
{
    g.Enregistrements[0] = {};
    g.Enregistrements[1] = {};
    g.Next_Ptr_Glob = &Deref(g, RefNextPtrGlob);
    g.Ptr_Glob = &Deref(g, RefPtrGlob);
    g.Ptr_Glob->Ptr_Comp = Ref(g, g.Next_Ptr_Glob);
    g.Ptr_Glob->Discr = static_cast<std::uint8_t>(E::Ident_1);
    g.Ptr_Glob->Enum_Comp = E::Ident_3;
    g.Ptr_Glob->Int_Comp = 40;
    g.Ptr_Glob->Str_Comp = ChaineSome;
    g.Str_1_Loc = Chaine1st;
    g.Arr_2_Glob[7][6] = 10;
}

void BouclePrincipale(Donnees& g)
{
    // Run_Index := 1 to Number_Of_Runs (nothing when <= 0); unsigned so the last step cannot overflow.
    const std::uint32_t n = g.Number_Of_Runs > 0 ? static_cast<std::uint32_t>(g.Number_Of_Runs) : 0u;
    for (std::uint32_t run = 1; run <= n; ++run) {
        g.Run_Index = static_cast<std::int32_t>(run);
        Proc_5(g);
        Proc_4(g);
        g.Int_1_Loc = 2;
        g.Int_2_Loc = 3;
        g.Str_2_Loc = Chaine2nd;
        g.Enum_Loc = E::Ident_2;
        g.Bool_Glob = !Func_2(g, g.Str_1_Loc, g.Str_2_Loc);
        while (g.Int_1_Loc < g.Int_2_Loc) {
            g.Int_3_Loc = Octet(5 * g.Int_1_Loc - g.Int_2_Loc);
            Proc_7(g.Int_1_Loc, g.Int_2_Loc, g.Int_3_Loc);
            g.Int_1_Loc = Octet(g.Int_1_Loc + 1);
        }
        Proc_8(g, g.Arr_1_Glob, g.Arr_2_Glob, g.Int_1_Loc, g.Int_3_Loc);
        Proc_1(g, g.Ptr_Glob);
        for (char ch = 'A'; ch <= g.Ch_2_Glob; ++ch) {
            if (g.Enum_Loc == Func_1(g, ch, 'C')) {
                Proc_6(g, E::Ident_1, g.Enum_Loc);
                g.Str_2_Loc = Chaine3rd;
                g.Int_2_Loc = Octet(g.Run_Index);
                g.Int_Glob = g.Run_Index;
            }
        }
        g.Int_2_Loc = Octet(g.Int_2_Loc * g.Int_1_Loc);
        g.Int_1_Loc = Octet(g.Int_2_Loc / g.Int_3_Loc);
        g.Int_2_Loc = Octet(7 * (g.Int_2_Loc - g.Int_3_Loc) - g.Int_1_Loc);
        Proc_2(g, g.Int_1_Loc);
    }
}

} // namespace

std::int32_t NombreDeRunsDhrystone(double x)
{
    const long double v = (static_cast<long double>(x) * (1.0L / 3) + 1) * 200;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::llrintl(v)));
}

double TauxDhrystone(std::int32_t nombreDeRuns, std::uint32_t ecouleMs)
{
    if (ecouleMs == 0)
        throw ErreurDivisionParZero();
    return static_cast<double>((1000.0L / ecouleMs) * nombreDeRuns);
}

double EtatDhrystone::Executer(double x, const SourceTicks& source)
{
    return ExecuterRuns(NombreDeRunsDhrystone(x), source);
}

double EtatDhrystone::ExecuterRuns(std::int32_t nombreDeRuns, const SourceTicks& source)
{
    Initialiser(d_);
    d_.Number_Of_Runs = nombreDeRuns;
    d_.Begin_Time = source();
    BouclePrincipale(d_);
    d_.End_Time = source();
    d_.User_Time = d_.End_Time - d_.Begin_Time;
    return TauxDhrystone(d_.Number_Of_Runs, d_.User_Time);
}

double Dhrystone(double x)
{
    static EtatDhrystone etat;
    return etat.Executer(x, GetTickCount);
}

} // namespace kv
