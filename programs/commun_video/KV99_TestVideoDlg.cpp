/*
 * Runs the three 2D drawing tests in an X11 window that it owns. Show creates the window on first
 * use, and LancerTests calls Show itself if needed. The clock cursor stays on for the whole run,
 * and the window is hidden on success and on failure alike. The times and IndiceVideo2D are
 * written only after a complete run.
 */
#include "programs/commun_video/KV99_TestVideoDlg.h"

#include "kernels/video2d/KV99_PerfVideo.h"
#include "kernels/video2d/KVFenetreX11.h"
#include "common/noyau/KV99_COMPerf.h"
#include "common/KVCurseur.h"
#include "platform/KVErreur.h"

#include <QCoreApplication>

namespace kv {

namespace {

// The clock cursor for the whole run, restored on every way out.
struct CurseurDuTest {
    // The cursor is handled by a constructor and destructor pair, so the default cursor returns
    // even when a test throws.
    CurseurDuTest() { ActiverCurseurHorloge(); }
    ~CurseurDuTest() { CurseurParDefaut(); }
};

} // namespace

TTestVideoDlg::TTestVideoDlg(ChargeVideo2D charge, EnvironnementVideo2D env) : charge_(charge), env_(std::move(env))
{
    // By default, pending Qt events are processed between tests.
    if (!env_.traiterMessages)
        env_.traiterMessages = [] { QCoreApplication::processEvents(); };
}

TTestVideoDlg::~TTestVideoDlg() = default;

void TTestVideoDlg::Show()
{
    if (!fenetre_) {
        const std::string classe = QCoreApplication::applicationName().toStdString();
        // The window class comes from the application name, with "korvel" when that name is empty.
        fenetre_ = std::make_unique<FenetreVideoX11>(Legende, classe.empty() ? std::string("korvel") : classe);
    }
    fenetre_->Afficher();
}

bool TTestVideoDlg::Visible() const
{
    return fenetre_ && fenetre_->Visible();
}

unsigned long TTestVideoDlg::IdentifiantFenetre() const
{
    return fenetre_ ? fenetre_->Identifiant() : 0;
}

int TTestVideoDlg::Largeur() const
{
    return fenetre_ ? fenetre_->Largeur() : 0;
}

int TTestVideoDlg::Hauteur() const
{
    return fenetre_ ? fenetre_->Hauteur() : 0;
}

void TTestVideoDlg::LancerTests()
{
    if (!fenetre_)
        Show();
    FenetreVideoX11& f = *fenetre_;
    {
        // The scope closes before the results page opens, so the default cursor is back while that
        // page is shown.
        CurseurDuTest curseur;
        try {
            // The size check runs before any drawing. For example, a 1024 × 200 area fails because
            // its height is under the minimum.
            if (f.Largeur() < LargeurMinimale || f.Hauteur() < HauteurMinimale)
                throw Erreur("La fenêtre de test vidéo ne mesure que " + std::to_string(f.Largeur()) + " x "
                             + std::to_string(f.Hauteur()) + " pixels : il en faut au moins 300 x 300 pour effectuer "
                               "le test vidéo 2D.");
            // A close of the window between two tests counts too: a run is whole or gives nothing.
            const auto entreDeux = [&] {
                env_.traiterMessages();
                f.ExigerOuverte();
            };
            // Events are processed and the window is checked before each test, and it is checked
            // once more after the third, so a close at any point aborts the run.
            entreDeux();
            Aleatoire& a = AleatoireProgramme();
            std::array<std::uint32_t, 3> t{};
            t[0] = TestDessins(f, a, charge_, env_);
            entreDeux();
            t[1] = TestTextes(f, a, charge_, env_);
            entreDeux();
            t[2] = TestImages(f, a, charge_, env_);
            f.ExigerOuverte();
            // Reached only after all three tests and the last check, so a failed run leaves temps_
            // and IndiceVideo2D unchanged.
            temps_ = t;
            IndiceVideo2D = CalculerIndiceVideo2D(temps_[0], temps_[1], temps_[2]);
        } catch (...) {
            f.Cacher();
            throw;
        }
        f.Cacher();
    }
    // The results page opens only when the chart flag is set and a callback was given.
    if (afficherGraphique_ && pageResultats_)
        pageResultats_(IndiceVideo2D);
}

} // namespace kv
