/*
 * Draws a treemap of a walk's result. Each folder under the root, plus one block for the files
 * lying in the root itself, gets a rectangle whose area is its share of the space, and inside it
 * each category gets a coloured sub-rectangle. Definir builds sources_ sorted by size, and
 * Disposer lays them out with Squarifier into blocs_, again on every resize; paintEvent only draws
 * blocs_. Hit tests on blocs_ drive the tooltip and the click that emits DossierChoisi with a
 * folder's path; the root-files block has no path, so a click on it does nothing.
 */
#include "programs/kv_diskanalyzer/CarteEspace.h"

#include <QFileInfo>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <numeric>

namespace kv::analyse {

namespace {

// This strip at the bottom is kept for the legend, and the blocks use the rest of the height.
constexpr int HauteurLegende = 22;

// The worst ratio of long to short side in a row of areas `somme` laid along a side of `cote`.
double Pire(double somme, double plusGrand, double plusPetit, double cote)
{
    // With thickness s/c, an area a is c·a/s long, so its ratio is a·c²/s² or s²/(c²·a); the
    // largest and the smallest areas give the worst. For example, side 10 with areas 50 and 50
    // gives max(0.5, 2) = 2: two 10×5 rectangles.
    const double c2 = cote * cote, s2 = somme * somme;
    return std::max(c2 * plusGrand / s2, s2 / (c2 * plusPetit));
}

QString Ko(std::uint64_t octets)
{
    return QString::fromStdString(FormatKo(octets));
}

} // namespace

std::vector<QRectF> Squarifier(const std::vector<double>& tailles, const QRectF& zone)
{
    std::vector<QRectF> r(tailles.size());
    const double total = std::accumulate(tailles.begin(), tailles.end(), 0.0);
    // Gives one rectangle per size; all stay empty when the total is zero or the zone is empty.
    if (total <= 0 || zone.isEmpty())
        return r;
    // Turns sizes into pixel areas. For example, a 200×100 zone with sizes 3 and 1 gives areas
    // 15000 and 5000.
    const double echelle = zone.width() * zone.height() / total;
    QRectF reste = zone;
    std::size_t i = 0;
    const std::size_t n = tailles.size();
    // Stops at the first size that is not above zero, so callers pass sizes largest first; any
    // size after a zero keeps an empty rectangle.
    while (i < n && tailles[i] > 0) {
        // Grows the row while its worst rectangle gets nearer to a square.
        const double cote = std::min(reste.width(), reste.height());
        double somme = tailles[i] * echelle, grand = somme, petit = somme;
        std::size_t fin = i + 1;
        while (fin < n && tailles[fin] > 0) {
            const double a = tailles[fin] * echelle;
            if (Pire(somme + a, std::max(grand, a), std::min(petit, a), cote) > Pire(somme, grand, petit, cote))
                break;
            somme += a;
            grand = std::max(grand, a);
            petit = std::min(petit, a);
            ++fin;
        }
        // The row along the short side, then what is left beside it.
        const bool enColonne = reste.width() >= reste.height();
        // Dividing the row's area by the short side gives the thickness at which the row spans
        // that whole side.
        const double epaisseur = somme / cote;
        double pos = enColonne ? reste.top() : reste.left();
        for (std::size_t j = i; j < fin; ++j) {
            const double longueur = tailles[j] * echelle / epaisseur;
            r[j] = enColonne ? QRectF(reste.left(), pos, epaisseur, longueur) : QRectF(pos, reste.top(), longueur, epaisseur);
            pos += longueur;
        }
        if (enColonne)
            reste.setLeft(reste.left() + epaisseur);
        else
            reste.setTop(reste.top() + epaisseur);
        i = fin;
    }
    return r;
}

QColor CouleurCategorie(Categorie c)
{
    // Autres, and any value the switch does not list, fall through to the grey below.
    switch (c) {
    case Categorie::Documents: return QColor(78, 121, 167);
    case Categorie::Images: return QColor(242, 142, 43);
    case Categorie::Videos: return QColor(225, 87, 89);
    case Categorie::Sons: return QColor(118, 183, 178);
    case Categorie::Applications: return QColor(89, 161, 79);
    case Categorie::Compresses: return QColor(237, 201, 72);
    case Categorie::Autres: break;
    }
    return QColor(186, 176, 172);
}

TCarteEspace::TCarteEspace(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CarteEspace"));
    setMouseTracking(true);
    setMinimumHeight(120);
}

QRectF TCarteEspace::Zone() const
{
    return QRectF(0, 0, width(), std::max(0, height() - HauteurLegende));
}

void TCarteEspace::Definir(const ResultatAnalyse& r)
{
    sources_.clear();
    total_ = r.total;
    // Starts from the root's per-category totals and takes each folder's share away. The min keeps
    // the unsigned value at zero if a folder reports more than is left.
    std::array<std::uint64_t, NombreCategories> racine = r.tailles;
    for (const TInfosDossier& d : r.dossiers) {
        const QString chemin = QString::fromStdString(d.chemin);
        sources_.push_back({chemin, QFileInfo(chemin).fileName(), d.taille, d.parCategorie});
        for (int k = 0; k < NombreCategories; ++k)
            racine[k] -= std::min(racine[k], d.parCategorie[k]);
    }
    // The files lying in the root itself: what the folders leave of each category.
    Source fichiers{{}, QStringLiteral("(fichiers)"), 0, racine};
    for (std::uint64_t o : racine)
        fichiers.taille += o;
    // This block is added only when files remain in the root; its empty chemin marks it as not
    // clickable.
    if (fichiers.taille > 0)
        sources_.push_back(fichiers);
    // stable_sort keeps folders of equal size in the order of r.dossiers. Largest first is what
    // Squarifier and the break in Disposer need.
    std::stable_sort(sources_.begin(), sources_.end(), [](const Source& a, const Source& b) { return a.taille > b.taille; });
    Disposer();
    update();
}

void TCarteEspace::Disposer()
{
    blocs_.clear();
    std::vector<double> tailles;
    // rects[i] matches sources_[i] because tailles holds the leading non-zero sources in the same
    // order.
    for (const Source& s : sources_) {
        if (s.taille == 0)
            break;  // sorted: the rest has nothing to draw
        tailles.push_back(static_cast<double>(s.taille));
    }
    const std::vector<QRectF> rects = Squarifier(tailles, Zone());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const Source& s = sources_[i];
        Bloc b{s.chemin, s.nom, s.taille, rects[i], {}};
        // The categories inside, largest first, inside a one-pixel frame.
        std::array<int, NombreCategories> ordre{};
        // Sorting indexes, not sizes, lets each piece go back to its category's slot; zero
        // categories sort last and stay empty.
        std::iota(ordre.begin(), ordre.end(), 0);
        std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int c) { return s.parCategorie[a] > s.parCategorie[c]; });
        std::vector<double> morceaux;
        for (int k : ordre)
            morceaux.push_back(static_cast<double>(s.parCategorie[k]));
        // Shrinking by one pixel on each side leaves room for the frame drawn in paintEvent.
        const std::vector<QRectF> dedans = Squarifier(morceaux, rects[i].adjusted(1, 1, -1, -1));
        for (std::size_t j = 0; j < dedans.size(); ++j)
            b.morceaux[static_cast<std::size_t>(ordre[j])] = dedans[j];
        blocs_.push_back(std::move(b));
    }
}

void TCarteEspace::resizeEvent(QResizeEvent*)
{
    // The layout depends on the widget's size, so it is rebuilt on each resize before the next
    // paint.
    Disposer();
}

void TCarteEspace::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const QFontMetrics fm = p.fontMetrics();
    for (const Bloc& b : blocs_) {
        for (int k = 0; k < NombreCategories; ++k) {
            if (!b.morceaux[k].isEmpty())
                p.fillRect(b.morceaux[k], CouleurCategorie(static_cast<Categorie>(k)));
        }
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.setBrush(Qt::NoBrush);
        // The -1 on the right and bottom keeps the one-pixel pen inside the block.
        p.drawRect(b.rect.adjusted(0, 0, -1, -1));
        // The name only where it fits whole.
        const QString texte = b.nom;
        const int largeur = fm.horizontalAdvance(texte) + 6;
        // A name needs its text width plus 6 and the font height plus 4; smaller blocks show no
        // name.
        if (b.rect.width() >= largeur && b.rect.height() >= fm.height() + 4) {
            const QRectF fond(b.rect.left() + 2, b.rect.top() + 2, largeur, fm.height());
            p.fillRect(fond, QColor(255, 255, 255, 200));
            p.setPen(Qt::black);
            p.drawText(fond, Qt::AlignCenter, texte);
        }
    }
    // The legend: the seven colours in the order of the type grid.
    double x = 2;
    // Legend entries run left to right, 14 pixels apart, and are not wrapped when the width runs
    // out.
    const double y = height() - HauteurLegende + 4;
    p.setPen(palette().windowText().color());
    for (Categorie c : OrdreAffichage) {
        p.fillRect(QRectF(x, y + 2, 12, 12), CouleurCategorie(c));
        const QString nom = QString::fromUtf8(NomCategorie(c));
        p.drawText(QPointF(x + 16, y + 2 + fm.ascent() - 1), nom);
        x += 16 + fm.horizontalAdvance(nom) + 14;
    }
}

const TCarteEspace::Bloc* TCarteEspace::BlocEn(const QPointF& p) const
{
    // The first block in layout order wins, also for a point on an edge two blocks share.
    for (const Bloc& b : blocs_) {
        if (b.rect.contains(p))
            return &b;
    }
    return nullptr;
}

void TCarteEspace::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const Bloc* b = BlocEn(e->position());
    // The root-files block has an empty chemin, so a click on it emits nothing.
    if (b && !b->chemin.isEmpty())
        emit DossierChoisi(b->chemin);
}

bool TCarteEspace::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* aide = static_cast<QHelpEvent*>(e);
        const Bloc* b = BlocEn(aide->pos());
        // Outside every block, the legend strip included, the tooltip is hidden and the event
        // counts as handled.
        if (!b) {
            QToolTip::hideText();
            return true;
        }
        QString texte = (b->chemin.isEmpty() ? QStringLiteral("Fichiers posés à la racine") : b->chemin) + QStringLiteral("\n")
                        + Ko(b->taille) + QStringLiteral(" (")
                        + QString::fromStdString(FormatPercent(b->taille, total_)) + QStringLiteral(")");
        for (Categorie c : OrdreAffichage) {
            const auto k = static_cast<std::size_t>(c);
            // Finds the source by chemin; the root-files block matches the one source with an
            // empty chemin.
            const auto src = std::find_if(sources_.begin(), sources_.end(), [&](const Source& s) { return s.chemin == b->chemin; });
            if (src != sources_.end() && src->parCategorie[k] > 0)
                texte += QStringLiteral("\n  %1 : %2").arg(QString::fromUtf8(NomCategorie(c)), Ko(src->parCategorie[k]));
        }
        if (!b->chemin.isEmpty())
            texte += QStringLiteral("\nCliquez pour analyser ce dossier.");
        QToolTip::showText(aide->globalPos(), texte, this);
        return true;
    }
    return QWidget::event(e);
}

} // namespace kv::analyse
