/*
 * Runs a test program from the command line. DeroulerBatch parses the arguments with
 * AnalyserArguments, lets the program's verifier check them, measures, writes the report if asked,
 * prints text or JSON, then publishes if asked. AnalyserLigneFenetres checks the windowed mode's
 * line, which also accepts Qt's own options. Writes go through EcrireFlux, which records stdout's
 * first failure in erreurSortie so that FinirSortie can turn it into an error exit.
 * ConstructeurResultat fills a ResultatBatch through chained calls.
 */
#include "common/noyau/KVBatch.h"

#include "common/noyau/KVPublication.h"
#include "common/noyau/KVTexte.h"
#include "platform/KVFichierSur.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include <fcntl.h>
#include <unistd.h>

namespace kv {

namespace {

// The cause of the first failed write to stdout, 0 while none failed.
int erreurSortie = 0;

bool AvecOverclocking(const ProgrammeBatch& p)
{
    // Only a program with a publication code whose module has the overclocking box accepts
    // --overclocke.
    return !p.codePublication.isEmpty() && DescriptionDuModule(p.codePublication).caseOverclocking;
}

} // namespace

void EcrireFlux(std::FILE* flux, const QString& texte)
{
    EcrireFlux(flux, texte.toUtf8());
}

void EcrireFlux(std::FILE* flux, const QByteArray& o)
{
    // errno is reset, so a failure that sets no errno is reported as EIO rather than a stale
    // cause.
    errno = 0;
    // Flushing at each write makes a failure show at once. A short write or a failed flush both
    // count as failures.
    const bool ecrit = std::fwrite(o.constData(), 1, static_cast<std::size_t>(o.size()), flux)
                           == static_cast<std::size_t>(o.size())
                       && std::fflush(flux) == 0;
    // Only stdout's first failure is kept; failures on other streams are not recorded.
    if (!ecrit && flux == stdout && erreurSortie == 0)
        erreurSortie = errno ? errno : EIO;
}

void TenirFluxStandard()
{
    for (int fd = 0; fd <= 2; ++fd) {
        // F_GETFD fails with EBADF only for a closed descriptor; any open one is left alone.
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // open() gives the lowest free number: this one.
        const int tenu = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
        // If open returned another number, the slot was not free, so the extra descriptor is
        // closed. A failed open leaves the slot closed.
        if (tenu != fd && tenu >= 0)
            ::close(tenu);
    }
}

int FinirSortie(const QString& nom, int code)
{
    // Flushes what is pending. The stream's error flag then catches a failure that left no
    // recorded cause.
    errno = 0;
    if (std::fflush(stdout) != 0 && erreurSortie == 0)
        erreurSortie = errno ? errno : EIO;
    if (std::ferror(stdout) && erreurSortie == 0)
        erreurSortie = EIO;
    // Some errors only show when the file is closed (a network file system): a copy of the
    // descriptor is closed, stdout stays open for whatever writes later.
    if (erreurSortie == 0) {
        // The copy gets a number of 3 or above and is close-on-exec, so closing it never frees 0
        // to 2. EINTR is not counted as a failure.
        const int copie = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
        errno = 0;
        if (copie >= 0 && ::close(copie) != 0 && errno != EINTR)
            erreurSortie = errno;
    }
    if (erreurSortie == 0)
        return code;
    EcrireFlux(stderr, QStringLiteral("%1 : la sortie standard n'a pas pu être écrite : %2.\n")
                       .arg(nom, QString::fromStdString(CauseSysteme(erreurSortie))));
    // A write failure turns success into 1 and keeps any failure code already given.
    return code == 0 ? 1 : code;
}

ConstructeurResultat& ConstructeurResultat::Ligne(const QString& texte)
{
    // Lines are kept in order; DeroulerBatch joins them with newlines.
    r_.texte << texte;
    return *this;
}

ConstructeurResultat& ConstructeurResultat::Valeur(const QString& cle, const QJsonValue& valeur, const QString& ligne)
{
    // A second value under the same key replaces the first. The text line is added either way when
    // it is given.
    r_.json.insert(cle, valeur);
    if (!ligne.isEmpty())
        r_.texte << ligne;
    return *this;
}

ConstructeurResultat& ConstructeurResultat::Indice(const QString& cle, const QString& nom, std::int32_t valeur)
{
    // Indice("cpu", "CPU", 120) stores 120 under "cpu" and adds the line "Indice CPU : 120".
    return Valeur(cle, valeur, QStringLiteral("Indice %1 : %2").arg(nom).arg(valeur));
}

ConstructeurResultat& ConstructeurResultat::Appreciation(const Classe& classe)
{
    // An empty class text gives "(aucune)" in the line but an empty string in the JSON.
    const QString texte = QString::fromUtf8(classe.texte);
    return Valeur(QStringLiteral("appreciation"), texte,
                  QStringLiteral("Appréciation : %1").arg(texte.isEmpty() ? QStringLiteral("(aucune)") : texte));
}

ConstructeurResultat& ConstructeurResultat::Publication(const QString& valeur, const QString& valeur2,
                                                        const QString& valeur3)
{
    // These values become the publication request in DeroulerBatch.
    r_.valeur = valeur;
    r_.valeur2 = valeur2;
    r_.valeur3 = valeur3;
    return *this;
}

ConstructeurResultat& ConstructeurResultat::Rapport(std::function<QStringList()> ecrire)
{
    // Called only when --rapport is given.
    r_.ecrireRapport = std::move(ecrire);
    return *this;
}

bool ModeBatchDemande(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        // Exact match only, from argv[1] on: "--batch=1" does not count.
        if (std::strcmp(argv[i], "--batch") == 0)
            return true;
    }
    return false;
}

namespace {
QString OptionUsage(const OptionBatch& o)
{
    // A name "seuil" with argument "N" gives "--seuil N".
    return QStringLiteral("--") + o.nom + (o.argument.isEmpty() ? QString() : QLatin1Char(' ') + o.argument);
}

// A value may not be empty nor look like the next option.
bool ValeurAcceptable(const QString& v)
{
    // This refuses "--x --json" rather than taking "--json" as the value.
    return !v.isEmpty() && !v.startsWith(QLatin1String("--"));
}
} // namespace

std::optional<bool> OptionQt(const QString& nom)
{
    // True for Qt options that take a value, false for flags, nullopt for any other word.
    static const char* const avecValeur[] = {
        "-display", "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry",
        "-qwindowicon", "-qwindowtitle", "-geometry", "-title", "-name", "-style", "-stylesheet", "-session",
        "-visual", "-ncols", "-cmap", "-im", "-inputstyle", "-fn", "-font", "-bg", "-background", "-fg",
        "-foreground", "-btn", "-button", "-qmljsdebugger",
    };
    static const char* const drapeaux[] = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync", "-testability"};
    for (const char* o : avecValeur) {
        if (nom == QLatin1String(o))
            return true;
    }
    for (const char* o : drapeaux) {
        if (nom == QLatin1String(o))
            return false;
    }
    return std::nullopt;
}

QString TexteUsage(const ProgrammeBatch& p)
{
    // A program's own usage function replaces the whole text.
    if (p.usage)
        return p.usage(p);
    QString u = QStringLiteral("Utilisation : %1 --batch [--json]").arg(p.nom);
    if (p.rapport)
        u += QStringLiteral(" [--rapport]");
    if (!p.codePublication.isEmpty()) {
        u += QStringLiteral(" [--publier --materiel TEXTE [--email TEXTE]");
        if (AvecOverclocking(p))
            u += QStringLiteral(" [--overclocke]");
        u += QLatin1Char(']');
    }
    for (const OptionBatch& o : p.options)
        u += QStringLiteral(" [%1]").arg(OptionUsage(o));
    u += QLatin1Char('\n');
    // The second form is the windowed mode, listing only the options marked fenetres.
    u += QStringLiteral("   ou : %1").arg(p.nom);
    for (const OptionBatch& o : p.options) {
        if (o.fenetres)
            u += QStringLiteral(" [%1]").arg(OptionUsage(o));
    }
    u += QStringLiteral("   (avec fenêtres)\n");

    QList<QPair<QString, QString>> lignes{
        {QStringLiteral("--help"), QStringLiteral("affiche cette aide")},
        {QStringLiteral("--batch"), QStringLiteral("mesure sans fenêtre et affiche les résultats")},
        {QStringLiteral("--json"), QStringLiteral("donne les résultats en un seul objet JSON (avec --publier, un "
                                                  "objet par ligne : les résultats, puis la publication)")},
    };
    if (p.rapport)
        lignes.append({QStringLiteral("--rapport"), QStringLiteral("écrit aussi le rapport HTML et ses images dans le dossier du programme")});
    if (!p.codePublication.isEmpty()) {
        lignes.append({QStringLiteral("--publier"), QStringLiteral("envoie les résultats au serveur de résultats Korvel")});
        lignes.append({QStringLiteral("--materiel TEXTE"), QStringLiteral("le matériel testé (obligatoire avec --publier)")});
        lignes.append({QStringLiteral("--email TEXTE"), QStringLiteral("votre e-mail (facultatif)")});
        if (AvecOverclocking(p))
            lignes.append({QStringLiteral("--overclocke"), QStringLiteral("le processeur est overclocké")});
    }
    for (const OptionBatch& o : p.options)
        lignes.append({OptionUsage(o), o.description});
    for (const auto& [option, texte] : lignes)
        u += QStringLiteral("  %1  %2\n").arg(option, -18).arg(texte);
    return u;
}

std::optional<ArgumentsBatch> AnalyserArguments(const QStringList& arguments, const ProgrammeBatch& p, QString& erreur)
{
    ArgumentsBatch a;
    bool batch = false;
    bool materielDonne = false;
    const bool publie = !p.codePublication.isEmpty();
    // Arguments are read left to right; --batch may stand anywhere.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        auto valeur = [&](QString& cible, bool videPermis = false) {
            // The next argument is refused when there is none, when it starts with "--", or when
            // it is empty unless videPermis; otherwise i moves past it.
            if (i + 1 >= arguments.size() || arguments[i + 1].startsWith(QLatin1String("--"))
                || (!videPermis && arguments[i + 1].isEmpty())) {
                erreur = p.texteValeurAttendue.arg(arg);
                return false;
            }
            cible = arguments[++i];
            return true;
        };
        if (arg == QLatin1String("--batch")) {
            batch = true;
        } else if (arg == QLatin1String("--json")) {
            a.json = true;
        } else if (arg == QLatin1String("--rapport")) {
            if (!p.rapport) {
                erreur = QStringLiteral("ce programme n'écrit pas de rapport (option --rapport).");
                return std::nullopt;
            }
            a.rapport = true;
        } else if (publie && arg == QLatin1String("--publier")) {
            a.publier = true;
        } else if (publie && arg == QLatin1String("--materiel")) {
            if (!valeur(a.materiel))
                return std::nullopt;
            materielDonne = true;
        } else if (publie && arg == QLatin1String("--email")) {
            if (!valeur(a.email, true))
                return std::nullopt;
        } else if (AvecOverclocking(p) && arg == QLatin1String("--overclocke")) {
            a.overclocke = true;
        } else if (p.fichiers && !arg.startsWith(QLatin1Char('-'))) {
            a.fichiers << arg;
        } else {
            bool connue = false;
            for (const OptionBatch& o : p.options) {
                if (arg != QLatin1String("--") + o.nom)
                    continue;
                connue = true;
                QString v;
                // An option without an argument stores an empty value.
                if (!o.argument.isEmpty() && !valeur(v))
                    return std::nullopt;
                // Repeats of a cumulable option join with commas: "--x a --x b" gives "a,b". Other
                // options keep the last value.
                if (o.cumulable && a.options.contains(o.nom))
                    v = a.options.value(o.nom) + QLatin1Char(',') + v;
                a.options.insert(o.nom, v);
            }
            if (!connue) {
                erreur = p.texteOptionInconnue.arg(arg);
                return std::nullopt;
            }
        }
    }
    // These checks come after the loop, so an error found while reading wins.
    if (!batch) {
        erreur = QStringLiteral("l'option --batch manque.");
        return std::nullopt;
    }
    if (a.publier && !materielDonne) {
        erreur = QStringLiteral("--publier demande --materiel TEXTE (le matériel testé).");
        return std::nullopt;
    }
    if (a.publier) {
        // Refused before the measurement rather than after it.
        DemandePublication d;
        d.materiel = a.materiel;
        d.email = a.email;
        // The texts to be sent are checked before measuring, so a refusal costs no measurement.
        if (const QString refus = TextesNonTransmissibles(d); !refus.isEmpty()) {
            erreur = AvecSautsDeLigne(refus);
            return std::nullopt;
        }
    }
    // --materiel, --email and --overclocke are refused without --publier.
    if (!a.publier && (materielDonne || !a.email.isEmpty() || a.overclocke)) {
        erreur = QStringLiteral("--materiel, --email et --overclocke ne servent qu'avec --publier.");
        return std::nullopt;
    }
    return a;
}

std::optional<QMap<QString, QString>> AnalyserLigneFenetres(int argc, char** argv, const ProgrammeBatch& p, int& code)
{
    // --help wins wherever it stands, as in the batch mode.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            // Closed standard descriptors are reopened before writing, so the usage text cannot
            // land in a file later opened on 1.
            TenirFluxStandard();
            EcrireFlux(stdout, TexteUsage(p));
            code = FinirSortie(p.nom, 0);
            // Here nullopt means stop; code 0 says no error unless stdout failed.
            return std::nullopt;
        }
    }
    QMap<QString, QString> options;
    QString erreur;
    // The loop stops at the first error.
    for (int i = 1; i < argc && erreur.isEmpty(); ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (!arg.startsWith(QLatin1String("--"))) {
            // Qt's options and their values ("-display :1", "-style fusion", "-style=fusion"); any
            // other one-dash word is refused rather than opening the window as if it were fine.
            if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
                // "-style=fusion" gives the name "-style".
                const QString nom = arg.section(QLatin1Char('='), 0, 0);
                const auto qt = OptionQt(nom);
                if (!qt) {
                    erreur = QStringLiteral("option inconnue : %1").arg(arg);
                    break;
                }
                // A value-taking option without '=' consumes the next argument, whatever it is.
                if (*qt && !arg.contains(QLatin1Char('='))) {
                    if (i + 1 >= argc) {
                        erreur = QStringLiteral("l'option %1 attend une valeur.").arg(arg);
                        break;
                    }
                    ++i;
                }
                continue;
            }
            erreur = QStringLiteral("argument inattendu : %1").arg(arg);
            break;
        }
        const OptionBatch* option = nullptr;
        // Only options marked fenetres are accepted here.
        for (const OptionBatch& o : p.options) {
            if (o.fenetres && arg == QLatin1String("--") + o.nom)
                option = &o;
        }
        if (!option) {
            erreur = QStringLiteral("option inconnue : %1").arg(arg);
            break;
        }
        QString v;
        if (!option->argument.isEmpty()) {
            // A value must be non-empty and must not start with "--".
            if (i + 1 >= argc || !ValeurAcceptable(QString::fromLocal8Bit(argv[i + 1]))) {
                erreur = QStringLiteral("l'option %1 attend une valeur.").arg(arg);
                break;
            }
            v = QString::fromLocal8Bit(argv[++i]);
        }
        options.insert(option->nom, v);
    }
    if (!erreur.isEmpty()) {
        EcrireFlux(stderr, QStringLiteral("%1 : %2\n").arg(p.nom, erreur) + TexteUsage(p));
        // Usage errors exit with 2, after the message and the usage on stderr.
        code = 2;
        return std::nullopt;
    }
    return options;
}

namespace {
// Qt's own notes (no runtime folder, size hints of the off-screen platform) are not results:
// only its critical messages reach stderr.
void MessagesQt(QtMsgType type, const QMessageLogContext&, const QString& texte)
{
    // Debug, info and warning messages are dropped.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        EcrireFlux(stderr, texte + QLatin1Char('\n'));
}
} // namespace

void FiltrerMessagesQt()
{
    qInstallMessageHandler(MessagesQt);
}

int VerifierLigneDeCommande(const QStringList& arguments, const ProgrammeBatch& p, QString& message)
{
    QString erreur;
    message.clear();
    const auto a = AnalyserArguments(arguments, p, erreur);
    if (a) {
        // A parsing error or the verifier's error both give the message and 2.
        erreur = p.verifier ? p.verifier(*a) : QString();
        if (erreur.isEmpty())
            return 0;
    }
    message = QStringLiteral("%1 : %2\n").arg(p.nom, erreur) + TexteUsage(p);
    return 2;
}

int VerifierAvantApplication(int argc, char** argv, const ProgrammeBatch& p)
{
    // Without a verifier, 0 is returned without parsing anything.
    if (!p.verifier)
        return 0;
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // --help anywhere skips the check.
    if (arguments.contains(QStringLiteral("--help")))
        return 0;
    QString message;
    const int code = VerifierLigneDeCommande(arguments, p, message);
    if (code != 0)
        EcrireFlux(stderr, message);
    return code;
}

int DeroulerBatch(const QStringList& ligne, const ProgrammeBatch& p, const EntourageRapport& entourage)
{
    if (ligne.contains(QStringLiteral("--help"))) {
        EcrireFlux(stdout, TexteUsage(p));
        return 0;
    }
    QString erreur;
    const auto arguments = AnalyserArguments(ligne, p, erreur);
    // The verifier runs only on arguments that parsed.
    if (arguments && p.verifier)
        erreur = p.verifier(*arguments);
    if (!arguments || !erreur.isEmpty()) {
        EcrireFlux(stderr, QStringLiteral("%1 : %2\n").arg(p.nom, erreur) + TexteUsage(p));
        return 2;
    }
    const ArgumentsBatch& a = *arguments;

    ResultatBatch r;
    try {
        // A measurement exception gives exit 1 before anything reaches stdout.
        r = p.mesurer(a);
    } catch (const std::exception& e) {
        EcrireFlux(stderr, QStringLiteral("%1 : %2\n").arg(p.nom, QString::fromUtf8(e.what())));
        return 1;
    }
    // A custom exit ends the run here: no report, no results and no publication.
    if (r.sortie)
        return r.sortie();

    int code = 0;
    QStringList fichiers;
    if (a.rapport && r.ecrireRapport) {
        try {
            // When an entourage is given, it wraps the call to the report writer.
            fichiers = entourage ? entourage(r.ecrireRapport) : r.ecrireRapport();
        } catch (const std::exception& e) {
            EcrireFlux(stderr, QStringLiteral("%1 : %2\n").arg(p.nom, QString::fromUtf8(e.what())));
            // A failed report still lets the results print, and keeps code 1.
            code = 1;
        }
    }

    // The results first, so that a slow server or an interruption during the publication never
    // loses the measurements.
    if (a.json) {
        QJsonObject o = r.json;
        // With --rapport the JSON lists the files written, an empty list after a failure.
        if (a.rapport)
            o.insert(QStringLiteral("rapport"), QJsonArray::fromStringList(fichiers));
        // With --publier a second object follows: one object per line.
        EcrireFlux(stdout, QString::fromUtf8(QJsonDocument(o).toJson(a.publier ? QJsonDocument::Compact
                                                                             : QJsonDocument::Indented))
                           + (a.publier ? QStringLiteral("\n") : QString()));
    } else {
        // In text mode the results come first, then one line per report file.
        EcrireFlux(stdout, r.texte.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        for (const QString& f : fichiers)
            EcrireFlux(stdout, QStringLiteral("Rapport écrit : %1\n").arg(f));
    }
    // Without --publier, the code is 0, or 1 after a report failure.
    if (!a.publier)
        return code;

    DemandePublication d;
    d.materiel = a.materiel;
    d.email = a.email;
    d.valeur = r.valeur;
    d.valeur2 = r.valeur2;
    d.valeur3 = r.valeur3;
    d.overclocke = a.overclocke;
    const ResultatPublication publication = Publier(DescriptionDuModule(p.codePublication), d);
    // A failed publication gives code 1; the results are already written by then.
    if (!publication.reussi)
        code = 1;
    const QString message = AvecSautsDeLigne(publication.texte);
    if (a.json) {
        const QJsonObject o{{QStringLiteral("publication"),
                             QJsonObject{{QStringLiteral("reussi"), publication.reussi},
                                         {QStringLiteral("code_statut"), static_cast<qint64>(publication.codeStatut)},
                                         {QStringLiteral("message"), message}}}};
        // A second compact object, on its own line after the results.
        EcrireFlux(stdout, QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
    }
    // The dialog's own message: success on stdout (inside the object with --json), failure on stderr.
    if (!publication.reussi)
        EcrireFlux(stderr, QStringLiteral("%1 : %2\n").arg(p.nom, message));
    else if (!a.json)
        EcrireFlux(stdout, message + QLatin1Char('\n'));
    return code;
}

} // namespace kv
