/*
 * Lets tests close a window as a window manager would, each function on its own display connection
 * that Connexion opens and closes on scope exit. Chercher walks the window tree depth-first from
 * the root and returns the first viewable window whose title, read by TitreFenetre, matches
 * exactly. Protocole checks that the window lists WM_DELETE_WINDOW, and Envoyer sends that
 * message. FermetureDifferee's thread polls for the window and sleeps the delay. It then records
 * the protocol and the time, sends the message, and only after that sets envoyee_.
 */
#include "tests/kernels/video2d/FermetureX11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

namespace test {

namespace {

std::string TitreFenetre(Display* dpy, Window w)
{
    std::string titre;
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char* donnees = nullptr;
    const Atom nom = XInternAtom(dpy, "_NET_WM_NAME", False);
    // At most 1024 32-bit units are read, and only 8-bit data is taken as text; the string is
    // built from n bytes rather than from a terminator.
    if (XGetWindowProperty(dpy, w, nom, 0, 1024, False, AnyPropertyType, &type, &format, &n, &reste, &donnees) == Success
        && donnees && format == 8)
        titre.assign(reinterpret_cast<const char*>(donnees), n);
    if (donnees)
        XFree(donnees);
    // WM_NAME is read only when _NET_WM_NAME is absent or empty, so a window that has both is
    // matched on _NET_WM_NAME.
    if (titre.empty()) {
        char* ancien = nullptr;
        if (XFetchName(dpy, w, &ancien) && ancien) {
            titre = ancien;
            XFree(ancien);
        }
    }
    return titre;
}

Window Chercher(Display* dpy, const std::string& titre, Window racine)
{
    Window r = 0, parent = 0;
    Window* enfants = nullptr;
    unsigned n = 0;
    if (!XQueryTree(dpy, racine, &r, &parent, &enfants, &n))
        return 0;
    const std::vector<Window> liste(enfants, enfants + n);
    if (enfants)
        XFree(enfants);
    for (Window w : liste) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable && TitreFenetre(dpy, w) == titre)
            return w;
        // Recurses into every child, whether matched or not, since a managed client window sits
        // inside a frame that has its own title.
        if (Window sous = Chercher(dpy, titre, w))
            return sous;
    }
    return 0;
}

void Envoyer(Display* dpy, Window w)
{
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, w, False, NoEventMask, &ev);
    // XSync waits until the server has handled the send, so the message is out before the
    // connection closes.
    XSync(dpy, False);
}

bool Protocole(Display* dpy, Window w)
{
    Atom* protocoles = nullptr;
    int n = 0;
    bool trouve = false;
    if (XGetWMProtocols(dpy, w, &protocoles, &n)) {
        const Atom fermer = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
        for (int i = 0; i < n; ++i)
            trouve = trouve || protocoles[i] == fermer;
        XFree(protocoles);
    }
    return trouve;
}

// A connection for one call.
struct Connexion {
    Display* dpy = XOpenDisplay(nullptr);
    ~Connexion()
    {
        if (dpy)
            XCloseDisplay(dpy);
    }
};

} // namespace

unsigned long FenetreTitree(const std::string& titre)
{
    Connexion c;
    return c.dpy ? Chercher(c.dpy, titre, DefaultRootWindow(c.dpy)) : 0;
}

void EnvoyerFermeture(unsigned long fenetre)
{
    Connexion c;
    if (c.dpy)
        Envoyer(c.dpy, fenetre);
}

bool DemandeLaFermeture(unsigned long fenetre)
{
    Connexion c;
    return c.dpy && Protocole(c.dpy, fenetre);
}

// fil_ is declared last, so the atomics are initialised before the thread runs; the title is moved
// into the lambda, which owns that copy.
FermetureDifferee::FermetureDifferee(std::string titre, std::chrono::milliseconds delai, unsigned long fenetre)
    : fil_([this, titre = std::move(titre), delai, fenetre] { Executer(titre, delai, fenetre); })
{
}

FermetureDifferee::~FermetureDifferee()
{
    arret_ = true;
    fil_.join();
}

void FermetureDifferee::Executer(const std::string& titre, std::chrono::milliseconds delai, unsigned long fenetre)
{
    Connexion c;
    if (!c.dpy)
        return;
    // A given identifier is only polled for being viewable; 0 means searching by title instead,
    // every 20 ms for up to 30 s.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    Window w = 0;
    while (!arret_ && std::chrono::steady_clock::now() < limite) {
        if (fenetre) {
            XWindowAttributes a{};
            if (XGetWindowAttributes(c.dpy, fenetre, &a) && a.map_state == IsViewable)
                w = fenetre;
        } else {
            w = Chercher(c.dpy, titre, DefaultRootWindow(c.dpy));
        }
        if (w)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (w && !arret_) {
        std::this_thread::sleep_for(delai);
        protocole_ = Protocole(c.dpy, w);
        // moment_ is stored before envoyee_ is set, so a caller that sees Envoyee() true reads a
        // valid Moment().
        moment_ = std::chrono::steady_clock::now();
        Envoyer(c.dpy, w);
        envoyee_ = true;
    }
}

} // namespace test
