// Korvel --batch [--json] [--pages N] [--racine DOSSIER] [--enregistrer F.sis] [--ouvrir F.sis]
#include "programs/Korvel/BatchLanceur.h"

#include "sysinfo/modele/KVInfoInstantane.h"
#include "sysinfo/modele/KVInfoLignes.h"
#include "sysinfo/modele/KVInfoSources.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <optional>

namespace kv::lanceur {

using namespace kv::sysinfo;

namespace {

// The help text serves both -h/--help and a refused command line; the value-taking options it
// lists must match p.options in ProgrammeBatchLanceur.
const char Usage[] =
    "Usage : Korvel --batch [--json] [--pages N] [--racine DOSSIER] [--enregistrer FICHIER.sis] [--ouvrir FICHIER.sis]\n"
    "  --json                 une sortie JSON au lieu du texte\n"
    "  --pages N              ensemble de pages (bits, décimal ou 0x hexadécimal ; toutes par défaut)\n"
    "  --racine DOSSIER       lire /proc, /sys, /etc et le reste sous DOSSIER (sans bus système)\n"
    "  --enregistrer FICHIER  enregistrer un instantané .sis de la machine\n"
    "  --ouvrir FICHIER       afficher un instantané enregistré\n"
    "  --help                 cette aide\n";

// Parsed command line: the JSON flag, the page bitset (all pages unless --pages is given) and the
// three path options, each empty when absent.
struct Options {
    bool json = false;
    EnsemblePages pages = ToutesLesPages;
    QString racine, enregistrer, ouvrir;
};

std::optional<EnsemblePages> LireEnsemble(const QString& texte)
{
    bool ok = false;
    // "0x…" in either case is read as hexadecimal, anything else as decimal; text that does not
    // parse, 0, or a value above ToutesLesPages gives nullopt. Example: "0x5" gives 5, the bits of
    // pages 0 and 2.
    const qulonglong v = texte.startsWith("0x", Qt::CaseInsensitive) ? texte.mid(2).toULongLong(&ok, 16) : texte.toULongLong(&ok, 10);
    if (!ok || v == 0 || v > ToutesLesPages)
        return std::nullopt;
    return EnsemblePages(v);
}

// A bad command line: the reason and the usage text on stderr, exit code 2.
int Refuser(const QString& texte)
{
    EcrireFlux(stderr, QStringLiteral("Korvel : %1\n").arg(texte));
    std::fputs(Usage, stderr);
    return 2;
}

// The values of the options; nullopt after refusing them (exit code in `code`).
std::optional<Options> LireOptions(const ArgumentsBatch& a, int& code)
{
    Options o;
    o.json = a.json;
    o.racine = a.options.value(QStringLiteral("racine"));
    o.enregistrer = a.options.value(QStringLiteral("enregistrer"));
    o.ouvrir = a.options.value(QStringLiteral("ouvrir"));
    // The checks run in order (page set, then --ouvrir with --racine, then the root folder), and
    // the first failure stops reading and sets code.
    if (a.options.contains(QStringLiteral("pages"))) {
        const QString v = a.options.value(QStringLiteral("pages"));
        const auto pages = LireEnsemble(v);
        if (!pages) {
            // The upper bound is printed in base 16, so it reads like the 0x form the user may
            // type.
            code = Refuser(QStringLiteral("ensemble de pages invalide « %1 » (de 1 à 0x%2)").arg(v).arg(ToutesLesPages, 0, 16));
            return std::nullopt;
        }
        o.pages = *pages;
    }
    // Executer ignores the root when it opens a snapshot, so this pair is refused with code 2
    // rather than silently dropping --racine.
    if (!o.ouvrir.isEmpty() && !o.racine.isEmpty()) {
        code = Refuser(QStringLiteral("--ouvrir et --racine ne vont pas ensemble"));
        return std::nullopt;
    }
    // A tree that is not there would give an empty machine and a success.
    if (!o.racine.isEmpty() && !QFileInfo(o.racine).isDir()) {
        // Code 1 without the usage text: the command line is well formed, but the path is not a
        // folder.
        EcrireFlux(stderr, QStringLiteral("Korvel : le dossier « %1 » (--racine) est introuvable.\n").arg(o.racine));
        code = 1;
        return std::nullopt;
    }
    return o;
}

// Names of the row styles in the JSON output; Normale leaves the switch and reaches the same
// "normale" return as any value not listed.
const char* NomStyle(LigneInfo::Style s)
{
    switch (s) {
    case LigneInfo::Style::Entete: return "entete";
    case LigneInfo::Style::Separateur: return "separateur";
    case LigneInfo::Style::Coche: return "coche";
    case LigneInfo::Style::Normale: break;
    }
    return "normale";
}

void Imprimer(const SourceModele& source, const Options& o)
{
    const EnteteInstantane& e = source.Modele().entete;
    if (o.json) {
        QJsonArray pages;
        // Pages are walked in index order, and only those whose bit is set in o.pages are kept;
        // the text branch below applies the same filter.
        for (int p = 0; p < NombrePages; ++p) {
            if (!(o.pages & BitPage(Page(p))))
                continue;
            QJsonArray lignes;
            for (const LigneInfo& l : source.Lignes(Page(p))) {
                QJsonObject ligne{{"style", NomStyle(l.style)}, {"libelle", l.libelle}, {"valeur", l.valeur}};
                // Only check rows carry a "coche" member; rows of the other styles omit it instead
                // of writing false.
                if (l.style == LigneInfo::Style::Coche)
                    ligne.insert("coche", l.coche);
                lignes.append(ligne);
            }
            pages.append(QJsonObject{{"page", p}, {"titre", TitrePage(Page(p))}, {"lignes", lignes}});
        }
        const QJsonObject racine{
            {"machine", e.machine}, {"texte1", e.texte1}, {"texte2", e.texte2}, {"version", e.version},
            {"creation", e.creation.toString(Qt::ISODate)}, {"pages", pages}};
        // The JSON document is written in a single call, after every selected page has been added
        // to it.
        EcrireFlux(stdout, QString::fromUtf8(QJsonDocument(racine).toJson(QJsonDocument::Indented)));
        return;
    }
    EcrireFlux(stdout, QStringLiteral("Korvel : informations système - %1 (%2 / %3)\n").arg(e.machine, e.texte1, e.texte2));
    for (int p = 0; p < NombrePages; ++p) {
        if (!(o.pages & BitPage(Page(p))))
            continue;
        // The title is trimmed so that padding around it does not shift the === frame.
        EcrireFlux(stdout, QStringLiteral("\n=== %1 ===\n").arg(TitrePage(Page(p)).trimmed()));
        for (const LigneInfo& l : source.Lignes(Page(p))) {
            switch (l.style) {
            case LigneInfo::Style::Entete: EcrireFlux(stdout, QStringLiteral("[%1]\n").arg(l.libelle)); break;
            case LigneInfo::Style::Separateur: EcrireFlux(stdout, QStringLiteral("\n")); break;
            // A check row prints as "  [x] label" when checked and "  [ ] label" otherwise.
            case LigneInfo::Style::Coche: EcrireFlux(stdout, QStringLiteral("  [%1] %2\n").arg(l.coche ? 'x' : ' ').arg(l.libelle)); break;
            case LigneInfo::Style::Normale:
                // A normal row with an empty value prints its label alone, so no dangling " : "
                // appears.
                EcrireFlux(stdout, l.valeur.isEmpty() ? QStringLiteral("  %1\n").arg(l.libelle) : QStringLiteral("  %1 : %2\n").arg(l.libelle, l.valeur));
                break;
            }
        }
    }
}

// Order: read the options, load or gather the model, save it if asked, then print. A failed load
// or save returns 1 before anything reaches stdout.
int Executer(const ArgumentsBatch& a)
{
    int code = 0;
    const auto options = LireOptions(a, code);
    if (!options)
        return code;

    std::unique_ptr<SourceModele> source;
    if (!options->ouvrir.isEmpty()) {
        QString erreur;
        auto modele = OuvrirInstantane(options->ouvrir, &erreur);
        if (!modele) {
            EcrireFlux(stderr, erreur + '\n');
            return 1;
        }
        source = CreerSourceInstantane(std::move(*modele));
    } else {
        // Under a fixture root nothing may come from the running system: no bus, no statvfs.
        source = options->racine.isEmpty() ? CreerSourceMachine(RacinesDuSysteme(), SondesDuSysteme())
                                           : CreerSourceMachine(RacinesSous(options->racine), SondesVivantes{});
        // Only the live source is gathered; a snapshot source already holds its data.
        source->Rassembler();
    }
    if (!options->enregistrer.isEmpty()) {
        QString erreur;
        if (!EnregistrerInstantane(source->Modele(), options->enregistrer, &erreur)) {
            EcrireFlux(stderr, erreur + '\n');
            return 1;
        }
        // The confirmation goes to stderr, so stdout carries only the report, which keeps the
        // --json output parseable.
        EcrireFlux(stderr, QStringLiteral("Instantané enregistré dans « %1 ».\n").arg(options->enregistrer));
    }
    Imprimer(*source, *options);
    return 0;
}

} // namespace

// Describes this mode to the shared batch runner: its name, help text, the four value-taking
// options and the messages for an unknown option or a missing value. --json is not in this list;
// Executer reads it from a.json.
ProgrammeBatch ProgrammeBatchLanceur()
{
    ProgrammeBatch p;
    p.nom = QStringLiteral("Korvel");
    p.usage = [](const ProgrammeBatch&) { return QString::fromUtf8(Usage); };
    p.rapport = false;
    p.options = {
        {QStringLiteral("pages"), QStringLiteral("N"), {}},
        {QStringLiteral("racine"), QStringLiteral("DOSSIER"), {}},
        {QStringLiteral("enregistrer"), QStringLiteral("FICHIER"), {}},
        {QStringLiteral("ouvrir"), QStringLiteral("FICHIER"), {}},
    };
    p.texteOptionInconnue = QStringLiteral("option inconnue « %1 »");
    p.texteValeurAttendue = QStringLiteral("l'option « %1 » attend une valeur");
    // The pages are printed as they are gathered; a file that cannot be read or written ends with
    // its own message and code 1.
    p.mesurer = [](const ArgumentsBatch& a) {
        ResultatBatch r;
        // The closure keeps its own copy of the arguments, and its return value is the exit code.
        r.sortie = [a] { return Executer(a); };
        return r;
    };
    return p;
}

int ExecuterBatchInfos(int argc, char** argv)
{
    // "-h" is this mode's short name for --help.
    for (int i = 1; i < argc; ++i) {
        // Every argument is scanned, so "-h" anywhere (even where an option's value is expected)
        // prints the usage and ends with code 0 before any batch run.
        if (std::strcmp(argv[i], "-h") == 0) {
            TenirFluxStandard();
            EcrireFlux(stdout, QString::fromUtf8(Usage));
            return FinirSortie(QStringLiteral("Korvel"), 0);
        }
    }
    return ExecuterBatch(argc, argv, ProgrammeBatchLanceur());
}

} // namespace kv::lanceur
