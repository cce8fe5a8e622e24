#pragma once
// Batch mode of the measuring programs: the same kernels and formulas without windows, for scripts.
//   prog --batch [--json] [--rapport] [--publier --materiel TEXTE [--email TEXTE]] [options du programme]
// Results go to stdout (French text or one JSON object); a bad option gives the usage text on
// stderr and exit code 2; a device or server that cannot be used, a French message and exit code 1.
// Everything here runs without widgets; the application object and the off-screen pages of the
// reports come from the frame (common/KVBatch.h).
#include "kernels/commun/KVClasse.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace kv {

struct OptionBatch {
    QString nom;          // without the dashes: "disque"
    QString argument;     // name of its value in the usage text ("CHEMIN"), empty for a flag
    QString description;  // French
    bool fenetres = false;  // also accepted with windows
    bool cumulable = false; // given again, its values add up (comma-separated) instead of replacing
};

struct ArgumentsBatch {
    bool json = false;
    bool rapport = false;
    bool publier = false;
    bool overclocke = false;
    QString materiel;
    QString email;
    QMap<QString, QString> options;  // the program's own options (flags map to "")
    QStringList fichiers;            // the words that are no option, for a program that takes files
};

struct ResultatBatch {
    QJsonObject json;
    QStringList texte;                        // French lines for the plain output
    QString valeur, valeur2, valeur3;         // what the publication dialog would send
    std::function<QStringList()> ecrireRapport;  // writes the report files, returns their paths
    // An output that is neither one object nor lines (a JSON array, CSV bytes, its own messages):
    // written by the program, which gives the exit code; the fields above are then unused.
    std::function<int()> sortie;
};

// Builds a program's batch result: each figure goes into the JSON object and, with its French
// line, into the text, in the order the program gives them.
class ConstructeurResultat {
public:
    // The first line of the text (the program's title).
    explicit ConstructeurResultat(const QString& titre) { r_.texte << titre; }

    // A line of text alone.
    ConstructeurResultat& Ligne(const QString& texte);
    // A value of the JSON object, with its line when one is given.
    ConstructeurResultat& Valeur(const QString& cle, const QJsonValue& valeur, const QString& ligne = {});
    // An index: "Indice KV-xx : n".
    ConstructeurResultat& Indice(const QString& cle, const QString& nom, std::int32_t valeur);
    // The class of the main index: "appreciation" and "Appréciation : …" ("(aucune)" when the
    // ladder gives no text).
    ConstructeurResultat& Appreciation(const Classe& classe);
    // What the publication dialog would send.
    ConstructeurResultat& Publication(const QString& valeur, const QString& valeur2 = {}, const QString& valeur3 = {});
    // The report, written only when --rapport asks for it: `ecrire` writes its files from the
    // results (without building any window) and returns their paths.
    ConstructeurResultat& Rapport(std::function<QStringList()> ecrire);

    ResultatBatch Resultat() const { return r_; }

private:
    ResultatBatch r_;
};

struct ProgrammeBatch {
    QString nom;               // executable name, for the usage text
    QString codePublication;   // empty: the program does not publish
    std::vector<OptionBatch> options;
    std::function<ResultatBatch(const ArgumentsBatch&)> mesurer;  // may throw kv::Erreur
    std::function<QString(const ProgrammeBatch&)> usage;          // a program's own usage text, if any
    // The program's own checks of a parsed command line, run before anything else: the French
    // reason of a refusal (exit code 2 with the usage text), empty when the line is accepted.
    std::function<QString(const ArgumentsBatch&)> verifier;
    bool rapport = true;       // false: no HTML report, --rapport is neither offered nor accepted
    bool fichiers = false;     // true: words without a leading dash are files (ArgumentsBatch::fichiers)
    // The reasons given for a bad command line, with the option as %1.
    QString texteOptionInconnue = QStringLiteral("option inconnue : %1");
    QString texteValeurAttendue = QStringLiteral("l'option %1 attend une valeur.");
};

// Writes `texte` in UTF-8 to `flux` and flushes it; a failure is remembered for FinirSortie.
void EcrireFlux(std::FILE* flux, const QString& texte);
// The same for bytes written as they are.
void EcrireFlux(std::FILE* flux, const QByteArray& octets);

// The standard streams held open before anything else: a closed one is taken by /dev/null (read
// only for the outputs, so that writing to it fails), and no file the program opens later gets its
// number, and with it the output meant for the terminal.
void TenirFluxStandard();

// The last step of a run that wrote to stdout: everything must have reached it (a full disk, a
// closed pipe or /dev/full lose a script's results). Returns `code`, or, when the output was lost,
// 1 (a usage error keeps its 2) with "nom : la sortie standard n'a pas pu être écrite : cause." on
// stderr.
int FinirSortie(const QString& nom, int code);

// True when the command line asks for the batch mode.
bool ModeBatchDemande(int argc, char** argv);

// The command-line options Qt itself takes (QGuiApplication, QApplication and the X11 platform),
// "-style" as well as "-style=fusion": true when a value follows, nothing for a word Qt does not know.
std::optional<bool> OptionQt(const QString& nom);

// The command line of the window mode, before the application exists: --help, and the program's
// options marked `fenetres`. Qt's own options (one dash, "-display :1") are left to Qt. Returns
// the options given, or nothing when the program must end with `code`: 0 after --help (usage on
// stdout), 2 for anything else (reason and usage on stderr).
std::optional<QMap<QString, QString>> AnalyserLigneFenetres(int argc, char** argv, const ProgrammeBatch& programme,
                                                            int& code);

// Parsing alone (arguments without the program name); on error, the French reason.
std::optional<ArgumentsBatch> AnalyserArguments(const QStringList& arguments, const ProgrammeBatch& programme,
                                                QString& erreur);
QString TexteUsage(const ProgrammeBatch& programme);

// The whole command line checked before the run (parsing, then the program's `verifier`): 0, or
// 2 with "nom : raison", a line break and the usage text in `message`.
int VerifierLigneDeCommande(const QStringList& arguments, const ProgrammeBatch& programme, QString& message);

// A program with a `verifier` has its whole command line checked before the application object
// exists: 0, or 2 once the message is on stderr. --help is left to the run.
int VerifierAvantApplication(int argc, char** argv, const ProgrammeBatch& programme);

// What the run does around the writing of a report (the frame gives the off-screen pages their
// forms); without it the report is written as it is.
using EntourageRapport = std::function<QStringList(const std::function<QStringList()>& ecrire)>;

// Only Qt's critical messages reach stderr: its notes are not results. Set before the application
// object exists, so that the notes of its creation are left out too.
void FiltrerMessagesQt();

// The batch run once the application object exists (arguments without the program name): --help,
// parsing, measurement, output, report, publication. Returns the exit code.
int DeroulerBatch(const QStringList& arguments, const ProgrammeBatch& programme,
                  const EntourageRapport& entourage = {});

} // namespace kv
