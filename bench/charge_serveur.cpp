// Load on kv_serveur: N clients, each on its own thread, send M publications one after the other
// through the suite's own HTTP client (one HTTP/1.0 connection per request, as "Publier !" does).
// Prints the requests sent, answered 200 and failed, the wall time and the requests per second,
// then the rows the database holds (it must be empty before the run: charge_serveur.sh sees to it).
//
//   bench_charge_serveur URL_SERVEUR BASE [--clients N] [--envois M]
#include "programs/kv_serveur/BaseResultats.h"
#include "platform/KVErreur.h"
#include "platform/KVHttp.h"

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage : %s URL_SERVEUR BASE [--clients N] [--envois M]\n", argv[0]);
        return 2;
    }
    const std::string url = argv[1];
    const QString base = QString::fromLocal8Bit(argv[2]);
    int clients = 50;
    int envois = 200;
    for (int k = 3; k + 1 < argc; k += 2) {
        if (std::strcmp(argv[k], "--clients") == 0)
            clients = std::atoi(argv[k + 1]);
        else if (std::strcmp(argv[k], "--envois") == 0)
            envois = std::atoi(argv[k + 1]);
    }

    // libcurl's global set-up is not thread-safe: one request first, on this thread.
    if (!kv::RequeteGet(url + "/testhttp/http1ko.htm").reussi) {
        std::fprintf(stderr, "Le serveur %s ne répond pas.\n", url.c_str());
        return 1;
    }

    std::atomic<long> reussis{0}, echecs{0};
    std::vector<std::thread> fils;
    const auto debut = std::chrono::steady_clock::now();
    for (int c = 0; c < clients; ++c)
        fils.emplace_back([&, c] {
            for (int k = 0; k < envois; ++k) {
                const std::string cible = url + "/indices/submit.php?c=CPU&i=F6M15S11T0&d=Client%20" + std::to_string(c)
                                          + "%20envoi%20" + std::to_string(k) + "&v=" + std::to_string(1000 + k)
                                          + "&v2=900&v3=1100&o=n&m=";
                if (kv::RequeteGet(cible).reussi)
                    ++reussis;
                else
                    ++echecs;
            }
        });
    for (std::thread& f : fils)
        f.join();
    const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();

    const long envoyes = static_cast<long>(clients) * envois;
    std::printf("clients : %d x %d envois\n", clients, envois);
    std::printf("envoyés : %ld, réponses 200 : %ld, échecs : %ld\n", envoyes, reussis.load(), echecs.load());
    std::printf("durée : %.2f s, %.0f requêtes par seconde\n", secondes, envoyes / secondes);
    try {
        const kv::serveur::BaseResultats lecture(base, QStringLiteral("charge"));
        const qint64 stockes = lecture.Nombre();
        std::printf("enregistrés dans la base : %lld%s\n", static_cast<long long>(stockes),
                    stockes == envoyes ? " (égal au nombre envoyé)" : " (DIFFÉRENT du nombre envoyé)");
        return stockes == envoyes && echecs == 0 ? 0 : 1;
    } catch (const kv::Erreur& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
