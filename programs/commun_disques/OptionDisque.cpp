/*
 * Describes the "disque" batch option and turns the parsed command line into a drive table. A
 * non-empty value becomes the only drive; an absent or empty one gives the machine's drives, found
 * from the given roots.
 */
#include "programs/commun_disques/OptionDisque.h"

namespace kv::disques {

OptionBatch OptionDisque()
{
    return {QStringLiteral("disque"), QStringLiteral("CHEMIN"),
            QStringLiteral("le disque à tester : un périphérique bloc ou un fichier image "
                           "(par défaut le premier disque physique)"),
            true};
}

TableDisques DisquesDeLaLigne(const QMap<QString, QString>& options, const Racines& racines)
{
    if (const QString disque = options.value(QStringLiteral("disque")); !disque.isEmpty())
        return TableDisques(std::vector<std::string>{disque.toStdString()});
    return TableDisques::DeLaMachine(racines);
}

} // namespace kv::disques
