#pragma once
// Results page of the weak point finder: the triangle of the three percentages on a chart with
// fixed axes (a corner beyond them marked at the edge), the percentages written beside it, the
// conclusion lines, and "&Imprimer" (the window's picture through the print dialog), "&Aide",
// "&Fermer" (ends the program).
#include "programs/kv_expert_weakpoint/KV_AnalysePointsFaibles.h"

#include <QDialog>

#include <cstdint>

class QLabel;
class QPagedPaintDevice;

namespace kv {
class KVChart;
}

namespace kv::weakpoint {

class TExpertWeakPointFinderChartDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int ContexteAide = 805;

    explicit TExpertWeakPointFinderChartDlg(QWidget* parent = nullptr);

    // Expectations, percentages and conclusion of these four indices; before the page is shown.
    void AnalyserPerformances(std::int32_t cpu, std::int32_t mem, std::int32_t hd, std::int32_t video2D);
    // The chart's shapes from the percentages (with the marks of corners beyond the axes); each
    // time the page is shown.
    void DessinerTriangle();
    // The window's picture on a printer (or a PDF file), as large as the page allows.
    void Imprimer(QPagedPaintDevice& imprimante);

    const Analyse& Resultat() const { return analyse_; }
    KVChart* Graphique() const { return Chart2; }

    std::int32_t FIndiceCPU = 0;
    std::int32_t FAttenduMem = 0, FAttenduHD = 0, FAttenduVideo = 0;
    std::int32_t FRatioMem = 0, FRatioHD = 0, FRatioVideo = 0;

public slots:
    void BoutonDemarrerClick();      // "&Imprimer"
    void TransparentButton4Click();  // "&Aide"
    void TransparentButton3Click();  // "&Fermer"

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    Analyse analyse_;
    KVChart* Chart2 = nullptr;
    QLabel* Conclusions = nullptr;
    QLabel* LRatioMem = nullptr;
    QLabel* LRatioHD = nullptr;
    QLabel* LRatioVideo = nullptr;
    QLabel* Reference = nullptr;
    QLabel* HorsAxes = nullptr;  // says what the arrowheads mean, when there are any
};

} // namespace kv::weakpoint
