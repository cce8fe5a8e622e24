#pragma once
// The results page of the display benchmarks (2D and 3D): one horizontal bar chart of the
// reference cards with the measured one on top, the index on a digit counter, stars and class.
// Each program only gives its texts, table and ladder.
#include "programs/commun_video/KVReferencesVideo.h"
#include "common/KVPageResultats.h"

#include <QStringList>

#include <cstdint>

namespace kv::video {

struct ConfigPageVideo {
    ConfigPageResultats page;
    QString famille;                       // above the chart
    QString titreAxe;                      // bottom axis title
    QList<QPair<QString, QString>> sous;   // labels under the chart (name, text); the first right-aligned
    std::span<const CarteReference> cartes;
};

ConfigPageVideo ConfigPageVideo2D();
ConfigPageVideo ConfigPageVideo3D();

class TPerfVideoChartDlg : public TKVPageResultats {
    Q_OBJECT
public:
    explicit TPerfVideoChartDlg(const ConfigPageVideo& config, QWidget* parent = nullptr);

    void SetIndice(std::int32_t indice);
    std::int32_t Indice() const { return FIndice; }
    // No index to show: `message` is shown once, when the page first appears; the chart keeps the
    // reference cards only, and nothing can be printed or published.
    void SetSansResultat(const QString& message);
    bool SansResultat() const { return !message_.isEmpty(); }
    // The report a page of that configuration would write once shown with this index, written
    // without it.
    static QStringList RapportSansPage(const ConfigPageVideo& config, std::int32_t indice);

protected:
    int IndiceAffiche() const override { return FIndice; }
    void FormActivate() override;

private:
    ConfigPageVideo config_;
    std::int32_t FIndice = 0;
    QString message_;
    bool messageMontre_ = false;
};

} // namespace kv::video

namespace kv::video {

// The two programs' pages.
class TPerfVideo2DChartDlg : public TPerfVideoChartDlg {
    Q_OBJECT
public:
    explicit TPerfVideo2DChartDlg(QWidget* parent = nullptr) : TPerfVideoChartDlg(ConfigPageVideo2D(), parent) {}
};

class TPerfVideo3DChartDlg : public TPerfVideoChartDlg {
    Q_OBJECT
public:
    explicit TPerfVideo3DChartDlg(QWidget* parent = nullptr) : TPerfVideoChartDlg(ConfigPageVideo3D(), parent) {}
};

} // namespace kv::video
