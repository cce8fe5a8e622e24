#pragma once
// The process watch's main window: processes, loaded kernel modules, services, startup entries
// and browser extensions in five pages, with the detail dialogs and the safe stop of a process.
#include "programs/kv_processwatch/SourcesProcessWatch.h"
#include "sysinfo/widgets/KVTriListes.h"

#include "programs/kv_processwatch/ListesProcessWatch.h"

#include <QMainWindow>

#include <chrono>
#include <optional>

class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QTreeWidget;

namespace kv::processwatch {

// The help page of process watch (data/aide/1701.html), opened by F1.
inline constexpr int ContexteAide = 1701;

class Twnd_Main : public QMainWindow {
    Q_OBJECT
public:
    // `premier`: a snapshot already gathered (under the splash); without one, the window gathers.
    explicit Twnd_Main(SourcesProcessWatch sources, std::optional<Instantane> premier = std::nullopt, QWidget* parent = nullptr);

    // Fills the process, driver and service lists, gathering again first when asked.
    void FillLists(bool rassembler);
    // Gathers again and refills, keeping the selected process (pid and start time) and the sort:
    // every 2 s, the "Rafraîchir" button and F5.
    void Rafraichir();
    // The automatic refresh period (2 s at the start; the tests shorten it).
    void DefinirPeriode(int ms);
    // Index of the entry of this pid in the snapshot, or -1.
    int FindProcessByPid(int pid) const { return instantane_.FindProcessByPid(pid); }
    // Stops the process of the snapshot with this pid (its start time and owner checked).
    bool StopProcess(int pid);
    const Instantane& Donnees() const { return instantane_; }
    sysinfo::TEtatTri* EtatTri() { return &tri_; }

    // The buttons' actions, on the selected row.
    void ProprietesProcess();  // Button1
    void DetailsProcess();     // Button2 and double-click
    void StopperProcess();     // Button7
    void ProprietesDriver();   // Button3
    void DetailsDriver();      // Button6 and double-click
    void ProprietesService();  // Button4
    void DetailsService();     // Button5 and double-click

private:
    void RemplirDemarrage();
    void Remplir(bool rassembler);
    processus::ResultatArret Arreter(int pid);
    const composants::Driver* DriverChoisi() const;
    const composants::Service* ServiceChoisi() const;

    SourcesProcessWatch sources_;
    Instantane instantane_;
    sysinfo::TEtatTri tri_;
    // The previous snapshot's times, for the "% CPU" column.
    std::chrono::steady_clock::time_point moment_;
    PourcentsCpu pourcents_;
    QTimer* minuterie_ = nullptr;
    bool arretEnCours_ = false;
    QTabWidget* pc = nullptr;
    QTreeWidget* PrcList = nullptr;
    QTreeWidget* DrvList = nullptr;
    QTreeWidget* SvcList = nullptr;
    QTreeWidget* ListReg = nullptr;
    QTreeWidget* ListWin = nullptr;
    QTreeWidget* ListSystem = nullptr;
    QTreeWidget* ListBHO = nullptr;
    QLabel* panneaux_[3] = {};
};

} // namespace kv::processwatch
