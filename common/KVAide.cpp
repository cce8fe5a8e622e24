/*
 * Builds the help dialog, a text browser above a Sommaire button and a Fermer button, and opens it
 * at a page file in the aide folder beside the program. OuvrirAide resolves the page through
 * PageAide and checks that the file can be read. It then reuses one window kept in a static
 * guarded pointer, which is created with the parent of the first caller that needs it. The
 * Sommaire button always returns to index.html in the same folder.
 */
#include "common/KVAide.h"

#include "common/KVMessages.h"
#include "common/noyau/KV_COM.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace kv {

KVFenetreAide::KVFenetreAide(QWidget* parent) : QDialog(parent), navigateur_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("FenetreAide"));
    setWindowTitle(QStringLiteral("Aide de Korvel"));
    navigateur_->setObjectName(QStringLiteral("Navigateur"));
    // Links outside the help pages are handed to the desktop instead of being loaded inside this
    // browser.
    navigateur_->setOpenExternalLinks(true);
    auto* boutons = new QDialogButtonBox(this);
    auto* sommaire = boutons->addButton(QStringLiteral("&Sommaire"), QDialogButtonBox::ActionRole);
    auto* fermer = boutons->addButton(QStringLiteral("&Fermer"), QDialogButtonBox::RejectRole);
    // Enter closes the window, as in any dialog; "&Sommaire" is a click away.
    sommaire->setAutoDefault(false);
    fermer->setDefault(true);
    // The index path is rebuilt on each click from DossierAide(), so it follows the program folder
    // that RepertoireProgramme() reports at that moment.
    connect(sommaire, &QPushButton::clicked, this, [this] {
        navigateur_->setSource(QUrl::fromLocalFile(DossierAide() + QStringLiteral("index.html")));
    });
    connect(fermer, &QPushButton::clicked, this, &QDialog::close);
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(navigateur_);
    disposition->addWidget(boutons);
    resize(640, 520);
}

void KVFenetreAide::AfficherPage(const QString& chemin)
{
    navigateur_->setSource(QUrl::fromLocalFile(chemin));
}

QString DossierAide()
{
    return RepertoireProgramme() + QStringLiteral("aide/");
}

QString PageAide(int contexte, const QString& page)
{
    // An empty page name selects the page of the context, so context 201 gives "…/aide/201.html";
    // a given name such as "carte.html" is used under the same folder.
    return DossierAide() + (page.isEmpty() ? QString::number(contexte) + QStringLiteral(".html") : page);
}

KVFenetreAide* OuvrirAide(QWidget* parent, int contexte, const QString& propre)
{
    const QString page = PageAide(contexte, propre);
    // An unreadable page produces a message and no window, so a missing file never opens an empty
    // help window.
    if (!QFileInfo(page).isReadable()) {
        MessageAvertissement(parent, QStringLiteral("Aide de Korvel"),
                             QStringLiteral("La page d'aide de ce programme (rubrique %1) est introuvable :\r%2\r\r"
                                            "Vérifiez que le dossier « aide » accompagne le programme.")
                                 .arg(contexte)
                                 .arg(page));
        return nullptr;
    }
    // One help window per program, kept between uses.
    static QPointer<KVFenetreAide> fenetre;
    // The QPointer turns null if the window is destroyed, and a new one is built on the next call.
    // Fermer only closes it, so the same window is shown again and raised.
    if (!fenetre)
        fenetre = new KVFenetreAide(parent);
    fenetre->AfficherPage(page);
    fenetre->show();
    fenetre->raise();
    return fenetre;
}

} // namespace kv
