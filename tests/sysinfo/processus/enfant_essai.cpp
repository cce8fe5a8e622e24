// A child process for the stop and window tests. Its first argument says how it behaves:
//   termine  - ends on SIGTERM (the default action)
//   sourd    - ignores SIGTERM, so only SIGKILL ends it
//   fenetre  - maps a window that asks for WM_DELETE_WINDOW, ends when it gets it; ignores SIGTERM
//   fenetre-muette   - maps a window that lists no WM_PROTOCOLS; ends on SIGTERM
//   fenetre-distante - maps a window that names another machine as its client; ends on SIGTERM
// It writes "pret\n" on stdout once it is set up, then waits (60 s at most, so nothing lingers).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

void Pret()
{
    std::fputs("pret\n", stdout);
    std::fflush(stdout);
}

int Fenetre(bool protocoles, const char* machine)
{
    // The server may refuse a connection for a moment while other tests open and close theirs.
    Display* d = nullptr;
    for (int essai = 0; !d && essai < 50; ++essai)
        if (!(d = XOpenDisplay(nullptr)))
            usleep(100000);
    if (!d)
        return 3;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 10, 20, 200, 100, 1, 0, 0xFFFFFF);
    // WM_NAME, WM_CLASS and WM_CLIENT_MACHINE (this host), as any toolkit sets them.
    char nom[] = "Fenêtre d'essai";
    char* noms[] = {nom};
    XTextProperty texte{};
    Xutf8TextListToTextProperty(d, noms, 1, XUTF8StringStyle, &texte);
    XClassHint classe{const_cast<char*>("essai"), const_cast<char*>("KvEssai")};
    XSetWMProperties(d, w, &texte, nullptr, nullptr, 0, nullptr, nullptr, &classe);
    XFree(texte.value);
    if (machine) {
        XTextProperty hote{};
        char* noms2[] = {const_cast<char*>(machine)};
        XStringListToTextProperty(noms2, 1, &hote);
        XSetWMClientMachine(d, w, &hote);
        XFree(hote.value);
    }
    const long pid = ::getpid();
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    Atom fermer = XInternAtom(d, "WM_DELETE_WINDOW", False);
    if (protocoles)
        XSetWMProtocols(d, w, &fermer, 1);
    XSelectInput(d, w, StructureNotifyMask);
    XMapWindow(d, w);
    for (XEvent e; XNextEvent(d, &e) == 0;) {
        if (e.type == MapNotify)
            Pret();
        if (e.type == ClientMessage && Atom(e.xclient.data.l[0]) == fermer) {
            XCloseDisplay(d);
            return 0;
        }
    }
    return 4;
}

} // namespace

int main(int argc, char** argv)
{
    const char* mode = argc > 1 ? argv[1] : "termine";
    if (std::strcmp(mode, "sourd") == 0 || std::strcmp(mode, "fenetre") == 0)
        std::signal(SIGTERM, SIG_IGN);
    alarm(60);
    if (std::strcmp(mode, "fenetre") == 0)
        return Fenetre(true, nullptr);
    if (std::strcmp(mode, "fenetre-muette") == 0)
        return Fenetre(false, nullptr);
    if (std::strcmp(mode, "fenetre-distante") == 0)
        return Fenetre(true, "autre-machine.example");
    Pret();
    for (;;)
        pause();
}
