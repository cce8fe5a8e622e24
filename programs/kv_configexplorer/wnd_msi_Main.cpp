/*
 * Runs the explorer's main window: a tabbed MDI area of viewers, each opened on the local machine
 * or on a stored file through FindOrCreateChild. Save, refresh and close act on the active viewer,
 * while the overview pages read MSI_, a live source of the frame's own. Once a second a timer
 * fills the status bar with processor load from two readings of /proc stat and memory use from
 * /proc meminfo. When a tab is activated, its viewer's Vue menu is swapped into the menu bar and
 * the actions needing a tab are enabled or not. Errors go through the afficheurErreur function
 * object.
 */
#include "programs/kv_configexplorer/wnd_msi_Main.h"

#include "common/KVAide.h"
#include "common/KVDialoguesFichiers.h"
#include "platform/KVErreur.h"
#include "programs/kv_configexplorer/RapportXml.h"
#include "programs/kv_configexplorer/mdi_msi_Viewer.h"
#include "programs/kv_configexplorer/wnd_msi_Summary.h"
#include "sysinfo/modele/KVInfoInstantane.h"
#include "sysinfo/modele/KVInfoLecture.h"
#include "sysinfo/widgets/frmMSI_Overview.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QStyle>
#include <QSysInfo>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <unistd.h>
#include <pwd.h>

namespace kv::explorateur {

using namespace kv::sysinfo;

// Reads the aggregate first line of /proc stat ("cpu" then tick counters). The total adds at most
// the first eight counters, and the idle part is the fourth plus, when present, the fifth; fewer
// than four counters or another first line gives no reading.
std::optional<ChargeProcesseur> LireChargeProcesseur(const Racines& racines)
{
    const QStringList lignes = LireLignes(Chemin(racines.proc, "stat"), 64 * 1024);
    if (lignes.isEmpty() || !lignes.first().startsWith(QLatin1String("cpu ")))
        return std::nullopt;
    // simplified() folds the run of blanks after "cpu" so the split gives one counter per word;
    // mid(1) drops the label.
    const QStringList c = lignes.first().simplified().split(QLatin1Char(' ')).mid(1);
    if (c.size() < 4)
        return std::nullopt;
    ChargeProcesseur charge;
    for (qsizetype i = 0; i < c.size() && i < 8; ++i)
        charge.total += c[i].toULongLong();
    charge.inactif = c[3].toULongLong() + (c.size() > 4 ? c[4].toULongLong() : 0);  // idle + iowait
    return charge;
}

// Busy share between two readings, rounded to the nearest percent. Example: totals 1000 then 1200
// and idle 800 then 850 give (100*150+100)/200 = 75. It returns -1 when the total did not grow or
// the idle count went down, and 0 when all new ticks were idle.
int PourcentageCharge(const ChargeProcesseur& avant, const ChargeProcesseur& apres)
{
    if (apres.total <= avant.total || apres.inactif < avant.inactif)
        return -1;
    const quint64 total = apres.total - avant.total, inactif = apres.inactif - avant.inactif;
    return int(inactif >= total ? 0 : (100 * (total - inactif) + total / 2) / total);
}

// Memory in use as a rounded percent, from /proc meminfo values in kB; -1 when no usable figures
// are found.
int ChargeMemoire(const Racines& racines)
{
    QMap<QString, quint64> kio;
    for (const QString& ligne : LireLignes(Chemin(racines.proc, "meminfo"))) {
        const auto [cle, valeur] = Couper(ligne, QLatin1Char(':'));
        // Each key maps to the first blank-separated word of its value, read as a number (0 if not
        // numeric).
        kio.insert(cle, valeur.section(' ', 0, 0).toULongLong());
    }
    const quint64 total = kio.value("MemTotal");
    // Kernels before 3.14 give no MemAvailable: free memory plus the page cache comes close.
    const quint64 disponible = kio.contains("MemAvailable") ? kio.value("MemAvailable")
                                                            : kio.value("MemFree") + kio.value("Buffers") + kio.value("Cached");
    // With no total, or more available than total, the figures are unusable and the caller keeps
    // its old text.
    if (total == 0 || disponible > total)
        return -1;
    // Example: total 3000 and available 1000 give (100*2000+1500)/3000 = 67.
    return int((100 * (total - disponible) + total / 2) / total);
}

Twnd_msi_Main::Twnd_msi_Main(const Racines& racines, const SondesVivantes& sondes, ListesNoms noms, QWidget* parent)
    : QMainWindow(parent), racines_(racines), noms_(std::move(noms)), sondes_(sondes), MSI_(CreerSourceMachine(racines, sondes))
{
    setWindowTitle(QStringLiteral("Korvel : Explorateur de Configuration"));
    resize(761, 631);
    // ShowError goes through this function object; when it is empty, errors are dropped without a
    // message.
    afficheurErreur = [](const QString& message) {
        // No owner window: the box stays up even while the frame is busy.
        QMessageBox boite(QMessageBox::Critical, QStringLiteral("Error"), message, QMessageBox::Ok);
        boite.exec();
    };

    auto* centre = new QWidget(this);
    auto* l = new QVBoxLayout(centre);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    mdi_ = new QMdiArea(centre);
    mdi_->setViewMode(QMdiArea::TabbedView);
    mdi_->setDocumentMode(true);
    mdi_->setTabsClosable(false);
    setCentralWidget(centre);
    // CreerOutils reads centralWidget() and its layout, so it must follow setCentralWidget; it
    // also adds the tool panel before mdi_ is added, which puts the panel above the tabs.
    CreerOutils();
    l->addWidget(mdi_, 1);
    CreerMenus();
    CreerBarreEtat();

    // The tab bar exists because of the tabbed view mode set above; without it there is no tab
    // context menu.
    if (auto* barre = mdi_->findChild<QTabBar*>()) {
        barre->setContextMenuPolicy(Qt::CustomContextMenu);
        barre->setCursor(Qt::PointingHandCursor);
        connect(barre, &QTabBar::customContextMenuRequested, this, &Twnd_msi_Main::MenuOnglet);
    }
    // Also fired with a null window when no tab is active, which takes the Vue menu out of the
    // bar.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* f) {
        ActiverMenuVue(f);
        MettreAJourActions();
    });

    auto* minuterie = new QTimer(this);
    minuterie->setInterval(1000);
    connect(minuterie, &QTimer::timeout, this, &Twnd_msi_Main::RafraichirCharges);
    minuterie->start();
    // A first reading now lets the first timer tick show a percentage.
    chargePrecedente_ = LireChargeProcesseur(racines_);
    MettreAJourActions();
}

Twnd_msi_Main::~Twnd_msi_Main()
{
    // The children go after this frame's menus: they must not call back into it.
    // Every sub-window, also one closed and waiting for its deletion, which the area no longer lists.
    disconnect(mdi_, nullptr, this, nullptr);
    for (QMdiSubWindow* f : mdi_->findChildren<QMdiSubWindow*>())
        disconnect(f, nullptr, this, nullptr);
}

void Twnd_msi_Main::CreerOutils()
{
    auto* ToolPanel = new QWidget(centralWidget());
    ToolPanel->setObjectName("ToolPanel");
    auto* l = new QHBoxLayout(ToolPanel);
    l->setContentsMargins(4, 2, 4, 2);
    struct Bouton {
        const char* nom;
        const char* texte;
        const char* bulle;
        QStyle::StandardPixmap image;
        quint32 pages;
    };
    // A zero page mask marks the report button, which opens the summary dialog; the others show
    // overview pages.
    const Bouton boutons[] = {
        {"sbSaveReport", "Rapport", "Créer un rapport imprimable sur la configuration", QStyle::SP_FileDialogDetailedView, 0},
        {"sbDevices", "Périphériques", "Afficher des informations sur les périphériques (DMA, IRQ)", QStyle::SP_DriveHDIcon,
         BitPage(Page::Devices)},
        {"sbSoft", "Logiciels", "Afficher les logiciels installés", QStyle::SP_DesktopIcon, BitPage(Page::Software)},
        {"SpeedButton2", "Processes", "Afficher la liste des processes (programmes) en mémoire", QStyle::SP_ComputerIcon,
         BitPage(Page::Processes)},
    };
    for (const Bouton& b : boutons) {
        auto* bouton = new QToolButton(ToolPanel);
        bouton->setObjectName(b.nom);
        bouton->setText(QString::fromUtf8(b.texte));
        bouton->setToolTip(QString::fromUtf8(b.bulle));
        bouton->setIcon(style()->standardIcon(b.image));
        bouton->setIconSize({32, 32});
        bouton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        bouton->setAutoRaise(true);
        bouton->setMinimumWidth(80);
        if (b.pages)
            connect(bouton, &QToolButton::clicked, this, [this, p = b.pages] { AfficherApercu(p); });
        else
            connect(bouton, &QToolButton::clicked, this, [this] { CreerSynthese()->exec(); });
        l->addWidget(bouton);
    }
    l->addStretch(1);
    // The cast relies on the constructor having given the central widget a QVBoxLayout.
    static_cast<QVBoxLayout*>(centralWidget()->layout())->addWidget(ToolPanel);
}

void Twnd_msi_Main::CreerMenus()
{
    QMenu* fichier = menuBar()->addMenu(QStringLiteral("Fichier"));
    QAction* ouvrir = fichier->addAction(QStringLiteral("&Ouvrir"), this, &Twnd_msi_Main::Ouvrir);
    ouvrir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    fichier->addAction(QStringLiteral("Machine locale"), this, [this] { OpenLocalMachine(); });
    // These three actions are kept so MettreAJourActions can enable them only while a tab exists.
    aEnregistrer_ = fichier->addAction(QStringLiteral("Enregistrer..."), this, &Twnd_msi_Main::DialogueEnregistrer);
    aEnregistrer_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    aFermer_ = fichier->addAction(QStringLiteral("Fermer"), this, [this] { mdi_->closeActiveSubWindow(); });
    aRafraichir_ = fichier->addAction(QStringLiteral("Rafraîchir"), this, [this] {
        if (Tmdi_msi_Viewer* v = Active()) {
            QString erreur;
            // Refresh errors name the stored file; in live mode that name is empty.
            if (!v->RefreshViewer(&erreur))
                ShowError(QStringLiteral("Cannot open file %1: %2").arg(v->FichierStocke(), erreur));
        }
    });
    aRafraichir_->setShortcut(Qt::Key_F5);
    fichier->addSeparator();
    fichier->addAction(QStringLiteral("&Quitter"), this, &QWidget::close);

    QMenu* afficher = menuBar()->addMenu(QStringLiteral("&Afficher"));
    afficher->addAction(QStringLiteral("Infos &périphériques"), this, [this] { AfficherApercu(BitPage(Page::Devices)); });
    afficher->addAction(QStringLiteral("Infos &logiciels"), this, [this] { AfficherApercu(BitPage(Page::Software)); });
    afficher->addAction(QStringLiteral("Infos p&rocesses"), this, [this] { AfficherApercu(BitPage(Page::Processes)); });

    // Help has no menu of its own: F1 anywhere in the window.
    auto* aide = new QAction(this);
    aide->setShortcut(Qt::Key_F1);
    aide->setShortcutContext(Qt::WindowShortcut);
    // The help opened depends on ContexteAideActif().
    connect(aide, &QAction::triggered, this, [this] { kv::OuvrirAide(this, ContexteAideActif()); });
    addAction(aide);
}

void Twnd_msi_Main::CreerBarreEtat()
{
    // Panels 0 to 4 show processor load, memory use, the user name, the program caption and a
    // stretching filler without a frame.
    const int largeurs[5] = {100, 100, 100, 350, 100};
    for (int i = 0; i < 5; ++i) {
        panneaux_[i] = new QLabel(this);
        panneaux_[i]->setMinimumWidth(largeurs[i]);
        panneaux_[i]->setFrameStyle(i == 4 ? QFrame::NoFrame : QFrame::Panel | QFrame::Sunken);
        statusBar()->addWidget(panneaux_[i], i == 4 ? 1 : 0);
    }
    panneaux_[0]->setAlignment(Qt::AlignCenter);
    // getpwuid can return null; the panel then stays empty.
    const passwd* compte = getpwuid(getuid());
    panneaux_[2]->setText(compte ? QString::fromLocal8Bit(compte->pw_name) : QString());
    panneaux_[3]->setText(QStringLiteral("Korvel 2008 - Explorateur de Configuration v8.0.0"));
}

void Twnd_msi_Main::RafraichirCharges()
{
    const auto maintenant = LireChargeProcesseur(racines_);
    if (chargePrecedente_ && maintenant) {
        // A negative load (no tick between readings) keeps the old text.
        if (const int cpu = PourcentageCharge(*chargePrecedente_, *maintenant); cpu >= 0)
            panneaux_[0]->setText(QStringLiteral("CPU: %1 %").arg(cpu));
    }
    // A failed reading keeps the older one, so the next success is compared with the last good
    // reading.
    if (maintenant)
        chargePrecedente_ = maintenant;
    if (const int memoire = ChargeMemoire(racines_); memoire >= 0)
        panneaux_[1]->setText(QStringLiteral("Mémoire: %1 %").arg(memoire));
}

QList<Tmdi_msi_Viewer*> Twnd_msi_Main::Fenetres() const
{
    QList<Tmdi_msi_Viewer*> fenetres;
    // In creation order; sub-windows whose widget is not a viewer are left out.
    for (QMdiSubWindow* f : mdi_->subWindowList(QMdiArea::CreationOrder))
        if (auto* v = qobject_cast<Tmdi_msi_Viewer*>(f->widget()))
            fenetres << v;
    return fenetres;
}

Tmdi_msi_Viewer* Twnd_msi_Main::Active() const
{
    QMdiSubWindow* f = mdi_->activeSubWindow();
    // When the area is not active, activeSubWindow() is null, so the current sub-window is used
    // instead, as long as at least one exists.
    if (!f && !mdi_->subWindowList().isEmpty())
        f = mdi_->currentSubWindow();
    return f ? qobject_cast<Tmdi_msi_Viewer*>(f->widget()) : nullptr;
}

void Twnd_msi_Main::MettreAJourActions()
{
    // Any open sub-window enables saving, closing and refreshing.
    const bool fenetres = !mdi_->subWindowList().isEmpty();
    aEnregistrer_->setEnabled(fenetres);
    aFermer_->setEnabled(fenetres);
    aRafraichir_->setEnabled(fenetres);
}

void Twnd_msi_Main::ActiverMenuVue(QMdiSubWindow* fenetre)
{
    // The active viewer's "&Vue" menu sits between "Fichier" and "&Afficher".
    if (menuVueActif_) {
        // The previous viewer's menu is taken out first, so the bar holds at most one Vue menu.
        menuBar()->removeAction(menuVueActif_);
        menuVueActif_ = nullptr;
    }
    auto* v = fenetre ? qobject_cast<Tmdi_msi_Viewer*>(fenetre->widget()) : nullptr;
    if (!v)
        return;
    const QList<QAction*> menus = menuBar()->actions();
    // Index 1 is "&Afficher" once the old Vue menu is gone, so the new one goes between the two;
    // if that index is missing, value() gives null and the menu is appended.
    menuBar()->insertMenu(menus.value(1), v->MenuVue());
    menuVueActif_ = v->MenuVue()->menuAction();
}

Tmdi_msi_Viewer* Twnd_msi_Main::FindOrCreateChild(const QString& legende, bool toujoursNouveau, const QString& bulle, bool stocke)
{
    // Unless a new window is asked for, a sub-window whose title matches the caption, ignoring
    // case, is activated and reused.
    if (!toujoursNouveau) {
        for (QMdiSubWindow* f : mdi_->subWindowList())
            if (f->windowTitle().compare(legende, Qt::CaseInsensitive) == 0) {
                mdi_->setActiveSubWindow(f);
                return qobject_cast<Tmdi_msi_Viewer*>(f->widget());
            }
    }
    auto* v = new Tmdi_msi_Viewer(&noms_);
    QMdiSubWindow* f = mdi_->addSubWindow(v);
    // The sub-window is deleted on close, and the viewer with it.
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->setWindowTitle(legende);
    v->setWindowTitle(legende);
    f->setWindowIcon(style()->standardIcon(stocke ? QStyle::SP_FileIcon : QStyle::SP_ComputerIcon));
    // A title set later by the viewer, such as LoadStoredFile's file name, is carried to the tab.
    connect(v, &QWidget::windowTitleChanged, f, &QWidget::setWindowTitle);
    // Once the sub-window is destroyed, the Vue menu and the actions follow whatever tab is active
    // then.
    connect(f, &QObject::destroyed, this, [this] {
        ActiverMenuVue(mdi_->activeSubWindow());
        MettreAJourActions();
    });
    f->showMaximized();
    if (auto* barre = mdi_->findChild<QTabBar*>()) {
        // The tab is found by the sub-window's place in the area's list.
        const int i = mdi_->subWindowList().indexOf(f);
        barre->setTabToolTip(i, bulle);
    }
    MettreAJourActions();
    return v;
}

Tmdi_msi_Viewer* Twnd_msi_Main::OpenLocalMachine()
{
    // A new tab is always made here, so several local views can be open at once, each with its own
    // source.
    const QString legende = QStringLiteral("Local: %1").arg(QSysInfo::machineHostName().toUpper());
    Tmdi_msi_Viewer* v = FindOrCreateChild(legende, true, legende, false);
    v->DefinirSourceVivante(CreerSourceMachine(racines_, sondes_));
    v->RefreshViewer();
    return v;
}

void Twnd_msi_Main::OpenStoredFiles(const QStringList& chemins)
{
    for (const QString& chemin : chemins) {
        // A missing file is reported and skipped; the remaining paths are still opened.
        if (!QFileInfo(chemin).isFile()) {
            ShowError(QStringLiteral("File %1 does not exist.").arg(chemin));
            continue;
        }
        Tmdi_msi_Viewer* v = FindOrCreateChild(QFileInfo(chemin).fileName(), true, QFileInfo(chemin).absoluteFilePath(), true);
        if (!v->LoadStoredFile(chemin)) {
            // Closing the sub-window deletes it with its viewer, so no empty tab remains; this
            // message gives no reason, unlike OpenStoredFile.
            v->parentWidget()->close();
            ShowError(QStringLiteral("Cannot open file %1.").arg(chemin));
        }
    }
}

void Twnd_msi_Main::OpenStoredFile(const QString& chemin)
{
    if (!QFileInfo(chemin).isFile()) {
        ShowError(QStringLiteral("File %1 does not exist.").arg(chemin));
        return;
    }
    Tmdi_msi_Viewer* v = FindOrCreateChild(QFileInfo(chemin).fileName(), true, QFileInfo(chemin).absoluteFilePath(), true);
    QString erreur;
    if (!v->LoadStoredFile(chemin, &erreur)) {
        v->parentWidget()->close();
        ShowError(QStringLiteral("Cannot open file %1: %2").arg(chemin, erreur));
    }
}

void Twnd_msi_Main::ShowError(const QString& message, const QString& legende)
{
    // The caption is accepted but not used.
    Q_UNUSED(legende);
    if (afficheurErreur)
        afficheurErreur(message);
}

void Twnd_msi_Main::Ouvrir()
{
    const QStringList chemins = FichiersAOuvrir(
        this, {}, {}, QStringLiteral("Fichiers de configuration Korvel (*.sis);;Tous les fichiers (*)"));
    OpenStoredFiles(chemins);
}

bool Twnd_msi_Main::Enregistrer(const QString& chemin, int type, QString* erreur)
{
    Tmdi_msi_Viewer* v = Active();
    // Without an active viewer or without a source, such as after a failed load, nothing is
    // written and erreur is left unchanged.
    if (!v || !v->Source())
        return false;
    // Type 1 writes a snapshot; any other type writes the XML report, which reports failure by
    // throwing Erreur.
    if (type == 1)
        return EnregistrerInstantane(v->Modele(), chemin, erreur);
    try {
        EcrireRapportXml(chemin, v->Modele());
    } catch (const Erreur& e) {
        if (erreur)
            *erreur = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void Twnd_msi_Main::DialogueEnregistrer()
{
    Tmdi_msi_Viewer* v = Active();
    if (!v)
        return;
    // A stored view proposes its own file; a live one proposes the host name with the .sis suffix.
    const QString propose = v->ModeStocke() ? v->FichierStocke() : QSysInfo::machineHostName() + QStringLiteral(".sis");
    const QStringList filtres = {QStringLiteral("Fichiers de configuration Korvel (*.sis)"),
                                 QStringLiteral("Rapports XML (*.xml)")};
    QFileDialog sd(this, {}, propose, filtres.join(QStringLiteral(";;")));
    FranciserDialogue(sd);
    sd.setAcceptMode(QFileDialog::AcceptSave);
    sd.setDefaultSuffix(QStringLiteral("sis"));
    // The suffix follows the type chosen, and the overwrite question is about the final name.
    connect(&sd, &QFileDialog::filterSelected, &sd, [&sd, &filtres](const QString& filtre) {
        sd.setDefaultSuffix(filtre == filtres[1] ? QStringLiteral("xml") : QStringLiteral("sis"));
    });
    if (sd.exec() != QDialog::Accepted || sd.selectedFiles().isEmpty())
        return;
    // The chosen filter, not the typed suffix, decides between XML (2) and snapshot (1).
    const int type = sd.selectedNameFilter() == filtres[1] ? 2 : 1;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString erreur;
    const bool ok = Enregistrer(sd.selectedFiles().first(), type, &erreur);
    QGuiApplication::restoreOverrideCursor();
    if (!ok)
        ShowError(erreur);
}

std::unique_ptr<Twnd_msi_Summary> Twnd_msi_Main::CreerSynthese()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QList<const ModeleMachine*> machines;
    // Every viewer is included; one without data contributes the empty model.
    for (const Tmdi_msi_Viewer* v : Fenetres())
        machines << &v->Modele();
    auto w = std::make_unique<Twnd_msi_Summary>(BuildSummary(machines), this);
    QGuiApplication::restoreOverrideCursor();
    return w;
}

void Twnd_msi_Main::AfficherApercu(quint32 pages)
{
    // Always the frame's live machine, whichever tab is active.
    TfrmMSI_Overview::Afficher(*MSI_, pages, this);
}

void Twnd_msi_Main::MenuOnglet(const QPoint& position)
{
    auto* barre = qobject_cast<QTabBar*>(sender());
    const int i = barre ? barre->tabAt(position) : -1;
    const QList<QMdiSubWindow*> fenetres = mdi_->subWindowList();
    // A click outside any tab leaves f null; the window entries are then disabled and only the
    // all-window entries work.
    QMdiSubWindow* f = i >= 0 && i < fenetres.size() ? fenetres[i] : nullptr;
    QMenu WinBarMenu(this);
    QAction* titre = WinBarMenu.addAction(f ? f->windowTitle() : QStringLiteral("<none>"));
    titre->setEnabled(f);
    connect(titre, &QAction::triggered, this, [this, f] { mdi_->setActiveSubWindow(f); });
    WinBarMenu.addSeparator();
    WinBarMenu.addAction(QStringLiteral("Restore"), this, [f] { if (f) f->showNormal(); })->setEnabled(f);
    WinBarMenu.addAction(QStringLiteral("Minimize"), this, [f] { if (f) f->showMinimized(); })->setEnabled(f);
    WinBarMenu.addAction(QStringLiteral("Maximize"), this, [f] { if (f) f->showMaximized(); })->setEnabled(f);
    WinBarMenu.addAction(QStringLiteral("Minimize All"), this, [this] {
        for (QMdiSubWindow* w : mdi_->subWindowList())
            w->showMinimized();
    });
    WinBarMenu.addAction(QStringLiteral("Close All"), mdi_, &QMdiArea::closeAllSubWindows);
    WinBarMenu.addAction(QStringLiteral("Close"), this, [f] { if (f) f->close(); })->setEnabled(f);
    // exec() blocks until the menu closes, so the menu on the stack and the captured pointer are
    // used only while it is open.
    WinBarMenu.exec(barre->mapToGlobal(position));
}

void Twnd_msi_Main::closeEvent(QCloseEvent* e)
{
    // Last opened first.
    QList<QMdiSubWindow*> fenetres = mdi_->subWindowList(QMdiArea::CreationOrder);
    // Each close deletes its sub-window; the frame's own close is always accepted.
    while (!fenetres.isEmpty())
        fenetres.takeLast()->close();
    e->accept();
}

} // namespace kv::explorateur
