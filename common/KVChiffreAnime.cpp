/*
 * Shows counter digits as pictures: each KVChiffreAnime label holds one of the ten cached digit
 * pixmaps, and KVRangeeChiffres keeps a row of them. Afficher splits a value with ChiffresIndice,
 * adds pictures on the left when more digits are needed, fills them from the right and hides the
 * rest; Chiffres reads the visible frames back.
 */
#include "common/KVChiffreAnime.h"

#include "common/noyau/KVCompteur.h"
#include "common/KVImages.h"

#include <QHBoxLayout>

#include <algorithm>
#include <array>

namespace kv {

KVChiffreAnime::KVChiffreAnime(QWidget* parent)
    : QLabel(parent)
{
    setFixedSize(kv::images::TailleChiffre());
    setPixmap(kv::images::Chiffre(0));
}

void KVChiffreAnime::setFrame(int d)
{
    const int f = std::clamp(d, 0, 9);
    // Skips the work when the frame is unchanged and the label still shows that exact pixmap,
    // compared by cache key.
    if (f == frame_ && pixmap().cacheKey() == kv::images::Chiffre(f).cacheKey())
        return;
    frame_ = f;
    setPixmap(kv::images::Chiffre(f));
}

namespace {
// Ten places cover every 32-bit index.
constexpr std::array<const char*, 10> NomsChiffres{"Unite",          "Dizaine",        "Centaine",
                                                    "Millier",        "DizaineMillier", "CentaineMillier",
                                                    "Million",        "DizaineMillion", "CentaineMillion",
                                                    "Milliard"};
} // namespace

KVRangeeChiffres::KVRangeeChiffres(QWidget* parent, const QString& suffixe, int images)
    : QWidget(parent), suffixe_(suffixe)
{
    rangee_ = new QHBoxLayout(this);
    rangee_->setContentsMargins(0, 0, 0, 0);
    Creer(images);
    Afficher(0);
}

void KVRangeeChiffres::Creer(int nombre)
{
    // At most ten pictures, one per name; larger requests are cut to ten.
    nombre = std::min(nombre, static_cast<int>(NomsChiffres.size()));
    while (images_.size() < nombre) {
        auto* image = new KVChiffreAnime(this);
        image->setObjectName(QLatin1String(NomsChiffres[static_cast<std::size_t>(images_.size())]) + suffixe_);
        // Each new picture goes in at the layout's left end while its index in images_ grows, so
        // images_[0] is the rightmost picture.
        rangee_->insertWidget(0, image);
        images_.append(image);
    }
}

void KVRangeeChiffres::Afficher(std::int32_t valeur)
{
    const std::vector<int> c = ChiffresIndice(valeur);
    Creer(static_cast<int>(c.size()));
    for (qsizetype i = 0; i < images_.size(); ++i) {
        const bool montre = i < static_cast<qsizetype>(c.size());
        if (montre)
            images_[i]->setFrame(c[c.size() - 1 - static_cast<std::size_t>(i)]);
        images_[i]->setVisible(montre);
    }
}

QList<int> KVRangeeChiffres::Chiffres() const
{
    QList<int> c;
    for (KVChiffreAnime* image : images_) {
        if (!image->isHidden())
            c.prepend(image->frame());
    }
    return c;
}

} // namespace kv
