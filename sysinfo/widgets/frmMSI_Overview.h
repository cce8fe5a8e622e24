#pragma once
// The overview window: the machine's information on 22 tabs, of which a page set keeps some
// visible. It shows whatever source it is given (the live machine or a stored snapshot) and
// gathers the data only when the source has not gathered them yet, or on "&Rafraîchir".
#include "sysinfo/modele/KVInfoPages.h"

#include <QDialog>

#include <array>

class QPushButton;
class QTabWidget;

namespace kv::sysinfo {

class TKVLignesInfo;

// Tab captions in page order, blanks kept.
extern const std::array<const char*, NombrePages> LegendesPages;

class TfrmMSI_Overview : public QDialog {
    Q_OBJECT
public:
    // The source outlives the window.
    TfrmMSI_Overview(SourceInfos& source, EnsemblePages pages, QWidget* parent = nullptr);

    // Gathers when the source has not yet done so, then fills the pages (hourglass meanwhile).
    void Preparer();
    // "&Rafraîchir": gathers everything again and fills the pages.
    void Rafraichir();

    EnsemblePages Pages() const { return pages_; }
    QTabWidget* Onglets() const { return onglets_; }
    TKVLignesInfo* LignesDe(Page page) const { return lignes_[std::size_t(page)]; }

    // The window for a page set, modal, destroyed when closed.
    static void Afficher(SourceInfos& source, EnsemblePages pages, QWidget* parent = nullptr);

private:
    void Remplir();

    SourceInfos& source_;
    EnsemblePages pages_;
    QTabWidget* onglets_ = nullptr;
    std::array<TKVLignesInfo*, NombrePages> lignes_{};
    QPushButton* rafraichir_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace kv::sysinfo
