/*
 * Finds the folder of the running executable and ends it with a single "/".
 */
#include "common/noyau/KV_COM.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kv {

QString RepertoireDe(const QString& cheminExecutable)
{
    QString dossier = QFileInfo(cheminExecutable).absolutePath();
    // absolutePath ends with "/" only at the root, so this avoids "//".
    if (!dossier.endsWith(QLatin1Char('/')))
        dossier += QLatin1Char('/');
    return dossier;
}

QString RepertoireProgramme()
{
    return RepertoireDe(QCoreApplication::applicationFilePath());
}

} // namespace kv
