/*
 * Internet test page with two progress bars, one for the current document and one for the whole
 * test, and a single test line. The constructor wires the environment handed to MesurerInternet:
 * event pumping with the stop check, and the two progress callbacks. LancerTests resets the
 * failure, runs the measurement synchronously on this thread, and either refuses with the
 * failure's message or opens the results page with the index and the rate.
 */
#include "programs/kv_bench_internet/KI99_PerfInternetDlg.h"

#include "programs/kv_bench_internet/KI99_PerfInternetChartDlg.h"
#include "common/KVRefus.h"
#include "common/KVWidgets.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace kv::internet {

TPerfInternetDlg::TPerfInternetDlg(std::string serveur, kv::EnvironnementInternet env, QWidget* parent)
    : TKVPageTestProgression(
          {QStringLiteral("Test de performances de la connexion Internet"),
           QStringLiteral("•  Performances internet"), 206},
          {{QStringLiteral("ProgressEnCours"), QStringLiteral("Label3"), QStringLiteral("Test en cours")},
           {QStringLiteral("Progress"), QStringLiteral("Label2"), QStringLiteral("Test global")}},
          parent),
      serveur_(std::move(serveur)), env_(std::move(env))
{
    setObjectName(QStringLiteral("PerfInternetDlg"));
    kv::RenommerControles(this, {{"LabelStatut", "Label4"}, {"Status", "Statut"}});
    AjouterTest(QStringLiteral("Label1"), QStringLiteral("Requêtes HTTP"), {});
    Status->setMinimumHeight(90);

    // The transfer goes on while the stop question waits; a "Oui" ends the request at once.
    SetArretPossible(true);
    // Each pump processes pending events, so the window repaints and the stop question can be
    // answered during the transfer.
    env_.pomper = [] {
        QCoreApplication::processEvents();
        if (ArretDemande())
            VerifierArret();
    };
    // Barre(0) is the first bar listed above, the current document bar, and Progression() is the
    // overall one.
    env_.progressionDocument = [this](int v) { Barre(0)->setValue(v); };
    env_.progressionGlobale = [this](int v) { Progression()->setValue(v); };
}

void TPerfInternetDlg::FormActivate()
{
    TKVPageTestProgression::FormActivate();
    // Written after the base activation so this text is the one left on screen.
    Status->setText(QStringLiteral("Sélectionner le type de test à effectuer."));
}

void TPerfInternetDlg::LancerTests()
{
    reussi_ = false;
    // Cleared so that echec_ describes only this run.
    echec_.reset();
    DebuterTests();
    DebuterTest(1, QStringLiteral("Korvel effectue des requêtes HTTP ..."));

    // Blocks until the downloads end or fail. An empty result means success.
    echec_ = kv::MesurerInternet(serveur_, mesures_, env_);
    if (echec_) {
        kv::RefuserEtTerminer(*this, {QString::fromUtf8(kv::TitreEchecInternet),
                                      QString::fromStdString(kv::TexteEchecInternet(*echec_))});
        return;
    }
    // The final bar values are drawn before the results page replaces this page.
    repaint();
    QCoreApplication::processEvents();
    // Only reached when the measurement returned no failure.
    reussi_ = true;
    TerminerEtMontrerResultats<TPerfInternetChartDlg>([&](TPerfInternetChartDlg& r) {
        r.SetResultats(mesures_.indice, mesures_.debit);
    });
}

} // namespace kv::internet
