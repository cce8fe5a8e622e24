/*
 * Draws a clock-face cursor once and switches the application's override cursor to it and back,
 * with a file-level flag recording whether it is on.
 */
#include "common/KVCurseur.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

namespace kv {

const QCursor& CurseurHorloge()
{
    static const QCursor curseur = [] {
        QPixmap pm(32, 32);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(3, 3, 26, 26));
        p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 16), QPointF(16, 8));   // minutes
        p.drawLine(QPointF(16, 16), QPointF(22, 16));  // hours
        for (int h = 0; h < 12; ++h) {
            p.save();
            p.translate(16, 16);
            p.rotate(h * 30.0);
            p.drawPoint(QPointF(0, -11));
            p.restore();
        }
        p.end();
        // Hotspot at the face's centre, (16, 16).
        return QCursor(pm, 16, 16);
    }();
    return curseur;
}

namespace {
bool actif = false;
}

void ActiverCurseurHorloge()
{
    // Qt stacks override cursors, so the flag keeps repeated calls from pushing more than one.
    if (actif)
        return;
    QApplication::setOverrideCursor(CurseurHorloge());
    actif = true;
}

void CurseurParDefaut()
{
    // Pops every override cursor, including any set outside this file.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    actif = false;
}

bool CurseurHorlogeActif()
{
    return actif;
}

} // namespace kv
