/*
 * Builds the frameless wait panel and runs a piece of work on a second thread while a local event
 * loop keeps the GUI alive. Lancer gives the work a Progression that lives on its own stack and
 * points enCours_ at it, so Arreter can set the stop flag only while a run is on. A 100 ms timer
 * copies the folder and file counts into the label, and the worker wakes the loop with a queued
 * call when it ends. An exception from the work is caught on the worker thread and raised again on
 * the calling thread after the join.
 */
#include "programs/kv_diskanalyzer/AttenteDlg.h"

#include "common/KVWidgets.h"
#include "programs/kv_diskanalyzer/Analyseur.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <optional>
#include <thread>

namespace kv::analyse {

namespace {

// A small drawn disk with a magnifying glass.
QPixmap Image()
{
    QPixmap p(48, 48);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(90, 110, 150));
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(4, 14, 32, 22, 4, 4);
    g.setBrush(QColor(120, 220, 120));
    g.drawEllipse(28, 29, 4, 4);
    g.setPen(QPen(QColor(40, 40, 40), 3));
    g.setBrush(QColor(220, 235, 255, 200));
    g.drawEllipse(22, 6, 18, 18);
    g.drawLine(38, 22, 45, 29);
    return p;
}

// "0 dossier", "1 dossier", "2 dossiers": French keeps the singular below two.
QString Nombre(std::uint64_t n, const QString& nom)
{
    return QString::fromStdString(FormatCount(n)) + QLatin1Char(' ') + nom + (n >= 2 ? QStringLiteral("s") : QString());
}

} // namespace

TAttenteDlg::TAttenteDlg(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("AttenteDlg"));
    setWindowTitle(Legende());  // what the task bar shows, not the file name of the program
    auto* cadre = kv::Boite(this, QStringLiteral("Panel1"));
    auto* h = new QHBoxLayout(cadre);
    h->setContentsMargins(18, 14, 18, 14);
    h->setSpacing(14);
    auto* image = new QLabel(cadre);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(Image());
    h->addWidget(image, 0, Qt::AlignTop);
    auto* v = new QVBoxLayout;
    v->addWidget(kv::Libelle(cadre, QStringLiteral("Label1"), QStringLiteral("Analyse de l'espace disque en cours ..."), true));
    progression_ = kv::Libelle(cadre, QStringLiteral("Progression"));
    v->addWidget(progression_);
    h->addLayout(v, 1);
    annuler_ = kv::Bouton(cadre, QStringLiteral("Button1"), QStringLiteral("&Annuler"));
    connect(annuler_, &QPushButton::clicked, this, &TAttenteDlg::Arreter);
    h->addWidget(annuler_, 0, Qt::AlignBottom);
    auto* tout = new QVBoxLayout(this);
    tout->setContentsMargins(0, 0, 0, 0);
    tout->addWidget(cadre);
    setFixedSize(520, 90);
    setModal(true);
    kv::Centrer(this);
}

void TAttenteDlg::Arreter()
{
    // Outside Lancer enCours_ is null, so the button does nothing.
    if (!enCours_)
        return;
    // Only the flag is set here; the panel stays up until the work itself returns. The button is
    // greyed so the stop cannot be asked twice.
    enCours_->arret.store(true, std::memory_order_relaxed);
    annuler_->setEnabled(false);
}

void TAttenteDlg::reject()
{
    // Escape lands here, so the panel cannot be dismissed while the worker still uses the
    // Progression.
    Arreter();
}

void TAttenteDlg::Lancer(const std::function<void(Progression*)>& travail)
{
    // This lives on this stack frame: the worker and the timer read it, so the join below must
    // come before it goes out of scope.
    Progression progression;
    enCours_ = &progression;
    annuler_->setEnabled(true);
    std::exception_ptr erreur;
    QEventLoop boucle;
    const auto montrer = [&] {
        progression_->setText(Nombre(progression.dossiers.load(std::memory_order_relaxed), QStringLiteral("dossier"))
                              + QStringLiteral(", ")
                              + Nombre(progression.fichiers.load(std::memory_order_relaxed), QStringLiteral("fichier")));
    };
    montrer();
    show();
    QTimer minuterie;
    connect(&minuterie, &QTimer::timeout, this, montrer);
    minuterie.start(100);
    std::thread fil([&] {
        try {
            travail(&progression);
        } catch (...) {
            erreur = std::current_exception();
        }
        // The call is queued, so the quit is posted to the loop's thread. If the work ends before
        // exec starts, the posted event waits in the queue and ends the loop as soon as it runs.
        QMetaObject::invokeMethod(&boucle, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // This blocks here with events flowing, so the timer and the "&Annuler" button keep working.
    boucle.exec();
    fil.join();
    minuterie.stop();
    // One last update, so the label holds the final counts rather than those of the last tick.
    montrer();
    enCours_ = nullptr;
    hide();
    if (erreur)
        std::rethrow_exception(erreur);
}

} // namespace kv::analyse
