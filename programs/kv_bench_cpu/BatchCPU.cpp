#include "programs/kv_bench_cpu/BatchCPU.h"

#include "programs/kv_bench_cpu/KI99_PerfCPUChartDlg.h"
#include "common/KVClasse.h"
#include "common/KVFormes.h"
#include "common/KV_Etoiles.h"

#include <QLabel>
#include <QLocale>

#include <memory>

namespace kv::cpu {

namespace {

QString Nombre(double v, int decimales)
{
    return QLocale(QLocale::French, QLocale::France).toString(v, 'f', decimales);
}

} // namespace

ProgrammeBatch ProgrammeBatchCPU(NoyauxCPU noyaux)
{
    ProgrammeBatch p;
    p.nom = QStringLiteral("kv_bench_cpu");
    p.codePublication = QStringLiteral("CPU");
    p.mesurer = [noyaux](const ArgumentsBatch&) {
        MesuresCPU m;
        MesurerALU(noyaux, m);
        MesurerFPU(noyaux, m);

        // The class comes from the results page itself, so both modes always agree.
        auto etoiles = std::make_shared<TEtoileDlg>();
        Formes().etoiles = etoiles.get();
        auto page = std::make_shared<TPerfCPUChartDlg>();
        page->SetIndices(m.alu, m.fpu, m.cpu);
        page->show();  // off screen: runs the activation (class, family, charts)
        const QString appreciation = page->findChild<QLabel*>(QStringLiteral("Appreciation"))->text();

        ResultatBatch r;
        r.json = QJsonObject{
            {QStringLiteral("kv_alu"), m.alu},
            {QStringLiteral("kv_fpu"), m.fpu},
            {QStringLiteral("kv_cpu"), m.cpu},
            {QStringLiteral("dhrystone"), m.dhrystone},
            {QStringLiteral("whetstone"), m.whetstone},
            {QStringLiteral("livermore"), m.livermore},
            {QStringLiteral("appreciation"), appreciation},
        };
        r.texte = {
            QStringLiteral("Korvel 2008 : performances processeur"),
            QStringLiteral("Dhrystone : %1 Dhrystones/s").arg(Nombre(m.dhrystone, 0)),
            QStringLiteral("Whetstone : %1").arg(Nombre(m.whetstone, 0)),
            QStringLiteral("Boucles de Livermore : %1 MFLOPS en moyenne").arg(Nombre(m.livermore, 2)),
            QStringLiteral("Indice KV-alu : %1").arg(m.alu),
            QStringLiteral("Indice KV-fpu : %1").arg(m.fpu),
            QStringLiteral("Indice KV-cpu : %1").arg(m.cpu),
            QStringLiteral("Appréciation : %1").arg(appreciation),
        };
        r.valeur = QString::number(m.cpu);
        r.valeur2 = QString::number(m.alu);
        r.valeur3 = QString::number(m.fpu);
        r.ecrireRapport = [page, etoiles] {
            const QString dossier = page->EcrireRapport();
            const QString d = dossier.left(dossier.lastIndexOf(QLatin1Char('/')) + 1);
            return QStringList{dossier, d + QStringLiteral("perf_cpu.bmp"), d + QStringLiteral("cpu_stars.bmp")};
        };
        return r;
    };
    return p;
}

} // namespace kv::cpu
