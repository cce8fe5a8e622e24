/*
 * Builds the 2D and 3D results-page configurations from a shared base and runs the page that shows
 * them. The constructor adds one chart tab holding the reference cards and the caption labels
 * under it. SetIndice or SetSansResultat must come before the page is activated. FormActivate then
 * either shows the stored message once or adds the measured bar, the class and the counter.
 * RapportSansPage builds the same chart data without any widget and writes the report from it.
 */
#include "programs/commun_video/KVPageVideo.h"

#include "common/KVApplication.h"
#include "common/KVChart.h"
#include "common/KVCouleurs.h"
#include "common/KVWidgets.h"
#include "kernels/video2d/KV99_PerfVideo.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace kv::video {

namespace {

// Settings that both pages share: help context, counter digits and timing, report image size and
// button names.
ConfigPageResultats Commun()
{
    ConfigPageResultats c;
    c.contexteAide = 204;
    c.chiffres = 3;
    c.intervalleMs = 2;
    c.pas = 13;
    c.mots.largeur = 606;
    c.mots.hauteur = 275;
    c.noms.imprimer = "xpButton1";
    c.noms.aide = "Button2";
    c.noms.publier = "xpButton3";
    c.noms.fermer = "Button1";
    return c;
}

BarreAPlacer BarreCarte(const CarteReference& c)
{
    // Converts a reference card into a bar: its index becomes the bar value, and its position and
    // label are kept.
    return {double(c.indice), c.position, QString::fromUtf8(c.libelle)};
}

// The chart with the reference cards only, as a page without result keeps it.
DonneesGraphique GraphiqueCartes(const ConfigPageVideo& config)
{
    DonneesGraphique d = GraphiqueTitre(config.titreAxe);
    for (const CarteReference& c : config.cartes) {
        const BarreAPlacer b = BarreCarte(c);
        d.AjouterBarre(b.valeur, b.position, b.libelle, CouleurReference());
    }
    return d;
}

// The reference cards with the measured one on top.
void RemplirCartes(DonneesGraphique& d, const ConfigPageVideo& config, std::int32_t indice)
{
    // The measured bar takes the position one past the number of cards; with 10 reference cards,
    // it is placed at position 11.
    RemplirBarresReference(d, config.cartes, CouleurReference(),
                           {double(indice), static_cast<int>(config.cartes.size()) + 1, QString::fromUtf8(LibelleVotreCarte)},
                           BarreCarte);
}

} // namespace

ConfigPageVideo ConfigPageVideo2D()
{
    ConfigPageVideo v;
    ConfigPageResultats& c = v.page;
    // The base is assigned before the texts, because assigning it replaces every member of c.
    c = Commun();
    c.legende = QStringLiteral("Performances Vidéo en mode standard (2D)");
    c.codePublication = QStringLiteral("VIDEO2D");
    c.titreResultat = QStringLiteral("Résultats de votre carte vidéo en 2D");
    c.libelleIndice = QStringLiteral("Indice KV-video2D : ");
    c.echelle = EchelleVideo2D;
    c.mots.T = QStringLiteral("Performances Vidéo 2D");
    c.mots.C = QStringLiteral("perf_video2D.bmp");
    c.mots.S = QStringLiteral("video2D_stars.bmp");
    c.mots.H = QStringLiteral("perf_video2D.htm");
    c.mots.R = QStringLiteral("Résultats de votre carte vidéo en 2D :");
    c.mots.I = QStringLiteral("Indice KV-video2D");
    v.famille = QStringLiteral("Performances de votre carte vidéo comparée à différentes cartes vidéo en mode standard "
                               "(2D) du marché");
    v.titreAxe = QStringLiteral("Indice de performances vidéo standard KV-video2D");
    // The constructor right-aligns the first of these labels.
    v.sous = {{QStringLiteral("Label1"), QStringLiteral("(Tests effectués en 1024 x 768 en 32 bits - 16 Millions de couleurs )")},
              {QStringLiteral("Label2"), QStringLiteral("Les performances en affichage standard (2D) dépendent très fortement "
                                                        "du processeur et de la résolution.")}};
    v.cartes = CartesVideo2D();
    return v;
}

ConfigPageVideo ConfigPageVideo3D()
{
    ConfigPageVideo v;
    ConfigPageResultats& c = v.page;
    c = Commun();
    c.legende = QStringLiteral("Performances Vidéo en 3D (OpenGL)");
    c.codePublication = QStringLiteral("VIDEO3D");
    c.titreResultat = QStringLiteral("Résultats de votre carte vidéo en 3D");
    c.libelleIndice = QStringLiteral("Indice KV-video3D : ");
    c.echelle = EchelleVideo3D;
    c.mots.T = QStringLiteral("Performances Vidéo 3D");
    c.mots.C = QStringLiteral("perf_video3D.bmp");
    c.mots.S = QStringLiteral("video3D_stars.bmp");
    c.mots.H = QStringLiteral("perf_video3D.htm");
    c.mots.R = QStringLiteral("Résultats de votre carte vidéo en 3D :");
    c.mots.I = QStringLiteral("Indice KV-video3D");
    v.famille = QStringLiteral("Performances de votre carte vidéo comparée à différentes cartes vidéo 3D du marché");
    v.titreAxe = QStringLiteral("Indice de performances vidéo 3D KV-video3D");
    // For the 3D page, the first label is the test-conditions line, so that line is the one
    // right-aligned.
    v.sous = {{QStringLiteral("Label6"), QStringLiteral("(Tests effectués en 1024 x 768 en 32 bits - 16 Millions de couleurs )")},
              {QStringLiteral("Label1"), QStringLiteral("Les performances 3D dépendent :")},
              {QStringLiteral("Label2"), QStringLiteral("- de la carte vidéo 3D (fonctions câblées, vitesse ram, vitesse bus)")},
              {QStringLiteral("Label3"), QStringLiteral("- des drivers utilisés (optimisés ou non pour votre carte vidéo)")},
              {QStringLiteral("Label4"), QStringLiteral("- des performances des autres composants (processeur, mémoire, bus)")},
              {QStringLiteral("Label5"), QStringLiteral("- de la version d'OpenGL utilisée")}};
    v.cartes = CartesVideo3D();
    return v;
}

TPerfVideoChartDlg::TPerfVideoChartDlg(const ConfigPageVideo& config, QWidget* parent)
    : TKVPageResultats(config.page, parent), config_(config)
{
    setObjectName(QStringLiteral("PerfVideoChartDlg"));
    // Gives the shared result labels the object names that this page uses.
    RenommerControles(this, {{"LabelTitreResultat", "Label9"}, {"LabelIndice", "Label10"}});
    // The third argument names the family label that AjouterOnglet creates; that label is looked
    // up by that name just below.
    KVChart* g = AjouterOnglet(QStringLiteral("TabSheet1"), QString(), QStringLiteral("Famille"), QStringLiteral("Chart1"),
                               QString(), QString());
    g->Definir(GraphiqueCartes(config));
    findChild<QLabel*>(QStringLiteral("Famille"))->setText(config.famille);
    // The chart's parent layout is used as a box layout, so the caption labels are stacked under
    // the chart in list order.
    auto* colonne = static_cast<QBoxLayout*>(g->parentWidget()->layout());
    for (int i = 0; i < config.sous.size(); ++i) {
        QLabel* l = Libelle(g->parentWidget(), config.sous[i].first, config.sous[i].second);
        if (i == 0)
            l->setAlignment(Qt::AlignRight);
        colonne->addWidget(l);
    }
}

void TPerfVideoChartDlg::SetIndice(std::int32_t indice)
{
    FIndice = indice;
}

void TPerfVideoChartDlg::SetSansResultat(const QString& message)
{
    message_ = message;
    // Together with the message, an index of 0 keeps the counter and any publication away from a
    // value.
    FIndice = 0;
    // An index of 0 is no result: it must be neither printed nor published.
    for (const char* nom : {config_.page.noms.imprimer, config_.page.noms.publier})
        if (auto* b = findChild<QPushButton*>(QLatin1String(nom)))
            b->setEnabled(false);
}

void TPerfVideoChartDlg::FormActivate()
{
    AppliquerFonds();
    // The only chart is the one the constructor added.
    KVChart* g = graphiques_[0];
    if (!message_.isEmpty()) {
        // Said once: the message box itself makes the page active again when it closes.
        if (!messageMontre_) {
            messageMontre_ = true;
            // A zero-delay timer opens the box after activation returns, with a copy of the
            // message. messageMontre_ stops a second box when the page becomes active again.
            QTimer::singleShot(0, this, [m = message_] { KVApplication::AfficherErreur(m); });
        }
        // Returning here leaves the chart with the reference cards only and never starts the
        // counter.
        return;
    }
    // The measured bar is added to the chart, and then the class and the counter follow from the
    // same index.
    g->Modifier([&](DonneesGraphique& d) { RemplirCartes(d, config_, FIndice); });
    AfficherClasse(FIndice);
    DemarrerCompteur();
}

QStringList TPerfVideoChartDlg::RapportSansPage(const ConfigPageVideo& config, std::int32_t indice)
{
    // Builds the same chart data that FormActivate would show with this index, with no page
    // created.
    DonneesGraphique d = GraphiqueCartes(config);
    RemplirCartes(d, config, indice);
    return EcrireRapportSansPage(config.page, config.page.mots, indice, d);
}

} // namespace kv::video
