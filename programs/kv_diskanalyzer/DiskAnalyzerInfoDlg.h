#pragma once
// Introduction dialog (the main window): the volume to walk. "&Suivant >" checks that it answers,
// walks it behind the wait panel and shows the results window.
#include "common/KVFenetreBandeau.h"
#include "platform/KVRacines.h"
#include "platform/KVVolumes.h"

#include <vector>

class QComboBox;

namespace kv::analyse {

class TAnalyseEspaceDisqueDlg;

class TDiskAnalyzernfoDlg : public kv::TKVFenetreBandeau {
    Q_OBJECT
public:
    // The volumes come from the mount table under `racines.proc`.
    explicit TDiskAnalyzernfoDlg(const Racines& racines, QWidget* parent = nullptr);

    // The window "&Suivant >" fills and shows (not owned).
    void DefinirResultats(TAnalyseEspaceDisqueDlg* resultats) { resultats_ = resultats; }
    // Threads of the walk (the default suits a local disk).
    void DefinirFils(int fils) { fils_ = fils; }

public slots:
    void Button2Click();  // "&Suivant >"
    void Button1Click();  // "&Annuler"

private:
    std::vector<Volume> volumes_;
    QComboBox* combo_ = nullptr;
    TAnalyseEspaceDisqueDlg* resultats_ = nullptr;
    int fils_ = 0;
};

// The text of a volume in the list: its mount point, then where it comes from.
QString TexteVolume(const Volume& v);

} // namespace kv::analyse
