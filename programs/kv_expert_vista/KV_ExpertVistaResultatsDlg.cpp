/*
 * Shows the Vista expert's verdicts once the test page has set the three indices. Each time the
 * page is shown, it reads the installed memory, runs Analyser, colours one verdict word per
 * element and fills in the conclusion. The layout is two titled boxes, results grid then
 * conclusion, above a note on graphics and the "&Fermer" button. Closing the page by any route
 * goes through done, which ends the program.
 */
#include "programs/kv_expert_vista/KV_ExpertVistaResultatsDlg.h"

#include "programs/kv_expert_vista/KV_ExpertVistaInfoDlg.h"
#include "common/KVCouleurs.h"
#include "common/noyau/KVFormes.h"
#include "common/KVMessages.h"
#include "common/KVWidgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::vista {

namespace {

kv::ConfigFenetreBandeau Cadre()
{
    kv::ConfigFenetreBandeau c;
    c.legende = QStringLiteral("Expert Windows Vista : votre PC est-il prêt pour Windows Vista ?");
    c.taille = QSize(660, 470);
    c.bandeau = QString::fromUtf8(TexteBandeau);
    c.marges = QMargins(20, 18, 20, 14);
    return c;
}

// A rounded box with its bold title; the caller fills the returned column.
QVBoxLayout* BoiteTitree(QWidget* page, QVBoxLayout* colonne, const QString& nom, const QString& nomTitre,
                         const QString& titre)
{
    QFrame* boite = kv::Boite(page, nom);
    auto* v = new QVBoxLayout(boite);
    v->setContentsMargins(16, 10, 16, 12);
    v->setSpacing(8);
    v->addWidget(kv::Libelle(boite, nomTitre, titre, true));
    colonne->addWidget(boite);
    return v;
}

} // namespace

TExpertVistaResultatsDlg::TExpertVistaResultatsDlg(Racines racines, QWidget* parent)
    : TKVFenetreBandeau(Cadre(), parent), racines_(std::move(racines))
{
    setObjectName(QStringLiteral("ExpertVistaResultatsDlg"));
    // A dialog border with the system menu box: this page can be closed from its title bar.
    setWindowFlags(windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    kv::Centrer(this);

    QVBoxLayout* droite = Contenu();
    droite->setSpacing(12);

    QVBoxLayout* resultats = BoiteTitree(this, droite, QStringLiteral("BoiteResultats"), QStringLiteral("Label9"),
                                         QStringLiteral("Résultats"));
    auto* grille = new QGridLayout;
    grille->setHorizontalSpacing(14);
    grille->setVerticalSpacing(6);
    // The object names of each row's caption and verdict label, in the order of Element:
    // processor, memory speed, disk, memory size.
    const char* noms[NombreElements][2] = {
        {"Label10", "CPU"}, {"Label1", "MEM"}, {"Label3", "HD"}, {"Label5", "QTERAM"}};
    // The box of the results column, so the grid's labels belong to it.
    QWidget* boite = resultats->parentWidget();
    for (int e = 0; e < NombreElements; ++e) {
        grille->addWidget(kv::Libelle(boite, QLatin1String(noms[e][0]),
                                      QString::fromUtf8(Regles(static_cast<Element>(e)).libelle)),
                          e, 0);
        // The verdict labels start empty; FormActivate fills them each time the page is shown.
        verdicts_[e] = kv::Libelle(boite, QLatin1String(noms[e][1]), QString(), true);
        grille->addWidget(verdicts_[e], e, 1);
    }
    grille->setColumnStretch(1, 1);
    resultats->addLayout(grille);

    QVBoxLayout* conclusion = BoiteTitree(this, droite, QStringLiteral("BoiteConclusion"), QStringLiteral("Label6"),
                                          QStringLiteral("CONCLUSION :"));
    Conclusion = kv::Libelle(conclusion->parentWidget(), QStringLiteral("Conclusion"));
    Conclusion->setWordWrap(true);
    Conclusion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Conclusion->setMargin(6);
    Conclusion->setMinimumHeight(76);
    // Needed for the white Window colour to be painted behind the text.
    Conclusion->setAutoFillBackground(true);
    QPalette blanc = Conclusion->palette();
    blanc.setColor(QPalette::Window, Qt::white);
    Conclusion->setPalette(blanc);
    conclusion->addWidget(Conclusion);

    auto* note = kv::Libelle(this, QStringLiteral("Label2"),
                             QStringLiteral("Notez par ailleurs que pour utiliser les fonctions graphiques avancées de "
                                            "Windows Vista et notamment l'interface Aero, une carte graphique 3D "
                                            "performante est nécessaire.  Nous vous conseillons donc de tester les "
                                            "performances en 3D de votre carte vidéo."));
    note->setWordWrap(true);
    droite->addWidget(note);
    droite->addStretch(1);

    QPushButton* fermer = AjouterBouton(QStringLiteral("xpButton2"), QStringLiteral("&Fermer"));
    fermer->setDefault(true);
    connect(fermer, &QPushButton::clicked, this, &TExpertVistaResultatsDlg::xpButton2Click);
}

void TExpertVistaResultatsDlg::AfficherVerdict(QLabel* l, std::optional<Verdict> v)
{
    QPalette p = l->palette();
    if (!v) {
        // Only the installed memory can go unread; the conclusion says why.
        l->setText(QStringLiteral("Inconnue"));
        // Back to the page's own text colour, so a colour left by an earlier activation does not
        // stay on "Inconnue".
        p.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
        l->setPalette(p);
        return;
    }
    const MotVerdict& m = Mot(*v);
    l->setText(QString::fromUtf8(m.texte));
    // The colours are stored with blue in the high byte and red in the low one, so 0x000000FF is
    // red.
    p.setColor(QPalette::WindowText, kv::CouleurDepuisBGR(m.bgr));
    l->setPalette(p);
}

void TExpertVistaResultatsDlg::FormActivate()
{
    // The memory is read now, as the page opens.
    memoire_ = MemoireInstallee(racines_);
    // The memory is the only value that can be missing here; Analyser then leaves its verdict
    // empty and neither readiness statement holds.
    const AvisVista avis = Analyser({FIndiceCPU, FIndiceMem, FIndiceHD, memoire_});
    for (int e = 0; e < NombreElements; ++e)
        AfficherVerdict(verdicts_[e], avis.verdicts[e]);
    std::string conclusion = avis.conclusion;
    // Only reached when the PC is not ready, so each upgrade line ends with '\r' and the message
    // follows on its own line. For example, a processor index of 60 gives the "souhaitable" line,
    // then the unreadable-memory message.
    if (!memoire_)
        conclusion += TexteMemoireIllisible(racines_);
    Conclusion->setText(kv::AvecSautsDeLigne(QString::fromStdString(conclusion)));
}

void TExpertVistaResultatsDlg::xpButton2Click()
{
    close();
}

void TExpertVistaResultatsDlg::showEvent(QShowEvent* e)
{
    // The base class handles the show first; the verdicts are recomputed on every show, not only
    // the first.
    TKVFenetreBandeau::showEvent(e);
    FormActivate();
}

void TExpertVistaResultatsDlg::done(int r)
{
    TKVFenetreBandeau::done(r);
    // Closing this page, by its button or its title bar, ends the program.
    kv::TerminerProgramme();
}

} // namespace kv::vista
