/*
 * Shows the "ABOUT" picture in a borderless splash window of the picture's own size, 500 × 260,
 * centred on screen.
 */
#include "programs/Korvel/SplashForm.h"

#include "common/KVWidgets.h"
#include "programs/Korvel/Icones.h"

#include <QLabel>

namespace kv::lanceur {

TSplashForm::TSplashForm(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setWindowTitle(QStringLiteral("Korvel 2008"));
    setFixedSize(500, 260);
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(ImageAPropos());
    image->setGeometry(rect());
    Centrer(this);
}

} // namespace kv::lanceur
