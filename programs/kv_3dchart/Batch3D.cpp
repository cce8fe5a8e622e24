/*
 * Turns the 3D chart's command line into a batch run. SeparerResultat pulls the result argument
 * out of argv and leaves the rest as a null-terminated array for the shared parser.
 * ExecuterBatch3D checks the result first, then hands that array and a ProgrammeBatch3D built on
 * the result to ExecuterBatch. The program's measurement converts the result to its index and
 * fills the value, index, appreciation, publication fields and report callback.
 */
#include "programs/kv_3dchart/Batch3D.h"
#include "common/KVBatch.h"

#include "programs/commun_video/KVPageVideo.h"
#include "kernels/video2d/KV99_PerfVideo.h"
#include "platform/KVErreur.h"

#include <cstdio>
#include <cstring>

namespace kv::video3d {

ProgrammeBatch ProgrammeBatch3D(const std::string& resultat)
{
    ProgrammeBatch p;
    p.nom = QStringLiteral("kv_3dchart");
    p.codePublication = QStringLiteral("VIDEO3D");
    p.usage = [](const ProgrammeBatch& q) {
        // The shared usage text is built from a copy whose own usage is cleared, and the RESULTAT
        // line is appended to it.
        ProgrammeBatch sansUsage = q;
        sansUsage.usage = nullptr;
        return TexteUsage(sansUsage)
            + QStringLiteral("RESULTAT : le résultat de la mesure 3D (sa partie décimale, après « . » ou « , », "
                             "est ignorée).\n");
    };
    // The result string is captured by value. A result that IndiceVideo3D rejects throws Erreur
    // carrying the conversion message.
    p.mesurer = [resultat](const ArgumentsBatch&) {
        const auto indice = IndiceVideo3D(resultat);
        if (!indice)
            throw Erreur(MessageValeurIncorrecte(resultat));
        ConstructeurResultat r(QStringLiteral("Korvel 2008 - Performances vidéo 3D"));
        r.Valeur(QStringLiteral("resultat"), QString::fromStdString(resultat),
                 QStringLiteral("Résultat de la mesure 3D : ") + QString::fromStdString(resultat))
            .Indice(QStringLiteral("kv_video3d"), QStringLiteral("KV-video3D"), *indice)
            .Appreciation(ClasserPerformance(*indice, EchelleVideo3D))
            .Publication(QString::number(*indice), QStringLiteral("0"), QStringLiteral("0"))
            .Rapport([i = *indice] { return video::TPerfVideoChartDlg::RapportSansPage(video::ConfigPageVideo3D(), i); });
        return r.Resultat();
    };
    return p;
}

// Example in batch mode with argv = kv_3dchart --batch --email a 59. First --batch goes to reste.
// Then --email goes to reste together with its value a, which is skipped over. Then 59 becomes the
// result. In window mode only argv[1] can be the result.
LigneCommande3D SeparerResultat(int argc, char** argv, bool batch)
{
    LigneCommande3D l;
    l.reste.push_back(argv[0]);
    bool trouve = false;
    for (int i = 1; i < argc; ++i) {
        const bool option = std::strncmp(argv[i], "--", 2) == 0;
        const bool avecValeur = std::strcmp(argv[i], "--materiel") == 0 || std::strcmp(argv[i], "--email") == 0;
        if (!trouve && !option && (batch || i == 1)) {
            l.resultat = argv[i];
            trouve = true;
            continue;
        }
        l.reste.push_back(argv[i]);
        if (batch && avecValeur && i + 1 < argc)
            l.reste.push_back(argv[++i]);
    }
    // The closing null lets reste.data() stand as an argv. Callers pass size minus one as argc.
    l.reste.push_back(nullptr);
    return l;
}

int ExecuterBatch3D(int argc, char** argv)
{
    LigneCommande3D l = SeparerResultat(argc, argv, true);
    bool aide = false;
    // --help anywhere skips the result check, so the usage can be printed without a valid result.
    for (int i = 1; i < argc; ++i)
        aide = aide || std::strcmp(argv[i], "--help") == 0;
    if (!aide && !IndiceVideo3D(l.resultat)) {
        std::fprintf(stderr, "kv_3dchart : %s\n", MessageValeurIncorrecte(l.resultat).c_str());
        return 2;
    }
    // The trailing null is not counted as an argument.
    int n = static_cast<int>(l.reste.size()) - 1;
    return ExecuterBatch(n, l.reste.data(), ProgrammeBatch3D(l.resultat));
}

} // namespace kv::video3d
