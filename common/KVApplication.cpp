#include "common/KVApplication.h"

#include "common/KVMessages.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <utility>

namespace kv {

namespace {
KVApplication::AfficheurErreur& Afficheur()
{
    static KVApplication::AfficheurErreur a;
    return a;
}

QString& TitreProgramme()
{
    static QString t;
    return t;
}

QString TexteDe(const std::exception& e)
{
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return QStringLiteral("Mémoire insuffisante.");
    return QString::fromUtf8(e.what());
}
QtMessageHandler& HandlerPrecedent()
{
    static QtMessageHandler h = nullptr;
    return h;
}

const char*& NomProgramme()
{
    static const char* n = "korvel";
    return n;
}

// While the platform starts: its notes about the display are replaced by one French message, and
// its fatal error (no display at all) ends the program cleanly instead of aborting.
void MessagesDemarrage(QtMsgType type, const QMessageLogContext& contexte, const QString& texte)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr,
                     "%s : aucun affichage n'est disponible (ni X11 ni Wayland) : les fenêtres ne peuvent pas "
                     "s'ouvrir.\nLe mode --batch fonctionne sans affichage : %s --batch --help\n",
                     NomProgramme(), NomProgramme());
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (contexte.category && std::strncmp(contexte.category, "qt.qpa", 6) == 0 && type != QtCriticalMsg)
        return;
    if (HandlerPrecedent())
        HandlerPrecedent()(type, contexte, texte);
}

int& AvantLaPlateforme(int& argc, char** argv)
{
    if (argc > 0 && argv[0]) {
        const char* barre = std::strrchr(argv[0], '/');
        NomProgramme() = barre ? barre + 1 : argv[0];
    }
    HandlerPrecedent() = qInstallMessageHandler(MessagesDemarrage);
    return argc;
}

// Qt's French file predates some of its contexts: the file dialogs' types of entry are missing.
class TraductionQt : public QTranslator {
public:
    QString translate(const char* contexte, const char* source, const char* desambiguisation, int n) const override
    {
        QString texte = QTranslator::translate(contexte, source, desambiguisation, n);
        if (!texte.isEmpty() || std::strcmp(contexte, "QAbstractFileIconProvider") != 0)
            return texte;
        static const std::pair<const char*, const char*> Manquants[] = {
            {"Drive", "Lecteur"},   {"Folder", "Dossier"}, {"Shortcut", "Raccourci"},
            {"Unknown", "Inconnu"}, {"File", "Fichier"},   {"%1 File", "Fichier %1"},
        };
        for (const auto& [anglais, francais] : Manquants) {
            if (std::strcmp(source, anglais) == 0)
                return QString::fromUtf8(francais);
        }
        return texte;
    }
};

} // namespace

KVApplication::KVApplication(int& argc, char** argv) : QApplication(AvantLaPlateforme(argc, argv), argv)
{
    qInstallMessageHandler(HandlerPrecedent());
    // The suite is French whatever LANG says: Qt's own buttons, dialogs and menus too, and the
    // dates and numbers a default locale writes.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    for (const char* module : {"qtbase", "qt"}) {
        auto* traduction = new TraductionQt;
        traduction->setParent(this);
        if (traduction->load(QLocale(QLocale::French, QLocale::France), QLatin1String(module), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            installTranslator(traduction);
            break;
        }
        delete traduction;
    }
    // The pages have fixed sizes: one font everywhere ("Arial", or its metric twin Liberation Sans).
    QFont police(QStringLiteral("Arial"), 9);
    police.setStyleHint(QFont::SansSerif);
    setFont(police);
}

void KVApplication::DefinirTitre(const QString& titre)
{
    TitreProgramme() = titre;
}

QString KVApplication::Titre()
{
    return TitreProgramme().isEmpty() ? QStringLiteral("Korvel") : TitreProgramme();
}

void KVApplication::DefinirAfficheurErreur(AfficheurErreur afficheur)
{
    Afficheur() = std::move(afficheur);
}

void KVApplication::AfficherErreur(const QString& texte)
{
    if (Afficheur()) {
        Afficheur()(texte);
        return;
    }
    MessageErreur(QApplication::activeWindow(), Titre(), texte);
}

bool KVApplication::notify(QObject* destinataire, QEvent* evenement)
{
    try {
        return QApplication::notify(destinataire, evenement);
    } catch (const std::exception& e) {
        AfficherErreur(TexteDe(e));
    } catch (...) {
        AfficherErreur(QStringLiteral("Erreur inattendue."));
    }
    return false;
}

} // namespace kv
