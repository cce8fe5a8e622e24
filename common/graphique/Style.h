#pragma once
// Fonts, colours and spacing shared by the chart's source files (KVChart.cpp, KVChartCalque.cpp).
// Font sizes are in pixels so that the chart looks the same whatever the screen's resolution.
#include <QColor>
#include <QFont>
#include <QMargins>
#include <QString>

namespace kv::graphique {

inline const QColor kTexte(0x1a, 0x1a, 0x1a);
inline const QColor kTraitAxe(0x70, 0x70, 0x70);
inline constexpr int kPoliceAxe = 10;
inline constexpr int kPoliceTitre = 11;
inline constexpr int kPoliceMarque = 10;
inline constexpr int kPoliceForme = 11;
inline constexpr int kEcartLibelles = 6;  // between a label and its axis line
inline const QMargins kMarges(6, 8, 14, 4);

inline QFont police(int pixels, bool gras = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(gras);
    return f;
}

} // namespace kv::graphique
