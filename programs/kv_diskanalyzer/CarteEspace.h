#pragma once
// The picture of the space: one rectangle per folder under the root (and one for the files lying
// in the root itself), its area in proportion to its bytes, laid out so that the rectangles stay
// close to squares; each one is shared out between the seven categories in their colours. A click
// on a folder's rectangle asks for that folder. Drawn from the walk's figures: a few hundred
// rectangles at most, so that it redraws at once even for /usr.
#include "platform/AnalyseEspace.h"

#include <QColor>
#include <QRectF>
#include <QWidget>

#include <array>
#include <vector>

namespace kv::analyse {

// Rectangles for `tailles` (largest first, none negative) filling `zone`, in the same order; each
// area is in proportion to its size, and each row is chosen to keep the rectangles near squares.
// A size of 0 gets an empty rectangle.
std::vector<QRectF> Squarifier(const std::vector<double>& tailles, const QRectF& zone);

QColor CouleurCategorie(Categorie c);

class TCarteEspace : public QWidget {
    Q_OBJECT
public:
    explicit TCarteEspace(QWidget* parent = nullptr);

    void Definir(const ResultatAnalyse& r);

    struct Bloc {
        QString chemin;  // the folder; empty for the files in the root
        QString nom;     // what the rectangle says
        std::uint64_t taille = 0;
        QRectF rect;
        std::array<QRectF, NombreCategories> morceaux;  // its share of each category, indexed by Categorie
    };
    // The rectangles as laid out for the present size, largest first.
    const std::vector<Bloc>& Blocs() const { return blocs_; }
    // Where the picture lies (above the legend).
    QRectF Zone() const;

signals:
    void DossierChoisi(const QString& chemin);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    void Disposer();
    const Bloc* BlocEn(const QPointF& p) const;

    struct Source {
        QString chemin, nom;
        std::uint64_t taille = 0;
        std::array<std::uint64_t, NombreCategories> parCategorie{};
    };
    std::vector<Source> sources_;
    std::uint64_t total_ = 0;
    std::vector<Bloc> blocs_;
};

} // namespace kv::analyse
