#include "common/KVChiffreAnime.h"

#include "common/KVImages.h"

#include <algorithm>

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
    if (f == frame_ && pixmap().cacheKey() == kv::images::Chiffre(f).cacheKey())
        return;
    frame_ = f;
    setPixmap(kv::images::Chiffre(f));
}

} // namespace kv
