/*
 * Behaviour of the launcher's small controls: a label that emits clicked on a left-button release
 * inside itself, a link caption built on it that switches between two blues as the mouse enters
 * and leaves, and a panel that paints its own white rounded background.
 */
#include "programs/Korvel/Controles.h"

#include <QMouseEvent>
#include <QPainter>

namespace kv::lanceur {

namespace {
const QColor kBleuLien(0x48, 0x89, 0xCA);
const QColor kBleuSurvol(0x00, 0x00, 0xFF);
} // namespace

void TLibelleCliquable::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    // Testing the release point against rect() lets a press dragged off the label cancel the
    // click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}

TURLLabel::TURLLabel(QWidget* parent, const QString& nom, const QString& texte) : TLibelleCliquable(texte, parent)
{
    setObjectName(nom);
    setCursor(Qt::PointingHandCursor);
    QFont f;
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    f.setPixelSize(13);
    f.setBold(true);
    f.setUnderline(true);
    setFont(f);
    Colorer(false);
}

void TURLLabel::Colorer(bool survole)
{
    survole_ = survole;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, survole ? kBleuSurvol : kBleuLien);
    setPalette(pal);
}

void TURLLabel::enterEvent(QEnterEvent* e)
{
    TLibelleCliquable::enterEvent(e);
    Colorer(true);
}

void TURLLabel::leaveEvent(QEvent* e)
{
    TLibelleCliquable::leaveEvent(e);
    Colorer(false);
}

void TPanneauArrondi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // A corner "degree" of 20 is the ellipse's diameter: radius 10.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

} // namespace kv::lanceur
