#pragma once
// The X11 windows of a process, found by _NET_WM_PID over the whole window tree, their details
// for the window dialog, and the polite close request (WM_DELETE_WINDOW).
// Every function takes the caller's display connection; none opens or closes one. A connection of
// its own (XOpenDisplay) keeps these requests out of the toolkit's event queue. Xlib errors of
// windows that vanish meanwhile are ignored during each call (the process's handler is put back).
#include "sysinfo/processus/KVProcessus.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

typedef struct _XDisplay Display;

namespace kv::processus {

struct FenetreX11 {
    quint64 handle = 0;
    quint64 parent = 0;        // the X parent (a window manager frame, the root, ...)
    QString texte;             // _NET_WM_NAME, else WM_NAME
    QString classe;            // class part of WM_CLASS
    int pid = 0;
    bool locale = false;       // WM_CLIENT_MACHINE is this host
    bool fermable = false;     // lists WM_DELETE_WINDOW in WM_PROTOCOLS
};

// The windows of pid in tree order (a parent before its children). A window that names no
// client machine is kept but not local; one of another machine is left out.
std::vector<FenetreX11> FenetresDuProcessus(Display* affichage, int pid);

// Fills Processus::fenetres and Instantane::totalFenetres with one walk of the tree.
void CompterFenetres(Display* affichage, Instantane& instantane);

struct DetailsFenetreX11 {
    FenetreX11 fenetre;
    QString instance;                    // instance part of WM_CLASS
    int x = 0, y = 0;                    // on the root window, border included
    int largeur = 0, hauteur = 0;        // outer size, border included
    int largeurClient = 0, hauteurClient = 0;
    int bordure = 0;
    int profondeur = 0;
    QString etatAffichage;               // "Non affichée", "Non visible", "Visible"
    bool overrideRedirect = false;
    bool entreeSortie = true;            // InputOutput; false for InputOnly
    QStringList masqueEvenements;        // our connection's event mask is not asked: all clients'
    QStringList masqueNonPropage;        // do_not_propagate_mask
    QStringList protocoles;              // WM_PROTOCOLS atom names
    QStringList types;                   // _NET_WM_WINDOW_TYPE atom names
    QStringList etats;                   // _NET_WM_STATE atom names
    QStringList indications;             // WM_HINTS as texts: "Entrée", "Urgente", "Etat initial : normal", ...
    std::optional<quint64> fenetreGroupe;  // WM_HINTS window group
    std::optional<quint64> transitoirePour;  // WM_TRANSIENT_FOR
    quint64 visuel = 0;
    quint64 palette = 0;
    int graviteBits = 0;
    int graviteFenetre = 0;
    int stockageArriere = 0;             // backing_store
};

// nullopt when the window no longer exists.
std::optional<DetailsFenetreX11> LireDetailsFenetre(Display* affichage, quint64 handle);

// Sends WM_DELETE_WINDOW to the local windows of pid that accept it; returns how many got it.
int DemanderFermeture(Display* affichage, int pid);

} // namespace kv::processus
