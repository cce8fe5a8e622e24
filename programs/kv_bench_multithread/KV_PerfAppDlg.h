#pragma once
// Introduction page of the multithread benchmark (the main window). It also drives the run:
// after the test page's four steps it computes KV-mt and shows the results page.
#include "common/KVPageIntro.h"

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

protected:
    // This page drives the run: the clock cursor before it, KV-mt and the results page after it.
    bool PreparerTests(kv::TKVPageTest& page) override;
    void TestsTermines(kv::TKVPageTest& page) override;

private:
    TThreadDlg* test_ = nullptr;
    TPerfMultiThreadChartDlg* resultats_ = nullptr;
    int FEtape = 0;
    double FIndiceMT = 0;
};

} // namespace kv::mt
