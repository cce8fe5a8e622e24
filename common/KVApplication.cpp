#include "common/KVApplication.h"

#include <QFont>
#include <QMessageBox>

#include <exception>
#include <new>

namespace kv {

namespace {
KVApplication::AfficheurErreur& Afficheur()
{
    static KVApplication::AfficheurErreur a;
    return a;
}

QString TexteDe(const std::exception& e)
{
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return QStringLiteral("Mémoire insuffisante.");
    return QString::fromUtf8(e.what());
}
} // namespace

KVApplication::KVApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The pages have fixed sizes: one font everywhere ("Arial", or its metric twin Liberation Sans).
    QFont police(QStringLiteral("Arial"), 9);
    police.setStyleHint(QFont::SansSerif);
    setFont(police);
}

void KVApplication::DefinirAfficheurErreur(AfficheurErreur afficheur)
{
    Afficheur() = std::move(afficheur);
}

void KVApplication::AfficherErreur(const QString& texte)
{
    if (Afficheur()) {
        Afficheur()(texte);
        return;
    }
    QString titre = QGuiApplication::applicationDisplayName();
    if (titre.isEmpty())
        titre = QStringLiteral("Korvel");
    QMessageBox::critical(QApplication::activeWindow(), titre, texte);
}

bool KVApplication::notify(QObject* destinataire, QEvent* evenement)
{
    try {
        return QApplication::notify(destinataire, evenement);
    } catch (const std::exception& e) {
        AfficherErreur(TexteDe(e));
    } catch (...) {
        AfficherErreur(QStringLiteral("Erreur inattendue."));
    }
    return false;
}

} // namespace kv
