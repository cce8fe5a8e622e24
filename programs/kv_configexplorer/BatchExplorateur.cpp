/*
 * Builds the explorer's batch program. ProgrammeExplorateur describes its options and usage to the
 * shared batch runner, and ExecuterBatchExplorateur hands argv to that runner. The runner's
 * mesurer callback defers all work to Executer. Executer checks the option combinations and loads
 * the machines: saved .sis files, or else one machine gathered from the running system or from the
 * folder given by --racine. It then picks one output: the XML report of the first machine, the
 * summary (as text, JSON or one CSV table), or each machine's tree as text or JSON. Exit codes are
 * 0 on success, 2 for a bad option combination, and 1 for an unreadable file, a missing folder or
 * a failed report write.
 */
#include "programs/kv_configexplorer/BatchExplorateur.h"

#include "platform/KVErreur.h"
#include "sysinfo/arbre/ArbreConfig.h"
#include "programs/kv_configexplorer/RapportXml.h"
#include "programs/kv_configexplorer/Synthese.h"
#include "sysinfo/modele/KVInfoInstantane.h"
#include "sysinfo/modele/KVInfoSources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <functional>

namespace kv::explorateur {

using namespace kv::sysinfo;

namespace {

// Printed on stderr after either combination error in Executer, and also returned by the usage
// callback.
const char Usage[] =
    "Utilisation : kv_configexplorer --batch [--json] [--racine DOSSIER | FICHIER.sis ...] [--xml FICHIER]\n"
    "                                 [--synthese [--csv materiel|logiciels|os|reseau]]\n"
    "  --help            ce texte\n"
    "  --json            sortie JSON (un objet par machine)\n"
    "  --racine DOSSIER  lire /proc, /sys, /etc et le reste sous DOSSIER\n"
    "  FICHIER.sis       machines enregistrées (sinon la machine locale)\n"
    "  --xml FICHIER     écrire le rapport XML de la première machine et SIXMLReport.xsl à côté\n"
    "  --synthese        le rapport de synthèse des machines données (matériel, logiciels, OS, réseau)\n"
    "  --csv TABLE       une table de la synthèse, octet pour octet comme l'export CSV\n";

// Mirrors one tree node as JSON and recurses depth-first into its children. The rows come from
// LignesNoeud with the name lists, so they match what the text output shows.
QJsonObject NoeudJson(const NoeudConfig& n, const ModeleMachine& m, const ListesNoms& noms)
{
    // Indexed by int(l.style), so this order must follow the numbering of LigneInfo::Style.
    // RapportXml.cpp keeps the same array.
    const char* styles[] = {"entete", "separateur", "coche", "normale"};
    QJsonArray lignes, enfants;
    for (const LigneInfo& l : LignesNoeud(m, n, &noms))
        lignes.append(QJsonObject{{"style", styles[int(l.style)]}, {"libelle", l.libelle}, {"valeur", l.valeur}});
    for (const NoeudConfig& e : n.enfants)
        enfants.append(NoeudJson(e, m, noms));
    return QJsonObject{{"texte", n.texte}, {"genre", n.genre}, {"element", n.element}, {"lignes", lignes}, {"enfants", enfants}};
}

// Declared ahead so that the mesurer lambda in ProgrammeExplorateur can call it; it is defined at
// the end of the file.
int Executer(const ArgumentsBatch& a);

} // namespace

ProgrammeBatch ProgrammeExplorateur()
{
    ProgrammeBatch p;
    p.nom = QStringLiteral("kv_configexplorer");
    // The usage callback ignores the program it is given and returns the fixed Usage text.
    p.usage = [](const ProgrammeBatch&) { return QString::fromUtf8(Usage); };
    p.rapport = false;
    p.fichiers = true;
    // An option without its value is refused as an unknown one.
    p.texteValeurAttendue = p.texteOptionInconnue;
    // Only racine, xml and csv take a value, named by the second field; synthese is a bare switch.
    p.options = {
        {QStringLiteral("racine"), QStringLiteral("DOSSIER"), {}},
        {QStringLiteral("xml"), QStringLiteral("FICHIER"), {}},
        {QStringLiteral("synthese"), {}, {}},
        {QStringLiteral("csv"), QStringLiteral("TABLE"), {}},
    };
    // The tree, the summary and the report are written as they are: arrays, CSV bytes, XML files.
    p.mesurer = [](const ArgumentsBatch& a) {
        ResultatBatch r;
        // The lambda copies the arguments, so the work runs only when the runner calls sortie,
        // after this ResultatBatch has been returned.
        r.sortie = [a] { return Executer(a); };
        return r;
    };
    return p;
}

int ExecuterBatchExplorateur(int argc, char** argv)
{
    return ExecuterBatch(argc, argv, ProgrammeExplorateur());
}

namespace {

// All option checks run before any machine is loaded, so a bad combination fails without reading
// anything.
int Executer(const ArgumentsBatch& a)
{
    const bool json = a.json, synthese = a.options.contains(QStringLiteral("synthese"));
    const QString racine = a.options.value(QStringLiteral("racine")), xml = a.options.value(QStringLiteral("xml")),
                  csv = a.options.value(QStringLiteral("csv"));
    const QStringList& fichiers = a.fichiers;
    // The two machine sources exclude each other; mixing them gives the usage text and exit code
    // 2.
    if (!racine.isEmpty() && !fichiers.isEmpty()) {
        EcrireFlux(stderr, QStringLiteral("kv_configexplorer : --racine et des fichiers ne vont pas ensemble\n") + QString::fromUtf8(Usage));
        return 2;
    }
    // The order matters: the t[] array and the text/JSON loop below index the same positions, and
    // --csv finds its table by its index in this list.
    const QStringList tables = {"materiel", "logiciels", "os", "reseau"};
    // --csv without --synthese, or with a name outside the list, is refused with exit code 2.
    if (!csv.isEmpty() && (!synthese || !tables.contains(csv))) {
        EcrireFlux(stderr, QStringLiteral("kv_configexplorer : --csv attend --synthese et une table parmi materiel, logiciels, os, reseau\n") +
                           QString::fromUtf8(Usage));
        return 2;
    }
    QList<ModeleMachine> machines;
    // The first file that fails to open stops the run with exit code 1, and the machines already
    // loaded are dropped.
    for (const QString& f : fichiers) {
        QString erreur;
        auto modele = OuvrirInstantane(f, &erreur);
        if (!modele) {
            EcrireFlux(stderr, QStringLiteral("kv_configexplorer : %1\n").arg(erreur));
            return 1;
        }
        machines << *modele;
    }
    // A tree that is not there would give an empty machine and a success.
    if (!racine.isEmpty() && !QFileInfo(racine).isDir()) {
        EcrireFlux(stderr, QStringLiteral("kv_configexplorer : le dossier « %1 » (--racine) est introuvable.\n").arg(racine));
        return 1;
    }
    // With no file, one machine is gathered. It uses either the running system's roots and probes,
    // or the folder's roots with an empty SondesVivantes in place of the system probes.
    if (fichiers.isEmpty()) {
        auto source = racine.isEmpty() ? CreerSourceMachine(RacinesDuSysteme(), SondesDuSysteme())
                                       : CreerSourceMachine(RacinesSous(racine), SondesVivantes{});
        // Rassembler fills the source, and only then is Modele read.
        source->Rassembler();
        machines << source->Modele();
    }
    // --xml takes precedence over --synthese and --json: only the first machine is written, and
    // the run ends here. The list is not empty at this point, because either files were given or
    // one machine was gathered.
    if (!xml.isEmpty()) {
        try {
            EcrireRapportXml(xml, machines.first());
        } catch (const Erreur& e) {
            EcrireFlux(stderr, QStringLiteral("kv_configexplorer : %1\n").arg(QString::fromUtf8(e.what())));
            return 1;
        }
        return 0;
    }
    if (synthese) {
        // The pointers into machines stay valid because the list is not changed while the summary
        // is built.
        QList<const ModeleMachine*> liste;
        for (const ModeleMachine& m : machines)
            liste << &m;
        const Synthese s = BuildSummary(liste);
        const TableSynthese* t[4] = {&s.materiel, &s.logiciels, &s.os, &s.reseau};
        if (!csv.isEmpty()) {
            // indexOf cannot give -1 here, because the earlier check accepted only names in
            // tables. The bytes go out unchanged, so the output equals the CSV export.
            const QByteArray octets = ExportListToCsv(*t[tables.indexOf(csv)]);
            EcrireFlux(stdout, octets);
            return 0;
        }
        QJsonObject objet{{"nombre", s.nombre}};
        // The text output is a Count line, then for each table a [name] header, its columns and
        // its rows, with cells joined by " | ".
        QString texte = QStringLiteral("Count: %1\n").arg(s.nombre);
        for (int i = 0; i < 4; ++i) {
            QJsonArray lignes;
            texte += QStringLiteral("\n[%1]\n%2\n").arg(tables[i], t[i]->colonnes.join(QStringLiteral(" | ")));
            for (const QStringList& l : t[i]->lignes) {
                lignes.append(QJsonArray::fromStringList(l));
                texte += l.join(QStringLiteral(" | ")) + QLatin1Char('\n');
            }
            // The JSON object is keyed by table name, for example
            // {"nombre":2,"materiel":{"colonnes":[...],"lignes":[[...],[...]]},...}.
            objet.insert(tables[i], QJsonObject{{"colonnes", QJsonArray::fromStringList(t[i]->colonnes)}, {"lignes", lignes}});
        }
        EcrireFlux(stdout, json ? QString::fromUtf8(QJsonDocument(objet).toJson(QJsonDocument::Indented)) : texte);
        return 0;
    }
    // The name lists of the working folder, else the program's.
    const ListesNoms noms = ListesNoms::Charger({QDir::currentPath(), QCoreApplication::applicationDirPath()});
    // JSON gathers every machine into one array that is printed once. Text prints each tree as
    // soon as it is built.
    if (json) {
        QJsonArray tout;
        for (const ModeleMachine& m : machines)
            tout.append(NoeudJson(ConstruireArbre(m, &noms), m, noms));
        EcrireFlux(stdout, QString::fromUtf8(QJsonDocument(tout).toJson(QJsonDocument::Indented)));
    } else {
        for (const ModeleMachine& m : machines)
            EcrireFlux(stdout, TexteArbre(ConstruireArbre(m, &noms), m, true, &noms));
    }
    return 0;
}

} // namespace

} // namespace kv::explorateur
