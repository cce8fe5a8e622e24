#pragma once
// Introduction page of the configuration expert (the main window): what the two configurations
// mean; "&Suivant >" opens the expert page, "&Fermer" ends the program.
#include <QDialog>

namespace kv::config {

class TExpertConfigDlg;

class TExpertConfigInfoDlg : public QDialog {
    Q_OBJECT
public:
    explicit TExpertConfigInfoDlg(QWidget* parent = nullptr);

    // The page that "&Suivant >" shows (not owned).
    void DefinirPageExpert(TExpertConfigDlg* page) { pageExpert_ = page; }

public slots:
    void Button1Click();  // "&Suivant >"
    void Button2Click();  // "&Fermer"

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    TExpertConfigDlg* pageExpert_ = nullptr;
};

} // namespace kv::config
