/*
 * Builds the launcher's main window from the fixed tables of sections and entries. The window
 * holds a gradient background, a clickable logo that opens the About box, a row of section
 * buttons, and one rounded page per section, all stacked in the same rectangle with only the
 * chosen one shown. Each entry becomes an icon button and a link caption, and both call Executer.
 * Executer starts a program, opens the information overview on the entry's pages, or shows the
 * update message. Programs start through the Demarreur's two functions, with QProcess and an
 * input-free wait as defaults, and the hourglass is held for the entry's seconds.
 */
#include "programs/Korvel/KVMainDlg.h"

#include "common/KVAide.h"
#include "common/KVImages.h"
#include "common/KVMessages.h"
#include "common/KVWidgets.h"
#include "common/noyau/KV_COM.h"
#include "programs/Korvel/AboutBox.h"
#include "programs/Korvel/Controles.h"
#include "programs/Korvel/Icones.h"
#include "sysinfo/widgets/frmMSI_Overview.h"

#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QPainter>
#include <QProcess>
#include <QTimer>
#include <QToolButton>

namespace kv::lanceur {

namespace {

constexpr QSize kTailleClient(762, 590);
// Every section page takes this same rectangle, so pages overlap and AfficherSection decides which
// one is visible.
constexpr QRect kZonePages(10, 84, 742, 496);
constexpr int kContexteAide = 1501;
// Grid steps: an entry's left edge is 18 + (colonne - 1) × 238, so column 3 starts at 494. Its top
// outside "Informations" is 54 + (ligne - 1) × 104, so row 2 is at 158.
constexpr int kLargeurColonne = 238;
constexpr int kHauteurLigne = 104;
constexpr int kHautGrille = 54;
constexpr int kLargeurTexte = 150;  // the description's word-wrapped box
const QColor kGris(0x6C, 0x6D, 0x6C);

// The window's background, under everything else.
class TGMPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Repaints the whole widget rectangle each time; as the first child it lies under every other
    // control.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        images::PeindreDegradeLanceur(p, rect());
    }
};

// Sizes are in pixels rather than points, so the text keeps to the fixed pixel layout whatever the
// screen's resolution.
QFont Tahoma(int pixels, bool gras = false)
{
    QFont f;
    // Where Tahoma is missing, a sans serif of its width rather than a wider default.
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    f.setPixelSize(pixels);
    f.setBold(gras);
    return f;
}

// The top of an entry's cell in its section.
int HautEntree(const Entree& e)
{
    // In "Informations", rows from 2 are shifted 16 pixels down and spaced 96 apart to clear the
    // rule at 136. Row 1 gives 54, row 2 gives 54 + 16 + 96 = 166, and row 4 gives 358.
    if (e.section != Section::Info)
        return kHautGrille + (e.ligne - 1) * kHauteurLigne;
    // "Informations": its first row stands alone above the rule.
    return e.ligne == 1 ? kHautGrille : kHautGrille + 16 + (e.ligne - 1) * (kHauteurLigne - 8);
}

} // namespace

// Returns what startDetached reports; StartProgram ignores the result.
bool DemarrerDetache(const QString& chemin, const QString& dossierTravail)
{
    // No shell and no desktop opener: the file itself, with no arguments.
    return QProcess::startDetached(chemin, {}, dossierTravail);
}

// A nested loop ends on a single-shot timer. Paint and timer events run meanwhile, but user input
// is excluded from processing for the whole wait.
void AttendreSansSaisie(int millisecondes)
{
    QEventLoop boucle;
    QTimer::singleShot(millisecondes, &boucle, &QEventLoop::quit);
    boucle.exec(QEventLoop::ExcludeUserInputEvents);
}

TKVMainDlg::TKVMainDlg(sysinfo::SourceInfos& MSI, Demarreur demarreur, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint),
      MSI_(MSI), demarreur_(std::move(demarreur))
{
    // Empty functions are replaced here so StartProgram can call both without checks. An empty
    // folder is kept and resolved at each start instead.
    if (!demarreur_.demarrer)
        demarreur_.demarrer = DemarrerDetache;
    if (!demarreur_.attendre)
        demarreur_.attendre = AttendreSansSaisie;

    setObjectName(QStringLiteral("KVMainDlg"));
    setWindowTitle(QStringLiteral("Korvel 2008"));
    setFixedSize(kTailleClient);

    // Every other control is a child of this panel, so the gradient is always drawn beneath them.
    auto* fond = new TGMPanel(this);
    fond->setObjectName(QStringLiteral("GMPanel1"));
    fond->setGeometry(rect());

    auto* logo = new TLibelleCliquable(fond);
    logo->setObjectName(QStringLiteral("Image2"));
    logo->setPixmap(images::Logo(QSize(250, 60)));
    // Right-aligned with an 8-pixel margin: x = 762 - 250 - 8 = 504.
    logo->setGeometry(kTailleClient.width() - 250 - 8, 12, 250, 60);
    logo->setCursor(Qt::PointingHandCursor);

    int x = 12;
    // Section buttons are laid left to right in table order, each 2 pixels after the previous
    // one's fitted width.
    for (const SectionLanceur& s : Sections()) {
        auto* bouton = new QToolButton(fond);
        bouton->setObjectName(QString::fromLatin1(s.bouton));
        bouton->setText(QString::fromUtf8(s.legendeBouton));
        bouton->setIcon(IconeSection(s.dessin, 18));
        bouton->setIconSize(QSize(18, 18));
        bouton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bouton->setAutoRaise(true);
        bouton->setCursor(Qt::PointingHandCursor);
        bouton->setFont(Tahoma(12, true));
        bouton->setStyleSheet(QStringLiteral("QToolButton { color: white; background: transparent; border: none; "
                                             "padding: 2px; }"));
        bouton->adjustSize();
        // Centres the button vertically on y = 54 whatever its fitted height.
        bouton->move(x, 46 - bouton->height() / 2 + 8);
        x += bouton->width() + 2;
        const Section section = s.section;
        connect(bouton, &QToolButton::clicked, this, [this, section] { AfficherSection(section); });

        // kSections lists each of the five sections once, so every slot of pages_ receives a page,
        // indexed by the Section value.
        auto* page = new TPanneauArrondi(fond);
        page->setObjectName(QString::fromLatin1(s.page));
        page->setGeometry(kZonePages);
        auto* titre = new QLabel(QString::fromUtf8(s.titre), page);
        titre->setObjectName(QStringLiteral("Titre") + QString::fromLatin1(s.page));
        titre->setFont(Tahoma(15, true));
        QPalette gris = titre->palette();
        gris.setColor(QPalette::WindowText, kGris);
        titre->setPalette(gris);
        titre->move(20, 12);
        titre->adjustSize();
        auto* trait = new QFrame(page);
        trait->setFrameShape(QFrame::NoFrame);
        trait->setStyleSheet(QStringLiteral("background: #C0C0C0;"));
        trait->setGeometry(20, 38, kZonePages.width() - 40, 1);
        pages_[std::size_t(section)] = page;
    }

    // Entries are built only after every page exists, each on its own section's page.
    for (const Entree& e : Entrees())
        ConstruireEntree(pages_[std::size_t(e.section)], e);
    // "Informations": the rule under its first row.
    auto* shape4 = new QFrame(pages_[std::size_t(Section::Info)]);
    shape4->setObjectName(QStringLiteral("Shape4"));
    shape4->setStyleSheet(QStringLiteral("background: #C0C0C0;"));
    // The rule sits at y = 54 + 82 = 136, between row 1's buttons (54 to 119) and row 2 at 166.
    shape4->setGeometry(30, kHautGrille + 82, kZonePages.width() - 60, 1);

    // Made once and reused: each logo click runs the same box modally.
    apropos_ = new TAboutBox(this);
    connect(logo, &TLibelleCliquable::clicked, this, [this] { apropos_->exec(); });

    // FormCreate: always opens on "Performances".
    for (QWidget* page : pages_)
        page->hide();
    // All pages are hidden first so that only Performances shows, whatever order the table used.
    AfficherSection(Section::Perf);
    BrancherAide(this, kContexteAide);
    Centrer(this);
}

void TKVMainDlg::ConstruireEntree(QWidget* page, const Entree& e)
{
    const int x = 18 + (e.colonne - 1) * kLargeurColonne;
    const int y = HautEntree(e);

    auto* bouton = new QToolButton(page);
    bouton->setObjectName(QString::fromLatin1(e.bouton));
    bouton->setIcon(IconeEntree(e.dessin, 52));
    bouton->setIconSize(QSize(52, 52));
    bouton->setAutoRaise(true);
    bouton->setCursor(Qt::PointingHandCursor);
    bouton->setToolTip(QString::fromUtf8(e.legende));
    bouton->setGeometry(x, y, 65, 65);

    auto* legende = new TURLLabel(page, QString::fromLatin1(e.libelle), QString::fromUtf8(e.legende));
    legende->setWordWrap(true);
    // The caption gets what is left of the column beside the 65-pixel button: 238 - 65 - 14 = 159
    // pixels.
    legende->setFixedWidth(kLargeurColonne - 65 - 14);
    legende->move(x + 70, y + 4);
    legende->adjustSize();

    auto* description = new QLabel(QString::fromUtf8(e.description), page);
    description->setObjectName(QStringLiteral("Description") + QString::fromLatin1(e.libelle));
    description->setWordWrap(true);
    description->setFont(Tahoma(11));
    QPalette gris = description->palette();
    gris.setColor(QPalette::WindowText, kGris);
    description->setPalette(gris);
    description->setFixedWidth(kLargeurTexte);
    // The description is placed under the caption's wrapped height, so a two-line caption pushes
    // it down.
    description->move(x + 70, y + 6 + legende->height());
    description->adjustSize();

    // The lambdas keep a reference to e, an element of the namespace-scope table in
    // TableLanceur.cpp, which lasts for the whole run.
    connect(bouton, &QToolButton::clicked, this, [this, &e] { Executer(e); });
    connect(legende, &TURLLabel::clicked, this, [this, &e] { Executer(e); });
}

void TKVMainDlg::Executer(const Entree& e)
{
    switch (e.action) {
    case Action::Programme:
        // Passes the plain file name and the entry's wait in seconds.
        StartProgram(QString::fromLatin1(e.programme), e.attente);
        break;
    case Action::FenetreInfos:
        sysinfo::TfrmMSI_Overview::Afficher(MSI_, e.pages, this);
        break;
    case Action::MiseAJour:
        MessageInformation(this, QStringLiteral("Korvel 2008"), TexteMiseAJour());
        break;
    }
}

QString TKVMainDlg::TexteMiseAJour()
{
    // The "\r\r" separates the two paragraphs of the message.
    return QStringLiteral("Korvel ne se met pas à jour lui-même par internet.\r\rLes nouvelles versions de la suite "
                          "s'installent comme les autres logiciels de votre ordinateur : par le gestionnaire de "
                          "paquets de votre distribution, ou en reconstruisant Korvel depuis ses sources.");
}

void TKVMainDlg::StartProgram(const QString& fichier, int attente)
{
    // The folder is resolved at each start, so an empty dossier always means
    // RepertoireProgramme().
    const QString dossier = demarreur_.dossier.isEmpty() ? RepertoireProgramme() : demarreur_.dossier;
    // The folder ends in exactly one "/": no second separator before the name.
    demarreur_.demarrer(dossier + fichier, dossier);
    // The hourglass is set after the start request and held for attente × 1000 ms. For example,
    // the configuration explorer's 5 gives 5000 ms.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    demarreur_.attendre(attente * 1000);
    QApplication::restoreOverrideCursor();
}

void TKVMainDlg::AfficherSection(Section section)
{
    // Exactly one page ends up visible, the one whose index equals the section.
    for (std::size_t i = 0; i < pages_.size(); ++i)
        pages_[i]->setVisible(i == std::size_t(section));
    // This is what SectionVisible reports.
    visible_ = section;
    // The new page is painted at once.
    QCoreApplication::processEvents();
}

} // namespace kv::lanceur
