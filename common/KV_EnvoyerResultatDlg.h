#pragma once
// The publication dialog: the user names the tested hardware, may give an e-mail, and sends the
// values the results page put into Valeur, Valeur2 and Valeur3.
#include "common/noyau/KVPublication.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class TEnvoyerResultatDlg : public QDialog {
    Q_OBJECT
public:
    // codeModule: "CPU", "MEM", "HD", … (the program's words come from the publication table).
    explicit TEnvoyerResultatDlg(const QString& codeModule, QWidget* parent = nullptr);

    QString Valeur;
    QString Valeur2;
    QString Valeur3;

    const kv::DescriptionPublication& Description() const { return description_; }

public slots:
    void TransparentButton1Click();  // "&Envoyer"
    void TransparentButton3Click();  // "&Annuler"
    // While a request waits, "&Annuler", Escape and the close box abort it and close the dialog.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();

    const kv::DescriptionPublication& description_;
    QLabel* Indice = nullptr;
    QLabel* Indice2 = nullptr;
    QLineEdit* Materiel = nullptr;
    QLineEdit* EMail = nullptr;
    QCheckBox* checkOverClocked = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    bool envoiEnCours_ = false;
    bool annule_ = false;
};

} // namespace kv
