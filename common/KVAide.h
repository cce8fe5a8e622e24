#pragma once
// The suite's help: HTML pages in the "aide" folder of the program folder, one per help context
// ("201.html"), shown in one help window per program.
#include <QDialog>

class QTextBrowser;

namespace kv {

class KVFenetreAide : public QDialog {
    Q_OBJECT
public:
    explicit KVFenetreAide(QWidget* parent = nullptr);
    void AfficherPage(const QString& chemin);
    QTextBrowser* Navigateur() const { return navigateur_; }

private:
    QTextBrowser* navigateur_;
};

QString DossierAide();
QString PageAide(int contexte);

// Opens the help window at the page of the context; a missing page gives a French message.
// Returns the window shown, or nullptr when the page is missing.
KVFenetreAide* OuvrirAide(QWidget* parent, int contexte);

} // namespace kv
