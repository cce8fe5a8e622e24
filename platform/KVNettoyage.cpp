// The cleaner's entry: the reasons' texts and each store's function (KVNettoyage*.cpp).
#include "platform/KVNettoyage.h"

#include "platform/KVNettoyageMagasins.h"

#include <utility>

namespace kv {

const char* TexteRaison(RaisonConservation raison)
{
    switch (raison) {
    case RaisonConservation::EnUsage: return "en cours d'utilisation";
    case RaisonConservation::Recent: return "modifié il y a moins d'une heure";
    case RaisonConservation::AutreProprietaire: return "appartient à un autre utilisateur";
    case RaisonConservation::CibleDeLien: return "cible d'un lien symbolique";
    case RaisonConservation::LienNonSuivi: return "lien symbolique, non suivi";
    case RaisonConservation::AutreSysteme: return "sur un autre système de fichiers";
    case RaisonConservation::NavigateurOuvert: return "navigateur ouvert";
    case RaisonConservation::Verrouillee: return "base verrouillée";
    case RaisonConservation::FichierSpecial: return "socket, tube nommé ou périphérique";
    case RaisonConservation::Session: return "élément d'une session en cours";
    case RaisonConservation::Remplace: return "remplacé pendant le nettoyage";
    case RaisonConservation::Echec: return "suppression impossible";
    }
    return "";
}

Nettoyeur::Nettoyeur(ContexteNettoyeur contexte) : c_(std::move(contexte)) {}

BilanMagasin Nettoyeur::Compter(Magasin magasin) const
{
    switch (magasin) {
    case Magasin::Temporaires: return nettoyage::Temporaires(c_, false, false);
    case Magasin::Internet: return nettoyage::Internet(c_, false, false);
    case Magasin::Cookies: return nettoyage::Cookies(c_, false, false);
    }
    return {};
}

BilanMagasin Nettoyeur::Nettoyer(Magasin magasin, bool simuler) const
{
    switch (magasin) {
    case Magasin::Temporaires: return nettoyage::Temporaires(c_, true, simuler);
    case Magasin::Internet: return nettoyage::Internet(c_, true, simuler);
    case Magasin::Cookies: return nettoyage::Cookies(c_, true, simuler);
    }
    return {};
}

} // namespace kv
