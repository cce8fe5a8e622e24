#pragma once
// Introduction page of the hard disk benchmark (the main window). "&Suivant >" offers the drive
// selection when the machine has several readable drives, then runs the test page.
#include "common/KVPageIntro.h"

namespace kv::hd {

class TPerfHDInfoDlg : public kv::TKVPageIntro {
    Q_OBJECT
public:
    explicit TPerfHDInfoDlg(QWidget* parent = nullptr);

protected:
    // The drive chooser when the machine has several readable drives.
    bool PreparerTests(kv::TKVPageTest& page) override;
};

} // namespace kv::hd
