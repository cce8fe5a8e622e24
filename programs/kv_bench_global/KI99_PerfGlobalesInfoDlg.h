#pragma once
// Introduction page of the global performance program (the main window).
#include "common/KVPageIntro.h"

namespace kv::global {

class TPerfGlobalesInfoDlg : public kv::TKVPageIntro {
    Q_OBJECT
public:
    explicit TPerfGlobalesInfoDlg(QWidget* parent = nullptr);
};

} // namespace kv::global
