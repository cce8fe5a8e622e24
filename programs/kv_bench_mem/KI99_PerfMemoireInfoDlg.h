#pragma once
// Introduction page of the memory benchmark (the main window).
#include "common/KVPageIntro.h"

namespace kv::mem {

class TPerfMemoireInfoDlg : public kv::TKVPageIntro {
    Q_OBJECT
public:
    explicit TPerfMemoireInfoDlg(QWidget* parent = nullptr);
};

} // namespace kv::mem
