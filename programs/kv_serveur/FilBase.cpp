/*
 * Runs the results database on its own QThread. The constructor starts the thread and builds
 * BaseResultats there. Bloquer posts a blocking call to the worker object and carries any
 * exception back to the caller. The destructor destroys the database on that same thread before
 * stopping it.
 */
#include "programs/kv_serveur/FilBase.h"

namespace kv::serveur {

FilBase::FilBase(const QString& base, std::chrono::milliseconds delai) : retour_(new QObject)
{
    fil_.setObjectName(QStringLiteral("kv_serveur base"));
    ouvrier_ = new QObject;
    ouvrier_->moveToThread(&fil_);
    fil_.start();
    try {
        Bloquer([&] { base_ = std::make_unique<BaseResultats>(base, QStringLiteral("kv_serveur"), delai); });
        description_ = base_->description();
    } catch (...) {
        fil_.quit();
        fil_.wait();
        delete ouvrier_;
        delete retour_;
        throw;
    }
}

FilBase::~FilBase()
{
    // The connection is closed on the thread that opened it.
    Bloquer([this] { base_.reset(); });
    fil_.quit();
    fil_.wait();
    delete ouvrier_;
    delete retour_;
}

void FilBase::Bloquer(const std::function<void()>& f)
{
    std::exception_ptr erreur;
    // Must not be called from fil_ itself, because a blocking queued call to an object on the
    // calling thread never returns.
    QMetaObject::invokeMethod(
        ouvrier_,
        [&] {
            try {
                f();
            } catch (...) {
                erreur = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (erreur)
        std::rethrow_exception(erreur);
}

} // namespace kv::serveur
