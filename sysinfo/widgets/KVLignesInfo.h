#pragma once
// The label/value rows of one information page: a header is a bold band across both columns, a
// separator an empty thin row, a check row a ticked or empty box before its label, a normal row
// a label and its value. The overview window and the configuration viewer show their pages with it.
#include "sysinfo/modele/KVInfoPages.h"

#include <QTreeWidget>

namespace kv::sysinfo {

class TKVLignesInfo : public QTreeWidget {
    Q_OBJECT
public:
    explicit TKVLignesInfo(QWidget* parent = nullptr);

    // Replaces the rows shown. An empty page shows the empty-page text in place.
    void Afficher(const LignesPage& lignes);
    const LignesPage& Lignes() const { return lignes_; }

    void DefinirTexteVide(const QString& texte) { texteVide_ = texte; }

    // The row under the mouse drawn blue and underlined (off by default).
    void ActiverSurvol(bool actif);
    // The row under the mouse, -1 for none.
    int LigneSurvolee() const { return survolee_; }

protected:
    bool viewportEvent(QEvent* evenement) override;

private:
    void Survoler(int ligne);

    int survolee_ = -1;
    bool survol_ = false;
    LignesPage lignes_;
    QString texteVide_ = QStringLiteral("Aucune information disponible.");
};

} // namespace kv::sysinfo
