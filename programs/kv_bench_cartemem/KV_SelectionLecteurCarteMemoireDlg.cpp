/*
 * Fills the removable-volume choice from the lister given at construction and checks the choice
 * made. Elements rebuilds the items and a parallel list of mount points each time, so item i is
 * points_[i]. ListeRemplie reacts to an empty list. Valider accepts an index only when its room
 * can be measured and is enough, and only then sets the chosen point.
 */
#include "programs/kv_bench_cartemem/KV_SelectionLecteurCarteMemoireDlg.h"

#include "common/KVMessages.h"
#include "kernels/cartemem/MesureCarte.h"

#include <QTimer>

namespace kv::carte {

namespace {

kv::ConfigSelectionPeripherique ConfigSelectionCarte()
{
    kv::ConfigSelectionPeripherique c;
    c.nom = QStringLiteral("SelectionLecteurCarteMemoireDlg");
    c.legende = QStringLiteral("Sélection lecteur carte mémoire");
    c.taille = QSize(460, 150);
    c.textes = {{QStringLiteral("Label9"), QStringLiteral("Sélectionnez le lecteur de carte mémoire à tester :")}};
    c.nomListe = QStringLiteral("ListeLecteurs");
    c.nomOk = QStringLiteral("Button1");
    return c;
}

} // namespace

TSelectionLecteurCarteMemoireDlg::TSelectionLecteurCarteMemoireDlg(ListeVolumes volumes, MesureEspace espace,
                                                                   QWidget* parent)
    : TKVSelectionPeripherique(ConfigSelectionCarte(), parent), volumes_(std::move(volumes)), espace_(std::move(espace))
{
}

QList<kv::ElementSelection> TSelectionLecteurCarteMemoireDlg::Elements()
{
    // Everything is reset so a refill starts clean, with no stale points, no earlier choice and no
    // empty-list flag.
    points_.clear();
    point_.clear();
    aucun_ = false;
    QList<kv::ElementSelection> elements;
    // Byte counts are divided by 1 MiB with truncation. For example, 1,610,612,736 bytes gives
    // 1536.
    constexpr std::uint64_t Mio = 1'048'576;
    // A lister that was never set yields no items, which ListeRemplie then treats as no volume.
    for (const VolumeAmovible& v : volumes_ ? volumes_() : std::vector<VolumeAmovible>{}) {
        const auto taille = TailleNominale(static_cast<std::int64_t>(v.taille / Mio));
        elements.append({QString::fromStdString(
                             TexteElement(v.genre, v.etiquette, v.point, taille, static_cast<std::int64_t>(v.libre / Mio))),
                         {}});
        // Pushed in the same order as the items, so a list index maps straight to its mount point.
        points_.push_back(v.point);
    }
    return elements;
}

void TSelectionLecteurCarteMemoireDlg::ListeRemplie()
{
    if (!points_.empty())
        return;
    aucun_ = true;
    // After the dialog is up, so that the message has it as its parent and the caller's exec returns.
    QTimer::singleShot(0, this, [this] {
        kv::MessageErreur(this, QString::fromUtf8(AucunLecteur.titre), QString::fromUtf8(AucunLecteur.texte));
        // Rejecting leaves point_ empty, so the caller sees no choice.
        reject();
    });
}

bool TSelectionLecteurCarteMemoireDlg::Valider(int i)
{
    point_.clear();
    // An out-of-range index, a missing space measurer or an unreadable volume are refused
    // silently. Only too little room shows a message.
    if (i < 0 || i >= static_cast<int>(points_.size()))
        return false;
    const auto e = espace_ ? espace_(points_[i]) : std::nullopt;
    if (!e)
        return false;
    if (!EspaceSuffisant(e->libre)) {
        kv::MessageErreur(this, QString::fromUtf8(EspaceInsuffisant.titre), QString::fromUtf8(EspaceInsuffisant.texte));
        return false;
    }
    point_ = points_[i];
    return true;
}

} // namespace kv::carte
