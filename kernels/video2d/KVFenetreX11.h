#pragma once
// The test window of the 2D display benchmark as an X11 window of our own, on a display
// connection of our own, and the canvas that draws straight on it.
// Why a connection of our own: XSync then waits only for our drawing requests (not for the
// toolkit's), the toolkit never paints over the drawing, and the test also runs when the toolkit
// is on another platform (batch mode off screen, a Wayland session with XWayland).
// Every primitive is one X request (plural forms with a count of 1, so Xlib never merges two of
// them); colour changes go through the GC before each request; text goes through Xft with one font
// opened per height on its first use and kept until OublierPolices (a toolkit's font cache); the
// picture is converted from its palette and put with XPutImage on every draw; window-to-window
// copies run with graphics exposures off.
// The window takes part in WM_DELETE_WINDOW: closing it (close box, Alt+F4) makes the drawing
// calls throw ErreurFenetreFermee within milliseconds, instead of the connection being cut.
#include "kernels/video2d/KVCanevasVideo.h"
#include "kernels/video2d/KVImageTest.h"
#include "platform/KVErreur.h"

#include <memory>
#include <string>

namespace kv {

inline constexpr const char* TexteFenetreFermee =
    "Le test d'affichage 2D a été interrompu : sa fenêtre a été fermée avant la fin des mesures. Aucun indice n'a "
    "été calculé.";

// The user closed the test window: the run stops without result.
class ErreurFenetreFermee : public Erreur {
public:
    explicit ErreurFenetreFermee(std::source_location ou = std::source_location::current())
        : Erreur(TexteFenetreFermee, ou) {}
};

class FenetreVideoX11 final : public CanevasVideo {
public:
    // Opens the display ($DISPLAY when empty). Throws kv::Erreur with a French text when there is
    // no X11 display or its visual is not a true-colour one.
    explicit FenetreVideoX11(const std::string& titre, const std::string& classe, const ImageTest& image = ImageDuTest(),
                             const std::string& affichage = {});
    ~FenetreVideoX11() override;
    FenetreVideoX11(const FenetreVideoX11&) = delete;
    FenetreVideoX11& operator=(const FenetreVideoX11&) = delete;

    // Maps the window over the whole screen (maximised for a window manager) with the busy
    // cursor, and returns once it is viewable and its background painted. Throws kv::Erreur when
    // it never becomes viewable. A close asked before is forgotten; a window already shown is
    // only raised.
    void Afficher();
    // Unmaps the window and waits until the server has done so; the opened fonts are freed.
    void Cacher();
    // Reads the events already sent to us, without waiting and without flushing our requests;
    // true once the window manager (or anyone) asked to close the window since Afficher.
    bool FermetureDemandee();
    // Throws ErreurFenetreFermee when FermetureDemandee.
    void ExigerOuverte();
    // How many fonts were opened since the window was made (tests).
    int OuverturesPolice() const;
    bool Visible() const;
    unsigned long Identifiant() const;
    // Screen size of the display.
    int LargeurEcran() const;
    int HauteurEcran() const;

    int Largeur() const override { return largeur_; }
    int Hauteur() const override { return hauteur_; }
    void CouleurPlume(std::uint32_t couleur) override;
    void CouleurPinceau(std::uint32_t couleur) override;
    void CouleurZone(std::uint32_t couleur) override { couleurZone_ = couleur; }
    void Polyligne(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void RemplirRectangle(int x1, int y1, int x2, int y2) override;
    void Police(const char* nom, std::uint32_t couleur, int hauteur) override;
    void Texte(int x, int y, const char* texteUtf8) override;
    void DessinerImage(int x, int y) override;
    void CopierZone(int gauche, int haut, int droite, int bas, int sGauche, int sHaut, int sDroite, int sBas) override;
    void Synchroniser() override;
    void OublierPolices() override;

private:
    // Every drawing call: a look at the events every few calls, so that a close stops the run
    // within a fraction of a second.
    void Surveiller();

    struct Etat;
    std::unique_ptr<Etat> e_;
    int largeur_ = 0;
    int hauteur_ = 0;
    std::uint32_t couleurZone_ = 0;
};

} // namespace kv
