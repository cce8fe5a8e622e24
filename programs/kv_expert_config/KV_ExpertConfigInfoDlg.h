#pragma once
// Introduction page of the configuration expert (the main window): what the two configurations
// mean; "&Suivant >" opens the expert page, "&Fermer" ends the program.
#include "common/KVFenetreBandeau.h"

namespace kv::config {

class TExpertConfigDlg;

class TExpertConfigInfoDlg : public kv::TKVFenetreBandeau {
    Q_OBJECT
public:
    explicit TExpertConfigInfoDlg(QWidget* parent = nullptr);

    // The page that "&Suivant >" shows (not owned).
    void DefinirPageExpert(TExpertConfigDlg* page) { pageExpert_ = page; }

public slots:
    void Button1Click();  // "&Suivant >"
    void Button2Click();  // "&Fermer"

private:
    TExpertConfigDlg* pageExpert_ = nullptr;
};

} // namespace kv::config
