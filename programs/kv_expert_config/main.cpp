// kv_expert_config: the configuration expert (recommended hardware and prices, no measurement).
#include "programs/kv_expert_config/BatchConfig.h"
#include "common/KVApplication.h"
#include "common/KV_COM.h"
#include "programs/kv_expert_config/KV_ExpertConfigDlg.h"
#include "programs/kv_expert_config/KV_ExpertConfigInfoDlg.h"

#include <cstdio>

KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    if (kv::ModeBatchDemande(argc, argv)) {
        const kv::ProgrammeBatch programme = kv::config::ProgrammeBatchConfig();
        QStringList arguments;
        for (int i = 1; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        QString message;
        // --help is answered by the batch run itself.
        if (const int code = arguments.contains(QStringLiteral("--help"))
                                 ? 0
                                 : kv::config::VerifierLigneDeCommande(arguments, programme, message);
            code != 0) {
            const QByteArray texte = message.toUtf8();
            std::fwrite(texte.constData(), 1, static_cast<std::size_t>(texte.size()), stderr);
            return code;
        }
        return kv::ExecuterBatch(argc, argv, programme);
    }

    int code = 0;
    const auto options = kv::AnalyserLigneFenetres(argc, argv, kv::config::ProgrammeBatchConfig(), code);
    if (!options)
        return code;
    kv::KVApplication app(argc, argv);
    // Title first, then the forms; the introduction page is the main window.
    kv::KVApplication::DefinirTitre(QStringLiteral("Korvel 2008 : Expert Configuration"));
    kv::config::TExpertConfigInfoDlg intro;
    kv::config::TExpertConfigDlg expert;
    intro.DefinirPageExpert(&expert);

    intro.show();
    return app.exec();
}
