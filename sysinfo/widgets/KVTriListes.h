#pragma once
// Sorting of the suite's report lists: two cells compare as numbers when both read as numbers
// (decimal, "0x" hexadecimal, durations, sizes with their unit), else as dates, else as text.
// Lists of one window may share one sort state: a header click in any of them sets it.
#include <QColor>
#include <QObject>
#include <QString>
#include <QStyledItemDelegate>
#include <QTreeWidgetItem>

#include <optional>

class QTreeWidget;

namespace kv::sysinfo {

// The value of a cell read as a number: "12", "-3.5", "0x1f" (64-bit), "1:02:03" and
// "2 j 01:02:03" (seconds), "512 Ko", "3 Mo", "40 B" (bytes). Nothing for any other text.
std::optional<long double> NombreCellule(const QString& cellule);

// -1, 0 or 1: two numbers as numbers, two dates as dates, else as text (locale order). Cells of
// different kinds keep one order: empty, numbers, dates, text.
int ComparerCellules(const QString& a, const QString& b);

// A row that sorts with ComparerCellules on its list's sort column.
class TElementTriable : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& autre) const override;
};

// One column and one direction; column 0, ascending at the start, and no list is sorted until a
// header is clicked.
class TEtatTri : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    int Colonne() const { return colonne_; }
    bool Croissant() const { return croissant_; }
    bool Actif() const { return actif_; }
    // A header click: that column ascending, or the other direction when it already is the column.
    void Cliquer(int colonne);

    // Follows the state: header clicks set it and sort this list, its sort column is painted in
    // `fond`, and a refilled list sorts itself again once a header was clicked. The list's rows
    // must be TElementTriable.
    void Brancher(QTreeWidget* liste, const QColor& fond);
    // Sorts a list after it was filled again (nothing before the first click).
    void Appliquer(QTreeWidget* liste) const;

signals:
    void Change();

private:
    int colonne_ = 0;
    bool croissant_ = true;
    bool actif_ = false;
};

// Paints the cells of the sort column in its own colour, the others in the list's base colour.
class TDelegueColonneTri : public QStyledItemDelegate {
public:
    TDelegueColonneTri(const TEtatTri* etat, const QColor& fond, QObject* parent);
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const TEtatTri* etat_;
    QColor fond_;
};

} // namespace kv::sysinfo
