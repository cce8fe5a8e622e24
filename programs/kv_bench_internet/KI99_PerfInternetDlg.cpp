#include "programs/kv_bench_internet/KI99_PerfInternetDlg.h"

#include "programs/kv_bench_internet/KI99_PerfInternetChartDlg.h"
#include "common/KVRefus.h"
#include "common/KVWidgets.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace kv::internet {

namespace {

QProgressBar* Barre(QWidget* page, const QString& nom)
{
    auto* p = new QProgressBar(page);
    p->setObjectName(nom);
    p->setRange(0, 100);
    p->setTextVisible(false);
    return p;
}

} // namespace

TPerfInternetDlg::TPerfInternetDlg(std::string serveur, kv::EnvironnementInternet env, QWidget* parent)
    : TKVPageTest({QStringLiteral("Test de performances de la connexion Internet"),
                   QStringLiteral("•  Performances internet"), 206},
                  parent),
      serveur_(std::move(serveur)), env_(std::move(env))
{
    setObjectName(QStringLiteral("PerfInternetDlg"));
    kv::RenommerControles(this, {{"LabelStatut", "Label4"}, {"Status", "Statut"}});
    AjouterTest(QStringLiteral("Label1"), QStringLiteral("Requêtes HTTP"), {});
    Status->setMinimumHeight(90);

    ProgressEnCours = Barre(this, QStringLiteral("ProgressEnCours"));
    Progress = Barre(this, QStringLiteral("Progress"));
    QVBoxLayout* v = SousStatut();
    v->addWidget(kv::Libelle(this, QStringLiteral("Label3"), QStringLiteral("Test en cours")));
    v->addWidget(ProgressEnCours);
    v->addSpacing(8);
    v->addWidget(kv::Libelle(this, QStringLiteral("Label2"), QStringLiteral("Test global")));
    v->addWidget(Progress);

    env_.pomper = [] { QCoreApplication::processEvents(); };
    env_.progressionDocument = [this](int v) { ProgressEnCours->setValue(v); };
    env_.progressionGlobale = [this](int v) { Progress->setValue(v); };
}

void TPerfInternetDlg::FormActivate()
{
    ProgressEnCours->setValue(0);
    Progress->setValue(0);
    TKVPageTest::FormActivate();
    Status->setText(QStringLiteral("Sélectionner le type de test à effectuer."));
}

void TPerfInternetDlg::LancerTests()
{
    reussi_ = false;
    echec_.reset();
    DebuterTests();
    DebuterTest(1, QStringLiteral("Korvel effectue des requêtes HTTP ..."));

    echec_ = kv::MesurerInternet(serveur_, mesures_, env_);
    if (echec_) {
        kv::RefuserEtTerminer(*this, {QString::fromUtf8(kv::TitreEchecInternet),
                                      QString::fromStdString(kv::TexteEchecInternet(*echec_))});
        return;
    }
    repaint();
    QCoreApplication::processEvents();
    reussi_ = true;
    TerminerEtMontrerResultats<TPerfInternetChartDlg>([&](TPerfInternetChartDlg& r) {
        r.SetResultats(mesures_.indice, mesures_.debit);
    });
}

} // namespace kv::internet
