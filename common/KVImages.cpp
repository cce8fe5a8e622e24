// Pictures of the suite, drawn with QPainter. Every cached picture is built once, on first use.
#include "common/KVImages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kv::images {
namespace {

// Star caches hold 0 to 4 stars; larger or negative counts are clamped.
constexpr int kMaxEtoiles = 4;
constexpr QSize kTailleChiffre(26, 38);

// Ten points alternate between the outer and inner radius every 36 degrees, starting straight up
// at -90 degrees, so even indices are tips: i = 0 is the top tip, i = 1 the inner corner at -54
// degrees.
QPainterPath cheminEtoile(QPointF centre, double rayonExterieur, double rayonInterieur)
{
    QPainterPath chemin;
    for (int i = 0; i < 10; ++i) {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double r = (i % 2 == 0) ? rayonExterieur : rayonInterieur;
        const QPointF pt(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        if (i == 0)
            chemin.moveTo(pt);
        else
            chemin.lineTo(pt);
    }
    chemin.closeSubpath();
    return chemin;
}

QPixmap dessinerEtoiles(int hauteur, int n)
{
    // Width is n heights side by side, one height at least, so zero stars gives a blank white
    // square rather than an empty pixmap.
    QPixmap image(std::max(1, n) * hauteur, hauteur);
    image.fill(Qt::white);
    if (n == 0)
        return image;

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double h = hauteur;
    for (int i = 0; i < n; ++i) {
        // The optical centre of a star sits a little below the middle of its box.
        const QPointF centre(i * h + h / 2, h / 2 + h * 0.045);
        // For h = 30: outer radius 14.1, inner about 6.06, centre 1.35 pixels below the middle.
        const double rExt = h * 0.47;
        const QPainterPath etoile = cheminEtoile(centre, rExt, rExt * 0.43);

        QLinearGradient degrade(centre.x(), centre.y() - rExt, centre.x(), centre.y() + rExt);
        degrade.setColorAt(0.0, QColor(0x8c, 0xc4, 0xff));
        degrade.setColorAt(0.45, QColor(0x2d, 0x74, 0xe6));
        degrade.setColorAt(1.0, QColor(0x12, 0x3f, 0xa8));
        p.setBrush(degrade);
        // Outline width is h / 28 with a floor of 0.7, so 12-pixel stars get 0.7 and 30-pixel ones
        // about 1.07.
        p.setPen(QPen(QColor(0x0b, 0x2c, 0x78), std::max(0.7, h / 28.0)));
        p.drawPath(etoile);

        // A soft highlight on the upper part gives the star some relief.
        const QPainterPath reflet = cheminEtoile(centre - QPointF(0, h * 0.05), rExt * 0.45, rExt * 0.2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 70));
        p.drawPath(reflet);
    }
    return image;
}

// A band between two sine curves, used for the waves of the backgrounds.
QPainterPath bandeOndulee(double largeur, double base, double amplitude, double epaisseur,
                          double periode, double phase)
{
    // The top edge is sampled every 4 pixels up to largeur + 4, overshooting the right edge; the
    // bottom edge runs back leftwards epaisseur lower and sampled 12% of a period further along,
    // so the band thickens and thins along its length.
    QPainterPath chemin;
    const auto y = [&](double x, double decalage) {
        return base + decalage + amplitude * std::sin(2 * std::numbers::pi * x / periode + phase);
    };
    chemin.moveTo(0, y(0, 0));
    for (double x = 4; x <= largeur + 4; x += 4)
        chemin.lineTo(x, y(x, 0));
    for (double x = largeur + 4; x >= 0; x -= 4)
        chemin.lineTo(x, y(x + periode * 0.12, epaisseur));
    chemin.closeSubpath();
    return chemin;
}

QPixmap dessinerFond()
{
    // The first gradient is opaque and covers every pixel, so the pixmap needs no fill.
    constexpr int L = 450;
    constexpr int H = 281;
    QPixmap image(L, H);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient base(0, 0, L, H);
    base.setColorAt(0.0, QColor(0xdc, 0xeb, 0xf9));
    base.setColorAt(0.5, QColor(0xd6, 0xee, 0xf2));
    base.setColorAt(1.0, QColor(0xd8, 0xf2, 0xe4));
    p.fillRect(image.rect(), base);

    // Two translucent radial glows fading to full transparency, a white one near the top left and
    // a green one near the bottom right.
    QRadialGradient lueur(QPointF(110, 40), 260);
    lueur.setColorAt(0.0, QColor(255, 255, 255, 110));
    lueur.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(image.rect(), lueur);

    QRadialGradient lueurVerte(QPointF(400, 250), 200);
    lueurVerte.setColorAt(0.0, QColor(120, 210, 170, 60));
    lueurVerte.setColorAt(1.0, QColor(120, 210, 170, 0));
    p.fillRect(image.rect(), lueurVerte);

    p.setPen(Qt::NoPen);
    struct Vague { double base, amplitude, epaisseur, periode, phase; QColor couleur; };
    const std::array<Vague, 5> vagues{{
        {70, 18, 34, 520, 0.3, QColor(60, 140, 210, 28)},
        {125, 24, 46, 610, 1.9, QColor(40, 170, 170, 30)},
        {175, 16, 30, 470, 3.1, QColor(70, 130, 220, 24)},
        {215, 22, 52, 560, 4.6, QColor(50, 180, 140, 30)},
        {250, 12, 40, 400, 0.9, QColor(60, 150, 200, 22)},
    }};
    // Each wave is a translucent band, painted in order so later bands tint earlier ones where
    // they overlap.
    for (const Vague& v : vagues) {
        p.setBrush(v.couleur);
        p.drawPath(bandeOndulee(L, v.base, v.amplitude, v.epaisseur, v.periode, v.phase));
    }

    // Thin white threads across the waves.
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 4; ++k) {
        QPainterPath fil;
        // Threads sit 48 pixels apart from y 95 (95, 143, 191, 239), each a sine of amplitude 14
        // and period 540 sampled every 3 pixels with its own phase.
        const double base = 95 + k * 48;
        const double phase = 0.7 + k * 1.3;
        fil.moveTo(0, base + 14 * std::sin(phase));
        for (double x = 3; x <= L + 3; x += 3)
            fil.lineTo(x, base + 14 * std::sin(2 * std::numbers::pi * x / 540 + phase));
        p.setPen(QPen(QColor(255, 255, 255, 150), 1.2));
        p.drawPath(fil);
    }
    return image;
}

// Seven-segment geometry inside the digit frame.
QPolygonF segmentHorizontal(double x1, double x2, double y, double e)
{
    // A six-point segment with pointed ends, e thick and d half of that: for x1 7.2, x2 18.8, y
    // 6.5 and e 3 the long sides run from x 8.7 to 17.3 at y 5 and 8.
    const double d = e / 2;
    return QPolygonF({QPointF(x1, y), QPointF(x1 + d, y - d), QPointF(x2 - d, y - d), QPointF(x2, y),
                      QPointF(x2 - d, y + d), QPointF(x1 + d, y + d)});
}

QPolygonF segmentVertical(double x, double y1, double y2, double e)
{
    // The same shape upright, pointed at y1 and y2.
    const double d = e / 2;
    return QPolygonF({QPointF(x, y1), QPointF(x + d, y1 + d), QPointF(x + d, y2 - d), QPointF(x, y2),
                      QPointF(x - d, y2 - d), QPointF(x - d, y1 + d)});
}

QPixmap dessinerChiffre(int chiffre)
{
    QPixmap image(kTailleChiffre);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF cadre(0.5, 0.5, kTailleChiffre.width() - 1, kTailleChiffre.height() - 1);
    QLinearGradient metal(0, 0, 0, kTailleChiffre.height());
    metal.setColorAt(0.0, QColor(0x3a, 0x46, 0x52));
    metal.setColorAt(1.0, QColor(0x12, 0x18, 0x1e));
    p.setBrush(metal);
    p.setPen(QPen(QColor(0x70, 0x7e, 0x8b), 1));
    p.drawRoundedRect(cadre, 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x08, 0x0d, 0x11));
    p.drawRoundedRect(cadre.adjusted(2.5, 2.5, -2.5, -2.5), 2, 2);

    constexpr double e = 3.0;
    // g and d are the x of the left and right vertical segments, h, m and b the y of the top,
    // middle and bottom horizontal ones; jeu shortens each segment at both ends to leave a gap at
    // the joints.
    constexpr double g = 6.5, d = 19.5, h = 6.5, m = 19.0, b = 31.5, jeu = 0.7;
    const std::array<QPolygonF, 7> segments{
        segmentHorizontal(g + jeu, d - jeu, h, e),   // a
        segmentVertical(d, h + jeu, m - jeu, e),     // b
        segmentVertical(d, m + jeu, b - jeu, e),     // c
        segmentHorizontal(g + jeu, d - jeu, b, e),   // d
        segmentVertical(g, m + jeu, b - jeu, e),     // e
        segmentVertical(g, h + jeu, m - jeu, e),     // f
        segmentHorizontal(g + jeu, d - jeu, m, e),   // g
    };
    // Lit segments (a..g as bits 0..6) of the digits 0 to 9.
    constexpr std::array<unsigned, 10> allumes{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // Out-of-range digits are clamped; bit s of the mask says whether segments[s] is lit.
    const unsigned masque = allumes[std::clamp(chiffre, 0, 9)];

    for (int s = 0; s < 7; ++s) {
        const bool allume = (masque >> s) & 1u;
        if (allume) {
            p.setPen(QPen(QColor(110, 255, 200, 80), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(QColor(0xa6, 0xff, 0xd9));
        } else {
            // Unlit segments are still filled, darkly and without outline, so the whole figure
            // stays faintly visible.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x1a, 0x2a, 0x2b));
        }
        p.drawPolygon(segments[s]);
    }
    return image;
}

QPixmap dessinerPuce()
{
    QPixmap image(14, 14);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient vert(QPointF(5.5, 5), 8);
    vert.setColorAt(0.0, QColor(0x9c, 0xe8, 0x86));
    vert.setColorAt(1.0, QColor(0x2c, 0x96, 0x28));
    p.setBrush(vert);
    p.setPen(QPen(QColor(0x1d, 0x6a, 0x1a), 1));
    p.drawEllipse(QRectF(0.5, 0.5, 13, 13));
    QPainterPath coche;
    coche.moveTo(3.6, 7.3);
    coche.lineTo(6.0, 9.8);
    coche.lineTo(10.4, 4.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(coche);
    return image;
}

// The logotype's round speed dial with its needle.
void dessinerCadran(QPainter& p, const QRectF& cadran)
{
    const double diametre = cadran.width();
    const QPointF c = cadran.center();

    QRadialGradient fondCadran(c - QPointF(diametre * 0.15, diametre * 0.2), diametre * 0.7);
    fondCadran.setColorAt(0.0, QColor(255, 255, 255, 70));
    fondCadran.setColorAt(1.0, QColor(255, 255, 255, 15));
    p.setBrush(fondCadran);
    p.setPen(QPen(QColor(255, 255, 255, 210), std::max(1.5, diametre / 22)));
    p.drawEllipse(cadran);

    // The arc ring is inset 17% of the diameter on every side.
    const QRectF arc = cadran.adjusted(diametre * 0.17, diametre * 0.17, -diametre * 0.17, -diametre * 0.17);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 120), std::max(2.0, diametre / 14), Qt::SolidLine, Qt::FlatCap));
    // Angles are in sixteenths of a degree and negative spans run clockwise: the first arc goes
    // from 210 to 90 degrees, the green one from 90 to -30, together 240 degrees of dial.
    p.drawArc(arc, 210 * 16, -120 * 16);
    p.setPen(QPen(QColor(0x9d, 0xff, 0xb8), std::max(2.0, diametre / 14), Qt::SolidLine, Qt::FlatCap));
    p.drawArc(arc, 90 * 16, -120 * 16);

    // The needle points at -35 degrees in screen coordinates, where y grows downward, so it leans
    // up and right from the centre.
    const double angle = -35.0 * std::numbers::pi / 180.0;
    const double rayon = diametre * 0.36;
    const QPointF pointe(c.x() + rayon * std::cos(angle), c.y() + rayon * std::sin(angle));
    p.setPen(QPen(Qt::white, std::max(1.5, diametre / 20), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, pointe);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(c, diametre * 0.07, diametre * 0.07);
}

// Our logotype: the dial above the word "Korvel".
void dessinerLogo(QPainter& p, const QRectF& zone)
{
    // The dial is 42% of the zone's width but never wider than 58 pixels; the font is 20% of the
    // width, clamped to 12..28 pixels.
    const double diametre = std::min(zone.width() * 0.42, 58.0);
    const QRectF cadran(zone.center().x() - diametre / 2, zone.top(), diametre, diametre);
    dessinerCadran(p, cadran);

    QFont police(QStringLiteral("Arial"));
    police.setBold(true);
    police.setItalic(true);
    police.setPixelSize(int(std::clamp(zone.width() * 0.2, 12.0, 28.0)));
    p.setFont(police);
    const QRectF zoneNom(zone.left(), cadran.bottom() + 4, zone.width(), police.pixelSize() * 1.5);
    // A translucent black copy offset by one pixel is drawn first as a shadow under the white
    // name.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(zoneNom.translated(1, 1), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Korvel"));
    p.setPen(Qt::white);
    p.drawText(zoneNom, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Korvel"));
}

} // namespace

const QPixmap& Etoiles(int n)
{
    // Built on the first call at 30 pixels high; the reference stays valid for the program's life.
    static const std::array<QPixmap, kMaxEtoiles + 1> images = [] {
        std::array<QPixmap, kMaxEtoiles + 1> t;
        for (int i = 0; i <= kMaxEtoiles; ++i)
            t[i] = dessinerEtoiles(30, i);
        return t;
    }();
    return images[std::clamp(n, 0, kMaxEtoiles)];
}

const QPixmap& PetitesEtoiles(int n)
{
    static const std::array<QPixmap, kMaxEtoiles + 1> images = [] {
        std::array<QPixmap, kMaxEtoiles + 1> t;
        for (int i = 0; i <= kMaxEtoiles; ++i)
            t[i] = dessinerEtoiles(12, i);
        return t;
    }();
    return images[std::clamp(n, 0, kMaxEtoiles)];
}

const QPixmap& Fond()
{
    static const QPixmap image = dessinerFond();
    return image;
}

const QPixmap& Chiffre(int d)
{
    // All ten digit pictures are drawn together on the first call; d is clamped to 0..9.
    static const std::array<QPixmap, 10> images = [] {
        std::array<QPixmap, 10> t;
        for (int i = 0; i < 10; ++i)
            t[i] = dessinerChiffre(i);
        return t;
    }();
    return images[std::clamp(d, 0, 9)];
}

QSize TailleChiffre()
{
    return kTailleChiffre;
}

const QPixmap& Puce()
{
    static const QPixmap image = dessinerPuce();
    return image;
}

// Not cached: a new picture is drawn on every call, at least 1 × 1 so the painter always has a
// valid target.
QPixmap Bandeau(QSize taille, const QString& texte)
{
    QPixmap image(taille.expandedTo(QSize(1, 1)));
    const double L = image.width();
    const double H = image.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient bleu(0, 0, 0, H);
    bleu.setColorAt(0.0, QColor(0x0a, 0x2a, 0x66));
    bleu.setColorAt(0.55, QColor(0x1b, 0x58, 0xb0));
    bleu.setColorAt(1.0, QColor(0x46, 0x90, 0xde));
    p.fillRect(image.rect(), bleu);

    // Faint diagonal waves, the same mood as the chart background.
    p.setPen(Qt::NoPen);
    p.save();
    // The waves are drawn in a frame moved down 35% of the height and turned -20 degrees, 1.6
    // times as wide as the picture so the tilted bands still cross it; their period never drops
    // below 60.
    p.translate(0, H * 0.35);
    p.rotate(-20);
    for (int k = 0; k < 3; ++k) {
        p.setBrush(QColor(255, 255, 255, 14 + 6 * k));
        p.drawPath(bandeOndulee(L * 1.6, H * 0.12 * k, H * 0.03, H * 0.06, std::max(60.0, L), k * 1.7));
    }
    p.restore();

    // The margin is 10% of the width with a floor of 6; the logo zone is 40% of the height tall,
    // starting 1.5 margins down.
    const double marge = std::max(6.0, L * 0.1);
    dessinerLogo(p, QRectF(marge, marge * 1.5, L - 2 * marge, H * 0.4));

    QFont police(QStringLiteral("Arial"));
    police.setBold(true);
    police.setPixelSize(13);
    p.setFont(police);
    const QFontMetricsF fm(police);
    const QRectF largeurTexte(marge, 0, L - 2 * marge, H);
    // The text is measured wrapped to the margin width, then placed with its bottom two margins
    // above the picture's bottom: for H 400, margin 10 and a 48-pixel block it starts at y 332.
    const QRectF encombrement = fm.boundingRect(largeurTexte, Qt::TextWordWrap | Qt::AlignLeft, texte);
    const QRectF zoneTexte(marge, H - marge * 2 - encombrement.height(), L - 2 * marge, encombrement.height());
    p.setPen(Qt::white);
    p.drawText(zoneTexte, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, texte);
    return image;
}

QPixmap Logo(QSize taille)
{
    // Transparent, at least 1 × 1; the dial takes 90% of the height with a 5% inset and the name
    // fills the space to its right.
    QPixmap image(taille.expandedTo(QSize(1, 1)));
    image.fill(Qt::transparent);
    const double H = image.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double diametre = H * 0.9;
    dessinerCadran(p, QRectF(H * 0.05, H * 0.05, diametre, diametre));

    QFont police(QStringLiteral("Arial"));
    police.setBold(true);
    police.setItalic(true);
    // The font is half the height, 8 pixels at least, and the name is centred vertically beside
    // the dial.
    police.setPixelSize(std::max(8, int(H * 0.5)));
    p.setFont(police);
    const QRectF zoneNom(diametre + H * 0.25, 0, image.width() - diametre - H * 0.3, H);
    const QString nom = QStringLiteral("Korvel 2008");
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(zoneNom.translated(1.5, 1.5), Qt::AlignLeft | Qt::AlignVCenter, nom);
    p.setPen(Qt::white);
    p.drawText(zoneNom, Qt::AlignLeft | Qt::AlignVCenter, nom);
    return image;
}

void PeindreDegradeLanceur(QPainter& p, const QRectF& zone)
{
    // The colour runs across the zone from its left edge to its right edge.
    QLinearGradient degrade(zone.topLeft(), zone.topRight());
    degrade.setColorAt(0.0, QColor(0x48, 0x6D, 0xA2));
    degrade.setColorAt(1.0, QColor(0x68, 0xBC, 0x66));
    p.fillRect(zone, degrade);
}

} // namespace kv::images
