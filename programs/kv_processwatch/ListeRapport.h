#pragma once
// The report-style lists of the window and its dialogs: read-only, whole-row selection, columns
// of given widths, sorted through the state the whole program shares.
#include "programs/kv_processwatch/ListesProcessWatch.h"

#include <QTreeWidget>

namespace kv::sysinfo {
class TEtatTri;
}

namespace kv::processwatch {

struct Colonne {
    QString titre;
    int largeur = 100;
    bool aDroite = false;
};

// A list with these columns, following `tri` (its sort column painted in `fond`).
QTreeWidget* CreerListe(QWidget* parent, const QString& nom, const QList<Colonne>& colonnes, sysinfo::TEtatTri* tri,
                        const QColor& fond);

// Replaces the rows (updates batched) and sorts them when a header was clicked before. In the
// columns `tiretsEnFin`, "-" (no value) goes last in both directions.
void RemplirListe(QTreeWidget* liste, const Lignes& lignes, const sysinfo::TEtatTri* tri, const QList<int>& tiretsEnFin = {});

} // namespace kv::processwatch
