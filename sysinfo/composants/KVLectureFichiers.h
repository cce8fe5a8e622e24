#pragma once
// Reads of files that a user may have put anywhere (home folder, /etc): regular files only, so a
// FIFO or a device never blocks the gathering, and never more than asked.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kv::composants {

// The bytes of a regular file (symbolic links followed); empty for anything else, a missing file
// or one larger than `maximum`. Not for /proc and /sys, whose files tell a size of 0 or 4096.
QByteArray LireFichierRegulier(const QString& chemin, qint64 maximum = 1 << 20);
QStringList LignesFichierRegulier(const QString& chemin, qint64 maximum = 1 << 20);

bool EstFichierRegulier(const QString& chemin);

} // namespace kv::composants
