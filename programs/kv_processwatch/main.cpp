// kv_processwatch: the running processes, loaded kernel modules, services, startup entries and
// browser extensions, with their details and the safe stop of a process.
#include "common/KVApplication.h"
#include "common/KVBatch.h"
#include "common/noyau/KV_COM.h"
#include "platform/KVRacines.h"
#include "programs/kv_processwatch/BatchProcessWatch.h"
#include "programs/kv_processwatch/TextesProcessWatch.h"
#include "programs/kv_processwatch/wnd_Main.h"
#include "programs/kv_processwatch/wnd_Splash.h"

#include <QGuiApplication>

KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    const kv::ProgrammeBatch programme = kv::processwatch::ProgrammeBatchProcessWatch();
    if (kv::ModeBatchDemande(argc, argv))
        return kv::ExecuterBatch(argc, argv, programme);

    int code = 0;
    if (!kv::AnalyserLigneFenetres(argc, argv, programme, code))
        return code;
    kv::KVApplication app(argc, argv);
    kv::KVApplication::DefinirTitre(kv::processwatch::LegendePrincipale);

    Display* affichage = nullptr;
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        affichage = x11->display();
    const kv::processwatch::SourcesProcessWatch sources = kv::processwatch::SourcesDuSysteme(kv::RacinesDuSysteme(), affichage);
    // The first snapshot is taken on a thread of its own while the splash animates. Xlib calls
    // from that thread share Qt's connection, so the windows are counted here, after it.
    kv::processwatch::SourcesProcessWatch sansFenetres = kv::processwatch::SourcesDuSysteme(kv::RacinesDuSysteme(), nullptr);
    auto premier = kv::processwatch::AvecSplash([&sansFenetres] { return sansFenetres.rassembler(); });
    if (affichage)
        kv::processus::CompterFenetres(affichage, premier.processus);
    kv::processwatch::Twnd_Main fenetre(sources, std::move(premier));
    fenetre.show();
    return app.exec();
}
