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
// The page of a context ("201.html"), or `page` when a program that shares its context with
// another has a page of its own ("carte.html" for the memory card, whose context is 202).
QString PageAide(int contexte, const QString& page = {});

// Opens the help window at the page of the context; a missing page gives a French message.
// Returns the window shown, or nullptr when the page is missing.
KVFenetreAide* OuvrirAide(QWidget* parent, int contexte, const QString& page = {});

} // namespace kv
