#pragma once
// Results window: the folders under the root, the files by type and the fifty largest files. The
// grids sort by any column; a folder's row analyses that folder (double-click or its menu), and
// "Dossier parent" goes back up.
#include "common/KVFenetreBandeau.h"
#include "platform/AnalyseEspace.h"

#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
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

    // Walks `dossier` behind the wait panel and shows it; a stopped or failed walk leaves the
    // view as it was.
    void Analyser(const QString& dossier);
    // The folder holding the one shown: the view it came from when there is one, else a walk.
    void Remonter();

    void DefinirFils(int fils) { fils_ = fils; }
    // The walk itself (AnalyserDossier unless a test gives another).
    using Travail = std::function<AnalyseComplete(const std::string& racine, int fils, Progression* p)>;
    void DefinirTravail(Travail t) { travail_ = std::move(t); }

public slots:
    void Button1Click();  // "&Fermer"

private:
    void Afficher(const ResultatAnalyse& r);
    void ChoisirMesure(Mesure m);
    void OuvrirGestionnaire(const QString& dossier);

    std::vector<AnalyseComplete> precedents_;  // the views "Dossier parent" goes back to
    int fils_ = 0;
    Travail travail_;
    QLabel* etat_ = nullptr;
    QPushButton* parent_ = nullptr;
    QTabWidget* onglets_ = nullptr;
    class TCarteEspace* carte_ = nullptr;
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
