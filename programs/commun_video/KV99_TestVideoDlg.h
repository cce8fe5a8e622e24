#pragma once
// The test window of the 2D display benchmark, as the programs use it: show it, then run
// LancerTests in the same call chain; the index lands in IndiceVideo2D and the window ends hidden.
// The window itself is an X11 window on a connection of our own (see KVFenetreX11.h); this class
// adds what the programs share: the clock cursor, the pending messages between the tests, the
// index, and the results page that only the 2D benchmark opens.
#include "kernels/video2d/KVCanevasVideo.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace kv {

class FenetreVideoX11;

class TTestVideoDlg {
public:
    explicit TTestVideoDlg(ChargeVideo2D charge = {}, EnvironnementVideo2D env = {});
    ~TTestVideoDlg();

    // Opens the page's results chart after the run when true (and when a chart is given).
    void SetAfficherGraphique(bool b) { afficherGraphique_ = b; }
    bool AfficherGraphique() const { return afficherGraphique_; }
    // How the results page is shown with the index (modally); only the 2D benchmark sets it.
    void DefinirPageResultats(std::function<void(std::int32_t)> afficher) { pageResultats_ = std::move(afficher); }

    // Shows the window over the whole screen. Throws kv::Erreur (French) when there is no X11
    // display or the window never becomes viewable.
    void Show();
    // The three tests, the index into IndiceVideo2D, the window hidden; then the results page.
    // Throws kv::Erreur, with the window hidden and the cursor restored, when the drawing area is
    // smaller than 300 × 300 pixels, and ErreurFenetreFermee when the user closes the window
    // (within a fraction of a second); IndiceVideo2D and Temps are then left as they were.
    void LancerTests();

    bool Visible() const;
    unsigned long IdentifiantFenetre() const;
    std::array<std::uint32_t, 3> Temps() const { return temps_; }
    int Largeur() const;
    int Hauteur() const;

    static constexpr const char* Legende = "Fenêtre de test vidéo";

private:
    ChargeVideo2D charge_;
    EnvironnementVideo2D env_;
    bool afficherGraphique_ = false;
    std::function<void(std::int32_t)> pageResultats_;
    std::unique_ptr<FenetreVideoX11> fenetre_;
    std::array<std::uint32_t, 3> temps_{};
};

} // namespace kv
