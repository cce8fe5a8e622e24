#pragma once
// Introduction page of the memory card benchmark (the main window). "&Suivant >" always goes
// through the volume selection; a volume chosen there is handed to the test page.
#include "common/KVPageIntro.h"
#include "programs/kv_bench_cartemem/KV_SelectionLecteurCarteMemoireDlg.h"

namespace kv::carte {

class TPerfMemoireInfoDlg : public kv::TKVPageIntro {
    Q_OBJECT
public:
    explicit TPerfMemoireInfoDlg(ListeVolumes volumes, QWidget* parent = nullptr);

protected:
    bool PreparerTests(kv::TKVPageTest& page) override;

private:
    ListeVolumes volumes_;
};

} // namespace kv::carte
