/*
 * Finds the X11 windows owned by a process, describes them and asks them to close. Each public
 * function installs a GardeErreurs for the whole call, interns its atoms, and walks every screen's
 * window tree depth-first with Parcourir. For each window, ProprietaireDe reads _NET_WM_PID and
 * WM_CLIENT_MACHINE; the window matches when the pid is right and the machine is this host or
 * unnamed. FenetresDuProcessus describes the matches with Decrire, CompterFenetres counts them per
 * pid, and DemanderFermeture reuses FenetresDuProcessus. On their success paths they end with
 * XSync, so the errors of their requests are handled before the guard removes the ignoring
 * handler.
 */
#include "sysinfo/processus/KVFenetresProcessus.h"

#include <functional>
#include <unordered_map>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

namespace kv::processus {

namespace {

// A window may disappear while the tree is walked: its errors are expected, not fatal (Xlib's
// default handler ends the program). The handler is the process's, so it is put back after.
int IgnorerErreur(Display*, XErrorEvent*)
{
    // Xlib does not use this return value. The error is dropped, and the call that caused it
    // reports failure, which the callers treat as a missing window or property.
    return 0;
}

// The handler belongs to the whole process, not to one display, so guards nest. DemanderFermeture
// holds one, and FenetresDuProcessus installs a second whose destructor puts back IgnorerErreur.
// Only the outer guard's destructor restores the original handler.
class GardeErreurs {
public:
    GardeErreurs() : precedent_(XSetErrorHandler(IgnorerErreur)) {}
    ~GardeErreurs() { XSetErrorHandler(precedent_); }
    GardeErreurs(const GardeErreurs&) = delete;
    GardeErreurs& operator=(const GardeErreurs&) = delete;

private:
    // Whatever handler was set at construction, possibly an outer guard's IgnorerErreur.
    int (*precedent_)(Display*, XErrorEvent*);
};

// One property, freed with the object.
struct Propriete {
    Atom type = None;
    int format = 0;
    unsigned long nombre = 0;
    unsigned char* donnees = nullptr;

    // Reads from offset 0 without deleting the property. longueurMax counts 32-bit units, and
    // anything beyond it is dropped, because reste is never used. A property whose type differs
    // from typeDemande yields no items, so Present() is false.
    Propriete(Display* d, Window w, Atom nom, Atom typeDemande = AnyPropertyType, long longueurMax = 65536)
    {
        unsigned long reste = 0;
        if (XGetWindowProperty(d, w, nom, 0, longueurMax, False, typeDemande, &type, &format, &nombre, &reste, &donnees) !=
            Success) {
            // Clearing the outputs on failure makes Present() false and keeps the destructor from
            // freeing a pointer Xlib did not set.
            donnees = nullptr;
            nombre = 0;
        }
    }
    ~Propriete()
    {
        if (donnees)
            XFree(donnees);
    }
    Propriete(const Propriete&) = delete;
    Propriete& operator=(const Propriete&) = delete;

    // A property that exists but is empty counts as absent, like a missing one.
    bool Present() const { return donnees && nombre > 0; }
    // Format 32 items arrive as longs whatever their size on the wire.
    unsigned long Element(unsigned long i) const { return reinterpret_cast<const unsigned long*>(donnees)[i]; }
};

// Interned with only_if_exists False, so each atom is created if needed rather than left None.
struct Atomes {
    Atom pid, machine, nomNet, utf8, protocoles, fermer, typeNet, etatNet;
    explicit Atomes(Display* d)
        : pid(XInternAtom(d, "_NET_WM_PID", False)), machine(XInternAtom(d, "WM_CLIENT_MACHINE", False)),
          nomNet(XInternAtom(d, "_NET_WM_NAME", False)), utf8(XInternAtom(d, "UTF8_STRING", False)),
          protocoles(XInternAtom(d, "WM_PROTOCOLS", False)), fermer(XInternAtom(d, "WM_DELETE_WINDOW", False)),
          typeNet(XInternAtom(d, "_NET_WM_WINDOW_TYPE", False)), etatNet(XInternAtom(d, "_NET_WM_STATE", False))
    {
    }
};

QString NomMachineLocale()
{
    // The buffer is zeroed and one byte is held back, so the name stays terminated even when
    // gethostname truncates without adding a terminator.
    char nom[256] = {};
    ::gethostname(nom, sizeof nom - 1);
    return QString::fromLocal8Bit(nom);
}

// Text of a STRING, UTF8_STRING or COMPOUND_TEXT property.
QString Texte(Display* d, Window w, Atom nom)
{
    XTextProperty tp{};
    if (!XGetTextProperty(d, w, &tp, nom) || !tp.value)
        return {};
    QString texte;
    char** liste = nullptr;
    int n = 0;
    // A negative result is a failure. A positive one counts characters that could not be
    // converted, and the list is still used. Only the first string of a list is kept.
    if (Xutf8TextPropertyToTextList(d, &tp, &liste, &n) >= Success && liste) {
        if (n > 0)
            texte = QString::fromUtf8(liste[0]);
        XFreeStringList(liste);
    } else {
        // When conversion fails, the raw bytes are shown as Latin-1, with nitems taken as the byte
        // count.
        texte = QString::fromLatin1(reinterpret_cast<const char*>(tp.value), int(tp.nitems));
    }
    XFree(tp.value);
    return texte;
}

// None entries are skipped. A name that cannot be fetched returns null under the guard and is
// skipped too, so the list can be shorter than n.
QStringList NomsAtomes(Display* d, const Atom* atomes, unsigned long n)
{
    QStringList noms;
    for (unsigned long i = 0; i < n; ++i)
        if (char* nom = atomes[i] != None ? XGetAtomName(d, atomes[i]) : nullptr) {
            noms << QString::fromLatin1(nom);
            XFree(nom);
        }
    return noms;
}

QStringList ListeAtomes(Display* d, Window w, Atom propriete)
{
    const Propriete p(d, w, propriete, XA_ATOM);
    // Atom lists must be format 32, since Element reads the data as longs.
    if (!p.Present() || p.format != 32)
        return {};
    std::vector<Atom> atomes;
    for (unsigned long i = 0; i < p.nombre; ++i)
        atomes.push_back(Atom(p.Element(i)));
    return NomsAtomes(d, atomes.data(), atomes.size());
}

// What identifies a window's owner, read with two requests.
struct Proprietaire {
    int pid = 0;
    bool machineConnue = false;
    bool locale = false;
};

// Returns pid 0 when _NET_WM_PID is missing, and then skips the second request. Callers reject pid
// 0, so such a window never matches.
Proprietaire ProprietaireDe(Display* d, const Atomes& a, Window w, const QString& machineLocale)
{
    Proprietaire p;
    // Length 1 is one 32-bit unit, enough for the single CARDINAL.
    const Propriete pid(d, w, a.pid, XA_CARDINAL, 1);
    if (!pid.Present() || pid.format != 32)
        return p;
    p.pid = int(pid.Element(0));
    const Propriete machine(d, w, a.machine, AnyPropertyType, 1024);
    if (machine.Present() && machine.format == 8) {
        p.machineConnue = true;
        // The comparison is exact text. "hote" and "hote.local" differ, so such a window counts as
        // another machine's (machineConnue true, locale false) and is left out.
        p.locale = QString::fromLocal8Bit(reinterpret_cast<const char*>(machine.donnees), int(machine.nombre)) == machineLocale;
    }
    return p;
}

// Every window of every screen, a parent before its children, with its parent.
void Parcourir(Display* d, const std::function<void(Window fenetre, Window parent)>& visiter)
{
    for (int ecran = 0; ecran < ScreenCount(d); ++ecran) {
        // The root goes in first with None as its parent, so visiter always receives a parent
        // before its children.
        std::vector<std::pair<Window, Window>> pile{{RootWindow(d, ecran), None}};
        while (!pile.empty()) {
            const auto [w, parent] = pile.back();
            pile.pop_back();
            visiter(w, parent);
            Window racine = None, parentLu = None, *enfants = nullptr;
            unsigned int n = 0;
            // The window was already visited, so only its subtree is lost when it vanishes here.
            if (!XQueryTree(d, w, &racine, &parentLu, &enfants, &n))
                continue;  // gone meanwhile
            // Reversed onto the stack so that the children come out in the server's order.
            for (unsigned int i = n; i-- > 0;)
                pile.emplace_back(enfants[i], w);
            if (enfants)
                XFree(enfants);
        }
    }
}

// True when any WM_PROTOCOLS entry is WM_DELETE_WINDOW. A window without the property is not
// closable.
bool AccepteFermeture(Display* d, const Atomes& a, Window w)
{
    Atom* protocoles = nullptr;
    int n = 0;
    bool accepte = false;
    if (XGetWMProtocols(d, w, &protocoles, &n) && protocoles) {
        for (int i = 0; i < n; ++i)
            accepte = accepte || protocoles[i] == a.fermer;
        XFree(protocoles);
    }
    return accepte;
}

// The title falls back to WM_NAME only when _NET_WM_NAME is missing or empty. Both WM_CLASS
// strings are freed here; LireDetailsFenetre fetches them again for the instance part.
FenetreX11 Decrire(Display* d, const Atomes& a, Window w, Window parent, const Proprietaire& p)
{
    FenetreX11 f;
    f.handle = w;
    f.parent = parent;
    f.pid = p.pid;
    f.locale = p.locale;
    f.texte = Texte(d, w, a.nomNet);
    if (f.texte.isEmpty())
        f.texte = Texte(d, w, XA_WM_NAME);
    XClassHint classe{};
    if (XGetClassHint(d, w, &classe)) {
        f.classe = QString::fromLocal8Bit(classe.res_class);
        XFree(classe.res_name);
        XFree(classe.res_class);
    }
    f.fermable = AccepteFermeture(d, a, w);
    return f;
}

struct NomMasque {
    long masque;
    const char* nom;
};

// Table order sets the order of names in the result. ButtonMotionMask is its own bit, not the
// union of the per-button ones.
constexpr NomMasque NomsMasques[] = {
    {KeyPressMask, "KeyPressMask"}, {KeyReleaseMask, "KeyReleaseMask"}, {ButtonPressMask, "ButtonPressMask"},
    {ButtonReleaseMask, "ButtonReleaseMask"}, {EnterWindowMask, "EnterWindowMask"}, {LeaveWindowMask, "LeaveWindowMask"},
    {PointerMotionMask, "PointerMotionMask"}, {PointerMotionHintMask, "PointerMotionHintMask"},
    {Button1MotionMask, "Button1MotionMask"}, {Button2MotionMask, "Button2MotionMask"},
    {Button3MotionMask, "Button3MotionMask"}, {Button4MotionMask, "Button4MotionMask"},
    {Button5MotionMask, "Button5MotionMask"}, {ButtonMotionMask, "ButtonMotionMask"}, {KeymapStateMask, "KeymapStateMask"},
    {ExposureMask, "ExposureMask"}, {VisibilityChangeMask, "VisibilityChangeMask"},
    {StructureNotifyMask, "StructureNotifyMask"}, {ResizeRedirectMask, "ResizeRedirectMask"},
    {SubstructureNotifyMask, "SubstructureNotifyMask"}, {SubstructureRedirectMask, "SubstructureRedirectMask"},
    {FocusChangeMask, "FocusChangeMask"}, {PropertyChangeMask, "PropertyChangeMask"},
    {ColormapChangeMask, "ColormapChangeMask"}, {OwnerGrabButtonMask, "OwnerGrabButtonMask"},
};

// Each set bit adds one name. Bits not in the table are ignored, and a mask of 0 gives an empty
// list.
QStringList NomsDuMasque(long masque)
{
    QStringList noms;
    for (const NomMasque& m : NomsMasques)
        if (masque & m.masque)
            noms << QString::fromLatin1(m.nom);
    return noms;
}

} // namespace

std::vector<FenetreX11> FenetresDuProcessus(Display* affichage, int pid)
{
    std::vector<FenetreX11> fenetres;
    // Checked before the display is touched, so a pid of 0 cannot match the windows that have no
    // _NET_WM_PID.
    if (!affichage || pid <= 0)
        return fenetres;
    const GardeErreurs garde;
    const Atomes a(affichage);
    const QString machine = NomMachineLocale();
    // Costs up to two property requests per window in the tree, plus a description for each match.
    Parcourir(affichage, [&](Window w, Window parent) {
        const Proprietaire p = ProprietaireDe(affichage, a, w, machine);
        // A window of another machine carries that machine's pid numbers.
        if (p.pid == pid && (p.locale || !p.machineConnue))
            fenetres.push_back(Decrire(affichage, a, w, parent, p));
    });
    XSync(affichage, False);
    return fenetres;
}

// One walk serves every process. A pid keeps the count of all its local or unnamed-machine
// windows, frames and children included.
void CompterFenetres(Display* affichage, Instantane& instantane)
{
    if (!affichage)
        return;
    const GardeErreurs garde;
    const Atomes a(affichage);
    const QString machine = NomMachineLocale();
    std::unordered_map<int, int> parPid;
    Parcourir(affichage, [&](Window w, Window) {
        const Proprietaire p = ProprietaireDe(affichage, a, w, machine);
        if (p.pid > 0 && (p.locale || !p.machineConnue))
            ++parPid[p.pid];
    });
    XSync(affichage, False);
    quint64 total = 0;
    for (Processus& p : instantane.processus) {
        const auto it = parPid.find(p.pid);
        // A process without windows gets 0 rather than an empty value. With pid 42 owning 3
        // windows and pid 7 none, these give 3 and 0 and a total of 3; windows of pids outside the
        // snapshot add nothing.
        p.fenetres = it != parPid.end() ? it->second : 0;
        total += quint64(*p.fenetres);
    }
    instantane.totalFenetres = total;
}

std::optional<DetailsFenetreX11> LireDetailsFenetre(Display* affichage, quint64 handle)
{
    if (!affichage || !handle)
        return std::nullopt;
    const GardeErreurs garde;
    const Window w = Window(handle);
    XWindowAttributes attr{};
    // A vanished window is detected here, before any other request.
    if (!XGetWindowAttributes(affichage, w, &attr))
        return std::nullopt;
    const Atomes a(affichage);
    Window racine = None, parent = None, *enfants = nullptr;
    unsigned int n = 0;
    // Queried only for the parent; the children list is freed unread.
    if (XQueryTree(affichage, w, &racine, &parent, &enfants, &n) && enfants)
        XFree(enfants);

    DetailsFenetreX11 det;
    det.fenetre = Decrire(affichage, a, w, parent, ProprietaireDe(affichage, a, w, NomMachineLocale()));
    XClassHint classe{};
    if (XGetClassHint(affichage, w, &classe)) {
        det.instance = QString::fromLocal8Bit(classe.res_name);
        XFree(classe.res_name);
        XFree(classe.res_class);
    }
    int xr = 0, yr = 0;
    Window enfant = None;
    // Converts the inside-border origin to root coordinates. With border 2, origin (100, 50) and
    // size 640x480, the outer box becomes (98, 48) and 644x484.
    XTranslateCoordinates(affichage, w, attr.root, 0, 0, &xr, &yr, &enfant);
    det.bordure = attr.border_width;
    det.x = xr - attr.border_width;
    det.y = yr - attr.border_width;
    det.largeur = attr.width + 2 * attr.border_width;
    det.hauteur = attr.height + 2 * attr.border_width;
    det.largeurClient = attr.width;
    det.hauteurClient = attr.height;
    det.profondeur = attr.depth;
    det.etatAffichage = attr.map_state == IsViewable     ? QStringLiteral("Visible")
                        : attr.map_state == IsUnviewable ? QStringLiteral("Non visible")
                                                         : QStringLiteral("Non affichée");
    det.overrideRedirect = attr.override_redirect;
    det.entreeSortie = attr.c_class == InputOutput;
    det.masqueEvenements = NomsDuMasque(attr.all_event_masks);
    det.masqueNonPropage = NomsDuMasque(attr.do_not_propagate_mask);
    det.visuel = attr.visual ? XVisualIDFromVisual(attr.visual) : 0;
    det.palette = attr.colormap;
    det.graviteBits = attr.bit_gravity;
    det.graviteFenetre = attr.win_gravity;
    det.stockageArriere = attr.backing_store;

    Atom* protocoles = nullptr;
    int np = 0;
    if (XGetWMProtocols(affichage, w, &protocoles, &np) && protocoles) {
        det.protocoles = NomsAtomes(affichage, protocoles, (unsigned long)np);
        XFree(protocoles);
    }
    det.types = ListeAtomes(affichage, w, a.typeNet);
    det.etats = ListeAtomes(affichage, w, a.etatNet);
    // Each hint is reported only when its flag bit says the field is set. The hints structure is
    // freed once it has been read.
    if (XWMHints* h = XGetWMHints(affichage, w)) {
        if (h->flags & InputHint)
            det.indications << (h->input ? QStringLiteral("Accepte le clavier") : QStringLiteral("Refuse le clavier"));
        if (h->flags & StateHint)
            det.indications << QStringLiteral("Etat initial : %1")
                                   .arg(h->initial_state == IconicState     ? QStringLiteral("icône")
                                        : h->initial_state == WithdrawnState ? QStringLiteral("retirée")
                                                                              : QStringLiteral("normal"));
        if (h->flags & IconPixmapHint)
            det.indications << QStringLiteral("Icône");
        if (h->flags & XUrgencyHint)
            det.indications << QStringLiteral("Urgente");
        if (h->flags & WindowGroupHint)
            det.fenetreGroupe = h->window_group;
        XFree(h);
    }
    Window transitoire = None;
    // A transient hint set to None counts as absent.
    if (XGetTransientForHint(affichage, w, &transitoire) && transitoire != None)
        det.transitoirePour = transitoire;
    XSync(affichage, False);
    return det;
}

int DemanderFermeture(Display* affichage, int pid)
{
    int demandes = 0;
    if (!affichage || pid <= 0)
        return demandes;
    // This guard surrounds the nested one in FenetresDuProcessus, so errors stay ignored for the
    // messages sent below.
    const GardeErreurs garde;
    const Atomes a(affichage);
    for (const FenetreX11& f : FenetresDuProcessus(affichage, pid)) {
        // Only a local client's windows that ask for it: a remote one's pid is another process.
        if (!f.locale || !f.fermable)
            continue;
        // A WM_PROTOCOLS client message in format 32, with the WM_DELETE_WINDOW atom in l[0] and
        // the timestamp in l[1].
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = Window(f.handle);
        e.xclient.message_type = a.protocoles;
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(a.fermer);
        e.xclient.data.l[1] = CurrentTime;
        // An empty event mask sends the event to the client that created the window. A non-zero
        // return means the request was queued, not that the client acted on it.
        if (XSendEvent(affichage, Window(f.handle), False, NoEventMask, &e))
            ++demandes;
    }
    XSync(affichage, False);
    return demandes;
}

} // namespace kv::processus
