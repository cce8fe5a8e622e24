/*
 * Analyses how disk space is used under a folder and shows the result as three sortable tables
 * (folders, file types, largest files) plus a space map. TexteGrilles turns a ResultatAnalyse into
 * display text. Afficher fills the tables, attaches numeric sort keys and paths to the cells, then
 * reapplies the user's last sort. Analyser runs the walk inside a wait dialog. When the view being
 * replaced holds both measures, it is pushed onto precedents_ first, so Remonter can go back to a
 * parent folder without walking it again. The two Remplir overloads decide whether both measures
 * (occupied space and file size) can be switched, and ChoisirMesure only redisplays the result
 * that is already stored.
 */
#include "programs/kv_diskanalyzer/AnalyseEspaceDisqueDlg.h"

#include "common/KVBureau.h"
#include "common/KVMessages.h"
#include "common/KVWidgets.h"
#include "platform/KVErreur.h"
#include "programs/kv_diskanalyzer/Analyseur.h"
#include "programs/kv_diskanalyzer/AttenteDlg.h"
#include "programs/kv_diskanalyzer/CarteEspace.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv::analyse {

namespace {

QString Texte(const std::string& t)
{
    return QString::fromStdString(t);
}

// Builds the banner window settings that are passed to the base class constructor. It is a free
// function because it must run before the dialog object exists.
kv::ConfigFenetreBandeau Cadre()
{
    kv::ConfigFenetreBandeau c;
    c.legende = Legende();
    c.taille = QSize(900, 727);
    c.bandeau = QStringLiteral("•  Analyse espace disque");
    c.nomLibelleBandeau = QStringLiteral("LabelBandeau");
    c.marges = QMargins(16, 12, 16, 12);
    c.contexteAide = ContexteAide;
    return c;
}

// What a cell sorts by (bytes, counts) when it is not its text.
constexpr int RoleTri = Qt::UserRole;
// The path a row stands for: the folder, or the large file.
constexpr int RoleChemin = Qt::UserRole + 1;

// Sizes and counts sort as numbers, names as the user reads them.
class CelluleTriee : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    // A cell carrying a RoleTri value compares by that unsigned 64-bit number instead of its text.
    // For example, 900 bytes sorts below 1200 bytes however the two sizes are written out.
    bool operator<(const QTableWidgetItem& autre) const override
    {
        const QVariant a = data(RoleTri), b = autre.data(RoleTri);
        // Both cells need a key. If only one has a key, or neither does, the comparison falls back
        // to a locale-aware text compare.
        if (a.isValid() && b.isValid())
            return a.toULongLong() < b.toULongLong();
        // An empty row (fewer than fifty files) after the others, whatever the order.
        return QString::localeAwareCompare(text(), autre.text()) < 0;
    }
};

QTableWidget* Grille(QWidget* parent, const QString& nom, const QStringList& entetes)
{
    auto* t = new QTableWidget(0, static_cast<int>(entetes.size()), parent);
    t->setObjectName(nom);
    t->setHorizontalHeaderLabels(entetes);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setAlternatingRowColors(true);
    t->verticalHeader()->hide();
    // Rows are 20 pixels high; the types table uses this same height to compute its fixed height.
    t->verticalHeader()->setDefaultSectionSize(20);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The first column takes up the remaining width; the other columns are fixed, and their widths
    // are set by the callers.
    t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int i = 1; i < entetes.size(); ++i)
        t->horizontalHeader()->setSectionResizeMode(i, QHeaderView::Fixed);
    return t;
}

// The column count written comes from the number of alignments, not from the row data. A line with
// fewer fields gets empty cells, because value(j) returns an empty string past the end. The table
// is not set to sort automatically, so the rows keep the order of lignes until Retrier runs.
void Remplir(QTableWidget* t, const QList<QStringList>& lignes, std::initializer_list<Qt::Alignment> alignements)
{
    t->setRowCount(static_cast<int>(lignes.size()));
    for (int i = 0; i < lignes.size(); ++i) {
        int j = 0;
        for (Qt::Alignment a : alignements) {
            auto* c = new CelluleTriee(lignes[i].value(j));
            c->setTextAlignment(a | Qt::AlignVCenter);
            t->setItem(i, j++, c);
        }
    }
}

// Sets the sort key only if the cell exists, so a row or column outside the table is silently
// ignored.
void Cle(QTableWidget* t, int ligne, int colonne, std::uint64_t valeur)
{
    if (QTableWidgetItem* c = t->item(ligne, colonne))
        c->setData(RoleTri, QVariant::fromValue<qulonglong>(valeur));
}

// Puts the path on every cell of the row, so a double-click or right-click on any column can find
// it.
void Chemin(QTableWidget* t, int ligne, const QString& chemin)
{
    for (int j = 0; j < t->columnCount(); ++j) {
        if (QTableWidgetItem* c = t->item(ligne, j))
            c->setData(RoleChemin, chemin);
    }
}

// A click on a header sorts by that column; numbers start from the largest, names from A.
void TriParEntete(QTableWidget* t)
{
    // The last sort is stored as the table properties kvTriColonne and kvTriOrdre. The first click
    // on column 0 sorts ascending and on any other column descending; a second click on the same
    // column flips the order. For example, clicking "Espace disque" lists the largest folders
    // first, and clicking it again lists the smallest first.
    QHeaderView* h = t->horizontalHeader();
    h->setSectionsClickable(true);
    h->setSortIndicatorShown(false);
    QObject::connect(h, &QHeaderView::sectionClicked, t, [t, h](int colonne) {
        // Our own record of the last sort: the header flips its indicator on a click by itself.
        Qt::SortOrder ordre = colonne == 0 ? Qt::AscendingOrder : Qt::DescendingOrder;
        const QVariant avant = t->property("kvTriColonne");
        if (avant.isValid() && avant.toInt() == colonne)
            ordre = t->property("kvTriOrdre").toInt() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        t->setProperty("kvTriColonne", colonne);
        t->setProperty("kvTriOrdre", static_cast<int>(ordre));
        h->setSortIndicatorShown(true);
        h->setSortIndicator(colonne, ordre);
        t->sortItems(colonne, ordre);
    });
}

// After a refill: the order the user chose, if any.
void Retrier(QTableWidget* t)
{
    // Remplir writes rows in the order of the result, so the user's choice has to be applied again
    // after every refill.
    const QVariant colonne = t->property("kvTriColonne");
    if (colonne.isValid())
        t->sortItems(colonne.toInt(), static_cast<Qt::SortOrder>(t->property("kvTriOrdre").toInt()));
}

} // namespace

Grilles TexteGrilles(const ResultatAnalyse& r)
{
    Grilles g;
    g.titre = QStringLiteral("Analyse de l'espace disque du disque ") + Texte(r.racine);
    // The "s" is added only from two files up: 0 and 1 give "fichier", 3 gives "fichiers".
    g.resume = (r.mesure == Mesure::Occupe ? QStringLiteral("Espace occupé") : QStringLiteral("Taille des fichiers"))
               + QStringLiteral(" : %1 dans %2 fichier%3 (%4 avec les dossiers et les liens)")
                     .arg(Texte(FormatKo(r.total)), Texte(FormatCount(r.fichiers)), r.fichiers >= 2 ? QStringLiteral("s") : QString(),
                          Texte(FormatKo(r.totalArbre)));
    for (const TInfosDossier& d : r.dossiers)
        g.dossiers.append({Texte(d.chemin), Texte(FormatKo(d.taille)), Texte(FormatPercent(d.taille, r.total, "%"))});
    for (Categorie c : OrdreAffichage) {
        const auto k = static_cast<std::size_t>(c);
        // k is the category's enum value and indexes nombres and tailles. The rows themselves
        // follow OrdreAffichage, which Afficher repeats when it sets the keys.
        g.types.append({QString::fromUtf8(NomCategorie(c)), Texte(FormatCount(r.nombres[k])), Texte(FormatKo(r.tailles[k])),
                        Texte(FormatPercent(r.tailles[k], r.total))});
    }
    for (const TFichiersVolumineux& f : r.volumineux) {
        g.volumineux.append({Texte(f.nom), Texte(FormatKo(f.taille))});
        // The tooltip is the folder and name joined by '/'. An entry with an empty name gets an
        // empty string, and because this string is also stored as the row's path, the context menu
        // does nothing on that row.
        g.bullesVolumineux.append(f.nom.empty() ? QString() : Texte(f.dossier) + QLatin1Char('/') + Texte(f.nom));
    }
    return g;
}

TAnalyseEspaceDisqueDlg::TAnalyseEspaceDisqueDlg(QWidget* parent) : TKVFenetreBandeau(Cadre(), parent)
{
    setObjectName(QStringLiteral("AnalyseEspaceDisqueDlg"));
    QVBoxLayout* v = Contenu();
    v->setSpacing(4);
    titre_ = kv::Libelle(this, QStringLiteral("Titre"), {}, true);
    v->addWidget(titre_);
    // The measure: the blocks a file takes on the disk, or the bytes it holds.
    auto* ligneMesure = new QHBoxLayout;
    radioOccupe_ = new QRadioButton(QStringLiteral("&Espace occupé"), this);
    radioOccupe_->setObjectName(QStringLiteral("RadioOccupe"));
    radioOccupe_->setToolTip(QStringLiteral("Les blocs que chaque fichier prend sur le disque, comme les compte du"));
    radioApparente_ = new QRadioButton(QStringLiteral("&Taille des fichiers"), this);
    radioApparente_->setObjectName(QStringLiteral("RadioApparente"));
    radioApparente_->setToolTip(QStringLiteral("Les octets que chaque fichier contient (un fichier creux compte plus qu'il n'occupe)"));
    // The default is set before the toggled signals are connected below, so building the dialog
    // does not call ChoisirMesure.
    radioOccupe_->setChecked(true);
    ligneMesure->addWidget(radioOccupe_);
    ligneMesure->addWidget(radioApparente_);
    ligneMesure->addSpacing(12);
    etat_ = kv::Libelle(this, QStringLiteral("Etat"));
    ligneMesure->addWidget(etat_, 1);
    parent_ = kv::Bouton(this, QStringLiteral("BoutonParent"), QStringLiteral("Dossier &parent"));
    parent_->setToolTip(QStringLiteral("Analyser le dossier qui contient celui-ci"));
    // Stays disabled until Afficher shows a full analysis of a folder other than "/".
    parent_->setEnabled(false);
    connect(parent_, &QPushButton::clicked, this, &TAnalyseEspaceDisqueDlg::Remonter);
    ligneMesure->addWidget(parent_);
    v->addLayout(ligneMesure);
    resume_ = kv::Libelle(this, QStringLiteral("Resume"));
    v->addWidget(resume_);
    connect(radioOccupe_, &QRadioButton::toggled, this, [this](bool coche) {
        if (coche)
            ChoisirMesure(Mesure::Occupe);
    });
    connect(radioApparente_, &QRadioButton::toggled, this, [this](bool coche) {
        if (coche)
            ChoisirMesure(Mesure::Apparente);
    });
    v->addSpacing(6);

    v->addWidget(kv::Libelle(this, QStringLiteral("Label1"), QStringLiteral("Répartition de l'espace disque par dossier"), true));
    // The folders as a list, or as a picture of the space.
    onglets_ = new QTabWidget(this);
    onglets_->setObjectName(QStringLiteral("OngletsDossiers"));
    tabDossiers_ = Grille(onglets_, QStringLiteral("TabDossiers"),
                          {QStringLiteral("Nom du dossier"), QStringLiteral("Espace disque"), QStringLiteral("%")});
    tabDossiers_->setColumnWidth(1, 130);
    tabDossiers_->setColumnWidth(2, 60);
    onglets_->addTab(tabDossiers_, QStringLiteral("&Liste"));
    carte_ = new TCarteEspace(onglets_);
    onglets_->addTab(carte_, QStringLiteral("&Carte"));
    // Choosing a folder on the map starts a new analysis, exactly like a double-click in the list.
    connect(carte_, &TCarteEspace::DossierChoisi, this, &TAnalyseEspaceDisqueDlg::Analyser);
    v->addWidget(onglets_, 1);
    v->addSpacing(6);

    v->addWidget(kv::Libelle(this, QStringLiteral("Label2"), QStringLiteral("Répartition de l'espace disque par type de fichier"), true));
    tabTypes_ = Grille(this, QStringLiteral("TabTypeFichier"),
                       {QStringLiteral("Type de fichier"), QStringLiteral("Nombre de fichiers"), QStringLiteral("Espace disque"),
                        QStringLiteral("%")});
    tabTypes_->setColumnWidth(1, 140);
    tabTypes_->setColumnWidth(2, 130);
    tabTypes_->setColumnWidth(3, 60);
    // The seven rows without scrolling.
    tabTypes_->setFixedHeight(tabTypes_->horizontalHeader()->sizeHint().height() + NombreCategories * 20 + 4);
    tabTypes_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->addWidget(tabTypes_);
    v->addSpacing(6);

    v->addWidget(kv::Libelle(this, QStringLiteral("Label3"), QStringLiteral("Fichiers les plus volumineux"), true));
    tabVolumineux_ = Grille(this, QStringLiteral("TabFichiersVolumineux"), {QStringLiteral("Nom du fichier"), QStringLiteral("Taille")});
    tabVolumineux_->setColumnWidth(1, 130);
    v->addWidget(tabVolumineux_, 1);
    v->addSpacing(8);

    QPushButton* fermer = AjouterBouton(QStringLiteral("Button1"), QStringLiteral("&Fermer"));
    fermer->setDefault(true);
    DefinirBoutonEchap(fermer);
    connect(fermer, &QPushButton::clicked, this, &TAnalyseEspaceDisqueDlg::Button1Click);

    for (QTableWidget* t : {tabDossiers_, tabTypes_, tabVolumineux_})
        TriParEntete(t);
    tabDossiers_->setToolTip(QStringLiteral("Double-clic : analyser ce dossier"));
    // Whichever column is double-clicked, the path is taken from column 0 of that row.
    connect(tabDossiers_, &QTableWidget::cellDoubleClicked, this, [this](int ligne, int) {
        if (const QTableWidgetItem* c = tabDossiers_->item(ligne, 0))
            Analyser(c->data(RoleChemin).toString());
    });
    for (QTableWidget* t : {tabDossiers_, tabVolumineux_}) {
        t->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(t, &QWidget::customContextMenuRequested, this, [this, t](const QPoint& ou) {
            const QTableWidgetItem* c = t->itemAt(ou);
            const QString chemin = c ? c->data(RoleChemin).toString() : QString();
            if (chemin.isEmpty())
                return;
            t->selectRow(c->row());
            // A large file opens the folder that holds it.
            const bool dossier = t == tabDossiers_;
            QMenu menu(this);
            menu.setObjectName(QStringLiteral("MenuLigne"));
            QAction* ouvrir = menu.addAction(QStringLiteral("&Ouvrir dans le gestionnaire de fichiers"));
            QAction* copier = menu.addAction(QStringLiteral("&Copier le chemin"));
            // Only the folders table gets this entry. On the large-files table, analyser stays
            // null.
            QAction* analyser = dossier ? menu.addAction(QStringLiteral("&Analyser ce dossier")) : nullptr;
            const QAction* choix = menu.exec(t->viewport()->mapToGlobal(ou));
            if (choix == ouvrir)
                OuvrirGestionnaire(dossier ? chemin : QFileInfo(chemin).path());
            else if (choix == copier)
                QApplication::clipboard()->setText(chemin);
            else if (choix && choix == analyser)
                Analyser(chemin);
        });
    }
}

void TAnalyseEspaceDisqueDlg::OuvrirGestionnaire(const QString& dossier)
{
    if (!kv::OuvrirAvecLeBureau(dossier))
        kv::MessageErreur(this, QStringLiteral("Gestionnaire de fichiers"),
                          QStringLiteral("Aucun gestionnaire de fichiers n'a pu ouvrir le dossier :\n%1").arg(dossier));
}

void TAnalyseEspaceDisqueDlg::Analyser(const QString& dossier)
{
    if (dossier.isEmpty())
        return;
    AnalyseComplete a;
    try {
        TAttenteDlg attente(this);
        // A thread count of zero or less falls back to FilsParDefaut. A travail_ that is set
        // replaces AnalyserDossier as the walk.
        const int fils = fils_ > 0 ? fils_ : FilsParDefaut();
        const std::string racine = dossier.toStdString();
        a = attente.Executer([&](Progression* p) { return travail_ ? travail_(racine, fils, p) : AnalyserDossier(racine, fils, p); });
    } catch (const AnalyseInterrompue&) {
        // The view of the folder before stays as it was.
        etat_->setText(QStringLiteral("Analyse de %1 annulée.").arg(QFileInfo(dossier).fileName()));
        return;
    } catch (const kv::Erreur&) {
        kv::MessageErreur(this, QStringLiteral("Dossier introuvable"),
                          QStringLiteral("Le dossier « %1 » n'existe pas ou ne peut pas être lu.").arg(dossier));
        return;
    }
    // Only a view holding both measures is kept as a step back. A single-measure view shown by the
    // ResultatAnalyse overload is dropped.
    if (deuxMesures_)
        precedents_.push_back(analyse_);
    Remplir(a);
}

void TAnalyseEspaceDisqueDlg::Remonter()
{
    const QString racine = QString::fromStdString(analyse_.De(mesure_).racine);
    // Example: "/home/a/b/" is cleaned to "/home/a/b", and path() then gives "/home/a".
    const QString parent = QFileInfo(QDir::cleanPath(racine)).path();
    // Back where the user came from: no walk needed.
    if (!precedents_.empty() && QDir::cleanPath(QString::fromStdString(precedents_.back().De(mesure_).racine)) == parent) {
        AnalyseComplete a = std::move(precedents_.back());
        precedents_.pop_back();
        Remplir(a);
        return;
    }
    // After this clear, avant is always zero. Any entry that Analyser pushes is removed just
    // below, and a cancelled or failed walk pushes nothing, so nothing is removed.
    precedents_.clear();  // another branch: the way back is the parent's walk
    const std::size_t avant = precedents_.size();
    Analyser(parent);
    if (precedents_.size() > avant)
        precedents_.pop_back();  // going up is not a step to come back to
}

void TAnalyseEspaceDisqueDlg::Remplir(const ResultatAnalyse& r)
{
    // deuxMesures_ and mesure_ are set before the radio is checked on the next lines. That way,
    // the toggled handler that fires from setChecked returns at once in ChoisirMesure.
    deuxMesures_ = false;
    mesure_ = r.mesure;
    analyse_ = {};
    analyse_.parMesure[static_cast<std::size_t>(r.mesure)] = r;
    (r.mesure == Mesure::Occupe ? radioOccupe_ : radioApparente_)->setChecked(true);
    radioOccupe_->setEnabled(r.mesure == Mesure::Occupe);
    // Only the radio for the measure this result holds stays enabled.
    radioApparente_->setEnabled(r.mesure == Mesure::Apparente);
    Afficher(r);
}

void TAnalyseEspaceDisqueDlg::Remplir(const AnalyseComplete& a)
{
    analyse_ = a;
    // The measure the user had chosen before is kept. Checking its radio calls ChoisirMesure with
    // the same value, which returns without redrawing a second time.
    deuxMesures_ = true;
    radioOccupe_->setEnabled(true);
    radioApparente_->setEnabled(true);
    (mesure_ == Mesure::Occupe ? radioOccupe_ : radioApparente_)->setChecked(true);
    Afficher(analyse_.De(mesure_));
}

void TAnalyseEspaceDisqueDlg::ChoisirMesure(Mesure m)
{
    // Ignores a repeated choice, and any change while only one measure is stored.
    if (m == mesure_ || !deuxMesures_)
        return;
    mesure_ = m;
    Afficher(analyse_.De(m));
}

void TAnalyseEspaceDisqueDlg::Afficher(const ResultatAnalyse& r)
{
    const Grilles g = TexteGrilles(r);
    titre_->setText(g.titre);
    resume_->setText(g.resume);
    etat_->clear();
    const QString racine = QDir::cleanPath(Texte(r.racine));
    // Going up needs a full analysis, because Remonter reads the stored root through
    // analyse_.De(mesure_).
    parent_->setEnabled(deuxMesures_ && !r.racine.empty() && racine != QStringLiteral("/"));
    carte_->Definir(r);
    // The namespace qualifier reaches the free Remplir; inside a member function, the class's own
    // Remplir overloads would otherwise hide it.
    analyse::Remplir(tabDossiers_, g.dossiers, {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter});
    for (int i = 0; i < static_cast<int>(r.dossiers.size()); ++i) {
        const std::uint64_t t = r.dossiers[static_cast<std::size_t>(i)].taille;
        Cle(tabDossiers_, i, 1, t);
        // The percentage column is keyed by the same byte count, so it sorts as a number rather
        // than as text.
        Cle(tabDossiers_, i, 2, t);
        Chemin(tabDossiers_, i, Texte(r.dossiers[static_cast<std::size_t>(i)].chemin));
    }
    analyse::Remplir(tabTypes_, g.types, {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignRight, Qt::AlignHCenter});
    for (int i = 0; i < NombreCategories; ++i) {
        // Row i was filled in OrdreAffichage order by TexteGrilles, so looking up the same order
        // here gives the matching category index.
        const auto k = static_cast<std::size_t>(OrdreAffichage[static_cast<std::size_t>(i)]);
        Cle(tabTypes_, i, 1, r.nombres[k]);
        Cle(tabTypes_, i, 2, r.tailles[k]);
        Cle(tabTypes_, i, 3, r.tailles[k]);
    }
    analyse::Remplir(tabVolumineux_, g.volumineux, {Qt::AlignHCenter, Qt::AlignHCenter});
    for (int i = 0; i < g.bullesVolumineux.size(); ++i) {
        for (int j = 0; j < 2; ++j)
            tabVolumineux_->item(i, j)->setToolTip(g.bullesVolumineux[i]);
        Cle(tabVolumineux_, i, 1, r.volumineux[static_cast<std::size_t>(i)].taille);
        Chemin(tabVolumineux_, i, g.bullesVolumineux[i]);
    }
    // Runs last, after all keys are set, so the sort uses the new numbers.
    for (QTableWidget* t : {tabDossiers_, tabTypes_, tabVolumineux_})
        Retrier(t);
}

void TAnalyseEspaceDisqueDlg::Button1Click()
{
    // The Close button only closes the dialog as accepted.
    accept();
}

} // namespace kv::analyse
