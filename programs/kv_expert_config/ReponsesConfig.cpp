/*
 * Rebuilds the current requirement from scratch on each call: the starting record, then records
 * picked by offsetting the first Windows, application or profile index.
 */
#include "programs/kv_expert_config/ReponsesConfig.h"

namespace kv::config {

void AppliquerReponses(const Reponses& reponses)
{
    InitialiserConfig();
    // An index of -1, or any other out-of-range one, adds no Windows record.
    if (reponses.versionWindows >= 0 && reponses.versionWindows < NombreVersionsWindows)
        AjouterBesoins(Besoin(PremierBesoinWindows + reponses.versionWindows));
    for (int i = 0; i < NombreApplications; ++i) {
        if (reponses.applications[static_cast<std::size_t>(i)])
            AjouterBesoins(Besoin(PremierBesoinApplication + i));
    }
}

void AppliquerProfil(int profil)
{
    InitialiserConfig();
    if (profil >= 0 && profil < NombreProfils)
        AjouterBesoins(Besoin(PremierBesoinProfil + profil));
}

} // namespace kv::config
