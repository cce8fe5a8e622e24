// kv_diskanalyzer: where the space of a disk goes (folders, types of files, largest files).
#include "common/KVApplication.h"
#include "common/KV_COM.h"
#include "programs/kv_diskanalyzer/AnalyseEspaceDisqueDlg.h"
#include "programs/kv_diskanalyzer/Analyseur.h"
#include "programs/kv_diskanalyzer/BatchAnalyse.h"
#include "programs/kv_diskanalyzer/DiskAnalyzernfoDlg.h"

#include <cstdio>

KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    const kv::ProgrammeBatch programme = kv::analyse::ProgrammeBatchAnalyse();
    if (kv::ModeBatchDemande(argc, argv)) {
        QStringList arguments;
        for (int i = 1; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        QString message;
        // --help is answered by the batch run itself.
        if (const int code = arguments.contains(QStringLiteral("--help"))
                                 ? 0
                                 : kv::analyse::VerifierLigneDeCommande(arguments, programme, message);
            code != 0) {
            const QByteArray texte = message.toUtf8();
            std::fwrite(texte.constData(), 1, static_cast<std::size_t>(texte.size()), stderr);
            return code;
        }
        return kv::ExecuterBatch(argc, argv, programme);
    }

    int code = 0;
    if (!kv::AnalyserLigneFenetres(argc, argv, programme, code))
        return code;
    kv::KVApplication app(argc, argv);
    kv::KVApplication::DefinirTitre(kv::analyse::Legende());
    kv::analyse::TDiskAnalyzernfoDlg intro(kv::RacinesDuSysteme());
    kv::analyse::TAnalyseEspaceDisqueDlg resultats;
    intro.DefinirResultats(&resultats);
    intro.show();
    return app.exec();
}
