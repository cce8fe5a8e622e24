/*
 * Builds the multithread test page and runs its four steps on the GUI thread. DefinirNoyaux stores
 * the kernel factory and the Dhrystone parameter. LancerTests hands both to DeroulementMT,
 * together with a step-display hook and a pause hook, and runs ExecuterEtapes into
 * ResultatsThreads. It then ends the tests and closes the page.
 */
#include "programs/kv_bench_multithread/KV_ThreadDlg.h"

#include <QCoreApplication>
#include <QLabel>
#include <QThread>

namespace kv::mt {

namespace {

// One status line per step, indexed by step minus one.
const char* const Statuts[] = {
    "Korvel effectue un test de performances CPU sur un thread.",
    "Korvel effectue un test de performances CPU sur 2 threads. (2 tâches simultanées)",
    "Korvel effectue un test de performances CPU sur 4 threads. (4 tâches simultanées)",
    "Korvel effectue un test de performances CPU sur 8 threads. (8 tâches simultanées)",
};

} // namespace

TThreadDlg::TThreadDlg(QWidget* parent)
    : TKVPageTest({QStringLiteral("Korvel 2008 - Test de performances Multithread"),
                   QStringLiteral("•  Performances multihtread"), 210},
                  parent)
{
    setObjectName(QStringLiteral("ThreadDlg"));
    // This page is white, not in the page colour.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::Button, Qt::white);
    setPalette(pal);
    Status->setObjectName(QStringLiteral("Statut"));
    AjouterTest(QStringLiteral("LabelTest1"), QStringLiteral("Test CPU mono thread"), {});
    AjouterTest(QStringLiteral("LabelTest2"), QStringLiteral("Test CPU sur 2 threads"), {});
    AjouterTest(QStringLiteral("LabelTest3"), QStringLiteral("Test CPU sur 4 threads"), {});
    AjouterTest(QStringLiteral("LabelTest4"), QStringLiteral("Test CPU sur 8 threads"), {});
}

void TThreadDlg::DefinirNoyaux(std::function<kv::mt::NoyauDhrystone(int)> noyaux, double parametre)
{
    noyaux_ = std::move(noyaux);
    parametre_ = parametre;
}

void TThreadDlg::AfficherEtape(int n)
{
    etape_ = n;
    // n must be 1 to 4, since Statuts has four entries. Bullet i shows only for earlier steps: for
    // n = 3, bullets 0 and 1 are visible.
    for (int i = 0; i < puces_.size(); ++i)
        puces_[i]->setVisible(i < n - 1);
    DebuterTest(n, QString::fromUtf8(Statuts[n - 1]));
}

void TThreadDlg::LancerTests()
{
    DebuterTests();
    kv::mt::DeroulementMT d;
    d.noyauDuThread = noyaux_;
    d.parametre = parametre_;
    d.afficherEtape = [this](int n) { AfficherEtape(n); };
    // Before the single-thread step, pending messages are handled once so the page can repaint,
    // then 200 ms pass.
    d.avantThreadSeul = [] {
        QCoreApplication::processEvents();
        QThread::msleep(200);
    };
    // Blocks the GUI thread until every step has finished.
    kv::mt::ExecuterEtapes(d, kv::mt::ResultatsThreads);
    TerminerTests();
    close();
}

} // namespace kv::mt
