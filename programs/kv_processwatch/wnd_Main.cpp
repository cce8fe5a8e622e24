/*
 * Builds the main window: a gradient banner above a tab widget whose pages hold the process,
 * driver and service lists, a startup page with three inner tabs, and a browser-extension list.
 * Every list shares the one sort state `tri_`. `Remplir` reads the current selections, may replace
 * the held snapshot `instantane_` through `sources_.rassembler`, works out CPU percentages from
 * the previous snapshot and the time between them, then refills the three main lists and puts each
 * selection and scroll position back. A 2 s timer repeats this while no modal dialog is open and
 * no stop is running. The buttons act on the selected row of the held snapshot, and a stop runs on
 * its own thread under a local event loop.
 */
#include "programs/kv_processwatch/wnd_Main.h"

#include "common/KVAide.h"
#include "common/KVCurseur.h"
#include "common/KVMessages.h"
#include "common/KVWidgets.h"
#include "programs/kv_processwatch/ListeRapport.h"
#include "programs/kv_processwatch/ProprietesFichier.h"
#include "programs/kv_processwatch/TextesProcessWatch.h"
#include "programs/kv_processwatch/dlg_DrvDetails.h"
#include "programs/kv_processwatch/dlg_PrcDetails.h"
#include "programs/kv_processwatch/dlg_SvcDetails.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace kv::processwatch {

using namespace kv::processus;
using namespace kv::composants;

namespace {

// Background colour handed to every `CreerListe` call, along with the shared sort state.
const QColor kColonneTri(0xEE, 0xEE, 0xEE);

// The banner across the top: a gradient from blue to green under a white title.
class TBandeauDegrade : public QWidget {
public:
    explicit TBandeauDegrade(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("GMPanel1"));
        // The height is fixed, so a resized window only stretches the banner sideways.
        setFixedHeight(34);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The gradient runs along x from 0 to the current width, so it is rebuilt on each paint
        // and always spans the whole banner.
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, QColor(0x48, 0x6D, 0xA2));
        g.setColorAt(1, QColor(0x68, 0xBC, 0x66));
        p.fillRect(rect(), g);
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        // The text rectangle is inset 12 px on the left and 8 px on the right.
        p.drawText(rect().adjusted(12, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("•  Analyse des process actifs et programmes chargés en mémoire"));
    }
};

// A page's widget and its column, so a caller can add a list and a row of buttons under the label
// `NouvellePage` puts first.
struct Page {
    QWidget* widget;
    QVBoxLayout* colonne;
};

// Tabs are appended, so their index follows the order of calls: `Remplir` renames tabs 0, 1 and 2
// and needs processes, drivers and services to be created first.
Page NouvellePage(QTabWidget* onglets, const QString& nom, const QString& legende, const QString& libelle)
{
    auto* w = new QWidget(onglets);
    w->setObjectName(nom);
    auto* c = new QVBoxLayout(w);
    c->addWidget(Libelle(w, nom + QStringLiteral("_Libelle"), libelle));
    onglets->addTab(w, legende);
    return {w, c};
}

// Buttons at the right of a row under the list.
QList<QPushButton*> Boutons(Page page, std::initializer_list<std::pair<const char*, const char*>> boutons)
{
    auto* rangee = new QHBoxLayout;
    // The stretch goes in before the buttons and pushes them to the right.
    rangee->addStretch(1);
    QList<QPushButton*> liste;
    for (const auto& [nom, texte] : boutons) {
        auto* b = Bouton(page.widget, QString::fromUtf8(nom), QString::fromUtf8(texte));
        rangee->addWidget(b);
        liste << b;
    }
    page.colonne->addLayout(rangee);
    // The buttons come back in the order given, and the callers pick them out by position.
    return liste;
}

} // namespace

Twnd_Main::Twnd_Main(SourcesProcessWatch sources, std::optional<Instantane> premier, QWidget* parent)
    : QMainWindow(parent), sources_(std::move(sources))
{
    setObjectName(QStringLiteral("wnd_Main"));
    setWindowTitle(LegendePrincipale);
    resize(569, 636);

    auto* centre = new QWidget(this);
    auto* colonne = new QVBoxLayout(centre);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(4);
    colonne->addWidget(new TBandeauDegrade(centre));
    pc = new QTabWidget(centre);
    pc->setObjectName(QStringLiteral("pc"));
    colonne->addWidget(pc, 1);
    setCentralWidget(centre);

    auto* sb = statusBar();
    sb->setObjectName(QStringLiteral("sb"));
    sb->setSizeGripEnabled(false);
    // Four status panels are created, the last one 50 px wide; only the first three are kept in
    // `panneaux_` for `Remplir` to fill.
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(sb);
        l->setObjectName(QStringLiteral("sbPanneau%1").arg(i + 1));
        l->setFixedWidth(i < 3 ? 100 : 50);
        sb->addWidget(l);
        if (i < 3)
            panneaux_[i] = l;
    }

    Page p = NouvellePage(pc, QStringLiteral("TabSheet1"), QStringLiteral(" Process "),
                          QStringLiteral("Liste des programmes actifs en mémoire :"));
    PrcList = CreerListe(p.widget, QStringLiteral("PrcList"),
                         {{QStringLiteral("Nom"), 120}, {QStringLiteral("PID"), 80, true}, {QStringLiteral("Temps CPU"), 90, true},
                          {QStringLiteral("Usage mémoire"), 110, true}, {QStringLiteral("% CPU"), 60, true}},
                         &tri_, kColonneTri);
    p.colonne->addWidget(PrcList, 1);
    auto b = Boutons(p, {{"BoutonRafraichir", "&Rafraîchir"}, {"Button1", "Propriétés"}, {"Button2", "Détails..."}, {"Button7", "&Stopper"}});
    // `takeFirst` removes the refresh button from the list, so afterwards `b[0]`, `b[1]` and
    // `b[2]` are Properties, Details and Stop.
    connect(b.takeFirst(), &QPushButton::clicked, this, &Twnd_Main::Rafraichir);
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, &Twnd_Main::Rafraichir);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // F1 opens the help page `ContexteAide`, whichever tab is shown.
    connect(f1, &QShortcut::activated, this, [this] { OuvrirAide(this, ContexteAide); });
    connect(b[0], &QPushButton::clicked, this, &Twnd_Main::ProprietesProcess);
    connect(b[1], &QPushButton::clicked, this, &Twnd_Main::DetailsProcess);
    connect(b[2], &QPushButton::clicked, this, &Twnd_Main::StopperProcess);
    // A double-click on a row does the same as the Details button.
    connect(PrcList, &QTreeWidget::itemDoubleClicked, this, &Twnd_Main::DetailsProcess);

    p = NouvellePage(pc, QStringLiteral("TabSheet2"), QStringLiteral(" Drivers "), QStringLiteral("Liste des drivers chargés en mémoire :"));
    DrvList = CreerListe(p.widget, QStringLiteral("DrvList"),
                         {{QStringLiteral("Nom"), 150}, {QStringLiteral("Adresse base"), 80}, {QStringLiteral("Load Cnt"), 60, true},
                          {QStringLiteral("Localisation"), 150}},
                         &tri_, kColonneTri);
    p.colonne->addWidget(DrvList, 1);
    b = Boutons(p, {{"Button3", "Propriétés..."}, {"Button6", "Détails..."}});
    connect(b[0], &QPushButton::clicked, this, &Twnd_Main::ProprietesDriver);
    connect(b[1], &QPushButton::clicked, this, &Twnd_Main::DetailsDriver);
    connect(DrvList, &QTreeWidget::itemDoubleClicked, this, &Twnd_Main::DetailsDriver);

    p = NouvellePage(pc, QStringLiteral("TabSheet3"), QStringLiteral(" Services "), QStringLiteral("Liste des services :"));
    SvcList = CreerListe(p.widget, QStringLiteral("SvcList"),
                         {{QStringLiteral("Nom"), 220}, {QStringLiteral("Statut"), 80}, {QStringLiteral("Mode démarrage"), 95}}, &tri_,
                         kColonneTri);
    p.colonne->addWidget(SvcList, 1);
    b = Boutons(p, {{"Button4", "Propriétés..."}, {"Button5", "Détails..."}});
    connect(b[0], &QPushButton::clicked, this, &Twnd_Main::ProprietesService);
    connect(b[1], &QPushButton::clicked, this, &Twnd_Main::DetailsService);
    connect(SvcList, &QTreeWidget::itemDoubleClicked, this, &Twnd_Main::DetailsService);

    // Startup: three inner pages named after what Linux starts; the tooltips list the sources.
    p = NouvellePage(pc, QStringLiteral("TabSheet4"), QStringLiteral("Démarrage"),
                     QStringLiteral("Liste des programmes lancés au démarrage de la session et du système :"));
    auto* interieur = new QTabWidget(p.widget);
    interieur->setObjectName(QStringLiteral("pcDemarrage"));
    p.colonne->addWidget(interieur, 1);
    const struct {
        const char *nom, *legende, *libelle, *bulle;
    } demarrage[] = {
        {"ListReg", "Démarrage de la session", "Programmes lancés à l'ouverture de la session",
         "Démarrage automatique de la session (XDG autostart) et services systemd de l'utilisateur"},
        {"ListWin", "Fichiers de session", "Programmes lancés par les fichiers de session",
         "Fichiers lus à l'ouverture de la session (~/.xprofile, ~/.xsessionrc, ...)"},
        {"ListSystem", "Démarrage du système", "Programmes lancés au démarrage du système",
         "Scripts de démarrage du système (rc.local, init.d, lignes @reboot de cron)"},
    };
    // Pointers to the members, so the loop can set each field; their order must match `demarrage`.
    QTreeWidget** listes[] = {&ListReg, &ListWin, &ListSystem};
    for (int i = 0; i < 3; ++i) {
        const auto& d = demarrage[i];
        Page q = NouvellePage(interieur, QString::fromUtf8(d.nom) + QStringLiteral("_Page"), QString::fromUtf8(d.legende),
                              QString::fromUtf8(d.libelle));
        // Index `i` is the tab just added, because `interieur` starts empty and gets one tab per
        // pass.
        interieur->setTabToolTip(i, QString::fromUtf8(d.bulle));
        *listes[i] = CreerListe(q.widget, QString::fromUtf8(d.nom),
                                {{QStringLiteral("Programme"), 150}, {QStringLiteral("Localisation"), 330}}, &tri_, kColonneTri);
        q.colonne->addWidget(*listes[i], 1);
    }

    p = NouvellePage(pc, QStringLiteral("TabSheet5"), QStringLiteral("Browser"),
                     QStringLiteral("Liste des composants \"tiers\" ajoutés au navigateur :"));
    ListBHO = CreerListe(p.widget, QStringLiteral("ListBHO"),
                         {{QStringLiteral("Nom du composant"), 240}, {QStringLiteral("Localisation"), 285}}, &tri_, kColonneTri);
    p.colonne->addWidget(ListBHO, 1);

    pc->setCurrentIndex(0);
    // A snapshot gathered under the splash is shown as it is, and its time becomes `moment_` so
    // the first tick can compare against it. Without one, `moment_` stays at its zero value and
    // the first gather shows no CPU percentages.
    if (premier) {
        instantane_ = std::move(*premier);
        moment_ = std::chrono::steady_clock::now();
        FillLists(false);
    } else {
        FillLists(true);
    }
    // The startup and extension lists are filled only here; neither the timer nor `Rafraichir`
    // fills them again.
    RemplirDemarrage();

    minuterie_ = new QTimer(this);
    minuterie_->setInterval(2000);
    // Unlike `FillLists`, the tick shows no wait cursor. `arretEnCours_` matters because
    // `Arreter`'s local event loop still delivers timer events.
    connect(minuterie_, &QTimer::timeout, this, [this] {
        // Not under a dialog: it works on the snapshot it was given.
        if (!QApplication::activeModalWidget() && !arretEnCours_)
            Remplir(true);
    });
    minuterie_->start();
}

void Twnd_Main::DefinirPeriode(int ms)
{
    // Only the period changes; the timer keeps running.
    minuterie_->setInterval(ms);
}

void Twnd_Main::Rafraichir()
{
    FillLists(true);
}

void Twnd_Main::FillLists(bool rassembler)
{
    // The wait cursor covers both the gathering and the filling of the lists.
    ActiverCurseurHorloge();
    Remplir(rassembler);
    CurseurParDefaut();
}

namespace {

// The selected row's text in `colonne` and the scroll position, put back after a refill.
struct Selection {
    QString texte;
    int defilement = 0;
};

// A current item that is not selected counts as no selection, giving empty text. The scroll
// position is read in every case.
Selection LireSelection(const QTreeWidget* liste, int colonne)
{
    const QTreeWidgetItem* e = liste->currentItem();
    return {e && e->isSelected() ? e->text(colonne) : QString(), liste->verticalScrollBar()->value()};
}

// The first top-level row whose text matches is chosen, so of two rows with the same name only the
// first is selected again. The scroll value is set last, so it wins over any scrolling that
// selecting the row caused.
void RendreSelection(QTreeWidget* liste, int colonne, const Selection& s)
{
    if (!s.texte.isEmpty()) {
        for (int i = 0; i < liste->topLevelItemCount(); ++i) {
            if (liste->topLevelItem(i)->text(colonne) == s.texte) {
                liste->setCurrentItem(liste->topLevelItem(i));
                break;
            }
        }
    }
    liste->verticalScrollBar()->setValue(s.defilement);
}

} // namespace

void Twnd_Main::Remplir(bool rassembler)
{
    // The pid alone could name another process after the refresh: its start time goes with it.
    Selection choixProcessus = LireSelection(PrcList, 1);
    std::optional<processus::Identite> choisi;
    // If the pid is in the snapshot still held, its identity is kept; the header describes that
    // identity as the pid together with the start time.
    if (const auto pid = LirePid(choixProcessus.texte)) {
        const int i = FindProcessByPid(int(*pid));
        if (i >= 0)
            choisi = instantane_.processus.processus[std::size_t(i)].Id();
    }
    const Selection choixDriver = LireSelection(DrvList, 0);
    const Selection choixService = LireSelection(SvcList, 0);
    // Without `rassembler`, or without a gatherer, the held snapshot is only shown again, for
    // example after the process dialog has replaced it.
    if (rassembler && sources_.rassembler) {
        // This copy is taken before `instantane_` is overwritten, so the CPU times can be
        // compared.
        const processus::Instantane avant = instantane_.processus;
        instantane_ = sources_.rassembler();
        const auto maintenant = std::chrono::steady_clock::now();
        // The gap in seconds: with the 2000 ms timer it is about 2.0.
        const std::chrono::duration<double> ecart = maintenant - moment_;
        // The first snapshot has nothing to compare with.
        pourcents_ = moment_ == std::chrono::steady_clock::time_point{} ? PourcentsCpu{}
                                                                         : CalculerPourcentsCpu(avant, instantane_.processus, ecart.count());
        moment_ = maintenant;
    }
    // If the chosen process is gone, or its pid now belongs to a process with another start time,
    // its text is cleared so `RendreSelection` does not select the newcomer.
    if (!choisi || instantane_.processus.IndexDe(*choisi) < 0)
        choixProcessus.texte.clear();
    const Lignes processus = LignesProcessus(instantane_, pourcents_);
    // Kernel threads hold no memory of their own; a process seen once has no CPU use yet.
    RemplirListe(PrcList, processus, &tri_, {3, 4});
    RendreSelection(PrcList, 1, choixProcessus);
    RemplirListe(DrvList, LignesDrivers(instantane_), &tri_);
    RendreSelection(DrvList, 0, choixDriver);
    RemplirListe(SvcList, LignesServices(instantane_), &tri_);
    RendreSelection(SvcList, 0, choixService);
    // The process count comes from the rows built; the driver and service counts come straight
    // from the snapshot.
    pc->setTabText(0, QStringLiteral(" Process (%1)").arg(processus.size()));
    pc->setTabText(1, QStringLiteral(" Drivers (%1)").arg(instantane_.drivers.size()));
    pc->setTabText(2, QStringLiteral(" Services (%1)").arg(instantane_.services.size()));
    // `PanneauxStatut` must give at least three strings, since indexes 0 to 2 are read.
    const QStringList panneaux = PanneauxStatut(instantane_);
    for (int i = 0; i < 3; ++i)
        panneaux_[i]->setText(panneaux[i]);
}

void Twnd_Main::RemplirDemarrage()
{
    // A missing source function gives an empty list rather than a skipped one.
    RemplirListe(ListBHO, LignesExtensions(sources_.extensions ? sources_.extensions() : QList<Extension>{}), &tri_);
    const ListesDemarrage d = sources_.demarrage ? sources_.demarrage() : ListesDemarrage{};
    RemplirListe(ListReg, LignesDemarrage(d.session), &tri_);
    RemplirListe(ListWin, LignesDemarrage(d.fichiers), &tri_);
    RemplirListe(ListSystem, LignesDemarrage(d.amorcage), &tri_);
}

namespace {
// The pid of the selected process row; nothing without a selection.
std::optional<int> PidChoisi(const QTreeWidget* liste)
{
    const QTreeWidgetItem* e = liste->currentItem();
    if (!e || !e->isSelected())
        return std::nullopt;
    const auto pid = LirePid(e->text(1));
    if (!pid || *pid < 0 || *pid > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*pid);
}
} // namespace

void Twnd_Main::ProprietesProcess()
{
    const auto pid = PidChoisi(PrcList);
    // Pids of 9 or below are ignored without any message.
    if (!pid || *pid <= 9)
        return;
    const int i = FindProcessByPid(*pid);
    if (i >= 0)
        ShowFileProperties(this, instantane_.processus.processus[std::size_t(i)].executable, sources_.paquet);
}

void Twnd_Main::DetailsProcess()
{
    const auto pid = PidChoisi(PrcList);
    const int i = pid ? FindProcessByPid(*pid) : -1;
    if (i < 0)
        return;
    // The dialog is given the snapshot and the row index `i` of the selected process.
    Tdlg_PrcDetails d(sources_, instantane_, i, &tri_, this);
    d.exec();
    // The dialog may have taken a new snapshot.
    instantane_ = d.Donnees();
    FillLists(false);
}

void Twnd_Main::StopperProcess()
{
    const auto pid = PidChoisi(PrcList);
    const int i = pid ? FindProcessByPid(*pid) : -1;
    if (!pid || *pid <= 9 || i < 0)
        return;
    // This copy supplies the name and pid for the question and the owner for the refusal text.
    const Processus p = instantane_.processus.processus[std::size_t(i)];
    QMessageBox question(QMessageBox::Warning, TitreAvertissement, QuestionArret(p.nom, p.pid), QMessageBox::Yes | QMessageBox::No);
    question.setInformativeText(AvecSautsDeLigne(TexteQuestionArret));
    question.setObjectName(QStringLiteral("BoiteQuestion"));
    question.button(QMessageBox::Yes)->setText(QStringLiteral("&Oui"));
    question.button(QMessageBox::No)->setText(QStringLiteral("&Non"));
    // "No" is both the default and the Escape button, so neither Enter nor Esc stops a process.
    question.setDefaultButton(QMessageBox::No);
    question.setEscapeButton(QMessageBox::No);
    if (question.exec() != QMessageBox::Yes)
        return;
    const ResultatArret r = Arreter(*pid);
    if (Reussi(r)) {
        // After a stop succeeds, a new gather removes the process from the list.
        FillLists(true);
        return;
    }
    QMessageBox refus(QMessageBox::Warning, TitreAvertissement, TexteArretImpossible, QMessageBox::Ok, this);
    refus.setObjectName(QStringLiteral("BoiteRefus"));
    // The reason depends on the stop result and on the process owner.
    refus.setInformativeText(RaisonArret(r, p.utilisateur));
    refus.exec();
}

// Stops a process without asking first; it does the same as `Arreter` but gives back only success
// or failure.
bool Twnd_Main::StopProcess(int pid)
{
    return Reussi(Arreter(pid));
}

ResultatArret Twnd_Main::Arreter(int pid)
{
    // A pid missing from the held snapshot, or no stop source, gives `AutreProcessus` without
    // trying anything.
    const int i = FindProcessByPid(pid);
    if (i < 0 || !sources_.arreter)
        return ResultatArret::AutreProcessus;
    // The start time from the snapshot goes to the stop source along with the pid.
    const quint64 debut = instantane_.processus.processus[std::size_t(i)].debut;
    ActiverCurseurHorloge();
    // The bounded waits run on a thread of their own; meanwhile the window paints and its timers
    // run, but it takes no click and does not gather again.
    ResultatArret r = ResultatArret::EchecSignal;
    const auto arreter = sources_.arreter;
    // The thread writes `r` by reference, and `r` is read only after `fil->wait()`.
    std::unique_ptr<QThread> fil(QThread::create([&r, arreter, pid, debut] { r = arreter(pid, debut, {}); }));
    QEventLoop attente;
    // `finished` is emitted from the worker thread and queued to `attente`, which ends `exec`
    // below.
    connect(fil.get(), &QThread::finished, &attente, &QEventLoop::quit);
    // Raised before the thread starts and lowered after it ends, so timer ticks delivered by the
    // loop do not gather.
    arretEnCours_ = true;
    fil->start();
    attente.exec(QEventLoop::ExcludeUserInputEvents);
    // Destroying a `QThread` that is still running is fatal in Qt, so the thread is waited for
    // before `fil` goes out of scope.
    fil->wait();
    arretEnCours_ = false;
    CurseurParDefaut();
    return r;
}

// Matches the name in column 0 against the snapshot and returns the first driver with that name.
// The pointer stays valid only until `instantane_` is replaced.
const Driver* Twnd_Main::DriverChoisi() const
{
    const QTreeWidgetItem* e = DrvList->currentItem();
    if (!e || !e->isSelected())
        return nullptr;
    for (const Driver& d : instantane_.drivers) {
        if (d.nom == e->text(0))
            return &d;
    }
    return nullptr;
}

const Service* Twnd_Main::ServiceChoisi() const
{
    const QTreeWidgetItem* e = SvcList->currentItem();
    if (!e || !e->isSelected())
        return nullptr;
    for (const Service& s : instantane_.services) {
        if (s.nom == e->text(0))
            return &s;
    }
    return nullptr;
}

void Twnd_Main::ProprietesDriver()
{
    const Driver* d = DriverChoisi();
    if (!d)
        return;
    // A built-in module, or one with no path, gets an information box instead of file properties.
    if (d->integre || d->chemin.isEmpty()) {
        QMessageBox sansFichier(QMessageBox::Information, QStringLiteral("Propriétés"),
                                QStringLiteral("Le module « %1 » est intégré au noyau : il n'a pas de fichier.").arg(d->nom),
                                QMessageBox::Ok, this);
        sansFichier.setObjectName(QStringLiteral("BoiteSansFichier"));
        sansFichier.exec();
        return;
    }
    ShowFileProperties(this, d->chemin, sources_.paquet);
}

void Twnd_Main::DetailsDriver()
{
    if (const Driver* d = DriverChoisi()) {
        Tdlg_DrvDetails dlg(sources_, *d, &tri_, this);
        dlg.exec();
    }
}

void Twnd_Main::ProprietesService()
{
    const Service* s = ServiceChoisi();
    // Needs a selected service and a `detailsService` source; nothing happens when the lookup
    // gives no details.
    if (!s || !sources_.detailsService)
        return;
    if (const auto d = sources_.detailsService(instantane_.services, s->unite))
        ShowFileProperties(this, d->cheminImage, sources_.paquet);
}

void Twnd_Main::DetailsService()
{
    if (const Service* s = ServiceChoisi()) {
        // The dialog is given the services list and the unit of the selected service.
        Tdlg_SvcDetails dlg(sources_, instantane_.services, s->unite, this);
        dlg.exec();
    }
}

} // namespace kv::processwatch
