#pragma once
// The frame of the suite's fixed windows: the picture strip on the left, the window's own
// content on the right and a row of buttons under it. Introduction and test pages, the experts'
// pages, the launcher and the tools are short subclasses that fill the content and say how
// Escape and closing behave.
#include <QDialog>
#include <QMargins>
#include <QSize>
#include <QString>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace kv {

struct ConfigFenetreBandeau {
    QString legende;                         // window caption
    QSize taille;                            // fixed size; centred on the screen
    QString bandeau;                         // text of the left strip
    QString nomLibelleBandeau;               // set: the strip's text is a label of this name
    QMargins marges{20, 18, 20, 14};         // around the content and the buttons
    int contexteAide = 0;                    // F1 opens the help here (0: no help)
    QString pageAide = {};                   // the program's own help page, if not the context's
    bool fermerTermineProgramme = false;     // the main window: closing it ends the program
};

class TKVFenetreBandeau : public QDialog {
    Q_OBJECT
public:
    explicit TKVFenetreBandeau(const ConfigFenetreBandeau& config, QWidget* parent = nullptr);

    const ConfigFenetreBandeau& ConfigFenetre() const { return config_; }

protected:
    // The column right of the strip, above the buttons.
    QVBoxLayout* Contenu() const { return contenu_; }
    // A button at the right end of the row; `espaceAvant` pixels of room before it.
    QPushButton* AjouterBouton(const QString& nom, const QString& texte, int espaceAvant = 0);
    // The row of buttons (a page may put a note at its left).
    QHBoxLayout* RangeeBoutons() const { return boutons_; }
    // Escape presses this button (nullptr: Escape does nothing, never a silent hide).
    void DefinirBoutonEchap(QPushButton* bouton) { boutonEchap_ = bouton; }
    // False refuses the close box and every other way of closing (a run in progress).
    virtual bool PeutFermer() const { return true; }

    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    ConfigFenetreBandeau config_;
    QVBoxLayout* contenu_ = nullptr;
    QHBoxLayout* boutons_ = nullptr;
    QPushButton* boutonEchap_ = nullptr;
};

} // namespace kv
