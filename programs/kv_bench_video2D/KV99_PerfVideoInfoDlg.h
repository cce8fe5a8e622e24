#pragma once
// Introduction page of the 2D display benchmark (the main window): the resolution check, then the
// test window's run, which ends on the results page.
#include "common/KVPageIntro.h"

#include <QSize>

namespace kv {
class TTestVideoDlg;
}

namespace kv::video2d {

// The resolution the reference cards were measured in (the colour depth is not compared).
bool ResolutionDeReference(QSize ecran);
inline constexpr const char* TitreResolution = "Résolution écran incorrecte";
extern const char* const TexteResolution;

class TPerfVideoInfoDlg : public kv::TKVPageIntro {
    Q_OBJECT
public:
    explicit TPerfVideoInfoDlg(kv::TTestVideoDlg& test, QWidget* parent = nullptr);

public slots:
    void Button1Click() override;

private:
    kv::TTestVideoDlg& test_;
};

} // namespace kv::video2d
