/*
 * The weak point finder's results page. The constructor builds the layout: a chart with axes fixed
 * at ±`BorneAxes`, a strip with the three percentages beside it, a conclusions box and three
 * buttons. `AnalyserPerformances` must run before the page is shown. It judges the indices, fills
 * the labels and copies the figures into the public fields. Each show then redraws the triangle
 * from those fields. Printing paints a picture of the whole window. Escape is swallowed, so only
 * "&Fermer" leaves the page, and it also ends the program.
 */
#include "programs/kv_expert_weakpoint/KV_ExpertWeakPointFinderChartDlg.h"

#include "common/KVAide.h"
#include "common/KVChart.h"
#include "common/KVCouleurs.h"
#include "common/noyau/KVFormes.h"
#include "common/KVMessages.h"
#include "common/KVWidgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::weakpoint {

namespace {

constexpr QSize TaillePage(780, 640);
constexpr int HauteurGraphique = 400;
// The strip beside the chart leaves room under it for the three percentages.
constexpr int HauteurBandeau = 220;

// One colour serves for both the triangle's sides and the arrowheads of corners beyond the axes.
const QColor CouleurTriangle(Qt::red);
// The names stand on the white wall: dark, whatever the colour of the shapes.
const QColor CouleurNoms(0x1a, 0x1a, 0x1a);

} // namespace

TExpertWeakPointFinderChartDlg::TExpertWeakPointFinderChartDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ExpertWeakPointFinderChartDlg"));
    PreparerFenetrePage(this, QStringLiteral("Korvel 2008 : Expert Weak Point Finder"));
    setFixedSize(TaillePage);
    Centrer(this);
    BrancherAide(this, ContexteAide);

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(16, 14, 16, 12);
    colonne->setSpacing(10);

    auto* haut = new QHBoxLayout;
    Chart2 = new KVChart(this);
    Chart2->setObjectName(QStringLiteral("Chart2"));
    Chart2->setMinimumHeight(HauteurGraphique);
    // These bounds are the same `BorneAxes` that `FormesTriangle` and `MarquesHorsAxes` test
    // against. Because of that, names moved inside the edge and arrowheads drawn at the edge match
    // what the chart shows.
    Chart2->DefinirBornesAxes(-BorneAxes, BorneAxes, -BorneAxes, BorneAxes);
    Chart2->DefinirCouleurPanneau(CouleurGraphique());
    Chart2->DefinirDegrade(CouleurGraphique(), CouleurGraphique());
    Chart2->DefinirCouleurMur(Qt::white);
    Chart2->DefinirMarquesVisibles(false);
    haut->addWidget(Chart2, 1);
    auto* droite = new QVBoxLayout;
    droite->setSpacing(10);
    QLabel* image = Bandeau(this, HauteurBandeau, QStringLiteral("•  Expert Weak Point Finder"));
    image->setObjectName(QStringLiteral("Image1"));
    droite->addWidget(image);

    // The figures themselves: off the axes the chart alone would show none.
    QFrame* chiffres = Boite(this, QStringLiteral("BoitePourcentages"));
    chiffres->setFixedWidth(image->width());
    auto* c = new QVBoxLayout(chiffres);
    c->setContentsMargins(10, 8, 8, 8);
    c->setSpacing(4);
    QLabel* titre = Libelle(chiffres, QStringLiteral("LabelPourcentages"), QStringLiteral("Par rapport à l'attendu\u00a0:"), true);
    titre->setWordWrap(true);
    c->addWidget(titre);
    // Going through the addresses of the members lets the loop assign each of the three label
    // pointers. They are all non-null before they are named below.
    for (QLabel** l : {&LRatioMem, &LRatioHD, &LRatioVideo}) {
        *l = new QLabel(chiffres);
        c->addWidget(*l);
    }
    LRatioMem->setObjectName(QStringLiteral("LRatioMem"));
    LRatioHD->setObjectName(QStringLiteral("LRatioHD"));
    LRatioVideo->setObjectName(QStringLiteral("LRatioVideo"));
    // Empty until `AnalyserPerformances` writes the processor index that the percentages refer to.
    Reference = Libelle(chiffres, QStringLiteral("LReference"));
    Reference->setWordWrap(true);
    c->addWidget(Reference);
    // The text is fixed. `AnalyserPerformances` shows or hides it depending on whether any
    // arrowhead will be drawn.
    HorsAxes = Libelle(chiffres, QStringLiteral("LHorsAxes"), QStringLiteral("Flèches : au-delà des axes."));
    HorsAxes->setWordWrap(true);
    c->addWidget(HorsAxes);
    c->addStretch(1);
    droite->addWidget(chiffres, 1);
    haut->addLayout(droite);
    colonne->addLayout(haut);

    QFrame* boite = Boite(this, QStringLiteral("BoiteConclusions"));
    auto* v = new QVBoxLayout(boite);
    v->setContentsMargins(14, 10, 14, 10);
    v->addWidget(Libelle(boite, QStringLiteral("Label6"), QStringLiteral("Conclusions :"), true));
    Conclusions = Libelle(boite, QStringLiteral("Conclusions"));
    Conclusions->setWordWrap(true);
    Conclusions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    v->addWidget(Conclusions, 1);
    colonne->addWidget(boite, 1);

    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    QPushButton* imprimer = Bouton(this, QStringLiteral("BoutonDemarrer"), QStringLiteral("&Imprimer"));
    QPushButton* aide = Bouton(this, QStringLiteral("TransparentButton4"), QStringLiteral("&Aide"));
    QPushButton* fermer = Bouton(this, QStringLiteral("TransparentButton3"), QStringLiteral("&Fermer"));
    // Enter presses "&Fermer", which ends the program and not just this page.
    fermer->setDefault(true);
    for (QPushButton* b : {imprimer, aide, fermer})
        boutons->addWidget(b);
    colonne->addLayout(boutons);
    connect(imprimer, &QPushButton::clicked, this, &TExpertWeakPointFinderChartDlg::BoutonDemarrerClick);
    connect(aide, &QPushButton::clicked, this, &TExpertWeakPointFinderChartDlg::TransparentButton4Click);
    connect(fermer, &QPushButton::clicked, this, &TExpertWeakPointFinderChartDlg::TransparentButton3Click);
}

void TExpertWeakPointFinderChartDlg::AnalyserPerformances(std::int32_t cpu, std::int32_t mem, std::int32_t hd,
                                                          std::int32_t video2D)
{
    // `analyse_` is kept for `Resultat()`, and its figures are also copied into the public fields.
    // `DessinerTriangle` reads the fields, not `analyse_`, so a caller who changes a field after
    // this call changes the drawing too.
    analyse_ = Analyser(cpu, mem, hd, video2D);
    FIndiceCPU = analyse_.FIndiceCPU;
    FAttenduMem = analyse_.FAttenduMem;
    FAttenduHD = analyse_.FAttenduHD;
    FAttenduVideo = analyse_.FAttenduVideo;
    FRatioMem = analyse_.FRatioMem;
    FRatioHD = analyse_.FRatioHD;
    FRatioVideo = analyse_.FRatioVideo;
    // The conclusion is joined by '\r'. It passes through `AvecSautsDeLigne` before the label
    // shows it.
    Conclusions->setText(AvecSautsDeLigne(analyse_.Conclusion()));
    LRatioMem->setText(QStringLiteral("Mémoire : ") + TextePourcentage(FRatioMem));
    LRatioHD->setText(QStringLiteral("Disque dur : ") + TextePourcentage(FRatioHD));
    LRatioVideo->setText(QStringLiteral("Vidéo 2D : ") + TextePourcentage(FRatioVideo));
    // With cpu 95 this reads "100 % : l'attendu d'un KV-cpu de 95.". Every percentage is relative
    // to that processor row.
    Reference->setText(QStringLiteral("100 % : l'attendu d'un KV-cpu de %1.").arg(FIndiceCPU));
    // The note is visible only when some percentage is above 200 or below −200. A memory ratio of
    // 250 % is one such case.
    HorsAxes->setVisible(!MarquesHorsAxes(FRatioMem, FRatioHD, FRatioVideo).empty());
}

void TExpertWeakPointFinderChartDlg::DessinerTriangle()
{
    // Clearing first keeps the shapes from piling up when the page is shown again.
    Chart2->EffacerFormes();
    // A shape with a text is a name placed at `de` with its alignment. A shape without one is a
    // side from `de` to `a`.
    for (const FormeTriangle& f : FormesTriangle(FRatioMem, FRatioHD, FRatioVideo)) {
        if (f.texte)
            Chart2->AjouterTexte(f.de, QString::fromUtf8(f.texte), CouleurNoms, f.alignement);
        else
            Chart2->AjouterLigne(f.de, f.a, CouleurTriangle);
    }
    // Arrowheads are added after the sides. None are added when every corner lies within
    // ±`BorneAxes`.
    for (const FormeTriangle& f : MarquesHorsAxes(FRatioMem, FRatioHD, FRatioVideo))
        Chart2->AjouterLigne(f.de, f.a, CouleurTriangle);
}

void TExpertWeakPointFinderChartDlg::Imprimer(QPagedPaintDevice& imprimante)
{
    // The picture is the window as shown now, with the chart, the labels and the buttons.
    const QPixmap image = grab();
    QPainter p(&imprimante);
    const QRect page = p.viewport();
    // Keeps the proportions. For example, a 780×640 picture on a 1000×700 viewport becomes about
    // 853×700.
    const QSize taille = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    // The picture is placed at the page's top-left corner, not centred.
    p.drawPixmap(QRect(page.topLeft(), taille), image);
}

void TExpertWeakPointFinderChartDlg::BoutonDemarrerClick()
{
    QPrinter imprimante(QPrinter::HighResolution);
    // Landscape suits the window, which is wider than it is tall.
    imprimante.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialogue(&imprimante, this);
    dialogue.setWindowTitle(QStringLiteral("Imprimer"));
    // Cancelling the dialogue prints nothing.
    if (dialogue.exec() == QDialog::Accepted)
        Imprimer(imprimante);
}

void TExpertWeakPointFinderChartDlg::TransparentButton4Click()
{
    OuvrirAide(this, ContexteAide);
}

void TExpertWeakPointFinderChartDlg::TransparentButton3Click()
{
    // The program is ended before the dialog is accepted.
    TerminerProgramme();
    accept();
}

void TExpertWeakPointFinderChartDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // This runs after the base class has shown the dialog, on every show. It relies on
    // `AnalyserPerformances` having filled the ratios; otherwise every corner sits at 0.
    DessinerTriangle();
}

void TExpertWeakPointFinderChartDlg::keyPressEvent(QKeyEvent* e)
{
    // Only "&Fermer" ends the analysis: Escape is not a silent way out of the page.
    if (e->key() == Qt::Key_Escape) {
        // Accepting the event here keeps it from `QDialog::keyPressEvent`, which would reject and
        // close the dialog on Escape.
        e->accept();
        return;
    }
    // Every other key keeps the dialog's default handling, so Enter still presses the default
    // button.
    QDialog::keyPressEvent(e);
}

} // namespace kv::weakpoint
