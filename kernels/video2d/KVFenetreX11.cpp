#include "kernels/video2d/KVFenetreX11.h"

#include "platform/KVErreur.h"

#include <X11/Xatom.h>
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace kv {

namespace {

// Cell height (ascent + descent) of a font of height 0, the default size.
constexpr int HauteurParDefaut = 16;
// Cell height over em size of the metric "Arial" (Liberation Sans: (1854 + 434) / 2048).
constexpr double RapportCellule = 2288.0 / 2048.0;
// Background of the window before the tests draw: the suite's page colour.
constexpr std::uint32_t CouleurFond = 0x00D8E9EC;
// Drawing calls between two looks at the events: under 10 ms of drawing at the full workload,
// while a look (a read that does not block, about 5 µs) costs well under 1 % of the time.
constexpr unsigned AppelsEntreVerifications = 256;

// Requests that fail (a window unmapped behind our back) are dropped instead of ending the
// program, which is what Xlib's default handler would do. Only our own connection uses Xlib.
int IgnorerErreur(Display*, XErrorEvent*)
{
    return 0;
}

struct Canal {
    int decalage = 0;
    int bits = 0;
};

Canal CanalDe(unsigned long masque)
{
    return {std::countr_zero(masque), std::popcount(masque)};
}

unsigned long Placer(std::uint32_t octet, const Canal& c)
{
    const unsigned long v = c.bits >= 8 ? (static_cast<unsigned long>(octet) << (c.bits - 8)) : (octet >> (8 - c.bits));
    return v << c.decalage;
}

std::string VersLatin1(const std::string& utf8)
{
    std::string s;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            const unsigned point = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
            s += point < 0x100 ? static_cast<char>(point) : '?';
        }
    }
    return s;
}

} // namespace

struct FenetreVideoX11::Etat {
    Display* dpy = nullptr;
    int ecran = 0;
    Visual* visuel = nullptr;
    int profondeur = 0;
    Colormap palette = 0;
    Window fen = 0;
    GC plume = nullptr;
    GC pinceau = nullptr;
    GC copie = nullptr;
    Cursor curseur = 0;
    Canal r, v, b;
    XftDraw* dessin = nullptr;
    XftFont* police = nullptr;                 // the current one, held by `polices`
    std::string nomPolice;
    std::map<int, XftFont*> polices;           // by height, for nomPolice
    int ouvertures = 0;
    Atom protocoles = 0;
    Atom fermer = 0;
    bool fermee = false;
    unsigned appels = 0;
    XftColor couleurTexte{};
    XftColor couleurPinceau{};
    const ImageTest* source = nullptr;
    std::vector<std::uint32_t> table;  // the picture's palette as pixel values
    std::vector<std::uint32_t> tampon;
    XImage* image = nullptr;

    unsigned long Pixel(std::uint32_t bgr) const
    {
        return Placer(bgr & 0xFF, r) | Placer((bgr >> 8) & 0xFF, v) | Placer((bgr >> 16) & 0xFF, b);
    }
    XftColor CouleurXft(std::uint32_t bgr) const
    {
        XftColor c{};
        c.pixel = Pixel(bgr);
        c.color.red = static_cast<unsigned short>((bgr & 0xFF) * 257);
        c.color.green = static_cast<unsigned short>(((bgr >> 8) & 0xFF) * 257);
        c.color.blue = static_cast<unsigned short>(((bgr >> 16) & 0xFF) * 257);
        c.color.alpha = 0xFFFF;
        return c;
    }
    // Notes a request to close the window among the events read.
    void Noter(const XEvent& ev)
    {
        if (ev.type == ClientMessage && ev.xclient.window == fen && ev.xclient.message_type == protocoles
            && ev.xclient.format == 32 && static_cast<Atom>(ev.xclient.data.l[0]) == fermer)
            fermee = true;
    }
    // Takes the events already queued or readable without blocking; XPending would flush our
    // pending drawing requests in the middle of a test.
    void LireEvenements()
    {
        for (int n = XEventsQueued(dpy, QueuedAfterReading); n > 0; --n) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            Noter(ev);
        }
    }
    void FermerPolices()
    {
        for (auto& [hauteur, f] : polices)
            if (f)
                XftFontClose(dpy, f);
        polices.clear();
        police = nullptr;
    }
    // Waits for an event of our window of one of the types, at most `ms`.
    bool Attendre(int type, int ms)
    {
        const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        XEvent ev;
        for (;;) {
            while (XPending(dpy)) {
                XNextEvent(dpy, &ev);
                Noter(ev);
                if (ev.type == type && ev.xany.window == fen)
                    return true;
            }
            const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now());
            if (reste.count() <= 0)
                return false;
            pollfd p{ConnectionNumber(dpy), POLLIN, 0};
            poll(&p, 1, static_cast<int>(reste.count()));
        }
    }
};

FenetreVideoX11::FenetreVideoX11(const std::string& titre, const std::string& classe, const ImageTest& image,
                                 const std::string& affichage)
    : e_(std::make_unique<Etat>())
{
    e_->dpy = XOpenDisplay(affichage.empty() ? nullptr : affichage.c_str());
    if (!e_->dpy)
        throw Erreur("Aucun affichage X11 n'est disponible : le test vidéo 2D dessine dans une fenêtre X11 "
                     "(serveur X ou XWayland, variable DISPLAY).");
    XSetErrorHandler(IgnorerErreur);
    Etat& e = *e_;
    e.ecran = DefaultScreen(e.dpy);
    e.visuel = DefaultVisual(e.dpy, e.ecran);
    e.profondeur = DefaultDepth(e.dpy, e.ecran);
    e.palette = DefaultColormap(e.dpy, e.ecran);
    if (e.visuel->c_class != TrueColor) {
        XCloseDisplay(e.dpy);
        e.dpy = nullptr;
        throw Erreur("L'affichage X11 n'est pas en couleurs vraies (16, 24 ou 32 bits) : le test vidéo 2D ne peut "
                     "pas être effectué.");
    }
    e.r = CanalDe(e.visuel->red_mask);
    e.v = CanalDe(e.visuel->green_mask);
    e.b = CanalDe(e.visuel->blue_mask);

    const Window racine = RootWindow(e.dpy, e.ecran);
    XSetWindowAttributes at{};
    at.background_pixel = e.Pixel(CouleurFond);
    at.event_mask = StructureNotifyMask | ExposureMask;
    e.curseur = XCreateFontCursor(e.dpy, XC_watch);
    at.cursor = e.curseur;
    // With no window manager nobody maximises the window: it takes the screen's geometry itself.
    e.fen = XCreateWindow(e.dpy, racine, 0, 0, static_cast<unsigned>(LargeurEcran()), static_cast<unsigned>(HauteurEcran()),
                          0, e.profondeur, InputOutput, e.visuel, CWBackPixel | CWEventMask | CWCursor, &at);
    // Without it a window manager closes the window by cutting our connection, and Xlib ends the
    // whole program; with it, closing is a message that stops the run.
    e.protocoles = XInternAtom(e.dpy, "WM_PROTOCOLS", False);
    e.fermer = XInternAtom(e.dpy, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(e.dpy, e.fen, &e.fermer, 1);

    const std::string latin1 = VersLatin1(titre);
    XChangeProperty(e.dpy, e.fen, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()), static_cast<int>(latin1.size()));
    const Atom utf8 = XInternAtom(e.dpy, "UTF8_STRING", False);
    XChangeProperty(e.dpy, e.fen, XInternAtom(e.dpy, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(titre.data()), static_cast<int>(titre.size()));
    std::string nomClasse = classe;
    XClassHint ch{nomClasse.data(), nomClasse.data()};
    XSetClassHint(e.dpy, e.fen, &ch);
    XSizeHints taille{};
    taille.flags = PPosition | PSize;
    taille.width = LargeurEcran();
    taille.height = HauteurEcran();
    XSetWMNormalHints(e.dpy, e.fen, &taille);
    const Atom maximise[] = {XInternAtom(e.dpy, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                             XInternAtom(e.dpy, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
    XChangeProperty(e.dpy, e.fen, XInternAtom(e.dpy, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(maximise), 2);
    // No border icons: the window can be moved but neither closed, minimised nor resized.
    const long motif[5] = {1 | 2, 4, 2 | 8, 0, 0};  // functions + decorations; move; border + title
    const Atom atomeMotif = XInternAtom(e.dpy, "_MOTIF_WM_HINTS", False);
    XChangeProperty(e.dpy, e.fen, atomeMotif, atomeMotif, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(motif), 5);
    const long pid = getpid();
    XChangeProperty(e.dpy, e.fen, XInternAtom(e.dpy, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);

    e.plume = XCreateGC(e.dpy, e.fen, 0, nullptr);
    e.pinceau = XCreateGC(e.dpy, e.fen, 0, nullptr);
    XGCValues gv{};
    gv.graphics_exposures = False;
    e.copie = XCreateGC(e.dpy, e.fen, GCGraphicsExposures, &gv);
    // Closed fonts are freed at once instead of staying in Xft's cache of unused ones: the next
    // text test opens them again, as the first one did.
    if (FcPattern* defauts = FcPatternCreate()) {
        XftDefaultSubstitute(e.dpy, e.ecran, defauts);
        FcPatternDel(defauts, XFT_MAX_UNREF_FONTS);
        FcPatternAddInteger(defauts, XFT_MAX_UNREF_FONTS, 0);
        XftDefaultSet(e.dpy, defauts);  // takes the pattern
    }
    // A new canvas has a black pen and a white brush.
    XSetForeground(e.dpy, e.plume, e.Pixel(0));
    CouleurPinceau(0x00FFFFFF);
    e.dessin = XftDrawCreate(e.dpy, e.fen, e.visuel, e.palette);

    e.source = &image;
    e.table.resize(256);
    for (int i = 0; i < 256; ++i) {
        const std::uint32_t rvb = image.palette[i];
        e.table[i] = static_cast<std::uint32_t>(e.Pixel(((rvb & 0xFF) << 16) | (rvb & 0xFF00) | ((rvb >> 16) & 0xFF)));
    }
    e.tampon.resize(static_cast<std::size_t>(ImageTest::Largeur) * ImageTest::Hauteur);
    e.image = XCreateImage(e.dpy, e.visuel, static_cast<unsigned>(e.profondeur), ZPixmap, 0, nullptr, ImageTest::Largeur,
                           ImageTest::Hauteur, 32, 0);
    if (e.image) {
        e.image->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(e.image->bytes_per_line) * ImageTest::Hauteur, 1));
    }
    XSync(e.dpy, False);
}

FenetreVideoX11::~FenetreVideoX11()
{
    Etat& e = *e_;
    if (!e.dpy)
        return;
    e.FermerPolices();
    if (e.dessin)
        XftDrawDestroy(e.dessin);
    if (e.image)
        XDestroyImage(e.image);  // frees its data too
    XFreeGC(e.dpy, e.plume);
    XFreeGC(e.dpy, e.pinceau);
    XFreeGC(e.dpy, e.copie);
    XDestroyWindow(e.dpy, e.fen);
    XFreeCursor(e.dpy, e.curseur);
    XCloseDisplay(e.dpy);
}

int FenetreVideoX11::LargeurEcran() const
{
    return DisplayWidth(e_->dpy, e_->ecran);
}

int FenetreVideoX11::HauteurEcran() const
{
    return DisplayHeight(e_->dpy, e_->ecran);
}

unsigned long FenetreVideoX11::Identifiant() const
{
    return e_->fen;
}

void FenetreVideoX11::Afficher()
{
    Etat& e = *e_;
    e.fermee = false;
    const bool dejaVisible = Visible();  // a mapped window gets no new MapNotify
    XMapRaised(e.dpy, e.fen);
    XFlush(e.dpy);
    // Drawing on a window that is not yet viewable is thrown away by the server.
    if (!dejaVisible) {
        if (!e.Attendre(MapNotify, 10000) || !Visible())
            throw Erreur("La fenêtre de test vidéo ne s'est pas affichée : le test vidéo 2D ne peut pas être effectué.");
        e.Attendre(Expose, 2000);  // the background is painted
    }
    XSync(e.dpy, False);
    while (XPending(e.dpy)) {  // a window manager may have resized it meanwhile
        XEvent ev;
        XNextEvent(e.dpy, &ev);
        e.Noter(ev);
    }
    XWindowAttributes a{};
    XGetWindowAttributes(e.dpy, e.fen, &a);
    largeur_ = a.width;
    hauteur_ = a.height;
}

void FenetreVideoX11::Cacher()
{
    e_->FermerPolices();
    XUnmapWindow(e_->dpy, e_->fen);
    XSync(e_->dpy, False);
}

bool FenetreVideoX11::FermetureDemandee()
{
    e_->LireEvenements();
    return e_->fermee;
}

void FenetreVideoX11::ExigerOuverte()
{
    if (FermetureDemandee())
        throw ErreurFenetreFermee();
}

int FenetreVideoX11::OuverturesPolice() const
{
    return e_->ouvertures;
}

void FenetreVideoX11::Surveiller()
{
    if (++e_->appels % AppelsEntreVerifications == 0)
        ExigerOuverte();
}

bool FenetreVideoX11::Visible() const
{
    XWindowAttributes a{};
    return XGetWindowAttributes(e_->dpy, e_->fen, &a) && a.map_state == IsViewable;
}

void FenetreVideoX11::CouleurPlume(std::uint32_t couleur)
{
    XSetForeground(e_->dpy, e_->plume, e_->Pixel(couleur));
}

void FenetreVideoX11::CouleurPinceau(std::uint32_t couleur)
{
    XSetForeground(e_->dpy, e_->pinceau, e_->Pixel(couleur));
    e_->couleurPinceau = e_->CouleurXft(couleur);
}

void FenetreVideoX11::Polyligne(int x1, int y1, int x2, int y2)
{
    Surveiller();
    XPoint p[2] = {{static_cast<short>(x1), static_cast<short>(y1)}, {static_cast<short>(x2), static_cast<short>(y2)}};
    XDrawLines(e_->dpy, e_->fen, e_->plume, p, 2, CoordModeOrigin);
}

void FenetreVideoX11::Ellipse(int x1, int y1, int x2, int y2)
{
    Surveiller();
    // The bounding rectangle excludes its right and bottom edges; reversed corners are normalised.
    const int g = std::min(x1, x2), h = std::min(y1, y2);
    const auto l = static_cast<unsigned short>(std::max(0, std::abs(x2 - x1) - 1));
    const auto ht = static_cast<unsigned short>(std::max(0, std::abs(y2 - y1) - 1));
    XArc a{static_cast<short>(g), static_cast<short>(h), l, ht, 0, 360 * 64};
    XFillArcs(e_->dpy, e_->fen, e_->pinceau, &a, 1);
    XDrawArcs(e_->dpy, e_->fen, e_->plume, &a, 1);
}

void FenetreVideoX11::RemplirRectangle(int x1, int y1, int x2, int y2)
{
    Surveiller();
    XRectangle r{static_cast<short>(std::min(x1, x2)), static_cast<short>(std::min(y1, y2)),
                 static_cast<unsigned short>(std::abs(x2 - x1)), static_cast<unsigned short>(std::abs(y2 - y1))};
    XFillRectangles(e_->dpy, e_->fen, e_->pinceau, &r, 1);
}

void FenetreVideoX11::Police(const char* nom, std::uint32_t couleur, int hauteur)
{
    Etat& e = *e_;
    e.couleurTexte = e.CouleurXft(couleur);
    if (e.nomPolice != nom) {
        e.FermerPolices();
        e.nomPolice = nom;
    }
    // A height met for the first time is a new font, matched by fontconfig and opened; later ones
    // come from the cache, as a toolkit's font cache gives them.
    XftFont*& f = e.polices[hauteur];
    if (!f) {
        const double pixels = (hauteur > 0 ? hauteur : HauteurParDefaut) / RapportCellule;
        f = XftFontOpen(e.dpy, e.ecran, XFT_FAMILY, XftTypeString, nom, XFT_PIXEL_SIZE, XftTypeDouble, pixels, nullptr);
        ++e.ouvertures;
    }
    e.police = f;
}

void FenetreVideoX11::Texte(int x, int y, const char* texteUtf8)
{
    Surveiller();
    Etat& e = *e_;
    if (!e.police)
        return;
    const auto* t = reinterpret_cast<const FcChar8*>(texteUtf8);
    const int n = static_cast<int>(std::strlen(texteUtf8));
    XGlyphInfo info{};
    XftTextExtentsUtf8(e.dpy, e.police, t, n, &info);
    // Opaque text: the cell is first filled with the brush.
    XftDrawRect(e.dessin, &e.couleurPinceau, x, y, static_cast<unsigned>(std::max<int>(0, info.xOff)),
                static_cast<unsigned>(e.police->ascent + e.police->descent));
    XftDrawStringUtf8(e.dessin, &e.couleurTexte, e.police, x, y + e.police->ascent, t, n);
}

void FenetreVideoX11::DessinerImage(int x, int y)
{
    Surveiller();
    Etat& e = *e_;
    if (!e.image || !e.image->data)
        return;
    // The palette picture is converted to the screen's format on every draw, as a device-
    // independent bitmap is.
    const std::vector<std::uint8_t>& px = e.source->pixels;
    if (e.image->bits_per_pixel == 32 && e.image->byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst)) {
        for (int ligne = 0; ligne < ImageTest::Hauteur; ++ligne) {
            auto* d = reinterpret_cast<std::uint32_t*>(e.image->data + static_cast<std::ptrdiff_t>(ligne) * e.image->bytes_per_line);
            const std::uint8_t* s = px.data() + static_cast<std::ptrdiff_t>(ligne) * ImageTest::Largeur;
            for (int c = 0; c < ImageTest::Largeur; ++c)
                d[c] = e.table[s[c]];
        }
    } else {
        for (int ligne = 0; ligne < ImageTest::Hauteur; ++ligne)
            for (int c = 0; c < ImageTest::Largeur; ++c)
                XPutPixel(e.image, c, ligne, e.table[px[ligne * ImageTest::Largeur + c]]);
    }
    XPutImage(e.dpy, e.fen, e.pinceau, e.image, 0, 0, x, y, ImageTest::Largeur, ImageTest::Hauteur);
}

void FenetreVideoX11::CopierZone(int gauche, int haut, int droite, int bas, int sGauche, int sHaut, int sDroite, int sBas)
{
    Surveiller();
    (void)droite;
    (void)bas;  // same size as the source: a plain copy
    XCopyArea(e_->dpy, e_->fen, e_->fen, e_->copie, sGauche, sHaut, static_cast<unsigned>(sDroite - sGauche),
              static_cast<unsigned>(sBas - sHaut), gauche, haut);
}

void FenetreVideoX11::OublierPolices()
{
    e_->FermerPolices();
}

void FenetreVideoX11::Synchroniser()
{
    // XSync alone returns once the requests are read; the read-back of one pixel returns only
    // after the server has drawn everything before it.
    XSync(e_->dpy, False);
    if (XImage* i = XGetImage(e_->dpy, e_->fen, 0, 0, 1, 1, AllPlanes, ZPixmap))
        XDestroyImage(i);
}

} // namespace kv
