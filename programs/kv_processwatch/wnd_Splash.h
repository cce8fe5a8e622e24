#pragma once
// The small borderless window shown while the first snapshot is taken: a panel with its text and a
// magnifying glass that sweeps over a screen.
#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>

#include <exception>
#include <optional>
#include <thread>

namespace kv::processwatch {

class Twnd_Splash : public QWidget {
    Q_OBJECT
public:
    explicit Twnd_Splash(QWidget* parent = nullptr);
    int Etape() const { return etape_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QTimer minuterie_;
    int etape_ = 0;
};

// Shows the splash, runs `travail` on a thread of its own while the splash animates, closes the
// splash and gives the result back.
template <typename Travail>
auto AvecSplash(Travail travail) -> decltype(travail())
{
    using Resultat = decltype(travail());
    Twnd_Splash splash;
    splash.show();
    QApplication::processEvents();
    std::optional<Resultat> resultat;
    std::exception_ptr erreur;
    QEventLoop boucle;
    std::thread fil([&] {
        try {
            resultat.emplace(travail());
        } catch (...) {
            erreur = std::current_exception();
        }
        QMetaObject::invokeMethod(&boucle, &QEventLoop::quit, Qt::QueuedConnection);
    });
    boucle.exec();
    fil.join();
    if (erreur)
        std::rethrow_exception(erreur);
    return std::move(*resultat);
}

} // namespace kv::processwatch
