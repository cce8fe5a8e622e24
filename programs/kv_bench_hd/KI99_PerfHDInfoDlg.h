#pragma once
// Introduction page of the hard disk benchmark (the main window). "&Suivant >" offers the drive
// selection when the machine has several readable drives, then runs the test page.
#include "common/KVPages.h"

namespace kv::hd {

class TPerfHDInfoDlg : public kv::TKVPageIntro {
    Q_OBJECT
public:
    explicit TPerfHDInfoDlg(QWidget* parent = nullptr);

public slots:
    void Button1Click() override;
};

} // namespace kv::hd
