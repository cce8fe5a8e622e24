#pragma once
// Screen colours of the suite. The values are kept as 0x00BBGGRR, the byte order the suite has
// always stored them in, and turned into QColor in one place.
#include <QColor>
#include <QtGlobal>

namespace kv {

// 0x00BBGGRR -> QColor(r, g, b). The top byte is ignored.
inline QColor CouleurDepuisBGR(quint32 bgr)
{
    return QColor(int(bgr & 0xFFu), int((bgr >> 8) & 0xFFu), int((bgr >> 16) & 0xFFu));
}

inline constexpr quint32 BGR_Page = 0x00D8E9EC;            // introduction, test and results pages
inline constexpr quint32 BGR_Graphique = 0x00EDF3F4;       // chart panel and both gradient ends
inline constexpr quint32 BGR_Boite = 0x00EEF3F4;           // rounded result boxes
inline constexpr quint32 BGR_VotreMachine = 0x0050E4C2;    // the tested machine's bar
inline constexpr quint32 BGR_Reference = 0x009BA512;       // reference bars
inline constexpr quint32 BGR_Argent = 0x00C0C0C0;          // reference bars of the other charts

inline QColor CouleurPage() { return CouleurDepuisBGR(BGR_Page); }
inline QColor CouleurGraphique() { return CouleurDepuisBGR(BGR_Graphique); }
inline QColor CouleurBoite() { return CouleurDepuisBGR(BGR_Boite); }
inline QColor CouleurVotreMachine() { return CouleurDepuisBGR(BGR_VotreMachine); }
inline QColor CouleurReference() { return CouleurDepuisBGR(BGR_Reference); }
inline QColor CouleurArgent() { return CouleurDepuisBGR(BGR_Argent); }

} // namespace kv
