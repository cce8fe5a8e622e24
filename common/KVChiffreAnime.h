#pragma once
// One digit of a results page counter: a strip of ten frames (0..9), one shown at a time.
#include <QLabel>

namespace kv {

class KVChiffreAnime : public QLabel {
    Q_OBJECT
public:
    explicit KVChiffreAnime(QWidget* parent = nullptr);

    // Shows frame d (0..9; other values are clamped).
    void setFrame(int d);
    int frame() const { return frame_; }

private:
    int frame_ = 0;
};

} // namespace kv
