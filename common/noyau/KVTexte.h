#pragma once
// Texts of the suite written with "\r" for a line break, as the message boxes take them.
#include <QString>

namespace kv {

// The same text with "\n" line breaks, for a terminal or a Qt widget.
QString AvecSautsDeLigne(QString texte);

} // namespace kv
