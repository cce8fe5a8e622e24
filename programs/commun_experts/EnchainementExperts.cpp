#include "programs/commun_experts/EnchainementExperts.h"

#include "programs/kv_bench_hd/MessagesHD.h"
#include "common/KVApplication.h"
#include "common/KVCurseur.h"
#include "common/KVFormes.h"
#include "common/KVMessages.h"
#include "common/KVPageTest.h"

#include <exception>

namespace kv::experts {

void AbandonnerEnchainement(kv::TKVPageTest& page, const QString& titre, const QString& texte)
{
    page.AbandonnerTests();
    kv::CurseurParDefaut();
    if (titre.isEmpty())
        KVApplication::AfficherErreur(texte);
    else
        kv::MessageErreur(&page, titre, texte);
    page.close();
    // The introduction is hidden: without this the process would stay with no window.
    if (page.AfficherGraphique())
        kv::TerminerProgramme();
}

bool LancerEnchainement(kv::TKVPageTest& page, const NoyauxExperts& noyaux, const std::function<void()>& enchainer)
{
    if (const std::string raison = VerifierDisque(noyaux); !raison.empty()) {
        AbandonnerEnchainement(page, QString::fromUtf8(kv::hd::TitreDisqueIllisible), kv::hd::TexteDisqueIllisible(raison));
        return false;
    }
    try {
        enchainer();
    } catch (const std::exception& e) {
        AbandonnerEnchainement(page, {}, QString::fromUtf8(e.what()));
        return false;
    } catch (...) {
        AbandonnerEnchainement(page, {}, QStringLiteral("Erreur inattendue."));
        return false;
    }
    return true;
}

} // namespace kv::experts
