#include "kernels/internet/MesureInternet.h"

#include <algorithm>

namespace kv {

namespace {

// Thrown from the data handler to end a request whose body is too large.
struct CorpsTropGrand {};

struct Telechargement {
    std::int64_t octets = 0;
    std::optional<EchecInternet> echec;
};

// One GET; the body is counted (and drives the document's progress), never stored.
Telechargement Telecharger(const std::string& serveur, const DocumentInternet& d, bool echauffement,
                           const EnvironnementInternet& env)
{
    Telechargement t;
    const auto recevoir = [&](const char*, std::size_t taille) {
        t.octets += static_cast<std::int64_t>(taille);
        if (t.octets > CorpsMaximum)
            throw CorpsTropGrand{};
        if (env.progressionDocument)
            env.progressionDocument(
                d.taille > 0 ? static_cast<int>(std::min<std::int64_t>(t.octets * 100 / d.taille, 100)) : 0);
    };
    try {
        const ReponseHttp r = RequeteGet(serveur + d.chemin, env.options, env.pomper, recevoir);
        if (!r.reussi)
            t.echec = EchecInternet{r.codeStatut, r.erreur, d.chemin, echauffement};
    } catch (const CorpsTropGrand&) {
        t.echec = EchecInternet{0, "document trop volumineux", d.chemin, echauffement};
    }
    if (t.echec)
        t.octets = 0;  // an error page is not a document
    return t;
}

void Progression(const EnvironnementInternet& env, int valeur)
{
    if (env.progressionGlobale)
        env.progressionGlobale(valeur);
}

} // namespace

OptionsHttp OptionsInternet()
{
    OptionsHttp o;
    o.delaiConnexionMs = 30000;
    o.delaiTotalMs = 30 * 60 * 1000;  // 4 MB at 2.4 KB/s still fits
    o.delaiSansDonneesMs = 30000;
    return o;
}

std::string TexteEchecInternet(const EchecInternet& e)
{
    // Without an HTTP answer there is no status to give: "(erreur 0)" would say nothing, the
    // cause does ("délai dépassé", "connexion refusée").
    const std::string parenthese = e.code == 0 && !e.cause.empty() ? e.cause : "erreur " + std::to_string(e.code);
    return "Impossible d'effectuer le test. (" + parenthese + ")\r"
           "Vérifiez que vous êtes bien connecté à Internet.";
}

std::optional<EchecInternet> MesurerInternet(const std::string& serveur, MesuresInternet& m,
                                             const EnvironnementInternet& env)
{
    m = {};
    if (auto t = Telecharger(serveur, DocumentEchauffement, true, env); t.echec)
        return t.echec;

    Progression(env, 4);
    std::uint32_t avant = env.ticks();
    const std::uint32_t t0 = avant;
    Progression(env, 8);
    const int apres[] = {15, 30, 50, -1};
    std::int64_t octets = 0;
    for (std::size_t i = 0; i < std::size(SerieInternet); ++i) {
        const Telechargement t = Telecharger(serveur, SerieInternet[i], false, env);
        const std::uint32_t maintenant = env.ticks();
        if (t.echec)
            return t.echec;
        // Unsigned differences: right across the 49-day wrap of the tick counter.
        m.documents.push_back({SerieInternet[i].chemin, t.octets, static_cast<std::uint32_t>(maintenant - avant)});
        octets += t.octets;
        avant = maintenant;
        if (apres[i] >= 0)
            Progression(env, apres[i]);
    }
    std::int64_t duree = static_cast<std::uint32_t>(avant - t0);

    if (duree < SerieRapideMs) {
        const std::uint32_t t1 = env.ticks();
        const Telechargement t = Telecharger(serveur, DocumentSeul, false, env);
        const std::uint32_t t2 = env.ticks();
        if (t.echec)
            return t.echec;
        duree = static_cast<std::uint32_t>(t2 - t1);
        octets = t.octets;
        m.documents.push_back({DocumentSeul.chemin, t.octets, duree});
        m.documentSeul = true;
    }
    Progression(env, 100);

    m.octets = octets;
    m.dureeMs = duree;
    m.debit = CalculerDebitInternet(octets, duree);
    m.indice = CalculerIndiceInternet(m.debit);
    return std::nullopt;
}

} // namespace kv
