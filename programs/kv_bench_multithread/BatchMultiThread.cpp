#include "programs/kv_bench_multithread/BatchMultiThread.h"

#include "platform/KVErreur.h"
#include "common/KVFormes.h"
#include "common/KV_Etoiles.h"
#include "programs/kv_bench_multithread/KV_PerfMultiThreadChartDlg.h"

#include <QJsonArray>
#include <QLocale>
#include <QStringList>

#include <chrono>
#include <memory>
#include <thread>

namespace kv::mt {

namespace {

QString Nombre(double v, int decimales)
{
    return QLocale(QLocale::French, QLocale::France).toString(v, 'f', decimales);
}

QJsonArray EnJson(const TableThreads& t)
{
    QJsonArray a;
    for (double v : t)
        a.append(v);
    return a;
}

QString Valeurs(const TableThreads& t, std::size_t debut, std::size_t nombre)
{
    QStringList l;
    for (std::size_t i = debut; i < debut + nombre; ++i)
        l << Nombre(t[i], 1);
    return l.join(QStringLiteral(" ; "));
}

double Parametre(const ArgumentsBatch& a)
{
    const auto o = a.options.find(QStringLiteral("parametre"));
    if (o == a.options.end())
        return ParametreDhrystone;
    bool ok = false;
    const double x = o->toDouble(&ok);
    if (!ok || !(x >= 1000) || x > 1e9)
        throw Erreur("la valeur de --parametre doit être un nombre entre 1000 et 1000000000.");
    return x;
}

} // namespace

ProgrammeBatch ProgrammeBatchMT(std::function<NoyauDhrystone(int)> noyaux)
{
    ProgrammeBatch p;
    p.nom = QStringLiteral("kv_bench_multithread");
    p.codePublication = QStringLiteral("MT");
    p.options = {{QStringLiteral("parametre"), QStringLiteral("X"),
                  QStringLiteral("paramètre Dhrystone de chaque appel (250000 par défaut ; plus petit pour un essai rapide)")}};
    p.mesurer = [noyaux](const ArgumentsBatch& a) {
        DeroulementMT d;
        d.noyauDuThread = noyaux;
        d.parametre = Parametre(a);
        d.avantThreadSeul = [] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); };
        ExecuterEtapes(d, ResultatsThreads);
        const TableThreads bruts = ResultatsThreads;
        const double indiceMT = CalculerIndiceMT(ResultatsThreads);

        // The page itself rounds the table and computes KV-mcpu, so both modes always agree.
        auto etoiles = std::make_shared<TEtoileDlg>();
        Formes().etoiles = etoiles.get();
        auto page = std::make_shared<TPerfMultiThreadChartDlg>();
        page->SetIndiceMT(indiceMT);
        page->show();  // off screen: runs the activation
        const TableThreads& arrondis = ResultatsThreads;
        const std::int32_t mt = static_cast<std::int32_t>(indiceMT);
        const std::int32_t mcpu = page->IndiceMCPU();

        ResultatBatch r;
        r.json = QJsonObject{
            {QStringLiteral("kv_mt"), mt},
            {QStringLiteral("kv_mcpu"), mcpu},
            {QStringLiteral("threads"), EnJson(arrondis)},
            {QStringLiteral("threads_mesures"), EnJson(bruts)},
            {QStringLiteral("puissance_totale"), page->PuissanceTotale()},
            {QStringLiteral("parametre_dhrystone"), d.parametre},
        };
        r.texte = {
            QStringLiteral("Korvel 2008 - Test de performances Multithread"),
            QStringLiteral("Test CPU mono thread (meilleur de trois) : %1").arg(Valeurs(arrondis, 0, 1)),
            QStringLiteral("Test CPU sur 2 threads : %1").arg(Valeurs(arrondis, 1, 2)),
            QStringLiteral("Test CPU sur 4 threads : %1").arg(Valeurs(arrondis, 3, 4)),
            QStringLiteral("Test CPU sur 8 threads : %1").arg(Valeurs(arrondis, 7, 8)),
            QStringLiteral("Puissance CPU totale (4 threads) : %1").arg(Nombre(page->PuissanceTotale(), 1)),
            QStringLiteral("Indice KV-mt : %1").arg(mt),
            QStringLiteral("Indice KV-mcpu : %1").arg(mcpu),
        };
        if (d.parametre != ParametreDhrystone)
            r.texte.insert(1, QStringLiteral("Essai rapide : paramètre Dhrystone %1 (250000 pour une vraie mesure)")
                                  .arg(Nombre(d.parametre, 0)));
        r.valeur = QString::number(mt);
        r.valeur2 = QString::number(mcpu);
        r.ecrireRapport = [page, etoiles] {
            const QString chemin = page->EcrireRapport();
            const QString dossier = chemin.left(chemin.lastIndexOf(QLatin1Char('/')) + 1);
            return QStringList{chemin, dossier + QStringLiteral("perf_mt.bmp"), dossier + QStringLiteral("mt_stars.bmp")};
        };
        return r;
    };
    return p;
}

} // namespace kv::mt
