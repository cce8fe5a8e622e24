#pragma once
// The internet measurement: an untimed warm-up request, the timed series of four documents, then
// the 4096 KB document timed alone when the series was quick. Each request is a fresh HTTP/1.0
// connection; bodies are only counted, never stored. Only the downloads are timed: the tick
// counter is read just before the first and just after the last of a phase (and between the
// documents of the series, for the per-document figures, which does not change the total).
#include "kernels/internet/KVInternet.h"
#include "platform/KVHorloge.h"
#include "platform/KVHttp.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kv {

// Time-outs for a slow line: a whole run may take minutes, so the limit that matters is the one on
// silence; a server that accepts and never answers fails after delaiSansDonneesMs.
OptionsHttp OptionsInternet();

struct EnvironnementInternet {
    SourceTicks ticks = GetTickCount;
    OptionsHttp options = OptionsInternet();
    std::function<void()> pomper;                      // during each request (GUI events)
    std::function<void(int)> progressionDocument;      // 0…100 for the current document
    std::function<void(int)> progressionGlobale;       // 4, 8, 15, 30, 50, then 100
};

struct MesureDocument {
    std::string chemin;
    std::int64_t octets = 0;   // body bytes received
    std::int64_t dureeMs = 0;
};

struct MesuresInternet {
    std::vector<MesureDocument> documents;  // the timed documents, series first
    bool documentSeul = false;   // the 4096 KB document alone gives the figures below
    std::int64_t octets = 0;     // bytes of the retained phase
    std::int64_t dureeMs = 0;    // its time
    std::int64_t debit = 0;      // bytes per second
    std::int32_t indice = 0;     // KV-int
};

struct EchecInternet {
    long code = 0;               // HTTP status; 0 when no HTTP answer came
    std::string cause;           // French, short ("connexion refusée", "réponse HTTP 404", …)
    std::string chemin;          // document that failed
    bool echauffement = false;
};

// The window's text for a failed request ("\r" between the two lines).
// "Impossible d'effectuer le test. (erreur 404)…", or with the cause when no HTTP answer came.
std::string TexteEchecInternet(const EchecInternet& e);
inline constexpr const char* TitreEchecInternet = "Problème de connexion";

// Runs the whole measurement against `serveur` ("http://host[:port]", no final '/'). On failure,
// `m` holds what was measured before it and nothing is computed.
std::optional<EchecInternet> MesurerInternet(const std::string& serveur, MesuresInternet& m,
                                             const EnvironnementInternet& env = {});

} // namespace kv
