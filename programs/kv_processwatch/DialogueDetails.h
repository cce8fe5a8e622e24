#pragma once
// The frame of the four detail dialogs: a read-only name field with the icon beside it, the pages,
// and the buttons at the bottom with the close button (Escape and Enter close).
#include "programs/kv_processwatch/ListeRapport.h"

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace kv::sysinfo {
class TKVLignesInfo;
class TEtatTri;
}

namespace kv::processwatch {

class TDialogueDetails : public QDialog {
    Q_OBJECT
protected:
    TDialogueDetails(const QString& legende, const QString& texteFermer, sysinfo::TEtatTri* tri, QWidget* parent);

    // A page holding a label/value list; its layout for buttons under the list.
    sysinfo::TKVLignesInfo* PageLignes(const QString& legende, const QString& nomListe, QVBoxLayout** colonne = nullptr);
    // A page holding a sortable column list.
    QTreeWidget* PageColonnes(const QString& legende, const QString& nomListe, const QList<Colonne>& colonnes,
                              QVBoxLayout** colonne = nullptr);
    // Shows rows in a label/value list, its first column as wide as its labels.
    static void AfficherLignes(sysinfo::TKVLignesInfo* liste, const sysinfo::LignesPage& lignes);
    // A button at the right of a row under a page's list.
    QPushButton* BoutonSous(QVBoxLayout* colonne, const QString& nom, const QString& texte);
    // The icon of a file, empty when it does not exist.
    void DefinirIcone(const QString& chemin);

    QLineEdit* eName = nullptr;
    QLabel* imgIcon = nullptr;
    QTabWidget* pc = nullptr;
    QPushButton* bClose = nullptr;
    QHBoxLayout* boutonsBas_ = nullptr;
    sysinfo::TEtatTri* tri_;
};

} // namespace kv::processwatch
