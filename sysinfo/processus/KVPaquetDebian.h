#pragma once
// The Debian package that owns a file, as the version block of the details dialogs: Description
// (first line), Version, "Nom produit" (the package), "Nom éditeur" (the maintainer).
#include "platform/KVRacines.h"

#include <QHash>
#include <QString>

#include <optional>

namespace kv::processus {

struct BlocVersion {
    QString description;
    QString version;
    QString nomProduit;
    QString nomEditeur;
};

// Reads racines.dpkg on the first question: the status once, the file lists at each new file
// (searched, not indexed: a full index of every listed path costs a second), answers kept.
class IndexPaquets {
public:
    explicit IndexPaquets(Racines racines);

    // nullopt when no installed package lists the file. /bin and /usr/bin (and the other
    // merged folders) name the same file.
    std::optional<BlocVersion> BlocDe(const QString& chemin);
    // The owning package's name; empty when none.
    QString PaquetDe(const QString& chemin);

private:
    void LireStatut();

    Racines racines_;
    bool statutLu_ = false;
    QHash<QString, QString> reponses_;    // file -> package ("" for none)
    QHash<QString, BlocVersion> blocs_;   // installed package -> block
};

} // namespace kv::processus
