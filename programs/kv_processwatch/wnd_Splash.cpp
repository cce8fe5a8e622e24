/*
 * Shows a fixed-size borderless panel, 289 × 41 px and centred, while other work runs. A 60 ms
 * timer steps a counter through 24 positions and asks for a repaint. Each paint draws a raised
 * frame, a small screen and a lens whose centre moves along an ellipse according to the step, next
 * to a line of text. `AvecSplash` shows this window while its work runs on another thread.
 */
#include "programs/kv_processwatch/wnd_Splash.h"

#include "common/KVWidgets.h"
#include "programs/kv_processwatch/TextesProcessWatch.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace kv::processwatch {

namespace {
// A full turn of the lens takes 24 steps × 60 ms, that is 1.44 s.
constexpr int kLargeur = 289, kHauteur = 41, kEtapes = 24;
} // namespace

Twnd_Splash::Twnd_Splash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("wnd_Splash"));
    // Never seen (no frame), but the window system names every window of the program the same.
    setWindowTitle(LegendePrincipale);
    setFixedSize(kLargeur, kHauteur);
    Centrer(this);
    minuterie_.setInterval(60);
    connect(&minuterie_, &QTimer::timeout, this, [this] {
        // The step wraps around, so after 23 comes 0.
        etape_ = (etape_ + 1) % kEtapes;
        update();
    });
    minuterie_.start();
}

void Twnd_Splash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The raised panel.
    p.fillRect(rect(), palette().window());
    // Light edges at the top and left, dark at the bottom and right, make the panel look raised.
    p.setPen(palette().light().color());
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(palette().dark().color());
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    p.drawLine(0, height() - 1, width() - 1, height() - 1);

    // A small screen, and a glass going to and fro over it.
    const QRectF ecran(10, 9, 30, 20);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    p.setBrush(QColor(0x48, 0x6D, 0xA2));
    p.drawRoundedRect(ecran, 2, 2);
    p.setBrush(QColor(0x90, 0x90, 0x90));
    p.drawRect(QRectF(20, 29, 10, 3));
    // Step 6 gives an angle of π/2 and a centre of (25 + 0, 18 + 5) = (25, 23): the lens moves 9
    // px sideways and 5 px up and down around (25, 18).
    const double angle = 2 * M_PI * etape_ / kEtapes;
    const QPointF centre(25 + 9 * std::cos(angle), 18 + 5 * std::sin(angle));
    p.setBrush(QColor(255, 255, 255, 150));
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 2));
    p.drawEllipse(centre, 6, 6);
    // The handle starts at the rim of the lens and runs diagonally down to the right.
    p.drawLine(centre + QPointF(4.5, 4.5), centre + QPointF(9, 9));

    p.setPen(palette().windowText().color());
    p.drawText(QRect(52, 0, width() - 58, height()), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Analyse du système en cours ..."));
}

} // namespace kv::processwatch
