#pragma once
// Helpers of the widget tests: answering modal boxes that a click opens.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace test {

struct BoiteVue {
    bool vue = false;
    QString titre;
    QString texte;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
};

// Waits (without blocking) for the next modal widget of type T, hands it to the action, then
// stops. The action must close it. Gives up after about 10 s so that a test fails rather than hangs.
template <typename T>
void QuandModal(std::function<void(T*)> action)
{
    auto* minuterie = new QTimer;
    auto essais = std::make_shared<int>(0);
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie, essais, action] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()); w && w->isVisible()) {
            minuterie->stop();
            minuterie->deleteLater();
            action(w);
            return;
        }
        if (++*essais > 500) {
            minuterie->stop();
            minuterie->deleteLater();
        }
    });
    minuterie->start(20);
}

// Lets a results page's digit counter run to its end (at most 5 s).
template <typename Page>
void AttendreCompteur(Page& p)
{
    QElapsedTimer t;
    t.start();
    while (p.Minuterie()->isActive() && t.elapsed() < 5000)
        QTest::qWait(5);
}

// Saves a picture of the widget when KV_CAPTURES names a folder (to look at the windows).
inline void Capturer(QWidget* w, const QString& nom)
{
    const QString dossier = qEnvironmentVariable("KV_CAPTURES");
    if (!dossier.isEmpty())
        w->grab().save(dossier + QLatin1Char('/') + nom + QStringLiteral(".png"));
}

// Saves a picture of the whole screen when KV_CAPTURES names a folder: a window together with its
// open drop-down list, which is a window of its own.
inline void CapturerEcran(const QString& nom)
{
    const QString dossier = qEnvironmentVariable("KV_CAPTURES");
    if (!dossier.isEmpty() && QGuiApplication::primaryScreen())
        QGuiApplication::primaryScreen()->grabWindow(0).save(dossier + QLatin1Char('/') + nom + QStringLiteral(".png"));
}

// Records the next message box and presses its first button.
inline void RepondreBoite(BoiteVue* vue)
{
    QuandModal<QMessageBox>([vue](QMessageBox* b) {
        vue->vue = true;
        vue->titre = b->windowTitle();
        vue->texte = b->text();
        vue->icone = b->icon();
        b->done(QMessageBox::Ok);
    });
}

// What a named label shows ("<absent>" when the page has no such label).
inline QString Texte(QWidget* w, const QString& nom)
{
    auto* l = w->findChild<QLabel*>(nom);
    return l ? l->text() : QStringLiteral("<absent>");
}

inline bool Gras(QWidget* w, const QString& nom)
{
    auto* l = w->findChild<QLabel*>(nom);
    return l && l->font().bold();
}

inline bool Visible(QWidget* w, const QString& nom)
{
    auto* l = w->findChild<QWidget*>(nom);
    return l && !l->isHidden();
}

// Watches, for the life of the test function only, for modal dialogs of type T: counts them and
// hands them to the action (by default: closed as cancelled). A QuandModal left waiting would
// outlive the function.
template <typename T>
class Guetteur {
public:
    explicit Guetteur(std::function<void(T*)> action = [](T* d) { d->reject(); }) : action_(std::move(action))
    {
        QObject::connect(&minuterie_, &QTimer::timeout, &minuterie_, [this] {
            if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget()); d && d->isVisible()) {
                ++vus_;
                action_(d);
            }
        });
        minuterie_.start(20);
    }
    int Vus() const { return vus_; }

private:
    std::function<void(T*)> action_;
    QTimer minuterie_;
    int vus_ = 0;
};

} // namespace test
