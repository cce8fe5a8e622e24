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
        if (const int code = kv::config::VerifierLigneDeCommande(arguments, programme, message); code != 0) {
            const QByteArray texte = message.toUtf8();
            std::fwrite(texte.constData(), 1, static_cast<std::size_t>(texte.size()), stderr);
            return code;
        }
        return kv::ExecuterBatch(argc, argv, programme);
    }

    kv::KVApplication app(argc, argv);
    // Title first, then the forms; the introduction page is the main window.
    QApplication::setApplicationDisplayName(QStringLiteral("Korvel 2008 : Expert Configuration"));
    kv::config::TExpertConfigInfoDlg intro;
    kv::config::TExpertConfigDlg expert;
    intro.DefinirPageExpert(&expert);

    intro.show();
    return app.exec();
}
