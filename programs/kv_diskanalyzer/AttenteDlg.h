#pragma once
// The panel shown while the walk runs on its own thread: the folders and files met so far, a
// button that stops the walk, and an event loop that keeps every window painted.
#include "platform/AnalyseEspace.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <utility>

class QLabel;
class QPushButton;

namespace kv::analyse {

class TAttenteDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAttenteDlg(QWidget* parent = nullptr);

    // Shows the panel, runs `travail` off the GUI thread and returns its result once it is over;
    // an exception of the work is raised again here. "&Annuler" (or Escape) sets the stop flag
    // of the Progression given to `travail`; a walk then raises AnalyseInterrompue.
    template <class F>
    auto Executer(F&& travail) -> decltype(travail(nullptr))
    {
        std::optional<decltype(travail(nullptr))> resultat;
        Lancer([&](Progression* p) { resultat.emplace(travail(p)); });
        return std::move(*resultat);
    }

    // Escape stops the walk instead of hiding the panel while it runs.
    void reject() override;

private:
    void Lancer(const std::function<void(Progression*)>& travail);
    void Arreter();

    QLabel* progression_ = nullptr;
    QPushButton* annuler_ = nullptr;
    Progression* enCours_ = nullptr;
};

} // namespace kv::analyse
