/*
 * Intro page shown before the processor test. A fixed config with legend, title, three text lines,
 * banner, help context 201 and a 500 ms pause is handed to TKVPageIntro, and the clock cursor is
 * prepared during construction.
 */
#include "programs/kv_bench_cpu/KI99_PerfCPUInfoDlg.h"

#include "common/KVCurseur.h"

namespace kv::cpu {

namespace {

kv::ConfigPageIntro ConfigIntroCPU()
{
    kv::ConfigPageIntro c;
    c.legende = QStringLiteral("Tester les performances du processeur");
    c.titre = QStringLiteral("Mesure des performances du processeur");
    c.textes = {QStringLiteral("Korvel va évaluer les performances de votre processeur."),
                QStringLiteral("Il va simuler différents traitements effectués couramment par votre ordinateur."),
                QStringLiteral("La durée des tests varie entre 30 secondes et quelques minutes en fonction du type de processeur.")};
    c.bandeau = QStringLiteral("•  Performances processeur");
    c.contexteAide = 201;
    c.pauseMs = 500;
    return c;
}

} // namespace

TPerfCPUInfoDlg::TPerfCPUInfoDlg(QWidget* parent) : TKVPageIntro(ConfigIntroCPU(), parent)
{
    setObjectName(QStringLiteral("PerfCPUInfoDlg"));
    kv::CurseurHorloge();  // the clock cursor is ready before the tests need it
}

} // namespace kv::cpu
