#pragma once
// Synchronous HTTP/1.0 GET of the results publication and the internet test, on libcurl.
// The caller's thread waits for the answer; `pomper` lets a GUI thread keep handling its events.
#include <cstddef>
#include <functional>
#include <string>

namespace kv {

struct OptionsHttp {
    long delaiConnexionMs = 10000; // connection set-up, per connection (values <= 0: the default)
    long delaiTotalMs = 30000;     // whole request, redirections included (values <= 0: the default)
    int maxRedirections = 5;       // redirections followed; one more is a failure
    // A request that receives nothing for this long fails (rounded up to whole seconds; values <= 0:
    // no such limit). Lets a slow but living download run past a short overall limit.
    long delaiSansDonneesMs = 0;
};

struct ReponseHttp {
    bool reussi = false;   // false on any transfer error and on a final HTTP status >= 400
    long codeStatut = 0;   // last HTTP status received; 0 when no HTTP answer came
    std::string erreur;    // short French cause when !reussi ("connexion refusée", "réponse HTTP 404", ...)
};

// One GET of `url` with the request line "GET <target> HTTP/1.0" and exactly the headers Host,
// "User-Agent: Mozilla/3.0 (compatible)" and "Accept: image/gif, image/x-xbitmap, image/jpeg,
// image/pjpeg, */*"; never through a proxy, whatever the environment says.
// `pomper` (optional) is called about every 15 ms while the request runs, on the calling thread.
// `recevoir` (optional) gets the final answer's body piece by piece (also for an error status);
// without it the body is discarded. An exception thrown by either ends the request and is passed on.
// Writes no log.
ReponseHttp RequeteGet(const std::string& url, const OptionsHttp& options = {},
                       const std::function<void()>& pomper = {},
                       const std::function<void(const char* donnees, std::size_t taille)>& recevoir = {});

} // namespace kv
