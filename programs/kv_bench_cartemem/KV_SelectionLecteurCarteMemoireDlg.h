#pragma once
// Choice of the removable volume to test. Each item names the mount point, its size (a nominal
// card size when close to one) and its room; the mount points are kept beside the items.
#include "common/KVSelectionPeripherique.h"
#include "platform/KVAmovibles.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kv::carte {

using ListeVolumes = std::function<std::vector<VolumeAmovible>()>;
using MesureEspace = std::function<std::optional<Espace>(const std::string& point)>;

class TSelectionLecteurCarteMemoireDlg : public kv::TKVSelectionPeripherique {
    Q_OBJECT
public:
    explicit TSelectionLecteurCarteMemoireDlg(ListeVolumes volumes, MesureEspace espace = EspaceVolume,
                                              QWidget* parent = nullptr);

    // The chosen mount point; empty unless "&OK" accepted a volume with room enough.
    const std::string& LecteurChoisi() const { return point_; }
    // True when the list came up empty (the message was shown; the program ends).
    bool AucunVolume() const { return aucun_; }

public slots:
    void xpButton1Click() { Ok(); }       // "&OK"
    void xpButton2Click() { Annuler(); }  // "&Annuler"

protected:
    QList<kv::ElementSelection> Elements() override;
    void ListeRemplie() override;
    bool Valider(int index) override;
    void Annule() override { point_.clear(); }

private:
    ListeVolumes volumes_;
    MesureEspace espace_;
    std::vector<std::string> points_;
    std::string point_;
    bool aucun_ = false;
};

} // namespace kv::carte
