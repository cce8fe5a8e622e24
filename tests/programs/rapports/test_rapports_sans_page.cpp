// The batch mode writes each benchmark's report from its results alone, with no results page
// built: the three files must be those the shown page writes when "Imprimer" is pressed, byte for
// byte (chart picture, stars, HTML), for every page and for results across the class ladder.
#include "programs/commun_video/KVPageVideo.h"
#include "programs/kv_bench_cartemem/KV_PerfMemoireChartDlg.h"
#include "programs/kv_bench_cd/KI99_PerfCDROMChartDlg.h"
#include "programs/kv_bench_cpu/KI99_PerfCPUChartDlg.h"
#include "programs/kv_bench_global/KI99_PerfGlobalesChartDlg.h"
#include "programs/kv_bench_hd/KI99_PerfHDChartDlg.h"
#include "programs/kv_bench_internet/KI99_PerfInternetChartDlg.h"
#include "programs/kv_bench_mem/KI99_PerfMemoireChartDlg.h"
#include "programs/kv_bench_multithread/KV_PerfMultiThreadChartDlg.h"
#include "common/KVBureau.h"
#include "common/KVChart.h"
#include "common/KV_Etoiles.h"
#include "common/noyau/KVFichiersRapport.h"
#include "common/noyau/KVFormes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using Fichiers = QMap<QString, QByteArray>;

// The files of a report, read back and then removed so that the next one starts clean.
Fichiers Lire(const QStringList& chemins)
{
    Fichiers f;
    for (const QString& c : chemins) {
        QFile fichier(c);
        if (fichier.open(QIODevice::ReadOnly))
            f.insert(QFileInfo(c).fileName(), fichier.readAll());
        QFile::remove(c);
    }
    return f;
}

// The page shown as a user sees it, then its report written as "Imprimer" writes it.
template <class Page>
Fichiers ParLaPage(Page& page)
{
    page.show();
    if (!QTest::qWaitForWindowExposed(&page))
        return {};
    Fichiers f = Lire(page.EcrireRapport().Liste());
    page.hide();
    return f;
}

// A drive whose access times came with their decimals: the report shows them either way.
kv::QuatreMesures DisqueSSD()
{
    return {0, 0, 250000, 480000, 2000, 0.12, 0.228};
}

struct Cas {
    const char* nom;
    std::function<Fichiers()> page;
    std::function<QStringList()> sansPage;
};

} // namespace

class TestRapportsSansPage : public QObject {
    Q_OBJECT

    std::unique_ptr<kv::TEtoileDlg> etoiles;

private slots:
    void initTestCase()
    {
        etoiles = std::make_unique<kv::TEtoileDlg>();
        kv::Formes().etoiles = etoiles.get();
        kv::DefinirOuvreurFichiers([](const QString&) { return true; });
    }

    void memesFichiersQueLaPage_data()
    {
        QTest::addColumn<int>("n");
        for (int i = 0; i < int(cas().size()); ++i)
            QTest::newRow(cas()[std::size_t(i)].nom) << i;
    }

    void memesFichiersQueLaPage()
    {
        QFETCH(int, n);
        const Cas& cas_ = cas()[std::size_t(n)];
        const Fichiers attendus = cas_.page();
        QVERIFY(attendus.size() == 3);
        const Fichiers ecrits = Lire(cas_.sansPage());
        QCOMPARE(ecrits.keys(), attendus.keys());
        for (auto it = attendus.cbegin(); it != attendus.cend(); ++it) {
            QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
            QVERIFY2(ecrits.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(" differs")));
        }
        // The chart was drawn with its bars, not left empty: the picture holds the run's colour.
        QImage graphique;
        for (auto it = ecrits.cbegin(); it != ecrits.cend(); ++it) {
            if (it.key().endsWith(QLatin1String(".bmp")) && !it.key().contains(QLatin1String("stars")))
                graphique.loadFromData(it.value());
        }
        QVERIFY(!graphique.isNull());
        // The bar is shaded across its width: its pixels keep the colour's hue.
        const QColor c = kv::CouleurVotreMachine();
        const auto proche = [&c](QColor p) {
            return p.hsvSaturation() > 100 && std::abs(p.hsvHue() - c.hsvHue()) <= 6;
        };
        int pixels = 0;
        for (int y = 0; y < graphique.height(); ++y)
            for (int x = 0; x < graphique.width(); ++x)
                pixels += proche(graphique.pixelColor(x, y));
        QVERIFY2(pixels >= 20, qPrintable(QString::number(pixels)));
    }

    // The memory card's report holds both charts; the page's button and the batch mode write it
    // through the same function, which must draw each chart with its own bars.
    void carteMemoireDeuxGraphiques()
    {
        const Fichiers f = Lire(kv::carte::TPerfMemoireChartDlg::RapportSansPage(1200, 5100));
        QCOMPARE(f.keys(), (QStringList{"perf_cartemem.bmp", "perf_cartemem.htm", "perf_cartemem2.bmp"}));
        QImage ecriture, lecture;
        QVERIFY(ecriture.loadFromData(f.value("perf_cartemem.bmp")));
        QVERIFY(lecture.loadFromData(f.value("perf_cartemem2.bmp")));
        QCOMPARE(ecriture.size(), QSize(596, 234));
        QVERIFY(ecriture != lecture);
        QVERIFY(f.value("perf_cartemem.htm").contains("1200&nbsp;Ko/s"));
    }

private:
    static const std::vector<Cas>& cas()
    {
        static const std::vector<Cas> liste = {
            {"processeur faible", [] { kv::cpu::TPerfCPUChartDlg p; p.SetIndices(30, 25, 29); return ParLaPage(p); },
             [] { return kv::cpu::TPerfCPUChartDlg::RapportSansPage(30, 25, 29); }},
            {"processeur rapide", [] { kv::cpu::TPerfCPUChartDlg p; p.SetIndices(120, 90, 104); return ParLaPage(p); },
             [] { return kv::cpu::TPerfCPUChartDlg::RapportSansPage(120, 90, 104); }},
            {"memoire", [] { kv::mem::TPerfMemoireChartDlg p; p.SetIndice(87); return ParLaPage(p); },
             [] { return kv::mem::TPerfMemoireChartDlg::RapportSansPage(87); }},
            {"disque dur", [] { kv::hd::TPerfHDChartDlg p; p.SetResultats(9, 20, 50000, 61000, 140); return ParLaPage(p); },
             [] { return kv::hd::TPerfHDChartDlg::RapportSansPage(kv::QuatreMesures{9, 20, 50000, 61000, 140, {}, {}}); }},
            {"disque SSD", [] { kv::hd::TPerfHDChartDlg p; p.SetResultats(DisqueSSD()); return ParLaPage(p); },
             [] { return kv::hd::TPerfHDChartDlg::RapportSansPage(DisqueSSD()); }},
            {"cd", [] { kv::cd::TPerfCDROMChartDlg p; p.SetResultats(90, 200, 5000, 6100, 45); return ParLaPage(p); },
             [] { return kv::cd::TPerfCDROMChartDlg::RapportSansPage(45); }},
            {"internet", [] { kv::internet::TPerfInternetChartDlg p; p.SetResultats(1500, 250000); return ParLaPage(p); },
             [] { return kv::internet::TPerfInternetChartDlg::RapportSansPage(1500); }},
            {"global",
             [] {
                 kv::global::TPerfGlobalesChartDlg p;
                 p.SetIndices({100, 90, 80, 70});
                 return ParLaPage(p);
             },
             [] { return kv::global::TPerfGlobalesChartDlg::RapportSansPage({100, 90, 80, 70}); }},
            {"multithread", [] { kv::mt::TPerfMultiThreadChartDlg p; p.SetIndiceMT(180.4); return ParLaPage(p); },
             [] { return kv::mt::TPerfMultiThreadChartDlg::RapportSansPage(180.4); }},
            {"video 2D", [] { kv::video::TPerfVideo2DChartDlg p; p.SetIndice(77); return ParLaPage(p); },
             [] { return kv::video::TPerfVideoChartDlg::RapportSansPage(kv::video::ConfigPageVideo2D(), 77); }},
            {"video 3D", [] { kv::video::TPerfVideo3DChartDlg p; p.SetIndice(131); return ParLaPage(p); },
             [] { return kv::video::TPerfVideoChartDlg::RapportSansPage(kv::video::ConfigPageVideo3D(), 131); }},
        };
        return liste;
    }
};

QTEST_MAIN(TestRapportsSansPage)
#include "test_rapports_sans_page.moc"
