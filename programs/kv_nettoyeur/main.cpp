// kv_nettoyeur: the file cleaner (temporary files, internet cache entries, cookies).
#include "common/KVApplication.h"
#include "common/KV_COM.h"
#include "programs/kv_nettoyeur/BatchNettoyeur.h"
#include "programs/kv_nettoyeur/KV_FileSweeper.h"
#include "programs/kv_nettoyeur/TextesNettoyeur.h"

#include <cstdio>

KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

int main(int argc, char** argv)
{
    if (kv::ModeBatchDemande(argc, argv)) {
        const kv::ProgrammeBatch programme = kv::nettoyeur::ProgrammeBatchNettoyeur();
        QStringList arguments;
        for (int i = 1; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        QString message;
        // --help is answered by the batch run itself; anything wrong stops before a count.
        if (const int code = arguments.contains(QStringLiteral("--help"))
                                 ? 0
                                 : kv::nettoyeur::VerifierLigneDeCommande(arguments, programme, message);
            code != 0) {
            const QByteArray texte = message.toUtf8();
            std::fwrite(texte.constData(), 1, static_cast<std::size_t>(texte.size()), stderr);
            return code;
        }
        return kv::ExecuterBatch(argc, argv, programme);
    }

    int code = 0;
    if (!kv::AnalyserLigneFenetres(argc, argv, kv::nettoyeur::ProgrammeBatchNettoyeur(), code))
        return code;
    kv::KVApplication app(argc, argv);
    kv::KVApplication::DefinirTitre(QStringLiteral("Korvel 2008 : Nettoyeur de fichiers"));
    kv::nettoyeur::TFileSweeper fenetre(kv::nettoyeur::ContexteDuSysteme());
    fenetre.show();
    return app.exec();
}
