#pragma once
// Closing a window as a window manager does (close box, Alt+F4): a WM_DELETE_WINDOW message sent
// to it on a connection of the test's own. Also finds the test window by its title, for the
// programs that do not tell its identifier.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace test {

// The title of a window as UTF-8 (_NET_WM_NAME, else WM_NAME), empty when it has none.
inline std::string TitreFenetre(Display* dpy, Window w)
{
    std::string titre;
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char* donnees = nullptr;
    const Atom nom = XInternAtom(dpy, "_NET_WM_NAME", False);
    if (XGetWindowProperty(dpy, w, nom, 0, 1024, False, AnyPropertyType, &type, &format, &n, &reste, &donnees) == Success
        && donnees && format == 8)
        titre.assign(reinterpret_cast<const char*>(donnees), n);
    if (donnees)
        XFree(donnees);
    if (titre.empty()) {
        char* ancien = nullptr;
        if (XFetchName(dpy, w, &ancien) && ancien) {
            titre = ancien;
            XFree(ancien);
        }
    }
    return titre;
}

// The first viewable window titled `titre` under `racine` (depth first), 0 when none.
inline Window FenetreTitree(Display* dpy, const std::string& titre, Window racine = 0)
{
    if (!racine)
        racine = DefaultRootWindow(dpy);
    Window r = 0, parent = 0;
    Window* enfants = nullptr;
    unsigned n = 0;
    if (!XQueryTree(dpy, racine, &r, &parent, &enfants, &n))
        return 0;
    std::vector<Window> liste(enfants, enfants + n);
    if (enfants)
        XFree(enfants);
    for (Window w : liste) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable && TitreFenetre(dpy, w) == titre)
            return w;
        if (Window sous = FenetreTitree(dpy, titre, w))
            return sous;
    }
    return 0;
}

// The message a window manager sends when the user closes the window.
inline void EnvoyerFermeture(Display* dpy, Window w)
{
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, w, False, NoEventMask, &ev);
    XFlush(dpy);
}

// The window's WM_PROTOCOLS as the server holds them.
inline bool DemandeLaFermeture(Display* dpy, Window w)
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

// On a thread of its own and a connection of its own: waits until the window (given, or found by
// its title) is viewable, lets it draw for `delai`, then closes it and notes when.
class FermetureDifferee {
public:
    FermetureDifferee(std::string titre, std::chrono::milliseconds delai, unsigned long fenetre = 0)
        : fil_([this, titre = std::move(titre), delai, fenetre] { Executer(titre, delai, fenetre); })
    {
    }
    ~FermetureDifferee()
    {
        arret_ = true;
        fil_.join();
    }
    FermetureDifferee(const FermetureDifferee&) = delete;
    FermetureDifferee& operator=(const FermetureDifferee&) = delete;

    bool Envoyee() const { return envoyee_; }
    // The moment the message left (valid once Envoyee).
    std::chrono::steady_clock::time_point Moment() const { return moment_.load(); }
    // Whether the window held WM_DELETE_WINDOW in its WM_PROTOCOLS when it was closed.
    bool ProtocoleVu() const { return protocole_; }

private:
    void Executer(const std::string& titre, std::chrono::milliseconds delai, unsigned long fenetre)
    {
        Display* dpy = XOpenDisplay(nullptr);
        if (!dpy)
            return;
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        Window w = 0;
        while (!arret_ && std::chrono::steady_clock::now() < limite) {
            if (fenetre) {
                XWindowAttributes a{};
                if (XGetWindowAttributes(dpy, fenetre, &a) && a.map_state == IsViewable)
                    w = fenetre;
            } else {
                w = FenetreTitree(dpy, titre);
            }
            if (w)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (w && !arret_) {
            std::this_thread::sleep_for(delai);
            protocole_ = DemandeLaFermeture(dpy, w);
            moment_ = std::chrono::steady_clock::now();
            EnvoyerFermeture(dpy, w);
            envoyee_ = true;
        }
        XCloseDisplay(dpy);
    }

    std::atomic<bool> arret_{false};
    std::atomic<bool> envoyee_{false};
    std::atomic<bool> protocole_{false};
    std::atomic<std::chrono::steady_clock::time_point> moment_{};
    std::thread fil_;
};

} // namespace test
