/*
 * Gives tree lists a typed sort. NombreCellule reads a cell as a number when it is hexadecimal, a
 * duration, a size with a unit or a plain number. ComparerCellules orders cells by kind and then
 * by value, and TElementTriable uses it as its item order. TEtatTri holds one column and
 * direction; Brancher connects it to a list's header so a click updates the state, sorts that list
 * and repaints every connected list, whose delegate shades the sorted column.
 */
#include "sysinfo/widgets/KVTriListes.h"

#include <QDateTime>
#include <QHeaderView>
#include <QPainter>
#include <QRegularExpression>
#include <QTreeWidget>

#include <cmath>

namespace kv::sysinfo {

namespace {

std::optional<QDateTime> Date(const QString& t)
{
    // Formats are tried in order and the first valid one wins; a date alone gives midnight of that
    // day.
    for (const QString& format : {QStringLiteral("dd/MM/yyyy HH:mm:ss"), QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime d = QDateTime::fromString(t, format);
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

long double Multiplicateur(const QString& unite)
{
    const QString u = unite.toLower();
    // Units are binary: "1.5 Mo" is 1.5 * 1024 * 1024 = 1572864.
    if (u == QLatin1String("ko") || u == QLatin1String("kb"))
        return 1024.0L;
    if (u == QLatin1String("mo") || u == QLatin1String("mb"))
        return 1024.0L * 1024;
    if (u == QLatin1String("go") || u == QLatin1String("gb"))
        return 1024.0L * 1024 * 1024;
    if (u == QLatin1String("to") || u == QLatin1String("tb"))
        return 1024.0L * 1024 * 1024 * 1024;
    return 1.0L;  // "o", "B"
}

} // namespace

std::optional<long double> NombreCellule(const QString& cellule)
{
    const QString t = cellule.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // At most 16 hex digits, so the value fits toULongLong.
    static const QRegularExpression hexa(QStringLiteral("^0[xX]([0-9a-fA-F]{1,16})$"));
    static const QRegularExpression duree(QStringLiteral("^(?:(\\d+) j )?(\\d+):([0-5]\\d):([0-5]\\d)$"));
    static const QRegularExpression taille(QStringLiteral("^(-?\\d+(?:\\.\\d+)?) ?(o|Ko|Mo|Go|To|B|KB|MB|GB|TB)$"));
    if (const auto m = hexa.match(t); m.hasMatch())
        return static_cast<long double>(m.captured(1).toULongLong(nullptr, 16));
    if (const auto m = duree.match(t); m.hasMatch()) {
        // "2 j 03:04:05" gives ((2 * 24 + 3) * 60 + 4) * 60 + 5 = 183845 seconds; without days,
        // the empty capture reads as 0.
        return ((m.captured(1).toLongLong() * 24 + m.captured(2).toLongLong()) * 60 + m.captured(3).toLongLong()) * 60.0L
               + m.captured(4).toLongLong();
    }
    // The pattern requires a unit, so a plain number falls through to the checks below.
    if (const auto m = taille.match(t); m.hasMatch())
        return static_cast<long double>(m.captured(1).toDouble()) * Multiplicateur(m.captured(2));
    bool ok = false;
    // 64-bit integers exactly (a double would merge neighbours above 2^53).
    if (const qlonglong n = t.toLongLong(&ok); ok)
        return static_cast<long double>(n);
    if (const qulonglong n = t.toULongLong(&ok); ok)
        return static_cast<long double>(n);
    const double x = t.toDouble(&ok);
    // Infinite or NaN results are refused, so such cells sort as text and every number compared
    // below is finite.
    if (ok && std::isfinite(x))
        return x;
    return std::nullopt;
}

int ComparerCellules(const QString& a, const QString& b)
{
    // Each cell is of one kind, and kinds keep their order between them (empty, numbers, dates,
    // text): a mixed column ("-" among numbers) still sorts into one consistent order, which
    // comparing a number with a text as texts would not give ("2" < "10" < "1a" < "2").
    const auto x = NombreCellule(a), y = NombreCellule(b);
    // Dates are parsed only for cells that are not numbers.
    const auto da = x ? std::nullopt : Date(a), db = y ? std::nullopt : Date(b);
    // The empty test is on the untrimmed text: a cell of blanks alone is neither empty nor a
    // number, so it sorts as text.
    auto genre = [](const QString& t, bool nombre, bool date) { return t.isEmpty() ? 0 : nombre ? 1 : date ? 2 : 3; };
    const int ga = genre(a, x.has_value(), da.has_value()), gb = genre(b, y.has_value(), db.has_value());
    if (ga != gb)
        return ga < gb ? -1 : 1;
    if (x && y)
        return *x < *y ? -1 : *x > *y ? 1 : 0;
    if (da && db)
        return *da < *db ? -1 : *da > *db ? 1 : 0;
    // localeAwareCompare may return any negative or positive value; it is folded to -1, 0 or 1
    // like the other branches.
    const int c = QString::localeAwareCompare(a, b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool TElementTriable::operator<(const QTreeWidgetItem& autre) const
{
    // The list's current sort column picks the cell; an item outside any list compares column 0.
    const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
    return ComparerCellules(text(c), autre.text(c)) < 0;
}

void TEtatTri::Cliquer(int colonne)
{
    // A click on the active column reverses its direction; any other column starts ascending.
    if (actif_ && colonne == colonne_) {
        croissant_ = !croissant_;
    } else {
        colonne_ = colonne;
        croissant_ = true;
    }
    actif_ = true;
    emit Change();
}

void TEtatTri::Brancher(QTreeWidget* liste, const QColor& fond)
{
    // Qt's own sorting stays off, so the list is sorted only through Appliquer, with the state's
    // column and direction.
    liste->setSortingEnabled(false);
    liste->setItemDelegate(new TDelegueColonneTri(this, fond, liste));
    liste->header()->setSectionsClickable(true);
    // With the list as context, the connection is dropped when the list is destroyed; Cliquer
    // emits Change before this list is sorted.
    connect(liste->header(), &QHeaderView::sectionClicked, liste, [this, liste](int colonne) {
        Cliquer(colonne);
        Appliquer(liste);
    });
    // Another list took the state: this one keeps its order but paints the new column.
    connect(this, &TEtatTri::Change, liste, [liste] { liste->viewport()->update(); });
}

void TEtatTri::Appliquer(QTreeWidget* liste) const
{
    // Nothing is sorted before the first click, or when this list has fewer columns than the
    // state's column.
    if (!actif_ || colonne_ >= liste->columnCount())
        return;
    const Qt::SortOrder ordre = croissant_ ? Qt::AscendingOrder : Qt::DescendingOrder;
    liste->sortItems(colonne_, ordre);
    liste->header()->setSortIndicatorShown(true);
    liste->header()->setSortIndicator(colonne_, ordre);
}

TDelegueColonneTri::TDelegueColonneTri(const TEtatTri* etat, const QColor& fond, QObject* parent)
    : QStyledItemDelegate(parent), etat_(etat), fond_(fond)
{
}

void TDelegueColonneTri::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The background is filled before the standard painting, so text and selection are drawn on
    // top of it.
    p->fillRect(option.rect, index.column() == etat_->Colonne() ? fond_ : option.palette.base().color());
    QStyledItemDelegate::paint(p, option, index);
}

} // namespace kv::sysinfo
