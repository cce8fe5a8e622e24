#pragma once
// Introduction page of the multithread benchmark (the main window). It also drives the run:
// "&Suivant >" shows the test page, waits for its four steps, computes KV-mt and shows the
// results page.
#include "common/KVPages.h"

namespace kv::mt {

class TThreadDlg;
class TPerfMultiThreadChartDlg;

class TPerfMultiThreadDlg : public kv::TKVPageIntro {
    Q_OBJECT
public:
    explicit TPerfMultiThreadDlg(QWidget* parent = nullptr);

    // The pages created at program start (not owned).
    void DefinirPages(TThreadDlg* test, TPerfMultiThreadChartDlg* resultats);

    int Etape() const { return FEtape; }
    double IndiceMT() const { return FIndiceMT; }

public slots:
    void Button1Click() override;  // "&Suivant >": the whole run

private:
    TThreadDlg* test_ = nullptr;
    TPerfMultiThreadChartDlg* resultats_ = nullptr;
    int FEtape = 0;
    double FIndiceMT = 0;
};

} // namespace kv::mt
