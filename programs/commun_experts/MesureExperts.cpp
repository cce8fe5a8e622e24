/*
 * Fills NoyauxExperts with lambdas over the real measurement kernels. The helpers below read the
 * struct and never call the kernels directly, so any set of entries can be substituted.
 */
#include "programs/commun_experts/MesureExperts.h"

#include "common/noyau/KV99_COMPerf.h"
#include "kernels/disk/KV_MesuresDisque.h"
#include "kernels/memory/MesureMemoire.h"
#include "programs/commun_video/KV99_TestVideoDlg.h"
#include "kernels/video2d/KVFenetreX11.h"
#include "platform/KVErreur.h"

namespace kv::experts {

NoyauxExperts NoyauxReels(TableDisques disques, ChargeVideo2D charge)
{
    NoyauxExperts n;
    n.cpu = kv::cpu::NoyauxReels();
    // Each call builds a fresh OutilsDebitCopie and sets only its message callback. The two
    // copy-rate entries differ only in the kernel function they call.
    n.debitCopieCourt = [](std::function<void()> traiterMessages) {
        OutilsDebitCopie o;
        o.traiterMessages = std::move(traiterMessages);
        return MesurerDebitCopieCourt(o);
    };
    n.debitCopie = [](std::function<void()> traiterMessages) {
        OutilsDebitCopie o;
        o.traiterMessages = std::move(traiterMessages);
        return MesurerDebitCopie(o);
    };
    n.debitsCacheRapide = [] { MesurerDebitsCacheRapide(); };
    n.hd = kv::hd::NoyauxReels(std::move(disques));
    // A new dialog is made on each call, with the chart off so that no results page opens.
    // LancerTests leaves the window hidden and sets the global IndiceVideo2D, which is returned.
    n.video2D = [charge] {
        TTestVideoDlg test(charge);
        test.SetAfficherGraphique(false);
        test.Show();
        test.LancerTests();
        return IndiceVideo2D;
    };
    // Opens a throwaway window and lets it be destroyed at the end of the try block. Success gives
    // an empty string and kv::Erreur gives its message; any other exception type propagates.
    n.verifierAffichage = []() -> std::string {
        try {
            FenetreVideoX11 essai(TTestVideoDlg::Legende, "korvel");
        } catch (const Erreur& e) {
            return e.what();
        }
        return {};
    };
    return n;
}

kv::cpu::MesuresCPU MesurerProcesseur(const NoyauxExperts& n)
{
    kv::cpu::MesuresCPU m;
    // ALU first, then FPU, both written into the same MesuresCPU.
    kv::cpu::MesurerALU(n.cpu, m);
    kv::cpu::MesurerFPU(n.cpu, m);
    return m;
}

kv::mem::NoyauxMemoire NoyauxMemoirePointFaible(const NoyauxExperts& n)
{
    kv::mem::NoyauxMemoire m;
    // Only these two entries are copied; the other NoyauxMemoire members keep their defaults.
    m.debitCopie = n.debitCopie;
    m.debitsCacheRapide = n.debitsCacheRapide;
    return m;
}

std::int32_t MesurerMemoireCourte(const NoyauxExperts& n, std::function<void()> traiterMessages)
{
    return n.debitCopieCourt(std::move(traiterMessages)).indice;
}

std::string VerifierDisque(const NoyauxExperts& n)
{
    return n.hd.verifier(CodeDisque);
}

MesuresDisqueMoyennes MesurerDisqueMoyen(const NoyauxExperts& n)
{
    MesuresDisqueMoyennes m;
    m.tempsAccesMoyen = n.hd.accesMoyen(CodeDisque, nullptr);
    m.tauxTransfertMoyen = n.hd.transfertMoyen(CodeDisque, nullptr);
    // The index is computed from the two averages only; the maxima are never measured here.
    m.indice = CalculerIndiceHD(m.tempsAccesMoyen, m.tauxTransfertMoyen);
    return m;
}

} // namespace kv::experts
