#include "programs/kv_diskanalyzer/AnalyseEspaceDisqueDlg.h"

#include "common/KVWidgets.h"
#include "programs/kv_diskanalyzer/Analyseur.h"

#include <QHeaderView>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv::analyse {

namespace {

QString Texte(const std::string& t)
{
    return QString::fromStdString(t);
}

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
    t->verticalHeader()->setDefaultSectionSize(20);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int i = 1; i < entetes.size(); ++i)
        t->horizontalHeader()->setSectionResizeMode(i, QHeaderView::Fixed);
    return t;
}

void Remplir(QTableWidget* t, const QList<QStringList>& lignes, std::initializer_list<Qt::Alignment> alignements)
{
    t->setRowCount(static_cast<int>(lignes.size()));
    for (int i = 0; i < lignes.size(); ++i) {
        int j = 0;
        for (Qt::Alignment a : alignements) {
            auto* c = new QTableWidgetItem(lignes[i].value(j));
            c->setTextAlignment(a | Qt::AlignVCenter);
            t->setItem(i, j++, c);
        }
    }
}

} // namespace

Grilles TexteGrilles(const ResultatAnalyse& r)
{
    Grilles g;
    g.titre = QStringLiteral("Analyse de l'espace disque du disque ") + Texte(r.racine);
    g.resume = (r.mesure == Mesure::Occupe ? QStringLiteral("Espace occupé") : QStringLiteral("Taille des fichiers"))
               + QStringLiteral(" : %1 dans %2 fichier%3 (%4 avec les dossiers et les liens)")
                     .arg(Texte(FormatKo(r.total)), Texte(FormatCount(r.fichiers)), r.fichiers >= 2 ? QStringLiteral("s") : QString(),
                          Texte(FormatKo(r.totalArbre)));
    for (const TInfosDossier& d : r.dossiers)
        g.dossiers.append({Texte(d.chemin), Texte(FormatKo(d.taille)), Texte(FormatPercent(d.taille, r.total, "%"))});
    for (Categorie c : OrdreAffichage) {
        const auto k = static_cast<std::size_t>(c);
        g.types.append({QString::fromUtf8(NomCategorie(c)), Texte(FormatCount(r.nombres[k])), Texte(FormatKo(r.tailles[k])),
                        Texte(FormatPercent(r.tailles[k], r.total))});
    }
    for (const TFichiersVolumineux& f : r.volumineux) {
        g.volumineux.append({Texte(f.nom), Texte(FormatKo(f.taille))});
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
    radioOccupe_->setChecked(true);
    ligneMesure->addWidget(radioOccupe_);
    ligneMesure->addWidget(radioApparente_);
    ligneMesure->addStretch(1);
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
    tabDossiers_ = Grille(this, QStringLiteral("TabDossiers"),
                          {QStringLiteral("Nom du dossier"), QStringLiteral("Espace disque"), QStringLiteral("%")});
    tabDossiers_->setColumnWidth(1, 130);
    tabDossiers_->setColumnWidth(2, 60);
    v->addWidget(tabDossiers_, 1);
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
}

void TAnalyseEspaceDisqueDlg::Remplir(const ResultatAnalyse& r)
{
    deuxMesures_ = false;
    mesure_ = r.mesure;
    analyse_ = {};
    analyse_.parMesure[static_cast<std::size_t>(r.mesure)] = r;
    (r.mesure == Mesure::Occupe ? radioOccupe_ : radioApparente_)->setChecked(true);
    radioOccupe_->setEnabled(r.mesure == Mesure::Occupe);
    radioApparente_->setEnabled(r.mesure == Mesure::Apparente);
    Afficher(r);
}

void TAnalyseEspaceDisqueDlg::Remplir(const AnalyseComplete& a)
{
    analyse_ = a;
    deuxMesures_ = true;
    radioOccupe_->setEnabled(true);
    radioApparente_->setEnabled(true);
    (mesure_ == Mesure::Occupe ? radioOccupe_ : radioApparente_)->setChecked(true);
    Afficher(analyse_.De(mesure_));
}

void TAnalyseEspaceDisqueDlg::ChoisirMesure(Mesure m)
{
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
    analyse::Remplir(tabDossiers_, g.dossiers, {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter});
    analyse::Remplir(tabTypes_, g.types, {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignRight, Qt::AlignHCenter});
    analyse::Remplir(tabVolumineux_, g.volumineux, {Qt::AlignHCenter, Qt::AlignHCenter});
    for (int i = 0; i < g.bullesVolumineux.size(); ++i) {
        for (int j = 0; j < 2; ++j)
            tabVolumineux_->item(i, j)->setToolTip(g.bullesVolumineux[i]);
    }
}

void TAnalyseEspaceDisqueDlg::Button1Click()
{
    accept();
}

} // namespace kv::analyse
