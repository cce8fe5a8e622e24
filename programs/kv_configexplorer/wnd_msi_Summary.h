#pragma once
// The summary report over the open machines: four tables, the hardware one sortable by any column,
// each exported as a semicolon-separated file.
#include "programs/kv_configexplorer/Synthese.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace kv::explorateur {

class Twnd_msi_Summary : public QDialog {
    Q_OBJECT
public:
    explicit Twnd_msi_Summary(const Synthese& synthese, QWidget* parent = nullptr);

    QTabWidget* Pages() const { return pages_; }
    QTreeWidget* Liste(int page) const { return listes_[page]; }
    QLabel* Compte() const { return lCount_; }
    // The active page's table in its current order.
    TableSynthese TableActive() const;
    // Writes the active page's table; false with the reason on a write error.
    bool Exporter(const QString& chemin, QString* erreur = nullptr) const;
    // Sorts the hardware table by a column (a second time on the same column reverses it).
    void TrierMateriel(int colonne);

    // The file name proposed for the active page.
    QString NomPropose() const;

private:
    void Enregistrer();

    QTabWidget* pages_ = nullptr;
    QTreeWidget* listes_[4] = {};
    QLabel* lCount_ = nullptr;
    QPushButton* bSave_ = nullptr;
    int colonneTri_ = -1;
    Qt::SortOrder ordre_ = Qt::AscendingOrder;
};

} // namespace kv::explorateur
