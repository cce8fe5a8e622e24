#include "programs/kv_nettoyeur/TextesNettoyeur.h"

#include "common/noyau/KV_COM.h"
#include "platform/KVRacines.h"

#include <QFile>

namespace kv::nettoyeur {

kv::ContexteNettoyeur ContexteDuSysteme()
{
    kv::ContexteNettoyeur c;
    c.racines = kv::RacinesDuSysteme();
    c.dossierProgramme = QFile::encodeName(kv::RepertoireProgramme()).toStdString();
    return c;
}

QString TexteCompte(kv::Magasin magasin, qint64 nombre)
{
    switch (magasin) {
    case kv::Magasin::Temporaires:
        return nombre > 0 ? QString::number(nombre) + QStringLiteral(" fichiers temporaires présents sur votre PC.")
                          : QStringLiteral("Aucun fichier temporaire présent sur votre PC.");
    case kv::Magasin::Internet:
        return nombre > 0 ? QString::number(nombre) + QStringLiteral(" fichiers temporaires internet présents sur votre PC.")
                          : QStringLiteral("Aucun fichier temporaire internet.");
    case kv::Magasin::Cookies:
        return nombre > 0 ? QString::number(nombre) + QStringLiteral(" cookies présents sur votre PC.")
                          : QStringLiteral("Aucun cookie présent sur votre PC.");
    }
    return {};
}

QString Chemin(const std::string& chemin)
{
    QString c = QFile::decodeName(QByteArray::fromStdString(chemin));
    c.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return c;
}

QString MessageFin(const QStringList& refus, const QStringList& navigateursOuverts)
{
    QStringList lignes{QStringLiteral("Nettoyage effectué.")};
    lignes << refus;
    if (!navigateursOuverts.isEmpty())
        lignes << QStringLiteral("Fermez votre navigateur (%1) puis recommencez : ses fichiers temporaires internet et "
                                 "ses cookies n'ont pas été supprimés.")
                      .arg(navigateursOuverts.join(QStringLiteral(", ")));
    if (refus.isEmpty() && navigateursOuverts.isEmpty())
        lignes << QStringLiteral("Les fichiers sélectionnés ont été supprimés.");
    lignes << QStringLiteral("Notez que quelques fichiers (en cours d'utilisation) peuvent ne pas avoir été supprimés.");
    return lignes.join(QLatin1Char('\r'));
}

} // namespace kv::nettoyeur
