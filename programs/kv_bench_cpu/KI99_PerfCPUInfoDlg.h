#pragma once
// Introduction page of the processor benchmark (the main window).
#include "KVPages.h"

class TPerfCPUInfoDlg : public kv::TKVPageIntro {
    Q_OBJECT
public:
    explicit TPerfCPUInfoDlg(QWidget* parent = nullptr);
};
