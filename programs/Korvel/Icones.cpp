// Every drawing is made on a 100 × 100 grid and scaled to the size asked.
#include "programs/Korvel/Icones.h"

#include "common/KVImages.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace kv::lanceur {

namespace {

// Groups the drawings into families that share one tile colour; any value not listed, such as
// Explorateur or Informations, takes the default case's colour.
QColor CouleurTuile(Dessin d)
{
    switch (d) {
    case Dessin::Processeur: case Dessin::Memoire: case Dessin::Disque: case Dessin::CDROM: case Dessin::CleUSB:
        return QColor(0x3A, 0x6E, 0xB8);
    case Dessin::Affichage2D: case Dessin::Affichage3D: case Dessin::Video: case Dessin::MireVideo:
        return QColor(0x6A, 0x4F, 0xB0);
    case Dessin::Internet: case Dessin::Reseau: case Dessin::ReseauTest: case Dessin::WebUpdate:
        return QColor(0x20, 0x8E, 0xA8);
    case Dessin::Multithread: case Dessin::Global: case Dessin::Stabilite:
        return QColor(0xD0, 0x6A, 0x1E);
    case Dessin::ExpertConfig: case Dessin::ExpertVista: case Dessin::WeakPoint:
        return QColor(0xB8, 0x3A, 0x4A);
    case Dessin::Destructeur: case Dessin::Nettoyeur:
        return QColor(0x8A, 0x5A, 0x2E);
    default:
        return QColor(0x3E, 0x9A, 0x4E);
    }
}

// A monitor: the rounded screen r, a 10-unit stand down from its bottom centre, then a 28-unit
// foot (±14), so the drawing reaches r.bottom() + 10.
void Ecran(QPainter& p, const QRectF& r)
{
    p.drawRoundedRect(r, 4, 4);
    p.drawLine(QPointF(r.center().x(), r.bottom()), QPointF(r.center().x(), r.bottom() + 10));
    p.drawLine(QPointF(r.center().x() - 14, r.bottom() + 10), QPointF(r.center().x() + 14, r.bottom() + 10));
}

// An outer circle of radius rayon and a hub at a quarter of it; used for the drive's platter and
// for the disc.
void Disque(QPainter& p, QPointF c, double rayon)
{
    p.drawEllipse(c, rayon, rayon);
    p.drawEllipse(c, rayon * 0.25, rayon * 0.25);
}

void Puce(QPainter& p, const QRectF& r)
{
    p.drawRoundedRect(r, 4, 4);
    for (int i = 0; i < 4; ++i) {
        // Four pins per side, each at the centre of a quarter of the edge, reaching 8 units
        // outside the body. For r from 28 wide 44, the pins sit at 33.5, 44.5, 55.5 and 66.5.
        const double t = r.left() + r.width() * (i + 0.5) / 4;
        const double u = r.top() + r.height() * (i + 0.5) / 4;
        p.drawLine(QPointF(t, r.top() - 8), QPointF(t, r.top()));
        p.drawLine(QPointF(t, r.bottom()), QPointF(t, r.bottom() + 8));
        p.drawLine(QPointF(r.left() - 8, u), QPointF(r.left(), u));
        p.drawLine(QPointF(r.right(), u), QPointF(r.right() + 8, u));
    }
}

void Noeuds(QPainter& p)
{
    // The lines are drawn first and the circles after; with no brush set the circles are outlines,
    // so the lines show through them.
    const QPointF a(50, 24), b(24, 74), c(76, 74);
    p.drawLine(a, b);
    p.drawLine(a, c);
    p.drawLine(b, c);
    for (QPointF n : {a, b, c})
        p.drawEllipse(n, 10, 10);
}

void Cadran(QPainter& p, double aiguille)
{
    // Qt angles are in sixteenths of a degree, counter-clockwise from 3 o'clock: the arc starts at
    // 200° and sweeps 220° clockwise, ending at −20°.
    p.drawArc(QRectF(16, 22, 68, 68), 200 * 16, -220 * 16);
    // The needle's angle is in degrees; y is subtracted because screen y grows downward. With 40
    // the tip lands near (71.4, 38.0).
    const double a = aiguille * std::numbers::pi / 180.0;
    p.drawLine(QPointF(50, 56), QPointF(50 + 28 * std::cos(a), 56 - 28 * std::sin(a)));
}

// A tick of size e from o: down-right by 0.35 e, then up to (e, −0.4 e) from o. For o (52,76) and
// e 34 the points are (52,76), (63.9,87.9) and (86,62.4).
void Coche(QPainter& p, QPointF o, double e)
{
    QPainterPath chemin(o);
    chemin.lineTo(o + QPointF(e * 0.35, e * 0.35));
    chemin.lineTo(o + QPointF(e, -e * 0.4));
    p.drawPath(chemin);
}

// Leaves the font set on the painter, so it also applies to any later text drawn with it.
void Texte(QPainter& p, const QRectF& r, const QString& t, int pixels)
{
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(pixels);
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, t);
}

// The white drawing of a picture on the 100 × 100 grid.
void Dessiner(QPainter& p, Dessin d)
{
    // Each drawing starts with this 6-unit white round pen and no brush; the cases that switch to
    // a coloured pen do so after their white strokes, so those stay white.
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (d) {
    case Dessin::Processeur:
        Puce(p, QRectF(28, 28, 44, 44));
        Texte(p, QRectF(28, 28, 44, 44), QStringLiteral("CPU"), 15);
        break;
    case Dessin::Memoire:
        p.drawRect(QRectF(12, 34, 76, 28));
        for (int i = 0; i < 4; ++i)
            p.fillRect(QRectF(18 + i * 18, 40, 10, 16), Qt::white);
        for (int i = 0; i < 8; ++i)
            p.drawLine(QPointF(16 + i * 9.5, 62), QPointF(16 + i * 9.5, 72));
        break;
    case Dessin::Disque:
        p.drawRoundedRect(QRectF(20, 14, 60, 72), 8, 8);
        Disque(p, QPointF(50, 44), 20);
        p.drawLine(QPointF(62, 74), QPointF(72, 74));
        break;
    case Dessin::Affichage2D:
        Ecran(p, QRectF(14, 18, 72, 50));
        p.fillRect(QRectF(26, 30, 18, 18), Qt::white);
        p.drawEllipse(QRectF(50, 30, 22, 22));
        break;
    case Dessin::Affichage3D: {
        QPolygonF avant({QPointF(24, 40), QPointF(60, 40), QPointF(60, 78), QPointF(24, 78)});
        p.drawPolygon(avant);
        p.drawPolyline(QPolygonF({QPointF(24, 40), QPointF(40, 24), QPointF(76, 24), QPointF(76, 62), QPointF(60, 78)}));
        p.drawLine(QPointF(60, 40), QPointF(76, 24));
        break;
    }
    case Dessin::CDROM:
    // VerificationCD shares the disc and its glint arc, then adds a tick in a wider coloured pen
    // over the lower right.
    case Dessin::VerificationCD:
        Disque(p, QPointF(50, 50), 34);
        p.drawArc(QRectF(28, 28, 44, 44), 100 * 16, 60 * 16);
        if (d == Dessin::VerificationCD) {
            p.setPen(QPen(QColor(0xB6, 0xF5, 0x9A), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            Coche(p, QPointF(52, 76), 34);
        }
        break;
    case Dessin::CleUSB:
        p.drawRoundedRect(QRectF(22, 38, 46, 26), 5, 5);
        p.drawRect(QRectF(68, 42, 16, 18));
        p.drawLine(QPointF(74, 48), QPointF(78, 48));
        p.drawLine(QPointF(74, 54), QPointF(78, 54));
        break;
    case Dessin::Internet:
    // WebUpdate is the same globe, with an upward arrow at its lower right in a wider coloured
    // pen.
    case Dessin::WebUpdate:
        p.drawEllipse(QPointF(50, 50), 34, 34);
        p.drawEllipse(QPointF(50, 50), 14, 34);
        p.drawLine(QPointF(16, 50), QPointF(84, 50));
        p.drawLine(QPointF(22, 32), QPointF(78, 32));
        p.drawLine(QPointF(22, 68), QPointF(78, 68));
        if (d == Dessin::WebUpdate) {
            p.setPen(QPen(QColor(0xFF, 0xE0, 0x70), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawLine(QPointF(78, 90), QPointF(78, 62));
            p.drawPolyline(QPolygonF({QPointF(66, 72), QPointF(78, 60), QPointF(90, 72)}));
        }
        break;
    case Dessin::Reseau:
        Noeuds(p);
        break;
    case Dessin::ReseauTest:
        Noeuds(p);
        p.setPen(QPen(QColor(0xB6, 0xF5, 0x9A), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        Coche(p, QPointF(40, 54), 22);
        break;
    case Dessin::Multithread:
        for (int i = 0; i < 4; ++i) {
            // Four rows 18 units apart (y 22, 40, 58, 76), each a line ending in an arrowhead at x
            // 80.
            const double y = 22 + i * 18;
            p.drawLine(QPointF(16, y), QPointF(76, y));
            p.drawPolyline(QPolygonF({QPointF(70, y - 6), QPointF(80, y), QPointF(70, y + 6)}));
        }
        break;
    case Dessin::Global:
        // A needle at 40°, up and to the right of the dial's centre.
        Cadran(p, 40);
        break;
    case Dessin::Explorateur:
        p.drawLine(QPointF(18, 16), QPointF(18, 70));
        for (double y : {28.0, 48.0, 68.0}) {
            p.drawLine(QPointF(18, y), QPointF(32, y));
            p.drawRect(QRectF(34, y - 6, 12, 12));
        }
        p.drawEllipse(QPointF(64, 52), 16, 16);
        p.drawLine(QPointF(76, 64), QPointF(88, 78));
        break;
    case Dessin::Video:
        Ecran(p, QRectF(14, 18, 72, 50));
        Texte(p, QRectF(14, 18, 72, 50), QStringLiteral("i"), 34);
        break;
    case Dessin::CarteMere:
        p.drawRect(QRectF(14, 14, 72, 72));
        p.fillRect(QRectF(24, 24, 22, 22), Qt::white);
        p.drawLine(QPointF(56, 26), QPointF(76, 26));
        p.drawLine(QPointF(56, 36), QPointF(76, 36));
        p.drawLine(QPointF(24, 60), QPointF(76, 60));
        p.drawLine(QPointF(24, 72), QPointF(76, 72));
        break;
    case Dessin::Systeme:
        p.drawRoundedRect(QRectF(14, 18, 72, 62), 4, 4);
        p.fillRect(QRectF(14, 18, 72, 12), Qt::white);
        p.drawPolyline(QPolygonF({QPointF(26, 44), QPointF(38, 54), QPointF(26, 64)}));
        p.drawLine(QPointF(44, 66), QPointF(62, 66));
        break;
    case Dessin::Applications:
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                p.drawRoundedRect(QRectF(18 + i * 34, 18 + j * 34, 28, 28), 5, 5);
        break;
    case Dessin::Peripheriques:
        p.drawRoundedRect(QRectF(12, 50, 50, 30), 4, 4);
        for (int i = 0; i < 4; ++i)
            p.drawPoint(QPointF(20 + i * 11, 65));
        p.drawRoundedRect(QRectF(68, 44, 20, 36), 10, 10);
        p.drawLine(QPointF(78, 44), QPointF(78, 20));
        p.drawLine(QPointF(78, 20), QPointF(40, 20));
        p.drawLine(QPointF(40, 20), QPointF(40, 50));
        break;
    case Dessin::Stabilite:
    case Dessin::Diagnostic:
        p.drawPolyline(QPolygonF({QPointF(10, 54), QPointF(30, 54), QPointF(40, 28), QPointF(52, 78), QPointF(62, 44),
                                  QPointF(70, 54), QPointF(90, 54)}));
        break;
    case Dessin::MireVideo: {
        const QColor barres[] = {Qt::white, QColor(0xFF, 0xEE, 0x44), QColor(0x44, 0xEE, 0xFF), QColor(0x55, 0xEE, 0x55),
                                 QColor(0xFF, 0x66, 0xCC), QColor(0xFF, 0x55, 0x55)};
        // Six 11-unit bars spanning x 17 to 83, all inside the screen outline that Ecran draws
        // from 12 to 88.
        for (int i = 0; i < 6; ++i)
            p.fillRect(QRectF(17 + i * 11, 24, 11, 36), barres[i]);
        Ecran(p, QRectF(12, 18, 76, 48));
        break;
    }
    case Dessin::ExpertConfig:
    case Dessin::Outils: {
        // A spanner.
        p.save();
        p.translate(50, 50);
        p.rotate(-45);
        p.drawRoundedRect(QRectF(-7, -10, 14, 46), 6, 6);
        // An open jaw: a 300° arc from −60° leaves a 60° gap in the circle.
        p.drawArc(QRectF(-18, -40, 36, 36), -60 * 16, 300 * 16);
        p.restore();
        break;
    }
    case Dessin::ExpertVista:
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                p.fillRect(QRectF(22 + i * 30, 22 + j * 30, 26, 26), Qt::white);
        p.setPen(QPen(QColor(0xB6, 0xF5, 0x9A), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        Coche(p, QPointF(50, 78), 36);
        break;
    case Dessin::WeakPoint:
        p.drawEllipse(QPointF(50, 50), 32, 32);
        p.drawEllipse(QPointF(50, 50), 16, 16);
        p.drawLine(QPointF(50, 10), QPointF(50, 28));
        p.drawLine(QPointF(50, 72), QPointF(50, 90));
        p.drawLine(QPointF(10, 50), QPointF(28, 50));
        p.drawLine(QPointF(72, 50), QPointF(90, 50));
        break;
    case Dessin::Destructeur:
        p.drawRect(QRectF(26, 14, 48, 30));
        p.drawRect(QRectF(18, 44, 64, 12));
        for (int i = 0; i < 5; ++i)
            p.drawLine(QPointF(28 + i * 11, 60), QPointF(28 + i * 11, 86));
        break;
    case Dessin::Nettoyeur:
        p.drawLine(QPointF(70, 12), QPointF(48, 54));
        p.drawPolygon(QPolygonF({QPointF(36, 50), QPointF(60, 60), QPointF(52, 88), QPointF(18, 74)}));
        break;
    case Dessin::AnalyseDisque:
        p.drawEllipse(QPointF(50, 50), 34, 34);
        p.setBrush(Qt::white);
        // A filled wedge from 12 o'clock sweeping 110° clockwise over the outline circle; the
        // white brush is set only in this case.
        p.drawPie(QRectF(16, 16, 68, 68), 90 * 16, -110 * 16);
        break;
    case Dessin::Process:
        for (int i = 0; i < 4; ++i) {
            const double y = 22 + i * 18;
            p.drawPoint(QPointF(20, y));
            // Alternate lines end at 82 and 66 (i % 2 takes 16 off), giving a ragged list.
            p.drawLine(QPointF(32, y), QPointF(82 - (i % 2) * 16, y));
        }
        break;
    case Dessin::Informations:
        p.drawEllipse(QPointF(50, 50), 36, 36);
        p.drawLine(QPointF(50, 44), QPointF(50, 72));
        // A 10-unit pen makes this point a larger dot than the 6-unit strokes around it.
        p.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::RoundCap));
        p.drawPoint(QPointF(50, 30));
        break;
    case Dessin::Experts:
        // A light bulb.
        p.drawEllipse(QPointF(50, 40), 24, 24);
        p.drawLine(QPointF(40, 66), QPointF(60, 66));
        p.drawLine(QPointF(42, 76), QPointF(58, 76));
        p.drawLine(QPointF(46, 86), QPointF(54, 86));
        break;
    }
}

} // namespace

// Tile and picture share one painter. The scale by taille/100 maps the 100 grid onto the pixmap,
// and the rounded square fills 2 to 98. Then translate 12 and scale 0.76 bring the picture's 0–100
// into 12–88 of the tile. For taille 48 the picture spans 5.76 to 42.24 pixels.
QPixmap IconeEntree(Dessin dessin, int taille)
{
    QPixmap image(taille, taille);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(taille / 100.0, taille / 100.0);
    const QColor c = CouleurTuile(dessin);
    // The gradient is given in grid units, top to bottom (lighter above, darker below), so it
    // follows the scale for any taille.
    QLinearGradient fond(0, 0, 0, 100);
    fond.setColorAt(0.0, c.lighter(135));
    fond.setColorAt(1.0, c.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(fond);
    p.drawRoundedRect(QRectF(2, 2, 96, 96), 20, 20);
    p.translate(12, 12);
    p.scale(0.76, 0.76);
    Dessiner(p, dessin);
    return image;
}

// The bare white picture over the whole grid, on a transparent background with no tile.
QPixmap IconeSection(Dessin dessin, int taille)
{
    QPixmap image(taille, taille);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(taille / 100.0, taille / 100.0);
    Dessiner(p, dessin);
    return image;
}

const QPixmap& ImageAPropos()
{
    // Built on the first call and kept for the rest of the run; every caller gets a reference to
    // the same pixmap.
    static const QPixmap image = [] {
        QPixmap im(500, 260);
        QPainter p(&im);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        images::PeindreDegradeLanceur(p, QRectF(0, 0, 500, 260));
        // Soft light from the top left, then the dial's sweep as faint arcs.
        QRadialGradient lumiere(QPointF(90, 40), 320);
        lumiere.setColorAt(0.0, QColor(255, 255, 255, 70));
        lumiere.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.fillRect(im.rect(), lumiere);
        p.setBrush(Qt::NoBrush);
        // Four concentric arcs centred at (460,250), each 30 units further in, with a pen 2
        // narrower and more opaque: k 0 is a 420 box at (250,40), pen 10, alpha 24; k 3 is a 240
        // box at (340,130), pen 4, alpha 48. Each arc is the upper-left quarter of its circle,
        // from 90° to 180°.
        for (int k = 0; k < 4; ++k) {
            p.setPen(QPen(QColor(255, 255, 255, 24 + 8 * k), 10 - 2 * k));
            p.drawArc(QRectF(250 + k * 30, 40 + k * 30, 420 - k * 60, 420 - k * 60), 90 * 16, 90 * 16);
        }
        p.drawPixmap(30, 46, images::Logo(QSize(360, 86)));
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(17);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(36, 140, 440, 24), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Performances, informations et outils pour votre PC"));
        // A faint 1-pixel rule under the tagline, from x 36 to 464.
        p.setPen(QPen(QColor(255, 255, 255, 140), 1));
        p.drawLine(QPointF(36, 172), QPointF(464, 172));
        return im;
    }();
    return image;
}

} // namespace kv::lanceur
