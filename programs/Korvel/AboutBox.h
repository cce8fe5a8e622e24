#pragma once
// The About box: the "ABOUT" picture with the version and the product's web address over it.
#include <QDialog>

class QLabel;
class QPushButton;

namespace kv::lanceur {

class TLibelleCliquable;

// The product's web address (a host of the reserved example domain: the product has no site).
extern const char* const AdresseWeb;

// "Version " + version, then " du " + date when the date is not empty.
QString TexteVersion(const QString& version, const QString& date);

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;  // FormActivate: the version text, each time

private:
    QLabel* Image1 = nullptr;
    QLabel* VersionNum = nullptr;
    TLibelleCliquable* Label1 = nullptr;
    QPushButton* Button1 = nullptr;
};

} // namespace kv::lanceur
