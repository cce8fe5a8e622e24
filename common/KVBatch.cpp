#include "common/KVBatch.h"

#include "common/KVApplication.h"
#include "common/KV_Etoiles.h"
#include "common/noyau/KVFormes.h"

namespace kv {

namespace {
// A report draws its stars and chart background with the program's star form.
QStringList AvecEtoiles(const std::function<QStringList()>& ecrire)
{
    TEtoileDlg etoiles;
    Formes().etoiles = &etoiles;
    QStringList fichiers = ecrire();
    Formes().etoiles = nullptr;
    return fichiers;
}
} // namespace

int ExecuterBatch(int argc, char** argv, const ProgrammeBatch& p)
{
    TenirFluxStandard();
    if (const int code = VerifierAvantApplication(argc, argv, p); code != 0)
        return code;
    FiltrerMessagesQt();
    // No window is ever shown; the charts of the report are drawn into pictures.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KVApplication app(argc, argv);
    return FinirSortie(p.nom, DeroulerBatch(app.arguments().mid(1), p, AvecEtoiles));
}

} // namespace kv
