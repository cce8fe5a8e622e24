#pragma once
// The application object of every program. It is also the default error handler: an error that no
// handler catches is shown in a message box with its text, and the program goes on. When no display
// can be opened it says so in French and ends the program with code 1.
#include <QApplication>

#include <functional>

namespace kv {

class KVApplication : public QApplication {
    Q_OBJECT
public:
    KVApplication(int& argc, char** argv);

    bool notify(QObject* destinataire, QEvent* evenement) override;

    // The program's title: the caption of its error boxes. It is not Qt's display name, which the
    // window system would append to every window title.
    static void DefinirTitre(const QString& titre);
    static QString Titre();

    // What the handler does with an error text. By default: a message box, error icon, the
    // program's title as caption. Tests replace it to see what would be shown.
    using AfficheurErreur = std::function<void(const QString& texte)>;
    static void DefinirAfficheurErreur(AfficheurErreur afficheur);
    static void AfficherErreur(const QString& texte);
};

} // namespace kv
