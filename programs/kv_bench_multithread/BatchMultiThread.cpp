/*
 * Describes the multithread benchmark for the batch runner: its name, publication code, a
 * --parametre option, a check of that option, and the measurement. The measurement runs the four
 * steps into the program-wide ResultatsThreads table. It keeps a raw copy and computes KV-mt from
 * the raw values, then rounds the table in place. Total power and KV-mcpu are taken from the
 * rounded values. The result builder receives JSON values, French-formatted text lines, both
 * indices, the publication values and a report callback.
 */
#include "programs/kv_bench_multithread/BatchMultiThread.h"

#include "platform/KVErreur.h"
#include "programs/kv_bench_multithread/KV_PerfMultiThreadChartDlg.h"

#include <QJsonArray>
#include <QLocale>
#include <QStringList>

#include <chrono>
#include <thread>

namespace kv::mt {

namespace {

// A French locale writes a comma as the decimal separator, so 12.5 with one decimal gives "12,5".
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

// Joins t[debut] through t[debut + nombre - 1], each with one decimal, separated by " ; ". The
// caller keeps the range inside the table.
QString Valeurs(const TableThreads& t, std::size_t debut, std::size_t nombre)
{
    QStringList l;
    for (std::size_t i = debut; i < debut + nombre; ++i)
        l << Nombre(t[i], 1);
    return l.join(QStringLiteral(" ; "));
}

// Without --parametre the default ParametreDhrystone is used. The test !(x >= 1000) also rejects
// NaN, so the accepted range is 1000 to 1e9 inclusive. For example, "500", "abc" or "2e9" throw
// Erreur.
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
    // A bad value is a bad command line (code 2), refused before anything is measured.
    p.verifier = [](const ArgumentsBatch& a) {
        try {
            // Only whether it throws matters here; mesurer reads the value again.
            Parametre(a);
        } catch (const Erreur& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    p.mesurer = [noyaux](const ArgumentsBatch& a) {
        DeroulementMT d;
        d.noyauDuThread = noyaux;
        d.parametre = Parametre(a);
        // Pause before the single-thread step; with no window, a plain sleep is enough.
        d.avantThreadSeul = [] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); };
        ExecuterEtapes(d, ResultatsThreads);
        // Copied before rounding: the raw values go to threads_mesures, and KV-mt is computed from
        // them.
        const TableThreads bruts = ResultatsThreads;
        const double indiceMT = CalculerIndiceMT(ResultatsThreads);
        // The results page works on the table rounded to one decimal; so does the batch mode.
        ArrondirResultats(ResultatsThreads);
        const TableThreads& arrondis = ResultatsThreads;
        const double puissance = SommeEtapeQuatreThreads(arrondis);
        // Truncated toward zero for the index and publication: 187.9 gives 187.
        const std::int32_t mt = static_cast<std::int32_t>(indiceMT);
        const std::int32_t mcpu = CalculerIndiceMCPU(puissance);

        ConstructeurResultat r(QStringLiteral("Korvel 2008 - Test de performances Multithread"));
        // Any value other than the default labels the result as a quick trial.
        if (d.parametre != ParametreDhrystone)
            r.Ligne(QStringLiteral("Essai rapide : paramètre Dhrystone %1 (250000 pour une vraie mesure)")
                        .arg(Nombre(d.parametre, 0)));
        // The text groups follow the table layout: index 0 is the single-thread best of three, 1–2
        // the two threads, 3–6 the four threads, 7–14 the eight threads.
        r.Valeur(QStringLiteral("threads"), EnJson(arrondis),
                 QStringLiteral("Test CPU mono thread (meilleur de trois) : %1").arg(Valeurs(arrondis, 0, 1)))
            .Valeur(QStringLiteral("threads_mesures"), EnJson(bruts))
            .Ligne(QStringLiteral("Test CPU sur 2 threads : %1").arg(Valeurs(arrondis, 1, 2)))
            .Ligne(QStringLiteral("Test CPU sur 4 threads : %1").arg(Valeurs(arrondis, 3, 4)))
            .Ligne(QStringLiteral("Test CPU sur 8 threads : %1").arg(Valeurs(arrondis, 7, 8)))
            .Valeur(QStringLiteral("puissance_totale"), puissance,
                    QStringLiteral("Puissance CPU totale (4 threads) : %1").arg(Nombre(puissance, 1)))
            .Valeur(QStringLiteral("parametre_dhrystone"), d.parametre)
            .Indice(QStringLiteral("kv_mt"), QStringLiteral("KV-mt"), mt)
            .Indice(QStringLiteral("kv_mcpu"), QStringLiteral("KV-mcpu"), mcpu)
            .Publication(QString::number(mt), QString::number(mcpu))
            .Rapport([indiceMT] { return TPerfMultiThreadChartDlg::RapportSansPage(indiceMT); });
        return r.Resultat();
    };
    return p;
}

} // namespace kv::mt
