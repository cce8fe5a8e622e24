// Korvel: the suite's main menu. It starts the other programs and shows the machine's information.
#include "common/KVApplication.h"
#include "common/KVBatch.h"
#include "platform/KVRacines.h"
#include "programs/Korvel/BatchLanceur.h"
#include "programs/Korvel/KVMainDlg.h"
#include "programs/Korvel/SplashForm.h"

#include <QCoreApplication>

#include <cstring>
#include <memory>

namespace {

// One text for both modes, so --help answers the same wherever it stands.
kv::ProgrammeBatch ProgrammeLanceur()
{
    kv::ProgrammeBatch p;
    p.nom = QStringLiteral("Korvel");
    // Builds the help text on demand from the program description. It covers the batch forms,
    // which read, save or open a machine snapshot, and the windowed form.
    p.usage = [](const kv::ProgrammeBatch&) {
        return QStringLiteral(
            "Utilisation : Korvel --batch [--json] [--pages N] [--racine DOSSIER] [--enregistrer FICHIER.sis]\n"
            "              Korvel --batch [--json] [--pages N] --ouvrir FICHIER.sis\n"
            "   ou : Korvel   (avec fenêtres)\n"
            "\n"
            "  --help                    affiche cette aide\n"
            "  --batch                   affiche les informations sur la machine sans fenêtre\n"
            "  --json                    donne les pages en un seul objet JSON\n"
            "  --pages N                 les pages de l'ensemble N (bit 0 : Machine … bit 21 : Services ;\n"
            "                            par défaut toutes)\n"
            "  --racine DOSSIER          lit /proc, /sys et le reste sous DOSSIER\n"
            "  --enregistrer FICHIER.sis enregistre un instantané de la machine\n"
            "  --ouvrir FICHIER.sis      affiche un instantané enregistré\n"
            "\n"
            "Avec fenêtres, Korvel est le menu de la suite : il démarre les autres programmes, rangés\n"
            "dans le même dossier que lui.\n");
    };
    return p;
}

// Skips argv[0] and takes "--help" at any position, but only as an exact match.
bool AideDemandee(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    int code = 0;
    // Help is checked before batch mode, so "--batch --help" prints the help. The return value is
    // ignored here; code carries the exit status.
    if (AideDemandee(argc, argv)) {
        kv::AnalyserLigneFenetres(argc, argv, ProgrammeLanceur(), code);
        return code;
    }
    // Batch mode returns before any KVApplication or window is made.
    if (kv::ModeBatchDemande(argc, argv))
        return kv::lanceur::ExecuterBatchInfos(argc, argv);
    // A false return means the windowed command line says to stop, for instance on a bad option,
    // and code holds the status.
    if (!kv::AnalyserLigneFenetres(argc, argv, ProgrammeLanceur(), code))
        return code;

    kv::KVApplication app(argc, argv);
    kv::KVApplication::DefinirTitre(QStringLiteral("Korvel 2008"));

    // The splash is on screen while the rest loads.
    auto splash = std::make_unique<kv::lanceur::TSplashForm>();
    splash->show();
    splash->raise();
    splash->activateWindow();
    splash->repaint();
    // Lets the splash paint before the slower construction of the main window.
    QCoreApplication::processEvents();

    // Nothing is gathered until an information entry asks for it.
    const auto MSI = kv::sysinfo::CreerSourceMachine(kv::RacinesDuSysteme());
    // MSI outlives fenetre because it was declared first, as the window's constructor requires.
    kv::lanceur::TKVMainDlg fenetre(*MSI);

    // The splash stays one more second after the window is built, with input held back, then is
    // destroyed before the window shows.
    kv::lanceur::AttendreSansSaisie(1000);
    splash.reset();

    fenetre.show();
    return app.exec();
}
