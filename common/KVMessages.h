#pragma once
// Message boxes with the suite's captions; "\r" in a text is a line break.
#include <QMessageBox>
#include <QString>

namespace kv {

QString AvecSautsDeLigne(QString texte);

void MessageErreur(QWidget* parent, const QString& titre, const QString& texte);
void MessageInformation(QWidget* parent, const QString& titre, const QString& texte);
void MessageAvertissement(QWidget* parent, const QString& titre, const QString& texte);

} // namespace kv
