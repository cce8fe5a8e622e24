/*
 * Turns the analyzer's batch command line into a ProgrammeBatch: the options it accepts, a check
 * of their combinations, the usage text, and a measuring step that either lists the volumes or
 * walks one folder. ResultatAnalyseBatch gives a walk's result in two forms: tab-separated lines
 * built from the same TexteGrilles cells the window shows, and a JSON object of raw counts.
 * ListeVolumes does the same for the mounted volumes. Fils is called both by verifier and by
 * mesurer, so a bad --fils brings the same message from either.
 */
#include "programs/kv_diskanalyzer/BatchAnalyse.h"

#include "platform/KVErreur.h"
#include "platform/KVVolumes.h"
#include "programs/kv_diskanalyzer/AnalyseEspaceDisqueDlg.h"
#include "programs/kv_diskanalyzer/DiskAnalyzerInfoDlg.h"

#include <QJsonArray>

namespace kv::analyse {

namespace {

QString Usage(const ProgrammeBatch& p)
{
    QString u = QStringLiteral("Utilisation : %1 --batch [--json] (--disques | --dossier CHEMIN) [--apparent] [--fils N]\n"
                               "   ou : %1 [DOSSIER]   (avec fenêtres)\n")
                    .arg(p.nom);
    const QList<QPair<QString, QString>> lignes{
        {QStringLiteral("--help"), QStringLiteral("affiche cette aide")},
        {QStringLiteral("--batch"), QStringLiteral("analyse sans fenêtre")},
        {QStringLiteral("--json"), QStringLiteral("donne le résultat en un seul objet JSON")},
        {QStringLiteral("--disques"), QStringLiteral("liste les disques que l'analyse propose")},
        {QStringLiteral("--dossier CHEMIN"), QStringLiteral("analyse ce dossier et tout ce qu'il contient sur le même système de fichiers")},
        {QStringLiteral("--apparent"), QStringLiteral("compte la taille des fichiers au lieu de l'espace qu'ils occupent sur le disque")},
        {QStringLiteral("--fils N"), QStringLiteral("nombre de threads de l'analyse (1 à 64)")},
    };
    // Field width -18 left-aligns each option in 18 columns. For example, "--fils N" (8
    // characters) gets 10 spaces, then the two spaces of the pattern come before its text.
    for (const auto& [option, texte] : lignes)
        u += QStringLiteral("  %1  %2\n").arg(option, -18).arg(texte);
    return u;
}

std::optional<int> Fils(const ArgumentsBatch& a, QString& erreur)
{
    // Without --fils, FilsParDefaut gives the count and erreur stays empty.
    if (!a.options.contains(QStringLiteral("fils")))
        return FilsParDefaut();
    bool ok = false;
    const QString t = a.options.value(QStringLiteral("fils"));
    const int n = t.toInt(&ok);
    // toInt alone would take "+4", so a leading '+' is refused by hand. "0", "65" and "abc" also
    // fail here, and the message quotes the text as it was given.
    if (!ok || n < 1 || n > 64 || t.startsWith(QLatin1Char('+'))) {
        erreur = QStringLiteral("nombre de threads invalide : « %1 » (1 à 64).").arg(t);
        return std::nullopt;
    }
    return n;
}

QString Ligne(const QStringList& cellules)
{
    // Tabs keep the cells apart even when a folder or file name holds spaces.
    return cellules.join(QLatin1Char('\t'));
}

QJsonValue Octets(std::uint64_t n)
{
    // JSON numbers are doubles: exact up to 2^53 bytes (8 Pio).
    return QJsonValue(static_cast<double>(n));
}

} // namespace

ProgrammeBatch ProgrammeBatchAnalyse()
{
    ProgrammeBatch p;
    p.nom = QStringLiteral("kv_diskanalyzer");
    p.rapport = false;
    p.usage = Usage;
    p.options = {
        {QStringLiteral("disques"), {}, QStringLiteral("liste les disques que l'analyse propose")},
        {QStringLiteral("dossier"), QStringLiteral("CHEMIN"), QStringLiteral("le dossier à analyser")},
        {QStringLiteral("apparent"), {}, QStringLiteral("compte la taille des fichiers")},
        {QStringLiteral("fils"), QStringLiteral("N"), QStringLiteral("nombre de threads de l'analyse")},
    };
    p.mesurer = [](const ArgumentsBatch& a) {
        // With --disques the folder options are never read.
        if (a.options.contains(QStringLiteral("disques")))
            return ListeVolumes(RacinesDuSysteme());
        QString erreur;
        const auto fils = Fils(a, erreur);
        if (!fils)
            throw Erreur(erreur.toStdString());
        const Mesure mesure = a.options.contains(QStringLiteral("apparent")) ? Mesure::Apparente : Mesure::Occupe;
        // No Progression is passed, so nothing here can stop the walk early.
        return ResultatAnalyseBatch(AnalyseDrive(a.options.value(QStringLiteral("dossier")).toStdString(), *fils, nullptr, mesure));
    };
    p.verifier = [](const ArgumentsBatch& a) {
        const bool disques = a.options.contains(QStringLiteral("disques"));
        const bool dossier = a.options.contains(QStringLiteral("dossier"));
        // True when both or neither are given: exactly one of the two is required.
        if (disques == dossier)
            return QStringLiteral("donnez --disques ou --dossier CHEMIN (l'un des deux).");
        if (disques && a.options.contains(QStringLiteral("fils")))
            return QStringLiteral("--fils ne sert qu'avec --dossier.");
        if (disques && a.options.contains(QStringLiteral("apparent")))
            return QStringLiteral("--apparent ne sert qu'avec --dossier.");
        QString erreur;
        // The returned count is dropped; only the message matters, and it is empty when --fils is
        // absent or valid.
        Fils(a, erreur);
        return erreur;
    };
    return p;
}

ResultatBatch ResultatAnalyseBatch(const ResultatAnalyse& r)
{
    const Grilles g = TexteGrilles(r);
    ResultatBatch b;
    // The text holds the title, the summary, then three sections; each section opens with a blank
    // line, its heading and a header row of column names.
    b.texte << g.titre << g.resume << QString() << QStringLiteral("Répartition de l'espace disque par dossier")
            << Ligne({QStringLiteral("Nom du dossier"), QStringLiteral("Espace disque"), QStringLiteral("%")});
    for (const QStringList& l : g.dossiers)
        b.texte << Ligne(l);
    b.texte << QString() << QStringLiteral("Répartition de l'espace disque par type de fichier")
            << Ligne({QStringLiteral("Type de fichier"), QStringLiteral("Nombre de fichiers"), QStringLiteral("Espace disque"),
                      QStringLiteral("%")});
    for (const QStringList& l : g.types)
        b.texte << Ligne(l);
    b.texte << QString() << QStringLiteral("Fichiers les plus volumineux")
            << Ligne({QStringLiteral("Nom du fichier"), QStringLiteral("Taille")});
    for (const QStringList& l : g.volumineux)
        b.texte << Ligne(l);

    QJsonArray dossiers, types, volumineux;
    // The JSON carries raw bytes per folder in the order of r.dossiers, not the formatted cells of
    // the text grid.
    for (const TInfosDossier& d : r.dossiers)
        dossiers.append(QJsonObject{{QStringLiteral("chemin"), QString::fromStdString(d.chemin)}, {QStringLiteral("octets"), Octets(d.taille)}});
    // Every category in OrdreAffichage gets an entry, even one with no file; the counts also go
    // through Octets, as plain JSON numbers.
    for (Categorie c : OrdreAffichage) {
        const auto k = static_cast<std::size_t>(c);
        types.append(QJsonObject{{QStringLiteral("type"), QString::fromUtf8(NomCategorie(c))},
                                 {QStringLiteral("nombre"), Octets(r.nombres[k])},
                                 {QStringLiteral("octets"), Octets(r.tailles[k])}});
    }
    for (const TFichiersVolumineux& f : r.volumineux) {
        // An empty name ends the list, so nothing after the first unfilled slot is written.
        if (f.nom.empty())
            break;
        volumineux.append(QJsonObject{{QStringLiteral("nom"), QString::fromStdString(f.nom)},
                                      {QStringLiteral("dossier"), QString::fromStdString(f.dossier)},
                                      {QStringLiteral("octets"), Octets(f.taille)}});
    }
    // "mesure" records which size the walk counted, so the byte figures can be read without
    // knowing the command line.
    b.json = QJsonObject{
        {QStringLiteral("titre"), g.titre},
        {QStringLiteral("racine"), QString::fromStdString(r.racine)},
        {QStringLiteral("mesure"), r.mesure == Mesure::Occupe ? QStringLiteral("occupe") : QStringLiteral("apparente")},
        {QStringLiteral("octets"), Octets(r.total)},
        {QStringLiteral("octets_arbre"), Octets(r.totalArbre)},
        {QStringLiteral("fichiers"), Octets(r.fichiers)},
        {QStringLiteral("dossiers"), Octets(r.nbDossiers)},
        {QStringLiteral("illisibles"), Octets(r.illisibles)},
        {QStringLiteral("par_dossier"), dossiers},
        {QStringLiteral("par_type"), types},
        {QStringLiteral("volumineux"), volumineux},
    };
    return b;
}

ResultatBatch ListeVolumes(const Racines& racines)
{
    ResultatBatch b;
    QJsonArray liste;
    // The text lines and the JSON array list the same volumes in the same order.
    for (const Volume& v : VolumesMontes(racines)) {
        b.texte << TexteVolume(v);
        liste.append(QJsonObject{{QStringLiteral("point"), QString::fromStdString(v.point)},
                                 {QStringLiteral("source"), QString::fromStdString(v.source)},
                                 {QStringLiteral("type"), QString::fromStdString(v.type)}});
    }
    b.json = QJsonObject{{QStringLiteral("disques"), liste}};
    return b;
}

} // namespace kv::analyse
