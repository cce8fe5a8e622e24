#pragma once
// The expert page: questions on the planned use (Windows version, kinds of applications) or a
// ready-made profile, and at once the minimal and the recommended configuration with their prices
// in the chosen currency. Every answer recomputes both from the starting record.
#include "programs/kv_expert_config/ReponsesConfig.h"

#include "common/KVFenetreBandeau.h"
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace kv::config {

class TGroupeRadio;

class TExpertConfigDlg : public kv::TKVFenetreBandeau {
    Q_OBJECT
public:
    explicit TExpertConfigDlg(QWidget* parent = nullptr);

    // Both configurations and prices from ConfigCourante and the current currency.
    void AfficherConfig();

    int IndiceMonnaie() const { return FMonnaie; }
    double Taux() const { return FTaux; }
    // The answers as the controls show them.
    kv::config::Reponses ReponsesAffichees() const;

public slots:
    void RemettreAJour();      // any Windows choice or application check box
    void ConfigTypeClick();    // a ready-made profile
    void MonnaieChange();      // the currency list
    void Button1Click();       // "&Fermer"
    void Button2Click();       // "&Aide"

protected:
    // When the page is shown: the state of a fresh page.
    virtual void FormActivate();

    void showEvent(QShowEvent* e) override;

private:
    QWidget* CreerOngletApplications(const QString& titreGroupe, const QList<QPair<const char*, QString>>& cases,
                                     int colonnes);
    QWidget* CreerOngletProfils();
    QWidget* CreerResultat(const QString& nomBoite, QLabel*& titre, const QString& nomTitre, const QString& texteTitre,
                           QLabel*& config, const QString& nomConfig, QLabel*& libellePrix, const QString& nomLibellePrix,
                           QLabel*& prix, const QString& nomPrix);

    QTabWidget* ExtPageControl1 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    TGroupeRadio* VersionWindows = nullptr;
    TGroupeRadio* ConfigType = nullptr;
    QList<QCheckBox*> applications_;  // in the order of their records
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* ConfigMini = nullptr;
    QLabel* ConfigConseillee = nullptr;
    QLabel* PrixMini = nullptr;
    QLabel* PrixConseil = nullptr;
    QLabel* DatePrix = nullptr;
    QComboBox* Monnaie = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    int FMonnaie = 0;
    double FTaux = kv::config::Monnaies[0].taux;
};

} // namespace kv::config
