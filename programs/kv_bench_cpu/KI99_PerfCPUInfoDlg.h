#pragma once
// Introduction page of the processor benchmark (the main window).
#include "common/KVPageIntro.h"

namespace kv::cpu {

class TPerfCPUInfoDlg : public kv::TKVPageIntro {
    Q_OBJECT
public:
    explicit TPerfCPUInfoDlg(QWidget* parent = nullptr);
};

} // namespace kv::cpu
