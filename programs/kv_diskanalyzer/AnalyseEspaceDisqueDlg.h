#pragma once
// Results window: the folders under the root, the files by type and the fifty largest files.
#include "common/KVFenetreBandeau.h"
#include "platform/AnalyseEspace.h"

#include <QStringList>

class QLabel;
class QRadioButton;
class QTableWidget;

namespace kv::analyse {

// The three grids as text, cell by cell: the window and the batch mode show the same.
struct Grilles {
    QString titre;
    QString resume;                    // the measure, the total of the files and du's total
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

    // One measure only: the choice of the measure is then off.
    void Remplir(const ResultatAnalyse& r);
    // Both measures of a walk: the chosen one is shown ("Espace occupé" at first).
    void Remplir(const AnalyseComplete& a);
    Mesure MesureChoisie() const { return mesure_; }

public slots:
    void Button1Click();  // "&Fermer"

private:
    void Afficher(const ResultatAnalyse& r);
    void ChoisirMesure(Mesure m);

    AnalyseComplete analyse_;
    bool deuxMesures_ = false;
    Mesure mesure_ = Mesure::Occupe;
    QLabel* titre_ = nullptr;
    QLabel* resume_ = nullptr;
    QRadioButton* radioApparente_ = nullptr;
    QRadioButton* radioOccupe_ = nullptr;
    QTableWidget* tabDossiers_ = nullptr;
    QTableWidget* tabTypes_ = nullptr;
    QTableWidget* tabVolumineux_ = nullptr;
};

} // namespace kv::analyse
