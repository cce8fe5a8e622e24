#pragma once
// The summary over the machines open in the explorer: hardware, software, operating systems and
// network addresses, and each table as a semicolon-separated file.
#include "sysinfo/modele/KVInfoModele.h"
#include "sysinfo/widgets/KVTriListes.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace kv::explorateur {

struct TableSynthese {
    QStringList colonnes;
    QList<QStringList> lignes;
};

struct Synthese {
    int nombre = 0;  // machines
    TableSynthese materiel, logiciels, os, reseau;
};

// The machines in window order.
Synthese BuildSummary(const QList<const sysinfo::ModeleMachine*>& machines);

// The operating-system text of a machine (its own, live or stored alike).
QString TexteSysteme(const sysinfo::ModeleMachine& m);

// Header line, then one line per row, cells joined by ";", CR LF, UTF-8. A cell holding ";", a
// quote, CR or LF is quoted (quotes doubled) so that it stays one column.
QByteArray ExportListToCsv(const TableSynthese& table);

// Sorting of the hardware table: numbers, else dates, else text; an empty cell first.
using sysinfo::ComparerCellules;

} // namespace kv::explorateur
