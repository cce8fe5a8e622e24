#pragma once
// Message boxes with the suite's captions; "\r" in a text is a line break.
#include "common/noyau/KVTexte.h"

#include <QMessageBox>
#include <QString>

namespace kv {

void MessageErreur(QWidget* parent, const QString& titre, const QString& texte);
void MessageInformation(QWidget* parent, const QString& titre, const QString& texte);
void MessageAvertissement(QWidget* parent, const QString& titre, const QString& texte);

} // namespace kv
