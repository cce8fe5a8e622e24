#pragma once
// Introduction page of the CD-ROM benchmark (the main window). "&Suivant >" checks that there is
// an optical drive, offers the choice when there are several, then runs the test page.
#include "common/KVPageIntro.h"

namespace kv::cd {

class TPerfCDInfoDlg : public kv::TKVPageIntro {
    Q_OBJECT
public:
    explicit TPerfCDInfoDlg(QWidget* parent = nullptr);

protected:
    // An optical drive must be there; the drive chooser when there are several.
    bool PreparerTests(kv::TKVPageTest& page) override;
};

} // namespace kv::cd
