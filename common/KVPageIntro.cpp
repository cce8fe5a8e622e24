/*
 * Builds the introduction page and carries the hand-over to the test page. Cadre turns the page's
 * configuration into a 640×420 strip window, the constructor fills its right column and buttons,
 * and Button1Click hides the page, pauses, then runs either the chained run or PreparerTests
 * followed by the test page. A TestsInterrompus thrown by either run lands in Reprendre, which
 * brings this page back. SansFinAutomatique keeps Qt from ending the program while none of its
 * windows shows.
 */
#include "common/KVPageIntro.h"

#include "common/KVCurseur.h"
#include "common/KVImages.h"
#include "common/KVMessages.h"
#include "common/KVPageTest.h"
#include "common/KVWidgets.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace kv {

namespace {

ConfigFenetreBandeau Cadre(const ConfigPageIntro& c)
{
    ConfigFenetreBandeau f;
    f.legende = c.legende;
    f.taille = QSize(640, 420);
    f.bandeau = c.bandeau;
    f.contexteAide = c.contexteAide;
    f.pageAide = c.pageAide;
    f.fermerTermineProgramme = true;
    return f;
}

// Blocks the calling GUI thread; zero or a negative value skips the pause.
void Pause(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

// While no window of the program shows, Qt must not take the last window closed for its end.
struct SansFinAutomatique {
    // Default member initializers run before the constructor body, so the previous setting is
    // saved before it is switched off, and the destructor puts it back even when an exception
    // leaves the scope.
    bool avant = QGuiApplication::quitOnLastWindowClosed();
    SansFinAutomatique() { QGuiApplication::setQuitOnLastWindowClosed(false); }
    ~SansFinAutomatique() { QGuiApplication::setQuitOnLastWindowClosed(avant); }
};

} // namespace

QFrame* CreerBlocConseils(QWidget* parent)
{
    auto* bloc = new QFrame(parent);
    bloc->setObjectName(QStringLiteral("BlocConseils"));
    auto* v = new QVBoxLayout(bloc);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);
    v->addWidget(Libelle(bloc, QStringLiteral("LabelConseils"), QStringLiteral("Afin d'obtenir des résultats précis veillez à :"), true));
    const char* conseils[] = {
        "Ne pas toucher à la souris et au clavier pendant les tests",
        "Quitter toutes les autres applications ",
        "Quitter ou désactiver les applications résidentes (antivirus, gadgets, ...)",
    };
    for (const char* c : conseils) {
        auto* ligne = new QHBoxLayout;
        auto* puce = new QLabel(bloc);
        puce->setPixmap(images::Puce());
        // A 12 px indent, and the tick aligned to the top so that it stays on the first line when
        // the advice wraps.
        ligne->addSpacing(12);
        ligne->addWidget(puce, 0, Qt::AlignTop);
        auto* texte = Libelle(bloc, QString(), QString::fromUtf8(c));
        texte->setWordWrap(true);
        ligne->addWidget(texte, 1);
        v->addLayout(ligne);
    }
    return bloc;
}

TKVPageIntro::TKVPageIntro(const ConfigPageIntro& config, QWidget* parent)
    : TKVFenetreBandeau(Cadre(config), parent), config_(config)
{
    QVBoxLayout* droite = Contenu();
    auto* titre = Libelle(this, QStringLiteral("LabelTitre"), config.titre, true);
    QFont f = titre->font();
    // 1.4 times the label's size, e.g. 10 pt becomes 14 pt.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    titre->setFont(f);
    titre->setWordWrap(true);
    droite->addWidget(titre);
    droite->addSpacing(12);
    auto* textes = new QVBoxLayout;
    textes->setSpacing(8);
    for (int i = 0; i < config.textes.size(); ++i) {
        auto* l = Libelle(this, QStringLiteral("LabelTexte%1").arg(i + 1), config.textes[i]);
        l->setWordWrap(true);
        textes->addWidget(l);
    }
    droite->addLayout(textes);
    droite->addStretch(1);
    droite->addWidget(CreerBlocConseils(this));
    droite->addSpacing(14);

    QPushButton* precedent = AjouterBouton(QStringLiteral("Button3"), QStringLiteral("< &Précédent"));
    precedent->setEnabled(false);
    QPushButton* suivant = AjouterBouton(QStringLiteral("Button2"), QStringLiteral("&Suivant >"));
    suivant->setDefault(true);
    QPushButton* annuler = AjouterBouton(QStringLiteral("Button1"), QStringLiteral("&Annuler"), 12);
    // Escape is "&Annuler" (which ends the program), never a silent hide.
    DefinirBoutonEchap(annuler);

    // The names cross: "&Suivant >" goes to Button1Click and "&Annuler" to Button2Click.
    connect(suivant, &QPushButton::clicked, this, &TKVPageIntro::Button1Click);
    connect(annuler, &QPushButton::clicked, this, &TKVPageIntro::Button2Click);
}

bool TKVPageIntro::PreparerTests(TKVPageTest&)
{
    return true;
}

void TKVPageIntro::TestsTermines(TKVPageTest&)
{
}

void TKVPageIntro::Button1Click()
{
    hide();
    // The hide is handled before the pause blocks the thread, and events queued during the pause
    // are handled after it.
    QCoreApplication::processEvents();
    Pause(config_.pauseMs);
    QCoreApplication::processEvents();
    if (enchainement_) {
        // Held for the whole chained run; an interruption brings this page back with no test page
        // to put away, and any other exception leaves with the setting restored.
        SansFinAutomatique sansFin;
        try {
            enchainement_();
        } catch (const TestsInterrompus& i) {
            Reprendre(nullptr, i);
        }
        return;
    }
    if (!pageTest_)
        return;
    TKVPageTest& page = *pageTest_;
    // A selection window closing here, with the introduction hidden and the test page not yet
    // shown, would be the last window closed: Qt would end the program under the test.
    bool pret = false;
    {
        // The scope ends once the test page shows or the preparation fails, so the setting is
        // restored before the run or the close.
        SansFinAutomatique sansFin;
        pret = PreparerTests(page);
        if (pret) {
            page.SetAfficherGraphique(true);
            page.show();
        }
    }
    if (!pret) {
        close();  // the main window: the program ends
        return;
    }
    QCoreApplication::processEvents();
    Pause(config_.pauseApresAffichageMs);
    try {
        // TestsTermines runs only when LancerTests returns normally.
        page.LancerTests();
        TestsTermines(page);
    } catch (const TestsInterrompus& i) {
        Reprendre(&page, i);
    } catch (...) {
        // The error goes on to the default handler; the user gets the introduction back instead
        // of a test page that can no longer be closed.
        page.AbandonnerTests();
        // Shown again before the rethrow, so the page is visible when the default handler reports
        // the error.
        show();
        throw;
    }
}

void TKVPageIntro::Reprendre(TKVPageTest* page, const TestsInterrompus& interruption)
{
    // Null for an interrupted chained run, which has no test page to put away.
    if (page)
        page->AbandonnerTests();
    CurseurParDefaut();
    show();
    // An empty reason brings the page back without a message.
    if (!interruption.raison.isEmpty())
        MessageAvertissement(this, windowTitle(), interruption.raison);
}

void TKVPageIntro::Button2Click()
{
    close();
}

} // namespace kv
