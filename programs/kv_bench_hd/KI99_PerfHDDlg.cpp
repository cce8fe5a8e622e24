#include "KI99_PerfHDDlg.h"

#include "KI99_PerfHDChartDlg.h"
#include "KV99_COMPerf.h"
#include "KVCurseur.h"
#include "KVFormes.h"
#include "KVMessages.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace {

const char* const TexteEtape1 = "Korvel analyse les caractéristiques physiques de votre disque dur...";
const char* const TexteEtape2 =
    "Korvel a terminé l'analyse de votre disque dur\r\r"
    "Korvel évalue maintenant le temps d'accès moyen de votre disque dur...";
const char* const TexteEtape3 =
    "Korvel a terminé la mesure du temps d'accès moyen\r\r"
    "Korvel évalue maintenant le temps d'accès maximum de votre disque dur...";
const char* const TexteEtape4 =
    "Korvel a terminé la mesure du temps d'accès maximum\r\r"
    "Korvel évalue maintenant le taux de transfert moyen de votre disque dur...";
const char* const TexteEtape5 =
    "Korvel a terminé la mesure du taux de transfert moyen\r\r"
    "Korvel évalue maintenant le taux de transfert maximum de votre disque dur...";

// The layout that holds a widget, searched from a root layout.
QBoxLayout* LayoutDe(QLayout* racine, QWidget* w)
{
    if (!racine)
        return nullptr;
    if (racine->indexOf(w) >= 0)
        return qobject_cast<QBoxLayout*>(racine);
    for (int i = 0; i < racine->count(); ++i) {
        if (QBoxLayout* l = LayoutDe(racine->itemAt(i)->layout(), w))
            return l;
    }
    return nullptr;
}

void Gras(QLabel* l, bool gras)
{
    QFont f = l->font();
    f.setBold(gras);
    l->setFont(f);
}

} // namespace

TPerfHDDlg::TPerfHDDlg(kv::hd::NoyauxHD noyaux, QWidget* parent)
    : TKVPageTest({QStringLiteral("Test de performances du Disque dur"), QStringLiteral("•  Performances disque dur"), 203},
                  parent),
      noyaux_(std::move(noyaux))
{
    setObjectName(QStringLiteral("PerfHDDlg"));
    findChild<QLabel*>(QStringLiteral("LabelTests"))->setObjectName(QStringLiteral("Label6"));
    findChild<QLabel*>(QStringLiteral("LabelStatut"))->setObjectName(QStringLiteral("Label7"));
    AjouterTest(QStringLiteral("Label1"), QStringLiteral("Identification du disque"), {});
    AjouterTest(QStringLiteral("Label2"), QStringLiteral("Temps d'accès moyen"), {});
    AjouterTest(QStringLiteral("Label3"), QStringLiteral("Temps d'accès maximum"), {});
    AjouterTest(QStringLiteral("Label4"), QStringLiteral("Taux de transfert moyen"), {});
    AjouterTest(QStringLiteral("Label5"), QStringLiteral("Taux de transfert maximum"), {});
    Status->setMinimumHeight(110);

    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setRange(0, 100);
    Progress->setTextVisible(false);
    if (QBoxLayout* l = LayoutDe(layout(), Status))
        l->addWidget(Progress);
}

void TPerfHDDlg::FormActivate()
{
    Progress->setValue(0);
    TKVPageTest::FormActivate();
}

void TPerfHDDlg::Etape(int n, int progression, const char* statut)
{
    puces_[n - 1]->show();
    if (progression >= 0)
        Progress->setValue(progression);
    for (int i = 0; i < libellesTests_.size(); ++i)
        Gras(libellesTests_[i], i == n - 1);
    Gras(Status, false);
    Status->setText(kv::AvecSautsDeLigne(QString::fromUtf8(statut)));
    repaint();
}

void TPerfHDDlg::LancerTests()
{
    reussi_ = false;
    mesures_ = {};
    DebuterTests();

    Etape(1, -1, TexteEtape1);
    // A drive that cannot be opened or read would only give figures without meaning: say why.
    if (const std::string raison = noyaux_.verifier(FDisque); !raison.empty()) {
        kv::CurseurParDefaut();
        kv::MessageErreur(this, QString::fromUtf8(kv::hd::TitreDisqueIllisible), kv::hd::TexteDisqueIllisible(raison));
        AbandonnerTests();
        close();
        if (AfficherGraphique())
            kv::TerminerProgramme();
        return;
    }
    noyaux_.parametres(FDisque, mesures_.parametres);

    Etape(2, 20, TexteEtape2);
    mesures_.tempsAccesMoyen = noyaux_.accesMoyen(FDisque, nullptr);
    Etape(3, 40, TexteEtape3);
    mesures_.tempsAccesMax = noyaux_.accesMax(FDisque, nullptr);
    Etape(4, 60, TexteEtape4);
    mesures_.tauxTransfertMoyen = noyaux_.transfertMoyen(FDisque, nullptr);
    Etape(5, 80, TexteEtape5);
    mesures_.tauxTransfertMax = noyaux_.transfertMax(FDisque, nullptr);

    Progress->setValue(100);
    mesures_.indice = kv::CalculerIndiceHD(mesures_.tempsAccesMoyen, mesures_.tauxTransfertMoyen);
    kv::IndiceHD = mesures_.indice;
    reussi_ = true;
    TerminerTests();
    if (AfficherGraphique()) {
        TPerfHDChartDlg resultats(this);
        resultats.SetResultats(mesures_.tempsAccesMoyen, mesures_.tempsAccesMax, mesures_.tauxTransfertMoyen,
                               mesures_.tauxTransfertMax, mesures_.indice);
        resultats.exec();
    }
    close();
}
