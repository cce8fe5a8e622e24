/*
 * Builds and runs the dialog that publishes a benchmark result; the module's publication
 * description picks the labels and whether a second value row and an overclocking box appear. Each
 * show copies Valeur and Valeur2 into their labels and clears the entries. Envoyer gathers the
 * fields into a DemandePublication and calls Publier, which calls back between its waits; that
 * callback handles events and aborts by throwing once reject has set annule_. Success shows an
 * information box and accepts; failure shows an error box and leaves the dialog open for another
 * try.
 */
#include "common/KV_EnvoyerResultatDlg.h"

#include "common/KVCouleurs.h"
#include "common/KVCurseur.h"
#include "common/KVMessages.h"
#include "common/KVWidgets.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>
#include <QCheckBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

TEnvoyerResultatDlg::TEnvoyerResultatDlg(const QString& codeModule, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      description_(kv::DescriptionDuModule(codeModule))
{
    setObjectName(QStringLiteral("EnvoyerResultatDlg"));
    setWindowTitle(QStringLiteral("Publier vos résultats sur le Web Korvel"));
    setModal(true);
    // A secondary window: closing it, however, goes back to the results page. Without this Qt
    // would see the last main window close (the page belongs to the hidden test page) and quit.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kv::CouleurPage());
    setPalette(pal);

    auto* Label9 = Libelle(this, QStringLiteral("Label9"), QStringLiteral("Publier vos résultats sur le Web Korvel"));
    QFont titre = Label9->font();
    titre.setBold(true);
    titre.setPointSizeF(titre.pointSizeF() * 1.3);
    Label9->setFont(titre);
    auto* Label1 = Libelle(this, QStringLiteral("Label1"),
                           QStringLiteral("Vous avez testé les performances d'un matériel avec Korvel,            "
                                          "vous pouvez faire profiter de vos tests les autres utilisateurs de Korvel !"));
    Label1->setWordWrap(true);
    auto* Label6 = Libelle(this, QStringLiteral("Label6"), QStringLiteral("Indiquez le matériel testé et éventuellement votre mail."));
    QFont gras = Label6->font();
    gras.setBold(true);
    Label6->setFont(gras);

    // The module's texts are UTF-8 byte strings, hence fromUtf8.
    auto* Label2 = Libelle(this, QStringLiteral("Label2"), QString::fromUtf8(description_.libelleMateriel));
    Materiel = new QLineEdit(this);
    Materiel->setObjectName(QStringLiteral("Materiel"));
    Materiel->setMinimumWidth(300);
    auto* Label8 = Libelle(this, QStringLiteral("Label8"), QString::fromUtf8(description_.exemple));
    QFont petit = Label8->font();
    petit.setItalic(true);
    Label8->setFont(petit);
    auto* Label3 = Libelle(this, QStringLiteral("Label3"), QString::fromUtf8(description_.libelleValeur));
    Indice = Libelle(this, QStringLiteral("Indice"), QString());
    Indice->setFont(gras);
    auto* Label4 = Libelle(this, QStringLiteral("Label4"), QStringLiteral("Votre e-mail :"));
    EMail = new QLineEdit(this);
    EMail->setObjectName(QStringLiteral("EMail"));
    auto* Label5 = Libelle(this, QStringLiteral("Label5"), QStringLiteral("(facultatif)"));

    auto* grille = new QGridLayout;
    grille->setHorizontalSpacing(10);
    int ligne = 0;
    grille->addWidget(Label2, ligne, 0);
    grille->addWidget(Materiel, ligne, 1, 1, 2);
    ++ligne;
    grille->addWidget(Label8, ligne, 1, 1, 2);
    ++ligne;
    grille->addWidget(Label3, ligne, 0);
    grille->addWidget(Indice, ligne, 1, 1, 2);
    ++ligne;
    // The second value row and Indice2 exist only for modules with a second value; otherwise
    // Indice2 stays null, which FormActivate checks.
    if (description_.secondeValeur) {
        grille->addWidget(Libelle(this, QStringLiteral("Label7"), QStringLiteral("Débit lecture :")), ligne, 0);
        Indice2 = Libelle(this, QStringLiteral("Indice2"), QString());
        Indice2->setFont(gras);
        grille->addWidget(Indice2, ligne, 1, 1, 2);
        ++ligne;
    }
    grille->addWidget(Label4, ligne, 0);
    grille->addWidget(EMail, ligne, 1);
    grille->addWidget(Label5, ligne, 2);
    grille->setColumnStretch(1, 1);

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(18, 14, 18, 14);
    colonne->addWidget(Label9);
    colonne->addWidget(Label1);
    colonne->addSpacing(6);
    colonne->addWidget(Label6);
    colonne->addSpacing(4);
    colonne->addLayout(grille);
    // Likewise checkOverClocked exists only when the module asks for the box; a null box is sent
    // as not overclocked.
    if (description_.caseOverclocking) {
        colonne->addSpacing(6);
        colonne->addWidget(Libelle(this, QStringLiteral("Label10"),
                                   QStringLiteral("Si votre processeur est overclocké, cochez la case correspondante.")));
        checkOverClocked = new QCheckBox(QStringLiteral("Le processeur est overclocké"), this);
        checkOverClocked->setObjectName(QStringLiteral("checkOverClocked"));
        colonne->addWidget(checkOverClocked);
    }
    colonne->addSpacing(8);

    Button1 = new QPushButton(QStringLiteral("&Envoyer"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Annuler"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Annuler is not auto-default, so Enter goes to Envoyer even while Annuler has the focus.
    Button2->setAutoDefault(false);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(Button1);
    boutons->addWidget(Button2);
    colonne->addLayout(boutons);

    connect(Button1, &QPushButton::clicked, this, &TEnvoyerResultatDlg::TransparentButton1Click);
    connect(Button2, &QPushButton::clicked, this, &TEnvoyerResultatDlg::TransparentButton3Click);

    // The blanks of this text put "vous pouvez…" on a line of its own: the label is just too
    // narrow to hold the next word after them.
    // When the font allows, the second sentence fits whole on its line.
    const QFontMetrics fm(Label1->font());
    // coupure is where the second sentence starts; premiere and seconde are the pixel widths of
    // the text before it, trailing blanks included, and after it, seconde with 2 pixels to spare.
    const int coupure = static_cast<int>(Label1->text().indexOf(QLatin1String("vous pouvez")));
    const int premiere = fm.horizontalAdvance(Label1->text().left(coupure));
    const int seconde = fm.horizontalAdvance(Label1->text().mid(coupure)) + 2;
    // If the second sentence is narrower than the first part plus "vous", the label takes the
    // wider of the two so that sentence fits one line; otherwise it is the first part plus "vo",
    // too narrow for the next word. Example: premiere 400, seconde 380, "vous" 30: 380 < 430, so
    // the width is 400.
    Label1->setFixedWidth(seconde < premiere + fm.horizontalAdvance(QStringLiteral("vous"))
                              ? std::max(seconde, premiere)
                              : premiere + fm.horizontalAdvance(QStringLiteral("vo")));
    // SetFixedSize makes the dialog exactly its layout's size hint, so the fixed label width sets
    // the dialog's width.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TEnvoyerResultatDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Every show event, spontaneous ones included, refreshes the values and clears both entries.
    FormActivate();
}

void TEnvoyerResultatDlg::FormActivate()
{
    Indice->setText(Valeur);
    if (Indice2)
        Indice2->setText(Valeur2);
    Materiel->clear();
    EMail->clear();
    Materiel->setFocus();
}

void TEnvoyerResultatDlg::TransparentButton1Click()
{
    kv::DemandePublication demande;
    demande.materiel = Materiel->text();
    demande.email = EMail->text();
    demande.valeur = Valeur;
    demande.valeur2 = Valeur2;
    demande.valeur3 = Valeur3;
    demande.overclocke = checkOverClocked && checkOverClocked->isChecked();

    // The request runs here while the dialog keeps handling its events: "&Annuler" stays live and
    // aborts it; nothing else can be changed meanwhile.
    struct Annulation {};
    // Envoyer and the entries are locked while Annuler stays enabled, so only cancelling can act
    // while the request waits.
    Button1->setEnabled(false);
    Materiel->setReadOnly(true);
    EMail->setReadOnly(true);
    if (checkOverClocked)
        checkOverClocked->setEnabled(false);
    envoiEnCours_ = true;
    annule_ = false;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // retablir undoes each step of the lock, cursor included; every exit path below calls it once,
    // so the override cursor is restored once for the one set above.
    auto retablir = [this] {
        envoiEnCours_ = false;
        QApplication::restoreOverrideCursor();
        Button1->setEnabled(true);
        Materiel->setReadOnly(false);
        EMail->setReadOnly(false);
        if (checkOverClocked)
            checkOverClocked->setEnabled(true);
    };
    kv::ResultatPublication r;
    try {
        r = kv::Publier(description_, demande, [this] {
            // Publier calls this between its waits; handling events here lets Annuler, Escape and
            // the close box reach reject, which at this point only sets annule_.
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (annule_)
                throw Annulation{};
        });
    } catch (const Annulation&) {
        // The lock is lifted first so envoiEnCours_ is false, then the base reject closes the
        // dialog instead of the override, which would only set annule_ again.
        retablir();
        QDialog::reject();
        return;
    } catch (...) {
        // Any other exception is passed on after the window is unlocked and the cursor restored.
        retablir();
        throw;
    }
    retablir();

    // A failed request keeps the dialog open with its entries for another attempt.
    if (!r.reussi) {
        kv::MessageErreur(this, r.titre, r.texte);
        return;
    }
    kv::MessageInformation(this, r.titre, r.texte);
    accept();
}

void TEnvoyerResultatDlg::TransparentButton3Click()
{
    reject();
}

void TEnvoyerResultatDlg::reject()
{
    // During a send, reject only records the cancel; the dialog closes from the send path once
    // Publier has been left.
    if (envoiEnCours_) {
        annule_ = true;  // the waiting request sees it at its next turn, within about 15 ms
        return;
    }
    QDialog::reject();
}

} // namespace kv
