#pragma once
// Choice of the removable volume to test. Each item names the mount point, its size (a nominal
// card size when close to one) and its room; the mount points are kept beside the items.
#include "platform/KVAmovibles.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QPushButton;

namespace kv::carte {

using ListeVolumes = std::function<std::vector<VolumeAmovible>()>;
using MesureEspace = std::function<std::optional<Espace>(const std::string& point)>;

class TSelectionLecteurCarteMemoireDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSelectionLecteurCarteMemoireDlg(ListeVolumes volumes, MesureEspace espace = EspaceVolume,
                                              QWidget* parent = nullptr);

    // The chosen mount point; empty unless "&OK" accepted a volume with room enough.
    const std::string& LecteurChoisi() const { return point_; }
    // True when the list came up empty (the message was shown; the program ends).
    bool AucunVolume() const { return aucun_; }

public slots:
    void xpButton1Click();  // "&OK"
    void xpButton2Click();  // "&Annuler"

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();

    ListeVolumes volumes_;
    MesureEspace espace_;
    std::vector<std::string> points_;
    std::string point_;
    bool aucun_ = false;
    QComboBox* ListeLecteurs = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
};

} // namespace kv::carte
