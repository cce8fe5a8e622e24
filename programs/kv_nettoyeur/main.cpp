// kv_nettoyeur: the file cleaner (temporary files, internet cache entries, cookies).
#include "common/KVApplication.h"
#include "common/KVBatch.h"
#include "common/noyau/KV_COM.h"
#include "programs/kv_nettoyeur/BatchNettoyeur.h"
#include "programs/kv_nettoyeur/KV_FileSweeper.h"
#include "programs/kv_nettoyeur/TextesNettoyeur.h"

// Declares the program's version through the shared macro.
KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    // Batch mode returns before any application or window is made, with the batch's exit code.
    if (kv::ModeBatchDemande(argc, argv))
        return kv::ExecuterBatch(argc, argv, kv::nettoyeur::ProgrammeBatchNettoyeur());

    int code = 0;
    // The windowed command line is checked against the same batch description; when this returns
    // false the program ends with the code it set.
    if (!kv::AnalyserLigneFenetres(argc, argv, kv::nettoyeur::ProgrammeBatchNettoyeur(), code))
        return code;
    kv::KVApplication app(argc, argv);
    kv::KVApplication::DefinirTitre(QStringLiteral("Korvel 2008 : Nettoyeur de fichiers"));
    // The window works on this machine's stores.
    kv::nettoyeur::TFileSweeper fenetre(kv::nettoyeur::ContexteDuSysteme());
    fenetre.show();
    return app.exec();
}
