/*
 * Shows modal message boxes of three kinds through one helper, which passes the text through
 * AvecSautsDeLigne and names every box "BoiteMessage"; each call blocks until the user presses Ok.
 */
#include "common/KVMessages.h"

namespace kv {

namespace {
void Boite(QWidget* parent, QMessageBox::Icon icone, const QString& titre, const QString& texte)
{
    QMessageBox boite(icone, titre, AvecSautsDeLigne(texte), QMessageBox::Ok, parent);
    boite.setObjectName(QStringLiteral("BoiteMessage"));
    boite.exec();
}
} // namespace

void MessageErreur(QWidget* parent, const QString& titre, const QString& texte)
{
    Boite(parent, QMessageBox::Critical, titre, texte);
}

void MessageInformation(QWidget* parent, const QString& titre, const QString& texte)
{
    Boite(parent, QMessageBox::Information, titre, texte);
}

void MessageAvertissement(QWidget* parent, const QString& titre, const QString& texte)
{
    Boite(parent, QMessageBox::Warning, titre, texte);
}

} // namespace kv
