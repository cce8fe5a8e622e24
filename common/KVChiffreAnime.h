#pragma once
// One digit of a results page counter: a strip of ten frames (0..9), one shown at a time; and the
// row of such digits that shows a whole index.
#include <QLabel>
#include <QList>
#include <QWidget>

#include <cstdint>

class QHBoxLayout;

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

// Three pictures ("Centaine", "Dizaine", "Unite", each name followed by the row's suffix) below
// 1000; from 1000 on, one more picture per digit on the left ("Millier", "DizaineMillier", …),
// hidden again when the value goes back under. `images` pictures exist from the start.
class KVRangeeChiffres : public QWidget {
    Q_OBJECT
public:
    explicit KVRangeeChiffres(QWidget* parent = nullptr, const QString& suffixe = {}, int images = 3);

    void Afficher(std::int32_t valeur);
    // The digits shown, most significant first.
    QList<int> Chiffres() const;

private:
    void Creer(int nombre);

    QString suffixe_;
    QHBoxLayout* rangee_ = nullptr;
    QList<KVChiffreAnime*> images_;  // units first
};

} // namespace kv
