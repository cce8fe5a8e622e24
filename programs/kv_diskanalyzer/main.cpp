// kv_diskanalyzer: where the space of a disk goes (folders, types of files, largest files).
#include "common/KVApplication.h"
#include "common/KVBatch.h"
#include "common/noyau/KV_COM.h"
#include "programs/kv_diskanalyzer/AnalyseEspaceDisqueDlg.h"
#include "programs/kv_diskanalyzer/Analyseur.h"
#include "programs/kv_diskanalyzer/BatchAnalyse.h"
#include "programs/kv_diskanalyzer/DiskAnalyzerInfoDlg.h"

#include <QFileInfo>
#include <QTimer>

#include <vector>

KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    // Built before the mode check because both the batch runner and the window-mode line parser
    // use it.
    const kv::ProgrammeBatch programme = kv::analyse::ProgrammeBatchAnalyse();
    if (kv::ModeBatchDemande(argc, argv))
        return kv::ExecuterBatch(argc, argv, programme);

    // "kv_diskanalyzer ~/Téléchargements": that folder is analysed at once.
    std::vector<char*> arguments(argv, argv + argc);
    // Taken out before parsing so that the parser does not see the folder as an extra word.
    const QString dossier = kv::analyse::ExtraireDossier(arguments);
    // A null after the last pointer, as argv has; n counts the words without it.
    arguments.push_back(nullptr);
    int n = static_cast<int>(arguments.size()) - 1;
    int code = 0;
    if (!kv::AnalyserLigneFenetres(n, arguments.data(), programme, code))
        return code;
    kv::KVApplication app(n, arguments.data());
    kv::KVApplication::DefinirTitre(kv::analyse::Legende());
    kv::analyse::TDiskAnalyzernfoDlg intro(kv::RacinesDuSysteme());
    kv::analyse::TAnalyseEspaceDisqueDlg resultats;
    intro.DefinirResultats(&resultats);
    intro.show();
    if (!dossier.isEmpty()) {
        // Made absolute against the current directory before it goes into the list.
        intro.AjouterDossier(QFileInfo(dossier).absoluteFilePath());
        // Queued with delay 0, so the walk starts once the event loop runs, with the window
        // already shown.
        QTimer::singleShot(0, &intro, &kv::analyse::TDiskAnalyzernfoDlg::Button2Click);
    }
    return app.exec();
}
