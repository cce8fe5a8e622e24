#pragma once
// Introduction dialog (the main window): the volume or folder to walk, the home folder first.
// "&Suivant >" checks that it answers, walks it behind the wait panel and shows the results window.
#include "common/KVFenetreBandeau.h"
#include "platform/KVRacines.h"
#include "platform/AnalyseEspace.h"
#include "platform/KVVolumes.h"

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;

namespace kv::analyse {

class TAnalyseEspaceDisqueDlg;

class TDiskAnalyzernfoDlg : public kv::TKVFenetreBandeau {
    Q_OBJECT
public:
    // The volumes come from the mount table under `racines.proc`; `racines.home`, when set, is
    // offered first.
    explicit TDiskAnalyzernfoDlg(const Racines& racines, QWidget* parent = nullptr);

    // Puts a folder in the list (after the home folder) and selects it.
    void AjouterDossier(const QString& chemin);
    // The folder picker of "&Dossier..." (Qt's directory dialog in French unless a test gives
    // another); returns the folder chosen, empty when the user cancels.
    using ChoixDossier = std::function<QString(QWidget* parent, const QString& depart)>;
    void DefinirChoixDossier(ChoixDossier c) { choixDossier_ = std::move(c); }

    // The window "&Suivant >" fills and shows (not owned).
    void DefinirResultats(TAnalyseEspaceDisqueDlg* resultats) { resultats_ = resultats; }
    // Threads of the walk (the default suits a local disk).
    void DefinirFils(int fils) { fils_ = fils; }
    // The walk itself (AnalyserDossier unless a test gives another).
    using Travail = std::function<AnalyseComplete(const std::string& racine, int fils, Progression* p)>;
    void DefinirTravail(Travail t) { travail_ = std::move(t); }

public slots:
    void Button2Click();  // "&Suivant >"
    void Button1Click();  // "&Annuler"
    void ChoisirDossier(); // "&Dossier..."

private:
    std::vector<Volume> volumes_;
    QComboBox* combo_ = nullptr;
    QLabel* etat_ = nullptr;  // says when the last walk was stopped
    QString home_;
    ChoixDossier choixDossier_;
    Travail travail_;
    TAnalyseEspaceDisqueDlg* resultats_ = nullptr;
    int fils_ = 0;
};

// The text of a volume in the list: its mount point, then where it comes from.
QString TexteVolume(const Volume& v);

// The folder named on the window mode's command line (`kv_diskanalyzer ~/Téléchargements`):
// removed from `arguments`, so that the rest is parsed as usual. Qt's option values stay.
QString ExtraireDossier(std::vector<char*>& arguments);

} // namespace kv::analyse
