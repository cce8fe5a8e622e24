/*
 * Runs the processor test page. The constructor registers two test lines, ALU then FPU.
 * LancerTests clears the measurements, runs the ALU and then the FPU measure through the injected
 * kernels and copies the indices into public fields and the global kv::IndiceCPU. It then opens
 * the results page with those indices.
 */
#include "programs/kv_bench_cpu/KI99_PerfCPUDlg.h"

#include "programs/kv_bench_cpu/KI99_PerfCPUChartDlg.h"
#include "common/KVWidgets.h"
#include "common/noyau/KV99_COMPerf.h"

#include <QLabel>

namespace kv::cpu {

namespace {

// Shown while the ALU test runs; "\r\r" separates the paragraphs.
const char* const TexteALU =
    "Korvel évalue les performances l'ALU du processeur (unité arithmétique et logigue).\r\r"
    "Il effectue des traitements à base d'instructions générales, de tests logiques, et de calculs sur entiers.\r\r"
    "Les performances générales du processeur dépendant très fortement des performances de l'ALU.";

const char* const TexteFPU =
    "Korvel évalue les performances de la FPU du processeur (unité de traitement sur flottant).\r\r"
    "Il effectue des traitements à base de nombres à virgules flottantes : opérations de bases, calculs sur fonctions "
    "trigo, calculs complexes.\r\r"
    "Les performances de la FPU sont importantes pour les logiciels de modélisations 3D, de CAO et certains jeux 3D.";

} // namespace

// The kernels are moved in, and the constructor's default argument supplies NoyauxReels().
TPerfCPUDlg::TPerfCPUDlg(kv::cpu::NoyauxCPU noyaux, QWidget* parent)
    : TKVPageTest({QStringLiteral("Test de performances du Processeur"), QStringLiteral("•  Performances processeur"), 201},
                  parent),
      noyaux_(std::move(noyaux))
{
    setObjectName(QStringLiteral("PerfCPUDlg"));
    AjouterTest(QStringLiteral("LabelALU"), QStringLiteral("Test ALU  (Unité arithmétique et logique) "),
                QStringLiteral("( instructions générales, logique, arithmétique sur entiers, ... )"));
    AjouterTest(QStringLiteral("LabelFPU"), QStringLiteral("Test FPU  (Unité de traitement à virgule flottante)"),
                QStringLiteral("( traitements sur flottants, fonctions trigonométriques, ... ) "));
}

void TPerfCPUDlg::LancerTests()
{
    DebuterTests();
    // Reset so that a second run does not keep values from the previous one.
    mesures_ = {};

    // Numbers 1 and 2 follow the order in which the constructor added the ALU and FPU tests.
    DebuterTest(1, QString::fromUtf8(TexteALU));
    kv::cpu::MesurerALU(noyaux_, mesures_);
    FIndiceALU = mesures_.alu;

    DebuterTest(2, QString::fromUtf8(TexteFPU));
    kv::cpu::MesurerFPU(noyaux_, mesures_);
    FIndiceFPU = mesures_.fpu;
    // KV-cpu is read only after both measures have run.
    FIndiceCPU = mesures_.cpu;
    kv::IndiceCPU = FIndiceCPU;

    // The lambda gives the results page its indices before it is shown.
    TerminerEtMontrerResultats<TPerfCPUChartDlg>([&](TPerfCPUChartDlg& r) {
        r.SetIndices(FIndiceALU, FIndiceFPU, FIndiceCPU);
    });
}

} // namespace kv::cpu
