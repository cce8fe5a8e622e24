// kv_configexplorer: the configuration explorer (the local machine and stored snapshots side by side).
#include "common/KVApplication.h"
#include "common/noyau/KV_COM.h"
#include "platform/KVRacines.h"
#include "sysinfo/arbre/ArbreConfig.h"
#include "programs/kv_configexplorer/BatchExplorateur.h"
#include "programs/kv_configexplorer/InstanceUnique.h"
#include "programs/kv_configexplorer/wnd_msi_Main.h"
#include "sysinfo/modele/KVInfoCollecte.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <vector>

// The version and date recorded for this program.
KV_VERSION_PROGRAMME("8.0.0", "12/09/2007")

int main(int argc, char** argv)
{
    // Batch mode returns before any application object or window is created, so it never reaches
    // the window-option parsing below.
    if (kv::ModeBatchDemande(argc, argv))
        return kv::explorateur::ExecuterBatchExplorateur(argc, argv);

    // Only options are checked here: the other words are file names, perhaps split at blanks.
    std::vector<char*> options{argv[0]};
    for (int i = 1; i < argc; ++i) {
        // Words without a leading dash are skipped here and read again later from
        // QCoreApplication::arguments().
        if (argv[i][0] != '-')
            continue;
        options.push_back(argv[i]);
        // Qt's own option with its value ("-display :1").
        const QString nom = QString::fromLocal8Bit(argv[i]);
        // The next word is taken as a value only when the option has no '=' and OptionQt knows it
        // and says it takes one; value_or(false) means an unknown option never swallows the word
        // after it.
        if (i + 1 < argc && !nom.contains(QLatin1Char('=')) && kv::OptionQt(nom).value_or(false))
            options.push_back(argv[++i]);
    }
    int nombre = int(options.size());
    int code = 0;
    // When the parser returns false the program ends at once with the code it set, before any
    // window exists.
    if (!kv::AnalyserLigneFenetres(nombre, options.data(), kv::explorateur::ProgrammeExplorateur(), code))
        return code;

    kv::KVApplication app(argc, argv);
    kv::KVApplication::DefinirTitre(QStringLiteral("Korvel 2008 : Explorateur de Configuration"));

    const QStringList arguments = QCoreApplication::arguments().mid(1);
    QStringList fichiers;
    // JoindreArguments rejoins the words, using QFileInfo::isFile as its test; each result is made
    // absolute so the running instance that may receive it does not depend on this process's
    // working folder.
    for (const QString& f : kv::explorateur::JoindreArguments(arguments, [](const QString& n) { return QFileInfo(n).isFile(); }))
        fichiers << QFileInfo(f).absoluteFilePath();

    const kv::Racines racines = kv::RacinesDuSysteme();
    // The runtime folder from the system roots wins; Qt's runtime location is used only when it is
    // empty.
    const QString runtime = !racines.xdgRuntimeDir.empty() ? QString::fromStdString(racines.xdgRuntimeDir)
                                                            : QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString socket = kv::explorateur::CheminSocket(runtime);
    // Only when files were named and the first instance took them does this process stop; with no
    // files it always opens its own window.
    if (!fichiers.isEmpty() && kv::explorateur::ConfierAuPremier(socket, fichiers))
        return 0;

    // The name lists: the working folder's first, then the ones written beside the program.
    kv::explorateur::Twnd_msi_Main fenetre(
        racines, kv::sysinfo::SondesDuSysteme(),
        kv::explorateur::ListesNoms::Charger({QDir::currentPath(), QCoreApplication::applicationDirPath()}));
    kv::explorateur::TServeurInstance serveur;
    // This instance now listens, so later launches hand their files here through FichiersRecus.
    serveur.Ecouter(socket);
    QObject::connect(&serveur, &kv::explorateur::TServeurInstance::FichiersRecus, &fenetre, [&fenetre](const QStringList& noms) {
        for (const QString& n : noms)
            fenetre.OpenStoredFile(n);
        fenetre.activateWindow();
        fenetre.raise();
    });
    fenetre.show();
    // A zero delay runs the opening once the event loop has started, after the window is shown.
    // Any argument, even one that names no file, keeps the local machine from opening; then
    // fichiers may be empty and no tab opens.
    QTimer::singleShot(0, &fenetre, [&fenetre, &arguments, &fichiers] {
        if (arguments.isEmpty())
            fenetre.OpenLocalMachine();
        else
            fenetre.OpenStoredFiles(fichiers);
    });
    return app.exec();
}
