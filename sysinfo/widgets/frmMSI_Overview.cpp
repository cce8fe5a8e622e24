/*
 * Builds the overview dialog: a gradient banner over a tab widget with one TKVLignesInfo page per
 * Page, plus Rafraîchir and OK buttons. The constructor creates every page and only hides the tabs
 * whose bit is clear, so LignesDe returns a page for any Page. Preparer gathers data only when the
 * source has none yet, while Rafraichir always gathers again. Both then fill every page, hidden
 * ones included, from source_.Lignes under a wait cursor. Afficher builds the dialog on the stack,
 * centres it, prepares it and runs it modally, so it is destroyed when exec returns.
 */
#include "sysinfo/widgets/frmMSI_Overview.h"

#include "common/KVAide.h"
#include "common/KVImages.h"
#include "common/KVWidgets.h"
#include "sysinfo/widgets/KVLignesInfo.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kv::sysinfo {

// Indexed by page number, in the same order as NomsPages and the tabs added in the constructor;
// the leading and trailing blanks are part of the shown caption.
const std::array<const char*, NombrePages> LegendesPages = {
    " Machine ",      " Système d'exploitation", " CPU ",         " Mémoire",   " Affichage",
    " Moniteur ",     " APM ",                   " Media/audio",  " Réseau",    " Périphériques",
    " Imprimantes",   " Stockage",               " USB ",         " Moteurs logiciels", " Lecteurs",
    "Heure/zone",     " Démarrage",              " Logiciels",    " Processes ", "About",
    " Drivers ",      " Services ",
};

namespace {

// Object names of the tab pages, one per page.
const std::array<const char*, NombrePages> NomsPages = {
    "tsMachine", "tsOS",      "tsCPU",     "tsMemory",   "tsDisplay", "tsMonitor",   "tsAPM",      "tsMedia",
    "tsNetwork", "tsDevices", "tsPrinters", "tsStorage", "tsUSB",     "tsEngines",   "tsDrives",   "tsTimeZone",
    "tsStartup", "tsSoftware", "tsProcesses", "tsAbout", "tsDrivers", "tsServices",
};

constexpr int kHauteurBanniere = 64;
constexpr int kContexteAide = 1502;

// The launcher's gradient with the logo at its right end.
class Banniere : public QWidget {
public:
    // The logo is made once, at 250×60, and repainted from this pixmap on each paint event.
    explicit Banniere(QWidget* parent) : QWidget(parent), logo_(images::Logo(QSize(250, 60)))
    {
        setObjectName(QStringLiteral("GMPanel1"));
        setFixedHeight(kHauteurBanniere);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        images::PeindreDegradeLanceur(p, rect());
        // The logo sits 8 pixels from the right edge, centred vertically; a 60-pixel-high logo in
        // the 64-pixel banner gets y = (64 - 60) / 2 = 2.
        p.drawPixmap(width() - logo_.width() - 8, (height() - logo_.height()) / 2, logo_);
    }

private:
    QPixmap logo_;
};

// The hourglass while the data are gathered and the pages filled.
class Sablier {
public:
    // Sets the wait cursor on construction and restores it on destruction, so it comes back even
    // if gathering throws. Copying is deleted because a copy would restore the cursor a second
    // time for one set.
    Sablier() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sablier() { QApplication::restoreOverrideCursor(); }
    Sablier(const Sablier&) = delete;
    Sablier& operator=(const Sablier&) = delete;
};

} // namespace

TfrmMSI_Overview::TfrmMSI_Overview(SourceInfos& source, EnsemblePages pages, QWidget* parent)
    : QDialog(parent), source_(source), pages_(pages & ToutesLesPages)
{
    setObjectName(QStringLiteral("frmMSI_Overview"));
    setWindowTitle(QStringLiteral("Korvel 2008"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(680, 540);

    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 10);
    colonne->setSpacing(8);
    colonne->addWidget(new Banniere(this));

    onglets_ = new QTabWidget(this);
    onglets_->setObjectName(QStringLiteral("pc"));
    onglets_->setUsesScrollButtons(true);
    // Tab index equals page index here, which the visibility loop below and LignesDe rely on.
    for (int i = 0; i < NombrePages; ++i) {
        auto* lignes = new TKVLignesInfo(onglets_);
        lignes->setObjectName(QString::fromLatin1(NomsPages[std::size_t(i)]));
        lignes_[std::size_t(i)] = lignes;
        onglets_->addTab(lignes, QString::fromUtf8(LegendesPages[std::size_t(i)]));
    }
    // Clear bits hide their tab; the lowest visible page is the one shown first.
    int active = -1;
    for (int i = 0; i < NombrePages; ++i) {
        const bool visible = (pages_ & BitPage(Page(i))) != 0;
        onglets_->setTabVisible(i, visible);
        if (visible && active < 0)
            active = i;
    }
    // With no visible page every tab is hidden and the current index is left as the tab widget set
    // it. With bits only for pages 2 and 5, tab 2 is shown first.
    if (active >= 0)
        onglets_->setCurrentIndex(active);

    auto* cadre = new QVBoxLayout;
    cadre->setContentsMargins(10, 0, 10, 0);
    cadre->addWidget(onglets_, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    rafraichir_ = Bouton(this, QStringLiteral("bRefresh"), QStringLiteral("&Rafraîchir"));
    ok_ = Bouton(this, QStringLiteral("bOK"), QStringLiteral("OK"));
    // Default button, so Enter in the dialog accepts it.
    ok_->setDefault(true);
    boutons->addWidget(rafraichir_);
    boutons->addWidget(ok_);
    cadre->addLayout(boutons);
    colonne->addLayout(cadre, 1);

    connect(rafraichir_, &QPushButton::clicked, this, &TfrmMSI_Overview::Rafraichir);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    BrancherAide(this, kContexteAide);
}

void TfrmMSI_Overview::Preparer()
{
    Sablier sablier;
    // A source that already holds data is shown as it is, without gathering again.
    if (!source_.DejaRassemble())
        source_.Rassembler();
    Remplir();
}

void TfrmMSI_Overview::Rafraichir()
{
    Sablier sablier;
    // Unlike Preparer, always gathers again, even for a source that had data.
    source_.Rassembler();
    Remplir();
}

void TfrmMSI_Overview::Remplir()
{
    // Fills all pages, hidden or not, so pages_ only affects which tabs are shown.
    for (int i = 0; i < NombrePages; ++i)
        lignes_[std::size_t(i)]->Afficher(source_.Lignes(Page(i)));
}

void TfrmMSI_Overview::Afficher(SourceInfos& source, EnsemblePages pages, QWidget* parent)
{
    // On the stack: exec blocks until the dialog closes and the window is destroyed on return. It
    // is centred before filling, so the wait cursor shows over the placed window.
    TfrmMSI_Overview fenetre(source, pages, parent);
    Centrer(&fenetre);
    fenetre.Preparer();
    fenetre.exec();
}

} // namespace kv::sysinfo
