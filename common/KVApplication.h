#pragma once
// The application object of every program. It is also the default error handler: an error that no
// handler catches is shown in a message box with its text, and the program goes on.
#include <QApplication>

#include <functional>

namespace kv {

class KVApplication : public QApplication {
    Q_OBJECT
public:
    KVApplication(int& argc, char** argv);

    bool notify(QObject* destinataire, QEvent* evenement) override;

    // What the handler does with an error text. By default: a message box, error icon, the
    // application's title as caption. Tests replace it to see what would be shown.
    using AfficheurErreur = std::function<void(const QString& texte)>;
    static void DefinirAfficheurErreur(AfficheurErreur afficheur);
    static void AfficherErreur(const QString& texte);
};

} // namespace kv
