#pragma once
// Instant fake measurements for the programs that chain several tests (global performance, weak
// point, readiness): each call is written down with the state of the test page at that moment,
// so a test checks the order of the tests, the drive code and what the page showed meanwhile.
#include "programs/commun_experts/MesureExperts.h"
#include "common/noyau/KV99_COMPerf.h"
#include "platform/KVErreur.h"
#include "tests/support/OutilsQt.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

// What the fakes give; the indices come from the real formulas.
struct ValeursFactices {
    double dhrystones = 9'000'000, whetstones = 3'000, mflops = 400;
    std::int32_t indiceMem = 77;
    std::int32_t accesMoyen = 9, accesMax = 20;          // ms
    std::int32_t transfertMoyen = 70'000, transfertMax = 90'000;  // Ko/s
    std::int32_t indiceVideo = 50;

    std::int32_t CpuAttendu() const
    {
        return kv::CalculerIndiceCPU(kv::CalculerIndiceALU(dhrystones), kv::CalculerIndiceFPU(whetstones, mflops));
    }
};

// What goes wrong.
struct PannesFactices {
    // The answer of each check of the drive in turn; the last one holds for the later checks.
    std::vector<std::string> raisonsDisque;
    std::string raisonAffichage;
    bool videoEchoue = false;   // the 2D window does not show
    bool disqueEchoue = false;  // the average access time cannot be read
};

// One call of a fake and, when a test page is shown, its state at that moment.
struct AppelNoyau {
    QString nom;
    int code = -1;   // drive code, for the disk's functions
    QString page;    // object name of the visible test page
    QString gras;    // the test label in bold
    QString status;
    QString puces;   // the visible bullets, "1", "12"…
};

struct JournalNoyaux {
    QList<AppelNoyau> appels;
    QStringList noms() const
    {
        QStringList n;
        for (const AppelNoyau& a : appels)
            n << a.nom;
        return n;
    }
    AppelNoyau premier(const QString& nom) const
    {
        for (const AppelNoyau& a : appels)
            if (a.nom == nom)
                return a;
        return {};
    }
};

// Fills the page's part of a call; none when no page is watched.
using ObservateurPage = std::function<void(AppelNoyau&)>;

// The state of a test page: which of these labels is bold, the status label, the visible bullets.
inline void LireEtatPage(QWidget* page, const QStringList& labels, const QString& status, int puces, AppelNoyau& a)
{
    a.page = page->objectName();
    for (const QString& l : labels)
        if (Gras(page, l))
            a.gras = l;
    a.status = Texte(page, status);
    for (int i = 1; i <= puces; ++i)
        if (page->findChild<QWidget*>(QStringLiteral("puceTest%1").arg(i)) && Visible(page, QStringLiteral("puceTest%1").arg(i)))
            a.puces += QString::number(i);
}

inline kv::experts::NoyauxExperts NoyauxFactices(JournalNoyaux* j, ObservateurPage observer = {},
                                                 const ValeursFactices& v = {}, const PannesFactices& p = {})
{
    auto noter = [j, observer](const char* nom, int code = -1) {
        AppelNoyau a{QLatin1String(nom), code, {}, {}, {}, {}};
        if (observer)
            observer(a);
        j->appels << a;
    };
    kv::experts::NoyauxExperts n;
    // A workload other than the one the programs use is written down as such.
    n.cpu.dhrystone = [noter, v](double x) {
        noter(x == 200000 ? "dhrystone" : "dhrystone?");
        return v.dhrystones;
    };
    n.cpu.whetstone = [noter, v](bool single, double x) {
        noter(!single && x == 100000 ? "whetstone" : "whetstone?");
        return v.whetstones;
    };
    n.cpu.livermore = [noter, v](bool single, double x) {
        noter(!single && x == 15000 ? "livermore" : "livermore?");
        return v.mflops;
    };
    const auto copie = [noter, v](const char* nom) {
        return [noter, v, nom](std::function<void()>) {
            noter(nom);
            kv::MesureDebitCopie m;
            m.indice = v.indiceMem;
            return m;
        };
    };
    n.debitCopie = copie("debitCopie");
    n.debitCopieCourt = copie("debitCopieCourt");
    n.debitsCacheRapide = [noter] { noter("debitsCacheRapide"); };
    auto verifications = std::make_shared<std::size_t>(0);
    n.hd.verifier = [noter, p, verifications](std::uint8_t code) {
        noter("verifier", code);
        const std::size_t i = (*verifications)++;
        return p.raisonsDisque.empty() ? std::string() : p.raisonsDisque[std::min(i, p.raisonsDisque.size() - 1)];
    };
    n.hd.parametres = [noter](std::uint8_t code, kv::TParametresDisque& d) {
        noter("parametres", code);
        d.Cylindres = 1000;
    };
    const auto mesure = [noter](const char* nom, std::int32_t valeur, bool echoue) {
        return [noter, nom, valeur, echoue](std::uint8_t code, kv::DetailMesure*) -> std::int32_t {
            noter(nom, code);
            if (echoue)
                throw kv::Erreur("Erreur de lecture du disque /dev/sda.");
            return valeur;
        };
    };
    n.hd.accesMoyen = mesure("accesMoyen", v.accesMoyen, p.disqueEchoue);
    n.hd.accesMax = mesure("accesMax", v.accesMax, false);
    n.hd.transfertMoyen = mesure("transfertMoyen", v.transfertMoyen, false);
    n.hd.transfertMax = mesure("transfertMax", v.transfertMax, false);
    n.video2D = [noter, v, p]() -> std::int32_t {
        noter("video2D");
        if (p.videoEchoue)
            throw kv::Erreur("La fenêtre de test vidéo ne s'est pas affichée.");
        kv::IndiceVideo2D = v.indiceVideo;
        return v.indiceVideo;
    };
    n.verifierAffichage = [noter, p] {
        noter("verifierAffichage");
        return p.raisonAffichage;
    };
    return n;
}

} // namespace test
