#pragma once
// The launcher's main window: five sections of entries over the suite's gradient. An entry
// starts a sibling program from the program folder, or opens the overview window on its pages.
#include "programs/Korvel/TableLanceur.h"
#include "sysinfo/modele/KVInfoPages.h"

#include <QWidget>

#include <array>
#include <functional>

namespace kv::lanceur {

class TAboutBox;

// How a program is started and how long the launcher then waits. Tests give their own.
struct Demarreur {
    QString dossier;  // the program folder; RepertoireProgramme() when empty
    // Starts the file detached, with no arguments, in the given working folder; false when it
    // could not (the launcher does not look at it).
    std::function<bool(const QString& chemin, const QString& dossierTravail)> demarrer;
    // Waits that long with the hourglass showing: the window keeps painting, takes no input.
    std::function<void(int millisecondes)> attendre;
};

// The default parts: QProcess::startDetached, and a wait that lets only paint events through.
bool DemarrerDetache(const QString& chemin, const QString& dossierTravail);
void AttendreSansSaisie(int millisecondes);

class TKVMainDlg : public QWidget {
    Q_OBJECT
public:
    // The source outlives the window; nothing is gathered before the first information entry.
    explicit TKVMainDlg(sysinfo::SourceInfos& MSI, Demarreur demarreur = {}, QWidget* parent = nullptr);

    void StartProgram(const QString& fichier, int attente);
    void AfficherSection(Section section);
    Section SectionVisible() const { return visible_; }
    TAboutBox* AboutBox() const { return apropos_; }

    // What "Expert Web UpDate" says: there is no update over the internet.
    static QString TexteMiseAJour();

private:
    void Executer(const Entree& entree);
    void ConstruireEntree(QWidget* page, const Entree& entree);

    sysinfo::SourceInfos& MSI_;
    Demarreur demarreur_;
    std::array<QWidget*, NombreSections> pages_{};
    Section visible_ = Section::Perf;
    TAboutBox* apropos_ = nullptr;
};

} // namespace kv::lanceur
