/*
 * Runs one GET through a curl multi handle rather than a blocking transfer, so the calling thread
 * can pump its events between polls. Poignees owns the handles for the whole call and frees them
 * on every return or throw. Ecrire hands body pieces to the caller and stores any exception the
 * caller throws. TexteErreur turns the final curl result into the French cause stored in
 * ReponseHttp.
 */
#include "platform/KVHttp.h"

#include <curl/curl.h>

#include <cerrno>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>

namespace kv {

namespace {

// Interval between two calls to pomper; without pomper, each poll waits up to
// AttenteSansPompageMs.
constexpr auto PeriodePompage = std::chrono::milliseconds(15);
constexpr long AttenteSansPompageMs = 100;

// curl_global_init runs once per process and its result is cached, so a failed initialisation also
// fails every later request.
bool InitialiserCurl()
{
    static std::once_flag fait;
    static CURLcode resultat = CURLE_FAILED_INIT;
    std::call_once(fait, [] { resultat = curl_global_init(CURL_GLOBAL_DEFAULT); });
    return resultat == CURLE_OK;
}

// Owns the handles of one request; the easy handle leaves the multi handle before both are freed.
struct Poignees {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    curl_slist* entetes = nullptr;
    // Set only once the easy handle has joined the multi handle, so the destructor detaches it
    // only in that case.
    bool attache = false;

    Poignees() = default;
    Poignees(const Poignees&) = delete;
    Poignees& operator=(const Poignees&) = delete;
    ~Poignees()
    {
        if (attache)
            curl_multi_remove_handle(multi, easy);
        if (easy)
            curl_easy_cleanup(easy);
        if (multi)
            curl_multi_cleanup(multi);
        curl_slist_free_all(entetes);
    }
};

struct Reception {
    const std::function<void(const char*, std::size_t)>* recevoir = nullptr;
    std::exception_ptr exception;
};

// curl is C: an exception from the caller's handler is kept here and thrown again after the transfer.
std::size_t Ecrire(char* donnees, std::size_t, std::size_t taille, void* utilisateur)
{
    auto* reception = static_cast<Reception*>(utilisateur);
    // With no handler the body is discarded, yet the full count is returned so curl carries on.
    if (taille == 0 || !*reception->recevoir)
        return taille;
    try {
        (*reception->recevoir)(donnees, taille);
    } catch (...) {
        reception->exception = std::current_exception();
        return 0; // any count other than taille aborts the transfer
    }
    return taille;
}

std::string TexteErreur(CURLcode code, long errnoSysteme)
{
    switch (code) {
    // The socket errno tells a refused connection apart from an unreachable network or host; any
    // other errno gives the generic text.
    case CURLE_COULDNT_CONNECT:
        if (errnoSysteme == ECONNREFUSED)
            return "connexion refusée";
        if (errnoSysteme == ENETUNREACH || errnoSysteme == EHOSTUNREACH)
            return "serveur inaccessible";
        return "connexion impossible";
    case CURLE_COULDNT_RESOLVE_HOST:
        return "nom de serveur introuvable";
    case CURLE_OPERATION_TIMEDOUT:
        return "délai dépassé";
    case CURLE_TOO_MANY_REDIRECTS:
        return "trop de redirections";
    case CURLE_URL_MALFORMAT:
        return "adresse incorrecte";
    case CURLE_UNSUPPORTED_PROTOCOL:
        return "protocole non pris en charge";
    case CURLE_GOT_NOTHING:
        return "aucune réponse du serveur";
    case CURLE_WEIRD_SERVER_REPLY:
        return "réponse invalide";
    case CURLE_PARTIAL_FILE:
        return "réponse incomplète";
    case CURLE_SEND_ERROR:
        return "erreur d'envoi";
    case CURLE_RECV_ERROR:
        return "erreur de réception";
    case CURLE_WRITE_ERROR:
        return "réception interrompue";
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return "échec de la connexion sécurisée";
    default:
        return "erreur réseau " + std::to_string(static_cast<int>(code));
    }
}

} // namespace

ReponseHttp RequeteGet(const std::string& url, const OptionsHttp& options, const std::function<void()>& pomper,
                       const std::function<void(const char*, std::size_t)>& recevoir)
{
    ReponseHttp reponse;
    // Holds the default timeouts, used when the caller's values are zero or negative.
    const OptionsHttp parDefaut;
    Poignees p;
    // On an early return, whatever was already created is freed by Poignees' destructor.
    if (!InitialiserCurl() || !(p.easy = curl_easy_init()) || !(p.multi = curl_multi_init())) {
        reponse.erreur = "client HTTP indisponible";
        return reponse;
    }
    p.entetes = curl_slist_append(nullptr, "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*");
    if (!p.entetes) {
        reponse.erreur = "client HTTP indisponible";
        return reponse;
    }

    Reception reception{&recevoir, {}};
    CURL* e = p.easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible)");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, p.entetes);
    // Only http and https are accepted, both for the first URL and for any redirection target.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    // A negative limit becomes 0, so no redirection is followed.
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirections < 0 ? 0 : options.maxRedirections));
    // Direct connection only: an empty proxy overrides http_proxy and friends, "*" bypasses any left.
    curl_easy_setopt(e, CURLOPT_PROXY, "");
    curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                     options.delaiConnexionMs > 0 ? options.delaiConnexionMs : parDefaut.delaiConnexionMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options.delaiTotalMs > 0 ? options.delaiTotalMs : parDefaut.delaiTotalMs);
    // A rate below 1 byte per second for the given time fails the transfer; 1500 ms rounds up to 2
    // s.
    if (options.delaiSansDonneesMs > 0) {
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, (options.delaiSansDonneesMs + 999) / 1000);
    }
    // Keeps libcurl from using signals for its timeouts.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Each request opens a new connection instead of reusing one.
    curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Ecrire);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &reception);

    if (curl_multi_add_handle(p.multi, e) != CURLM_OK) {
        reponse.erreur = "client HTTP indisponible";
        return reponse;
    }
    p.attache = true;

    using Horloge = std::chrono::steady_clock;
    auto prochainPompage = Horloge::now() + PeriodePompage;
    CURLcode resultat = CURLE_OK;
    // Each round advances the transfer and then looks for the DONE message; the result code in
    // that message is the only one read after the loop.
    for (bool fini = false; !fini;) {
        int actifs = 0;
        if (curl_multi_perform(p.multi, &actifs) != CURLM_OK) {
            reponse.erreur = "erreur interne du client HTTP";
            return reponse;
        }
        int restants = 0;
        while (CURLMsg* message = curl_multi_info_read(p.multi, &restants)) {
            if (message->msg == CURLMSG_DONE) {
                resultat = message->data.result;
                fini = true;
            }
        }
        if (fini)
            break;

        // The wait ends at the next pump time, rounded up (4.2 ms left gives a 5 ms wait), so
        // pomper is never called early; a late call just resets the schedule from that moment.
        long attenteMs = AttenteSansPompageMs;
        if (pomper) {
            auto maintenant = Horloge::now();
            if (maintenant >= prochainPompage) {
                pomper();
                maintenant = Horloge::now();
                prochainPompage = maintenant + PeriodePompage;
            }
            attenteMs = static_cast<long>(
                std::chrono::ceil<std::chrono::milliseconds>(prochainPompage - maintenant).count());
        }
        // Returns early on socket activity or when curl's own timers are due.
        curl_multi_poll(p.multi, nullptr, 0, static_cast<int>(attenteMs), nullptr);
    }

    // An exception from recevoir is rethrown only after the loop, once curl has ended the transfer
    // with a write error; one from pomper has already left through the loop.
    if (reception.exception)
        std::rethrow_exception(reception.exception);

    // The status is read even after a failure; it stays 0 when no HTTP answer came.
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &reponse.codeStatut);
    if (resultat != CURLE_OK) {
        long errnoSysteme = 0;
        curl_easy_getinfo(e, CURLINFO_OS_ERRNO, &errnoSysteme);
        reponse.erreur = TexteErreur(resultat, errnoSysteme);
    } else if (reponse.codeStatut >= 400) {
        // A transfer that completed but ended on a status of 400 or more still fails, for example
        // "réponse HTTP 404".
        reponse.erreur = "réponse HTTP " + std::to_string(reponse.codeStatut);
    } else {
        reponse.reussi = true;
    }
    return reponse;
}

} // namespace kv
