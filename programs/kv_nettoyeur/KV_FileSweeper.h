#pragma once
// The file cleaner's window: an introduction page, then the page that counts the temporary
// files, internet cache entries and cookies, lets the user tick the kinds to delete and deletes
// them. The deleting itself is kv::Nettoyeur's; this window only asks and shows.
#include "common/KVFenetreBandeau.h"
#include "platform/KVNettoyage.h"

#include <QElapsedTimer>

#include <array>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;

namespace kv::nettoyeur {

inline constexpr int ContexteAide = 901;

class TFileSweeper : public kv::TKVFenetreBandeau {
    Q_OBJECT
public:
    // `contexte`: where the stores lie (the machine's, or a test's fixture home).
    explicit TFileSweeper(kv::ContexteNettoyeur contexte, QWidget* parent = nullptr);

    void CountItems();
    // Each cleans its store and returns what it did (kept items, browsers found running).
    kv::BilanMagasin CleanTemporaryFolder();
    kv::BilanMagasin CleanInternetCache();
    kv::BilanMagasin CleanCookies();

public slots:
    void Button1Click();         // "&Suivant >"
    void Button3Click();         // "< &Précédent"
    void buttonNettoyerClick();  // "&Nettoyer"
    // "Détails..." of a box: what the simulation says would go and would stay.
    void MontrerDetails(kv::Magasin magasin);
    // Ticking the cookies asks first, "Non" the default: the user is signed out of web sites.
    void ConfirmerCookies(bool coche);

protected:
    bool PeutFermer() const override { return !enCours_; }

private:
    kv::BilanMagasin Nettoyer(kv::Magasin magasin);
    void Avancer();
    static std::size_t Indice(kv::Magasin magasin);

    kv::ContexteNettoyeur contexte_;
    bool enCours_ = false;
    int compteur_ = 0;
    QElapsedTimer dernierAffichage_;  // the last time the marquee was given a chance to move

    QTabWidget* ExtPageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QCheckBox* checkTemp = nullptr;
    QCheckBox* checkInternet = nullptr;
    QCheckBox* checkCookies = nullptr;
    QLabel* LTemp = nullptr;
    QLabel* LInternet = nullptr;
    QLabel* LCookies = nullptr;
    // Under each count: each folder or profile the box empties and what it frees.
    std::array<QLabel*, 3> gains_{};
    std::array<QPushButton*, 3> details_{};
    std::array<kv::BilanMagasin, 3> simulations_;  // the last count's dry run, per store
    QPushButton* buttonNettoyer = nullptr;
    QProgressBar* Progress = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
};

} // namespace kv::nettoyeur
