#pragma once
// The database on a thread of its own: a locked SQLite file or a PostgreSQL server that does not
// answer delays the publications and the rankings, never the test documents nor the accepting of
// connections, which stay on the server's thread.
#include "programs/kv_serveur/BaseResultats.h"

#include <QObject>
#include <QPointer>
#include <QThread>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace kv::serveur {

class FilBase {
public:
    // Opens `base` on the new thread; throws kv::Erreur (a French text) when it cannot.
    FilBase(const QString& base, std::chrono::milliseconds delai);
    ~FilBase();
    FilBase(const FilBase&) = delete;
    FilBase& operator=(const FilBase&) = delete;

    QString description() const { return description_; }

    // Runs `travail` on the database's thread, then `suite` with its result on the thread that
    // built this object, unless `contexte` is gone by then. Jobs run in the order given.
    template <typename T>
    void Lancer(std::function<T(BaseResultats&)> travail, QObject* contexte, std::function<void(T)> suite)
    {
        QMetaObject::invokeMethod(
            ouvrier_,
            [this, travail = std::move(travail), c = QPointer<QObject>(contexte), suite = std::move(suite)]() mutable {
                auto resultat = std::make_shared<T>(travail(*base_));
                QMetaObject::invokeMethod(
                    retour_, [c, suite = std::move(suite), resultat] {
                        if (c)
                            suite(std::move(*resultat));
                    },
                    Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    }

    // Runs `travail` there and waits for it; what it throws is thrown here.
    template <typename T>
    T Attendre(std::function<T(BaseResultats&)> travail)
    {
        std::optional<T> resultat;
        Bloquer([&] { resultat.emplace(travail(*base_)); });
        return std::move(*resultat);
    }

private:
    // Runs `f` on the database's thread and waits; rethrows what it threw.
    void Bloquer(const std::function<void()>& f);

    QThread fil_;
    QObject* ouvrier_ = nullptr;  // lives on fil_
    QObject* retour_ = nullptr;   // lives on the creating thread
    std::unique_ptr<BaseResultats> base_;  // used on fil_ only
    QString description_;
};

} // namespace kv::serveur
