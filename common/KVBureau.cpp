#include "common/KVBureau.h"

#include <QDesktopServices>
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

void OuvrirAvecLeBureau(const QString& chemin)
{
    if (Ouvreur()) {
        Ouvreur()(chemin);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(chemin));
}

} // namespace kv
