/*
 * Describes the memory benchmark for the windowless batch mode: a program name, a publication code
 * and a measurement callback. The callback runs the copy-rate kernel, then the cache sweep, and
 * stores the index in IndiceMem. After the sweep it reads the shared DebitsBlocs, DebitL1,
 * DebitL2, DebitRAM and BlocDebitRAM values. It turns them into a result holding named values,
 * French text lines, the KV-mem index, its rating, the publication fields and a report built
 * without the results page.
 */
#include "programs/kv_bench_mem/BatchMemoire.h"

#include "common/noyau/KV99_COMPerf.h"
#include "programs/kv_bench_mem/KI99_FormatDebit.h"
#include "programs/kv_bench_mem/KI99_PerfMemoireChartDlg.h"

#include <QJsonArray>
#include <QLocale>

namespace kv::mem {

ProgrammeBatch ProgrammeBatchMemoire(NoyauxMemoire noyaux)
{
    ProgrammeBatch p;
    p.nom = QStringLiteral("kv_bench_mem");
    p.codePublication = QStringLiteral("MEM");
    // noyaux is captured by value, so the callback still works after this function returns. The
    // batch arguments are not used.
    p.mesurer = [noyaux](const ArgumentsBatch&) {
        const MesureDebitCopie copie = noyaux.debitCopie({});
        // The sweep runs before DebitsBlocs and the L1, L2 and RAM rates are read below.
        noyaux.debitsCache();
        IndiceMem = copie.indice;

        const double debit = static_cast<double>(copie.debit);
        QJsonArray blocs;
        for (std::int32_t d : DebitsBlocs)
            blocs.append(d);
        const QLocale fr(QLocale::French, QLocale::France);
        ConstructeurResultat r(QStringLiteral("Korvel 2008 : performances mémoire"));
        r.Valeur(QStringLiteral("debit_copie"), debit,
                 QStringLiteral("Copie de %1 blocs de 2 Mo : meilleur temps %2 ms, débit %3 Ko/ms")
                     .arg(CopiesParPasse)
                     .arg(copie.tempsMs)
                     .arg(fr.toString(debit, 'f', 1)))
            .Valeur(QStringLiteral("temps_copie_ms"), static_cast<qint64>(copie.tempsMs))
            .Valeur(QStringLiteral("debits_blocs"), blocs, QStringLiteral("Débit par taille de bloc :"));
        // Block sizes double from 1 Ko: k = 1 gives 1 Ko and k = 4 gives 8 Ko. Each size is
        // right-aligned in five characters and paired with DebitsBlocs[k - 1].
        for (int k = 1; k <= NombreTailles; ++k) {
            r.Ligne(QStringLiteral("  %1 Ko : %2")
                        .arg(1 << (k - 1), 5)
                        .arg(FormaterDebitFrancais(DebitsBlocs[static_cast<std::size_t>(k - 1)])));
        }
        r.Valeur(QStringLiteral("debit_l1"), DebitL1, QStringLiteral("Cache de premier niveau : %1").arg(FormaterDebitFrancais(DebitL1)))
            .Valeur(QStringLiteral("debit_l2"), DebitL2, QStringLiteral("Cache de second niveau : %1").arg(FormaterDebitFrancais(DebitL2)))
            .Valeur(QStringLiteral("debit_ram"), DebitRAM,
                    QStringLiteral("Mémoire (RAM) : %1 (blocs de %2 Ko)").arg(FormaterDebitFrancais(DebitRAM)).arg(BlocDebitRAM / 1024))
            .Valeur(QStringLiteral("bloc_ram_ko"), static_cast<qint64>(BlocDebitRAM / 1024))
            .Indice(QStringLiteral("kv_mem"), QStringLiteral("KV-mem"), copie.indice)
            .Appreciation(ClasserPerformance(copie.indice, EchelleMemoire))
            .Publication(QString::number(copie.indice), QString::number(DebitL1), QString::number(DebitL2))
            .Rapport([indice = copie.indice] { return TPerfMemoireChartDlg::RapportSansPage(indice); });
        return r.Resultat();
    };
    return p;
}

} // namespace kv::mem
