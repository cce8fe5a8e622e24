/*
 * Implements the shared widget helpers: each makes its widget or layout under the given parent,
 * sets the object name the tests look up, and applies the suite's colours and fonts. Bandeau and
 * Boite draw through the suite's image and colour helpers, PreparerFenetrePage sets a page's frame
 * flags and colour, and RenommerControles renames controls found by name, so it must run after
 * they exist.
 */
#include "common/KVWidgets.h"

#include "common/KVAide.h"
#include "common/KVCouleurs.h"
#include "common/KVImages.h"
#include "platform/KVErreur.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

namespace kv {

namespace {

// Fixed width in pixels of every left strip; only the height changes from window to window.
constexpr int LargeurBandeau = 150;

} // namespace

QLabel* Libelle(QWidget* parent, const QString& nom, const QString& texte, bool gras)
{
    auto* l = new QLabel(texte, parent);
    // An empty name leaves the label's default object name untouched.
    if (!nom.isEmpty())
        l->setObjectName(nom);
    if (gras)
        Gras(l);
    return l;
}

void Gras(QLabel* libelle, bool gras)
{
    QFont f = libelle->font();
    f.setBold(gras);
    libelle->setFont(f);
}

QPushButton* Bouton(QWidget* parent, const QString& nom, const QString& texte)
{
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    b->setMinimumWidth(100);
    return b;
}

QFrame* Boite(QWidget* parent, const QString& nom)
{
    auto* f = new QFrame(parent);
    f->setObjectName(nom);
    // The QFrame#name selector limits the border and radius to this frame, so child widgets do not
    // pick them up.
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: %2; border: 1px solid #a9b7c6; border-radius: 10px; }")
                         .arg(nom, CouleurBoite().name()));
    return f;
}

QLabel* Bandeau(QWidget* parent, int hauteur, const QString& texte, const QString& nomLibelle)
{
    auto* bandeau = new QLabel(parent);
    bandeau->setObjectName(QStringLiteral("Bandeau"));
    // With a label name the picture is drawn without text, since the label carries it; without one
    // the text goes into the picture and no child label is made.
    bandeau->setPixmap(images::Bandeau(QSize(LargeurBandeau, hauteur), nomLibelle.isEmpty() ? texte : QString()));
    bandeau->setFixedSize(LargeurBandeau, hauteur);
    if (nomLibelle.isEmpty())
        return bandeau;

    auto* libelle = new QLabel(texte, bandeau);
    libelle->setObjectName(nomLibelle);
    libelle->setWordWrap(true);
    QFont police(QStringLiteral("Arial"));
    police.setBold(true);
    police.setPixelSize(13);
    libelle->setFont(police);
    libelle->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    auto* v = new QVBoxLayout(bandeau);
    // The stretch above and the 30-pixel bottom margin pin the label near the foot of the strip,
    // 15 pixels in from each side.
    v->setContentsMargins(15, 0, 15, 30);
    v->addStretch(1);
    v->addWidget(libelle);
    return bandeau;
}

void Colorer(QWidget* w, const QColor& couleur)
{
    // Without autoFillBackground the Window colour of the palette is not painted for a child
    // widget.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, couleur);
    pal.setColor(QPalette::Button, couleur);
    w->setPalette(pal);
}

void Centrer(QWidget* fenetre)
{
    // With no primary screen the window stays where it is.
    if (QScreen* ecran = QGuiApplication::primaryScreen()) {
        const QRect zone = ecran->availableGeometry();
        // Example: on an available area of 1920×1040 at the origin, whose centre is (959, 519), a
        // 500×300 window moves to (709, 369).
        fenetre->move(zone.center() - QPoint(fenetre->width() / 2, fenetre->height() / 2));
    }
}

void BrancherAide(QWidget* fenetre, int contexte, const QString& page)
{
    auto* f1 = new QShortcut(QKeySequence::HelpContents, fenetre);
    // The shortcut is a child of the window and the window is the context of the connection, so
    // both go away with it.
    QObject::connect(f1, &QShortcut::activated, fenetre, [fenetre, contexte, page] { OuvrirAide(fenetre, contexte, page); });
}

BoutonsOkAnnuler AjouterBoutonsOkAnnuler(QWidget* parent, QBoxLayout* colonne, const QString& nomOk,
                                         const QString& nomAnnuler)
{
    BoutonsOkAnnuler b;
    auto* rangee = new QHBoxLayout;
    rangee->addStretch(1);
    b.ok = new QPushButton(QStringLiteral("&OK"), parent);
    b.ok->setObjectName(nomOk);
    // OK is the default button, so Enter in the window triggers it.
    b.ok->setDefault(true);
    b.annuler = new QPushButton(QStringLiteral("&Annuler"), parent);
    b.annuler->setObjectName(nomAnnuler);
    rangee->addWidget(b.ok);
    rangee->addWidget(b.annuler);
    colonne->addLayout(rangee);
    return b;
}

void PreparerFenetrePage(QDialog* page, const QString& legende)
{
    // CustomizeWindowHint with only WindowTitleHint keeps a title bar but drops the close,
    // minimise and maximise buttons.
    page->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    page->setWindowTitle(legende);
    Colorer(page, CouleurPage());
}

void RenommerControles(QWidget* page, std::initializer_list<std::pair<const char*, const char*>> noms)
{
    for (const auto& [ancien, nouveau] : noms) {
        // The first old name not found below the page throws, leaving the pairs before it already
        // renamed.
        QWidget* w = page->findChild<QWidget*>(QLatin1String(ancien));
        if (!w)
            throw Erreur(std::string("Contrôle introuvable sur la page : ") + ancien);
        w->setObjectName(QLatin1String(nouveau));
    }
}

} // namespace kv
