#include "programs/kv_bench_mem/BatchMemoire.h"

#include "programs/kv_bench_mem/KI99_PerfMemoireChartDlg.h"
#include "common/KV99_COMPerf.h"
#include "common/KVFormes.h"
#include "common/KV_Etoiles.h"

#include <QJsonArray>
#include <QLabel>
#include <QLocale>

#include <memory>

namespace kv::mem {

ProgrammeBatch ProgrammeBatchMemoire(NoyauxMemoire noyaux)
{
    ProgrammeBatch p;
    p.nom = QStringLiteral("kv_bench_mem");
    p.codePublication = QStringLiteral("MEM");
    p.mesurer = [noyaux](const ArgumentsBatch&) {
        const MesureDebitCopie copie = noyaux.debitCopie({});
        noyaux.debitsCache();
        IndiceMem = copie.indice;

        // The class comes from the results page itself, so both modes always agree.
        auto etoiles = std::make_shared<TEtoileDlg>();
        Formes().etoiles = etoiles.get();
        auto page = std::make_shared<TPerfMemoireChartDlg>();
        page->SetIndice(copie.indice);
        page->show();  // off screen: runs the activation (class, family, charts)
        const QString appreciation = page->findChild<QLabel*>(QStringLiteral("Appreciation"))->text();

        const double debit = static_cast<double>(copie.debit);
        QJsonArray blocs;
        for (std::int32_t d : DebitsBlocs)
            blocs.append(d);
        ResultatBatch r;
        r.json = QJsonObject{
            {QStringLiteral("kv_mem"), copie.indice},
            {QStringLiteral("debit_copie"), debit},
            {QStringLiteral("temps_copie_ms"), static_cast<qint64>(copie.tempsMs)},
            {QStringLiteral("debits_blocs"), blocs},
            {QStringLiteral("debit_l1"), DebitL1},
            {QStringLiteral("debit_l2"), DebitL2},
            {QStringLiteral("debit_ram"), DebitRAM},
            {QStringLiteral("appreciation"), appreciation},
        };
        const QLocale fr(QLocale::French, QLocale::France);
        r.texte = {
            QStringLiteral("Korvel 2008 : performances mémoire"),
            QStringLiteral("Copie de %1 blocs de 2 Mo : meilleur temps %2 ms, débit %3 Ko/ms")
                .arg(CopiesParPasse)
                .arg(copie.tempsMs)
                .arg(fr.toString(debit, 'f', 1)),
            QStringLiteral("Débit par taille de bloc :"),
        };
        for (int k = 1; k <= NombreTailles; ++k) {
            r.texte << QStringLiteral("  %1 Ko : %2")
                           .arg(1 << (k - 1), 5)
                           .arg(FormaterDebit(DebitsBlocs[static_cast<std::size_t>(k - 1)]));
        }
        r.texte << QStringLiteral("Cache de premier niveau : %1").arg(FormaterDebit(DebitL1))
                << QStringLiteral("Cache de second niveau : %1").arg(FormaterDebit(DebitL2))
                << QStringLiteral("Mémoire (RAM) : %1").arg(FormaterDebit(DebitRAM))
                << QStringLiteral("Indice KV-mem : %1").arg(copie.indice)
                << QStringLiteral("Appréciation : %1").arg(appreciation);
        r.valeur = QString::number(copie.indice);
        r.valeur2 = QString::number(DebitL1);
        r.valeur3 = QString::number(DebitL2);
        r.ecrireRapport = [page, etoiles] {
            const QString chemin = page->EcrireRapport();
            const QString d = chemin.left(chemin.lastIndexOf(QLatin1Char('/')) + 1);
            return QStringList{chemin, d + QStringLiteral("perf_mem.bmp"), d + QStringLiteral("mem_stars.bmp")};
        };
        return r;
    };
    return p;
}

} // namespace kv::mem
