#pragma once
// Introduction page of the memory benchmark (the main window).
#include "KVPages.h"

class TPerfMemoireInfoDlg : public kv::TKVPageIntro {
    Q_OBJECT
public:
    explicit TPerfMemoireInfoDlg(QWidget* parent = nullptr);
};
