/*
 * Binds the CD-ROM layer's free functions to one drive table as a NoyauxCD, runs the checks that
 * must pass before measuring, then runs the four timed measurements with optional progress hooks.
 * VerifierCD and MesurerCD share one MesuresCD: the first fills m.secteurs, the second the four
 * figures and the index.
 */
#include "kernels/cdrom/MesureCD.h"

#include <memory>
#include <utility>

namespace kv::cd {

NoyauxCD NoyauxReels(TableLecteursCD lecteurs)
{
    // The table is moved once into a shared_ptr to const, so the twelve closures below each
    // capture one pointer rather than their own copy of the paths, models and reading function.
    const auto t = std::make_shared<const TableLecteursCD>(std::move(lecteurs));
    // Brace order must follow NoyauxCD's member order, since this is aggregate initialisation;
    // swapping two entries of the same type would still compile but route calls to the wrong
    // function.
    return {[t] { return PresenceLecteurCD(*t); },
            [t] { return CompterLecteursCD(*t); },
            [t] { return PremierLecteurCD(*t); },
            [t] { return LettresLecteursCD(*t); },
            [t](char l) { return DescriptionLecteurCD(*t, l); },
            [t](char l) { return DiagnostiquerLecteurCD(*t, l); },
            [t](char l) { return AttendreCD(*t, l); },
            [t](char l, std::uint32_t& secteurs) { return TailleCD(*t, l, secteurs); },
            MesureLiee<TableLecteursCD, char, MesurerTempsAccesMoyenCD>(t),
            MesureLiee<TableLecteursCD, char, MesurerTempsAccesMaxCD>(t),
            MesureLiee<TableLecteursCD, char, MesurerTauxTransfertMoyenCD>(t),
            MesureLiee<TableLecteursCD, char, MesurerTauxTransfertMaxCD>(t)};
}

std::optional<ProblemeCD> VerifierCD(const NoyauxCD& n, char lettre, MesuresCD& m,
                                     const std::function<void()>& apresAttente)
{
    // A drive that cannot be opened at all is not a missing disc: its reason, without the 5 s wait.
    if (std::string raison = n.diagnostiquer(lettre); !raison.empty())
        return ProblemeCD{TitreLecteurIllisible, std::move(raison), true};
    // The hook runs whether or not the disc became ready, so a caller's progress display moves on
    // after the wait in both cases.
    bool pret = n.attendre(lettre);
    if (apresAttente)
        apresAttente();
    // The size is read only after a successful wait; a failed size read gives the same not-ready
    // message as a failed wait.
    if (pret)
        pret = n.taille(lettre, m.secteurs);
    if (!pret)
        return ProblemeCD{PasPret.titre, PasPret.texte};
    // The bound is inclusive: a disc of exactly SecteursMinimumCD sectors is rejected.
    if (m.secteurs <= SecteursMinimumCD)
        return ProblemeCD{PasAssez.titre, PasAssez.texte};
    return std::nullopt;
}

void MesurerCD(const NoyauxCD& n, char lettre, MesuresCD& m, const std::function<void(int)>& avantEtape,
               const std::function<void(int)>& apresEtape, DetailMesure (*details)[4])
{
    // Parallel arrays: measurement i writes result i, in the order average access, maximum access,
    // average transfer, maximum transfer.
    const std::function<std::int32_t(char, DetailMesure*)>* mesures[] = {&n.accesMoyen, &n.accesMax, &n.transfertMoyen,
                                                                          &n.transfertMax};
    std::int32_t* resultats[] = {&m.tempsAccesMoyen, &m.tempsAccesMax, &m.tauxTransfertMoyen, &m.tauxTransfertMax};
    for (int i = 0; i < 4; ++i) {
        // Steps are numbered 1 to 4 for the hooks, so i + 1.
        if (avantEtape)
            avantEtape(i + 1);
        *resultats[i] = (*mesures[i])(lettre, details ? &(*details)[i] : nullptr);
        if (apresEtape)
            apresEtape(i + 1);
    }
    // The index uses three of the four figures; tempsAccesMax is not part of it.
    m.indice = CalculerIndiceCD(m.tempsAccesMoyen, m.tauxTransfertMoyen, m.tauxTransfertMax);
}

} // namespace kv::cd
