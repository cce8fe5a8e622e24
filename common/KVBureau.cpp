#include "common/KVBureau.h"

#include <QDesktopServices>
#include <QStandardPaths>
#include <QUrl>

namespace kv {

namespace {
OuvreurFichiers& Ouvreur()
{
    static OuvreurFichiers o;
    return o;
}
} // namespace

void DefinirOuvreurFichiers(OuvreurFichiers ouvreur)
{
    Ouvreur() = std::move(ouvreur);
}

bool OuvrirAvecLeBureau(const QString& chemin)
{
    if (Ouvreur())
        return Ouvreur()(chemin);
    // Without xdg-open Qt has nobody to ask and only prints a note in English.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(chemin));
}

} // namespace kv
