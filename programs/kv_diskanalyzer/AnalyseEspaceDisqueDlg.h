#pragma once
// Results window: the folders under the root, the files by type and the fifty largest files.
#include "common/KVFenetreBandeau.h"
#include "platform/AnalyseEspace.h"

#include <QStringList>

class QLabel;
class QTableWidget;

namespace kv::analyse {

// The three grids as text, cell by cell: the window and the batch mode show the same.
struct Grilles {
    QString titre;
    QList<QStringList> dossiers;       // name, space, %
    QList<QStringList> types;          // type, count, space, %
    QList<QStringList> volumineux;     // name, size
    QStringList bullesVolumineux;      // folder path and name of each large file (empty when unfilled)
};
Grilles TexteGrilles(const ResultatAnalyse& r);

class TAnalyseEspaceDisqueDlg : public kv::TKVFenetreBandeau {
    Q_OBJECT
public:
    explicit TAnalyseEspaceDisqueDlg(QWidget* parent = nullptr);

    void Remplir(const ResultatAnalyse& r);

public slots:
    void Button1Click();  // "&Fermer"

private:
    QLabel* titre_ = nullptr;
    QTableWidget* tabDossiers_ = nullptr;
    QTableWidget* tabTypes_ = nullptr;
    QTableWidget* tabVolumineux_ = nullptr;
};

} // namespace kv::analyse
