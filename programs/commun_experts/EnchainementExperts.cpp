/*
 * Checks the first drive and, when asked, the display, then runs a chain of tests. Every failure
 * becomes a Refus instead of an exception, except a stop, which is rethrown. LancerEnchainement
 * pairs this with AbandonnerEnchainement so that a refused run closes its page. ExigerMesurable
 * makes the same checks in the same order for batch runs and throws kv::Erreur instead.
 */
#include "programs/commun_experts/EnchainementExperts.h"

#include "programs/commun_disques/MessagesHD.h"
#include "common/KVPageTest.h"
#include "common/KVRefus.h"
#include "platform/KVErreur.h"

#include <exception>

namespace kv::experts {

std::optional<RefusEnchainement> EnchainerVerifie(const NoyauxExperts& noyaux, bool avecAffichage,
                                                  const std::function<void()>& enchainer)
{
    // The drive is checked before the display. Only the drive's refusal has a title, so it appears
    // in a box, while the display's goes through the error handler.
    if (const std::string raison = VerifierDisque(noyaux); !raison.empty())
        return RefusEnchainement{QString::fromUtf8(kv::disques::TitreDisqueIllisible), kv::disques::TexteDisqueIllisible(raison)};
    if (avecAffichage && noyaux.verifierAffichage)
        if (const std::string raison = noyaux.verifierAffichage(); !raison.empty())
            return RefusEnchainement{{}, QString::fromStdString(raison)};
    try {
        enchainer();
    } catch (const kv::TestsInterrompus&) {
        throw;  // not a failure: whoever started the run gives the introduction back
    } catch (const std::exception& e) {
        return RefusEnchainement{{}, QString::fromUtf8(e.what())};
    } catch (...) {
        // A thrown value of any other type still ends as a refusal, with a fixed text.
        return RefusEnchainement{{}, QStringLiteral("Erreur inattendue.")};
    }
    return std::nullopt;
}

void ExigerMesurable(const NoyauxExperts& noyaux, bool avecAffichage)
{
    if (const std::string raison = VerifierDisque(noyaux); !raison.empty())
        throw Erreur(raison);
    if (avecAffichage && noyaux.verifierAffichage)
        if (const std::string raison = noyaux.verifierAffichage(); !raison.empty())
            throw Erreur(raison);
}

void AbandonnerEnchainement(kv::TKVPageTest& page, const RefusEnchainement& refus)
{
    // The introduction is hidden: without the end of the program the process would stay with no
    // window.
    kv::RefuserEtTerminer({&page}, &page, &page, refus, page.AfficherGraphique());
}

bool LancerEnchainement(kv::TKVPageTest& page, const NoyauxExperts& noyaux, bool avecAffichage,
                        const std::function<void()>& enchainer)
{
    // True only when the chain ran to its end; on a refusal the page is already closed when false
    // is returned.
    if (const auto refus = EnchainerVerifie(noyaux, avecAffichage, enchainer)) {
        AbandonnerEnchainement(page, *refus);
        return false;
    }
    return true;
}

} // namespace kv::experts
