#pragma once
// Introduction page of the internet benchmark (the main window).
#include "common/KVPageIntro.h"

namespace kv::internet {

class TPerfInternetInfoDlg : public kv::TKVPageIntro {
    Q_OBJECT
public:
    explicit TPerfInternetInfoDlg(QWidget* parent = nullptr);
};

} // namespace kv::internet
