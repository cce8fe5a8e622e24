/*
 * Builds and fills the results page of the multithread benchmark. The constructor adds three chart
 * tabs: efficiency, total power and per-thread bars. It hides the class label, inserts a KV-mcpu
 * row under the KV-mt row and adds a comments box. SetIndiceMT stores KV-mt before display.
 * FormActivate rounds the program-wide ResultatsThreads in place, plots each entry, derives total
 * power and KV-mcpu from the 4-thread step, and fills both comparison charts, the digits and the
 * stars. RapportSansPage rebuilds only the efficiency chart, so the batch mode writes the same
 * report without a window.
 */
#include "programs/kv_bench_multithread/KV_PerfMultiThreadChartDlg.h"

#include "common/KVChart.h"
#include "common/KVChiffreAnime.h"
#include "common/KVCouleurs.h"
#include "common/noyau/KVFormes.h"
#include "common/KVWidgets.h"
#include "common/KV_EnvoyerResultatDlg.h"
#include "common/KV_Etoiles.h"
#include "programs/kv_bench_multithread/KV_ReferencesMT.h"
#include "kernels/multithread/MesureMultiThread.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>

namespace kv::mt {

namespace {

// Bar slot of the tested system, one past the 13 reference slots 1 to 13.
constexpr int PositionVotreSysteme = 14;

kv::ConfigPageResultats ConfigResultatsMT()
{
    kv::ConfigPageResultats c;
    c.legende = QStringLiteral("Performances Multithread");
    c.contexteAide = 210;
    c.codePublication = QStringLiteral("MT");
    c.titreResultat = QStringLiteral("Résultats de votre système");
    c.libelleIndice = QStringLiteral("Indice KV-mt : ");
    c.chiffres = 3;
    c.mots.T = QStringLiteral("Performances Multithread");
    c.mots.C = QStringLiteral("perf_mt.bmp");
    c.mots.largeur = 596;
    c.mots.hauteur = 234;
    c.mots.S = QStringLiteral("mt_stars.bmp");
    c.mots.H = QStringLiteral("perf_mt.htm");
    c.mots.R = QStringLiteral("Résultats de votre système :");
    c.mots.I = QStringLiteral("Indice KV-mt");
    return c;
}

// The two bar charts, empty.
DonneesGraphique GraphiqueBarres(const QString& titreAxe)
{
    return GraphiqueTitre(titreAxe);
}

DonneesGraphique GraphiqueEfficacite()
{
    return GraphiqueBarres(QStringLiteral("Indice de performances multithreade KV-mt"));
}

// The references from the bottom row up, then the run's bar.
void Remplir(DonneesGraphique& d, std::span<const kv::mt::ReferenceMT> references, double votre)
{
    // The address of the first element lets the lambda turn each reference into its 1-based slot
    // by pointer difference, so the third row gets slot 3. This holds only while
    // RemplirBarresReference passes references to the span's own elements.
    const ReferenceMT* premiere = references.data();
    RemplirBarresReference(d, references, kv::CouleurReference(),
                           {votre, PositionVotreSysteme, QStringLiteral("Votre système")},
                           [premiere](const ReferenceMT& r) {
                               // Each reference bar uses the table value, its slot and its label
                               // decoded from UTF-8.
                               return BarreAPlacer{double(r.valeur), int(&r - premiere) + 1, QString::fromUtf8(r.libelle)};
                           });
}

// The per-thread chart's labels, in the order of the table.
QString LibelleThread(int i)
{
    // Maps table index to label. 0 is the single-thread run; 1–2 give "2 threads (thread i)"; 3–6
    // give thread i−2, so 5 gives "4 threads (thread 3)"; 7 and above give thread i−6, so 14 gives
    // "8 threads (thread 8)".
    if (i == 0)
        return QStringLiteral("Mono thread (thread 1)");
    if (i <= 2)
        return QStringLiteral("2 threads (thread %1)").arg(i);
    if (i <= 6)
        return QStringLiteral("4 threads (thread %1)").arg(i - 2);
    return QStringLiteral("8 threads (thread %1)").arg(i - 6);
}

} // namespace

TPerfMultiThreadChartDlg::TPerfMultiThreadChartDlg(QWidget* parent) : TKVPageResultats(ConfigResultatsMT(), parent)
{
    setObjectName(QStringLiteral("PerfMultiThreadChartDlg"));
    // Object names are set so that widgets can be found by name, as findChild does below.
    PageControl1->setObjectName(QStringLiteral("ExtPageControl1"));

    // Each AjouterOnglet creates a tab holding a chart and an optional caption label. The caption
    // named here is fetched back by findChild to set its text.
    Chart1 = AjouterOnglet(QStringLiteral("TabSheet1"), QStringLiteral("Graphique efficacité Multithread"),
                           QStringLiteral("Famille"), QStringLiteral("Chart1"), {}, {});
    findChild<QLabel*>(QStringLiteral("Famille"))
        ->setText(QStringLiteral("Performances de votre système en multithread comparées à différents systèmes"));
    Chart1->Definir(GraphiqueEfficacite());

    // Tabs appear in creation order: efficiency, total power, then per thread. The member numbers
    // do not follow that order.
    Chart3 = AjouterOnglet(QStringLiteral("TabSheet2"), QStringLiteral("Graphique Puissance CPU totale du système"),
                           QStringLiteral("Label2"), QStringLiteral("Chart3"), {}, {});
    findChild<QLabel*>(QStringLiteral("Label2"))
        ->setText(QStringLiteral("Puissance CPU totale de votre système comparée à différents systèmes"));
    Chart3->Definir(GraphiqueBarres(QStringLiteral("Indice de puissance cpu totale de votre système KV-mcpu")));

    Chart2 = AjouterOnglet(QStringLiteral("TabSheet3"), QStringLiteral("Graphique Puissance par thread"), {},
                           QStringLiteral("Chart2"), {}, {});
    // The per-thread chart draws bars on white with no gradient (two invalid colours) and no left
    // axis.
    Chart2->DefinirStyleAire(KVChart::StyleAire::Barres);
    Chart2->DefinirCouleurPanneau(Qt::white);
    Chart2->DefinirDegrade(QColor(), QColor());
    Chart2->DefinirAxeGaucheVisible(false);
    Chart2->DefinirTitreAxeBas(QStringLiteral("Puissance cpu par thread"));
    // Bottom labels are rotated to vertical so long labels such as "8 threads (thread 8)" fit
    // under narrow bars.
    Chart2->DefinirAngleEtiquettesBas(-90);
    Chart2->DefinirMarquesVisibles(true);
    for (KVChart* g : graphiques_)
        g->setMinimumSize(840, 360);

    // The result box: no class label; a second row for KV-mcpu under the KV-mt row.
    QVBoxLayout* lignes = LignesResultat();
    // The result box is the parent of the rows layout; the second row's widgets are created inside
    // it.
    QWidget* boite = lignes->parentWidget();
    Appreciation->hide();
    const QString aideMT = QStringLiteral("Cet indice représente l'aptitude de votre système au multi thread");
    const QString aideMCPU = QStringLiteral("Cet indice représente la puissance CPU totale de votre système");
    // The KV-mt row's label, digits and stars share one tooltip; the KV-mcpu row gets its own
    // below.
    for (QWidget* w : std::initializer_list<QWidget*>{findChild<QLabel*>(QStringLiteral("LabelIndice")),
                                                      findChild<KVRangeeChiffres*>(QStringLiteral("Chiffres")), Image1})
        w->setToolTip(aideMT);

    auto* ligne2 = new QHBoxLayout;
    auto* libelle2 = kv::Libelle(boite, QStringLiteral("LabelIndice2"), QStringLiteral("Indice KV-mcpu : "), true);
    ligne2->addWidget(libelle2);
    Chiffres2 = new KVRangeeChiffres(boite, QStringLiteral("2"));
    Chiffres2->setObjectName(QStringLiteral("Chiffres2"));
    ligne2->addWidget(Chiffres2);
    ligne2->addSpacing(16);
    Image2 = new QLabel(boite);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setMinimumSize(120, 30);
    ligne2->addWidget(Image2);
    ligne2->addStretch(1);
    // Inserted just before the hidden Appreciation label, which places it right under the KV-mt
    // row.
    lignes->insertLayout(lignes->indexOf(Appreciation), ligne2);
    for (QWidget* w : std::initializer_list<QWidget*>{libelle2, Chiffres2, Image2})
        w->setToolTip(aideMCPU);
    // Both labels as wide as the wider one, so the digits line up.
    const int largeur = std::max(libelle2->sizeHint().width(),
                                 findChild<QLabel*>(QStringLiteral("LabelIndice"))->sizeHint().width());
    // Both labels get the same minimum width so the two digit rows start at the same x.
    libelle2->setMinimumWidth(largeur);
    findChild<QLabel*>(QStringLiteral("LabelIndice"))->setMinimumWidth(largeur);

    // The comments box, beside the result box.
    QFrame* commentaires = kv::Boite(this, QStringLiteral("BoiteCommentaires"));
    auto* c = new QVBoxLayout(commentaires);
    c->setContentsMargins(14, 10, 14, 10);
    c->addWidget(kv::Libelle(commentaires, QStringLiteral("LabelCommentaires"), QStringLiteral("Commentaires"), true));
    const char* textes[] = {
        "Ce test évalue l'aptitude du système à traiter plusieurs threads simultanément",
        "et mesure la puissance CPU totale.",
        "Ces informations se destinent aux systèmes multi-processeurs et aux processeurs dual core.",
    };
    // The loop bound must match the three entries of textes.
    for (int i = 0; i < 3; ++i) {
        auto* l = kv::Libelle(commentaires, QStringLiteral("LabelCommentaire%1").arg(i + 1), QString::fromUtf8(textes[i]));
        l->setWordWrap(true);
        c->addWidget(l);
    }
    c->addStretch(1);
    // Stretch factor 1 gives the comments box the spare width of the row of boxes.
    RangeeBoites()->addWidget(commentaires, 1);
}

void TPerfMultiThreadChartDlg::SetIndiceMT(double indiceMT)
{
    // Only stored here; the charts, digits and stars use it at the next activation.
    FIndiceMT = indiceMT;
}

void TPerfMultiThreadChartDlg::FormActivate()
{
    using namespace kv::mt;
    // Each activation opens on the first tab.
    PageControl1->setCurrentIndex(0);
    // The star dialog is optional; without it, the comparison charts get no background and no star
    // pictures are set.
    if (kv::Formes().etoiles) {
        Chart1->DefinirImageFond(ImageFond(*kv::Formes().etoiles));
        Chart3->DefinirImageFond(ImageFond(*kv::Formes().etoiles));
    }

    Chart2->EffacerAire();
    // The shared table is rounded in place, so the bars, the total power and the batch mode's
    // values all come from the same rounded numbers.
    ArrondirResultats(ResultatsThreads);
    // Entry i is drawn at x = i + 1 with its label from LibelleThread.
    for (int i = 0; i < static_cast<int>(ResultatsThreads.size()); ++i)
        Chart2->AjouterPointAire(i + 1, ResultatsThreads[static_cast<std::size_t>(i)], LibelleThread(i),
                                 kv::CouleurVotreMachine());

    // Total power is the sum of the rounded 4-thread values, the same sum the batch mode reports
    // as puissance_totale.
    puissanceTotale_ = SommeEtapeQuatreThreads(ResultatsThreads);
    FIndiceMCPU = CalculerIndiceMCPU(puissanceTotale_);
    Chiffres2->Afficher(FIndiceMCPU);
    if (kv::Formes().etoiles)
        Image2->setPixmap(ImageEtoiles(*kv::Formes().etoiles, EtoilesMCPU(FIndiceMCPU)));

    // The efficiency chart puts KV-mt at slot 14; the power chart puts the run's total power
    // there.
    Chart1->Modifier([&](DonneesGraphique& d) { Remplir(d, ReferencesEfficacite(), FIndiceMT); });
    Chart3->Modifier([&](DonneesGraphique& d) { Remplir(d, ReferencesPuissance(), puissanceTotale_); });

    // The digits show KV-mt truncated (187.9 shows 187), while the stars are chosen from the
    // unrounded value.
    AfficherChiffres(static_cast<std::int32_t>(FIndiceMT));
    if (kv::Formes().etoiles)
        Image1->setPixmap(ImageEtoiles(*kv::Formes().etoiles, EtoilesMT(FIndiceMT)));

    // Both rows as wide as the longer index, so that the two star pictures line up.
    auto* chiffres1 = findChild<KVRangeeChiffres*>(QStringLiteral("Chiffres"));
    // Minimum widths are cleared first so the widths set at a previous activation do not carry
    // over into the size hints.
    chiffres1->setMinimumWidth(0);
    Chiffres2->setMinimumWidth(0);
    const int largeur = std::max(chiffres1->sizeHint().width(), Chiffres2->sizeHint().width());
    chiffres1->setMinimumWidth(largeur);
    Chiffres2->setMinimumWidth(largeur);
}

QStringList TPerfMultiThreadChartDlg::RapportSansPage(double indiceMT)
{
    // Uses the same chart and configuration as the page, so the written report matches what the
    // page shows; the index is truncated the same way.
    DonneesGraphique d = GraphiqueEfficacite();
    Remplir(d, ReferencesEfficacite(), indiceMT);
    const kv::ConfigPageResultats config = ConfigResultatsMT();
    return kv::EcrireRapportSansPage(config, config.mots, static_cast<int>(indiceMT), d, EtoilesMT(indiceMT));
}

void TPerfMultiThreadChartDlg::RemplirPublication(TEnvoyerResultatDlg& dlg) const
{
    // The third value is not set by this page.
    dlg.Valeur = QString::number(static_cast<std::int32_t>(FIndiceMT));
    dlg.Valeur2 = QString::number(FIndiceMCPU);
}

} // namespace kv::mt
