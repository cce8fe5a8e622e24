/*
 * Builds the processor results page, with three tabs that each hold a chart and one radio button
 * per reference family from FamillesCPU. SetIndices stores the three indices. FormActivate then
 * shows them, picks a default family from KV-cpu and hands it to ChoisirFamille. ChoisirFamille
 * fills each chart with that family's reference bars plus one bar for the tested machine at the
 * position the family gives. RapportSansPage rebuilds only the general chart to write the same
 * report without showing a page.
 */
#include "programs/kv_bench_cpu/KI99_PerfCPUChartDlg.h"

#include "programs/kv_bench_cpu/KI99_FamillesCPU.h"
#include "common/KVWidgets.h"
#include "common/KVChart.h"
#include "kernels/cpu/KV2000_PerfCPU.h"
#include "common/KVCouleurs.h"
#include "common/KV_EnvoyerResultatDlg.h"

#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

namespace kv::cpu {

namespace {

// A new config is built on every call, by the constructor, MotsCPU and RapportSansPage alike. Help
// context 201 is the same one the test and intro pages use.
kv::ConfigPageResultats ConfigResultatsCPU()
{
    kv::ConfigPageResultats c;
    c.legende = QStringLiteral("Performances Processeur");
    c.contexteAide = 201;
    c.codePublication = QStringLiteral("CPU");
    c.titreResultat = QStringLiteral("Résultats de votre processeur en monothread");
    c.libelleIndice = QStringLiteral("Indice KV-cpu : ");
    c.chiffres = 3;
    c.intervalleMs = 2;
    c.pas = 3;
    c.ligneIndices = true;
    c.titreComparaison = QStringLiteral("Comparer les performances de votre processeur aux  processeurs de type :");
    c.echelle = EchelleCPU;
    c.mots.T = QStringLiteral("Performances CPU");
    c.mots.T2 = QStringLiteral("Performances Processeur");
    c.mots.C = QStringLiteral("perf_cpu.bmp");
    c.mots.largeur = 596;
    c.mots.hauteur = 234;
    c.mots.S = QStringLiteral("cpu_stars.bmp");
    c.mots.H = QStringLiteral("perf_cpu.htm");
    c.mots.R = QStringLiteral("Résultats de votre processeur :");
    c.mots.I = QStringLiteral("Indice KV-cpu");
    return c;
}

// The three tabs: their names, the chart's bottom axis and the bars of a family.
struct Onglet {
    // Each of these names is passed to AjouterOnglet as a Latin-1 object name, while titre and axe
    // are read as UTF-8.
    const char* onglet;
    const char* titre;
    // Object name of the label that ChoisirFamille later finds with findChild to show the family
    // title.
    const char* famille;
    const char* chart;
    const char* label;
    const char* axe;
};
constexpr Onglet kOnglets[] = {
    {"TabSheet4", "Performances Générales", "Famille", "Chart1", "Label1",
     "Indice de performances générales Processeur KV-cpu"},
    {"TabSheet5", "Performances ALU (entiers / logique)", "FamilleALU", "Chart2", "Label2",
     "Indice de performances Processeur/ALU KV-alu"},
    {"TabSheet6", "Performances FPU (flottants)", "FamilleFPU", "Chart3", "Label3",
     "Indice de performances Processeur/FPU KV-fpu"},
};

DonneesGraphique GraphiqueOnglet(const Onglet& o)
{
    // Only the axis text differs between tabs, so FormActivate's charts and RapportSansPage's
    // chart start out identical.
    return GraphiqueTitre(QString::fromUtf8(o.axe));
}

void Remplir(DonneesGraphique& d, std::span<const kv::cpu::BarreReference> barres, const QColor& couleur,
             int positionVotre, const QString& libelleVotre, int valeurVotre)
{
    // The tested machine's bar is passed as value, position and label, and its integer index
    // becomes a double for the chart.
    RemplirBarresReference(d, barres, couleur, {double(valeurVotre), positionVotre, libelleVotre});
}

// The general chart of a family.
void RemplirGeneral(DonneesGraphique& d, const kv::cpu::FamilleCPU& f, std::int32_t cpu)
{
    Remplir(d, f.general, kv::CouleurDepuisBGR(f.couleurBGR), f.positionVotreGeneral, QStringLiteral("Votre Processeur"),
            cpu);
}

kv::MotsRapport MotsCPU(std::int32_t cpu, std::int32_t alu, std::int32_t fpu)
{
    // Starts from the page's fixed report words and adds only X, the line with all three indices;
    // for example cpu 97, alu 90, fpu 105 gives "KV-cpu: 97 … KV-alu: 90 … KV-fpu: 105".
    kv::MotsRapport m = ConfigResultatsCPU().mots;
    m.X = QStringLiteral("<small>KV-cpu: %1&nbsp;&nbsp;- &nbsp;KV-alu: %2 &nbsp;- KV-fpu: %3</small>")
              .arg(cpu)
              .arg(alu)
              .arg(fpu);
    return m;
}

} // namespace

TPerfCPUChartDlg::TPerfCPUChartDlg(QWidget* parent) : TKVPageResultats(ConfigResultatsCPU(), parent)
{
    setObjectName(QStringLiteral("PerfCPUChartDlg"));
    const QString sous = QStringLiteral("Processeur   (Mémoire-Chipset)");
    // Tabs are added in kOnglets order, so general, ALU and FPU match the indices 0, 1 and 2 of
    // graphiques_ used in ChoisirFamille.
    for (const Onglet& o : kOnglets) {
        KVChart* g = AjouterOnglet(QLatin1String(o.onglet), QString::fromUtf8(o.titre), QLatin1String(o.famille),
                                   QLatin1String(o.chart), QLatin1String(o.label), sous);
        g->Definir(GraphiqueOnglet(o));
    }
    for (const auto& f : kv::cpu::FamillesCPU()) {
        QRadioButton* b = AjouterFamille(QLatin1String(f.radio), QString::fromUtf8(f.legende), f.ligne, f.colonne);
        // f refers to an entry of the static family table, not to a loop copy, so each lambda
        // still points at its own family after the loop.
        connect(b, &QRadioButton::clicked, this, [this, &f] { ChoisirFamille(f); });
    }
}

// The argument order is alu, fpu, cpu, and this must run before FormActivate, which reads these
// fields.
void TPerfCPUChartDlg::SetIndices(std::int32_t alu, std::int32_t fpu, std::int32_t cpu)
{
    FIndiceALU = alu;
    FIndiceFPU = fpu;
    FIndiceCPU = cpu;
}

const char* TPerfCPUChartDlg::RadioParDefaut(std::int32_t cpu)
{
    // A strict comparison: 96 chooses Barton, 95 and 81 choose Pentium 4, and 80 or less chooses
    // Athlon XP. Each returned name must exist in the family table, because callers dereference
    // the lookup result.
    if (cpu > 95)
        return "RadioBarton";
    if (cpu > 80)
        return "RadioPentium4";
    return "RadioAthlonXP";
}

void TPerfCPUChartDlg::ChoisirFamille(const kv::cpu::FamilleCPU& f)
{
    // Computed once for the ALU and FPU charts; RemplirGeneral converts the same colour itself.
    const QColor reference = kv::CouleurDepuisBGR(f.couleurBGR);
    findChild<QLabel*>(QStringLiteral("Famille"))->setText(QString::fromUtf8(f.titreGeneral));
    graphiques_[0]->Modifier([&](DonneesGraphique& d) { RemplirGeneral(d, f, FIndiceCPU); });
    findChild<QLabel*>(QStringLiteral("FamilleALU"))->setText(QString::fromUtf8(f.titreALU));
    graphiques_[1]->Modifier([&](DonneesGraphique& d) {
        Remplir(d, f.alu, reference, f.positionVotreALU, QStringLiteral("Votre Processeur (ALU)"), FIndiceALU);
    });
    findChild<QLabel*>(QStringLiteral("FamilleFPU"))->setText(QString::fromUtf8(f.titreFPU));
    graphiques_[2]->Modifier([&](DonneesGraphique& d) {
        Remplir(d, f.fpu, reference, f.positionVotreFPU, QStringLiteral("Votre Processeur (FPU)"), FIndiceFPU);
    });
    // Checking the button here makes a family chosen in code, as FormActivate does, also appear
    // selected. If no button has that name, nothing is checked.
    if (auto* b = findChild<QRadioButton*>(QLatin1String(f.radio)))
        b->setChecked(true);
}

void TPerfCPUChartDlg::FormActivate()
{
    AppliquerFonds();
    // The general chart is cleared and its tab made current before the indices and default family
    // are shown.
    graphiques_[0]->Effacer();
    PageControl1->setCurrentIndex(0);
    Indices->setText(QStringLiteral("KV-cpu = %1  -  KV-alu = %2  -  KV-fpu = %3").arg(FIndiceCPU).arg(FIndiceALU).arg(FIndiceFPU));
    // The default family depends only on KV-cpu, even though the ALU and FPU charts also show.
    ChoisirFamille(*kv::cpu::FamilleParRadio(RadioParDefaut(FIndiceCPU)));
    AfficherClasse(FIndiceCPU);
    DemarrerCompteur();
}

kv::MotsRapport TPerfCPUChartDlg::MotsDuRapport() const
{
    return MotsCPU(FIndiceCPU, FIndiceALU, FIndiceFPU);
}

QStringList TPerfCPUChartDlg::RapportSansPage(std::int32_t alu, std::int32_t fpu, std::int32_t cpu)
{
    DonneesGraphique d = GraphiqueOnglet(kOnglets[0]);
    // Uses the same default family and general chart as FormActivate, but is static and needs no
    // page, so a report can be written from the three indices alone.
    RemplirGeneral(d, *kv::cpu::FamilleParRadio(RadioParDefaut(cpu)), cpu);
    return kv::EcrireRapportSansPage(ConfigResultatsCPU(), MotsCPU(cpu, alu, fpu), cpu, d);
}

void TPerfCPUChartDlg::RemplirPublication(TEnvoyerResultatDlg& dlg) const
{
    // Valeur carries KV-cpu, Valeur2 KV-alu and Valeur3 KV-fpu, unlike the alu, fpu, cpu order of
    // SetIndices.
    dlg.Valeur = QString::number(FIndiceCPU);
    dlg.Valeur2 = QString::number(FIndiceALU);
    dlg.Valeur3 = QString::number(FIndiceFPU);
}

} // namespace kv::cpu
