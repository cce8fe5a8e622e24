/*
 * Builds the modal About dialog: a fixed 510 × 313 window whose picture label is the parent of the
 * version line and of a clickable address caption, with an OK button that accepts the dialog. The
 * constructor lays out every widget once. The version text is filled in, and the dialog centred,
 * in showEvent. A click on the caption hands the address to the desktop only when an opener
 * program is found on the search path.
 */
#include "programs/Korvel/AboutBox.h"

#include "common/KVBureau.h"
#include "common/KVWidgets.h"
#include "common/noyau/KV_COM.h"
#include "programs/Korvel/Controles.h"
#include "programs/Korvel/Icones.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

// The launcher's version, shown by its About box.
KV_VERSION_PROGRAMME("8.0.2", "25/02/2008")

namespace kv::lanceur {

const char* const AdresseWeb = "http://www.korvel.example/";

QString TexteVersion(const QString& version, const QString& date)
{
    QString texte = QStringLiteral("Version ") + version;
    if (!date.isEmpty())
        texte += QStringLiteral(" du ") + date;
    return texte;
}

namespace {
QFont PoliceBlanche(bool souligne)
{
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(13);
    f.setUnderline(souligne);
    return f;
}
} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("A propos de Korvel"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(510, 313);

    const QPixmap& image = ImageAPropos();
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(image);
    // The picture sits at 5,5 at its own size; the labels below are children of Image1, so their
    // geometry is relative to the picture, not to the dialog.
    Image1->setGeometry(5, 5, image.width(), image.height());

    QPalette blanc;
    blanc.setColor(QPalette::WindowText, Qt::white);
    VersionNum = new QLabel(Image1);
    VersionNum->setObjectName(QStringLiteral("VersionNum"));
    VersionNum->setFont(PoliceBlanche(false));
    VersionNum->setPalette(blanc);
    VersionNum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Right-aligned in a 285-wide box starting at x 200, the version text always ends at x 485 of
    // the picture, whatever its length.
    VersionNum->setGeometry(200, 190, 285, 20);

    Label1 = new TLibelleCliquable(QString::fromLatin1(AdresseWeb), Image1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(PoliceBlanche(true));
    Label1->setPalette(blanc);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->setGeometry(36, 226, 300, 20);
    connect(Label1, &TLibelleCliquable::clicked, this, [] {
        // Without a desktop opener there is nobody to ask; nothing is shown, as for any other start.
        if (!QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
            QDesktopServices::openUrl(QUrl(QString::fromLatin1(AdresseWeb)));
    });

    Button1 = Bouton(this, QStringLiteral("Button1"), QStringLiteral("&OK"));
    Button1->setDefault(true);
    // Derived from the fixed size: 510 − 5 − 100 = 405 and 313 − 8 − 30 = 275 put the 100 × 30
    // button 5 pixels from the right and 8 from the bottom, so a change to setFixedSize needs this
    // line changed too.
    Button1->setGeometry(510 - 5 - 100, 313 - 8 - 30, 100, 30);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::showEvent(QShowEvent* e)
{
    // Set on each showing rather than in the constructor, so the current VersionLogiciel and
    // DateVersion are read every time; Centrer runs before the base handler.
    VersionNum->setText(TexteVersion(QString::fromUtf8(VersionLogiciel), QString::fromUtf8(DateVersion)));
    Centrer(this);
    QDialog::showEvent(e);
}

} // namespace kv::lanceur
