#include "common/KVBatch.h"

#include "common/KVApplication.h"
#include "common/KVMessages.h"
#include "common/KVPublication.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>
#include <cstring>
#include <exception>

namespace kv {

namespace {

void Ecrire(std::FILE* flux, const QString& texte)
{
    const QByteArray o = texte.toUtf8();
    std::fwrite(o.constData(), 1, static_cast<std::size_t>(o.size()), flux);
    std::fflush(flux);
}

bool AvecOverclocking(const ProgrammeBatch& p)
{
    return !p.codePublication.isEmpty() && DescriptionDuModule(p.codePublication).caseOverclocking;
}

} // namespace

ConstructeurResultat& ConstructeurResultat::Ligne(const QString& texte)
{
    r_.texte << texte;
    return *this;
}

ConstructeurResultat& ConstructeurResultat::Valeur(const QString& cle, const QJsonValue& valeur, const QString& ligne)
{
    r_.json.insert(cle, valeur);
    if (!ligne.isEmpty())
        r_.texte << ligne;
    return *this;
}

ConstructeurResultat& ConstructeurResultat::Indice(const QString& cle, const QString& nom, std::int32_t valeur)
{
    return Valeur(cle, valeur, QStringLiteral("Indice %1 : %2").arg(nom).arg(valeur));
}

ConstructeurResultat& ConstructeurResultat::Appreciation(const Classe& classe)
{
    const QString texte = QString::fromUtf8(classe.texte);
    return Valeur(QStringLiteral("appreciation"), texte,
                  QStringLiteral("Appréciation : %1").arg(texte.isEmpty() ? QStringLiteral("(aucune)") : texte));
}

ConstructeurResultat& ConstructeurResultat::Publication(const QString& valeur, const QString& valeur2,
                                                        const QString& valeur3)
{
    r_.valeur = valeur;
    r_.valeur2 = valeur2;
    r_.valeur3 = valeur3;
    return *this;
}

bool ModeBatchDemande(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--batch") == 0)
            return true;
    }
    return false;
}

QString TexteUsage(const ProgrammeBatch& p)
{
    QString u = QStringLiteral("Utilisation : %1 --batch [--json] [--rapport]").arg(p.nom);
    if (!p.codePublication.isEmpty()) {
        u += QStringLiteral(" [--publier --materiel TEXTE [--email TEXTE]");
        if (AvecOverclocking(p))
            u += QStringLiteral(" [--overclocke]");
        u += QLatin1Char(']');
    }
    for (const OptionBatch& o : p.options)
        u += QStringLiteral(" [--%1%2]").arg(o.nom, o.argument.isEmpty() ? QString() : QLatin1Char(' ') + o.argument);
    u += QLatin1Char('\n');

    QList<QPair<QString, QString>> lignes{
        {QStringLiteral("--batch"), QStringLiteral("mesure sans fenêtre et affiche les résultats")},
        {QStringLiteral("--json"), QStringLiteral("donne les résultats en un seul objet JSON")},
        {QStringLiteral("--rapport"), QStringLiteral("écrit aussi le rapport HTML et ses images dans le dossier du programme")},
    };
    if (!p.codePublication.isEmpty()) {
        lignes.append({QStringLiteral("--publier"), QStringLiteral("envoie les résultats au serveur de résultats Korvel")});
        lignes.append({QStringLiteral("--materiel TEXTE"), QStringLiteral("le matériel testé (obligatoire avec --publier)")});
        lignes.append({QStringLiteral("--email TEXTE"), QStringLiteral("votre e-mail (facultatif)")});
        if (AvecOverclocking(p))
            lignes.append({QStringLiteral("--overclocke"), QStringLiteral("le processeur est overclocké")});
    }
    for (const OptionBatch& o : p.options)
        lignes.append({QStringLiteral("--") + o.nom + (o.argument.isEmpty() ? QString() : QLatin1Char(' ') + o.argument),
                       o.description});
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
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        auto valeur = [&](QString& cible) {
            if (i + 1 >= arguments.size()) {
                erreur = QStringLiteral("l'option %1 attend une valeur.").arg(arg);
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
            a.rapport = true;
        } else if (publie && arg == QLatin1String("--publier")) {
            a.publier = true;
        } else if (publie && arg == QLatin1String("--materiel")) {
            if (!valeur(a.materiel))
                return std::nullopt;
            materielDonne = true;
        } else if (publie && arg == QLatin1String("--email")) {
            if (!valeur(a.email))
                return std::nullopt;
        } else if (AvecOverclocking(p) && arg == QLatin1String("--overclocke")) {
            a.overclocke = true;
        } else {
            bool connue = false;
            for (const OptionBatch& o : p.options) {
                if (arg != QLatin1String("--") + o.nom)
                    continue;
                connue = true;
                QString v;
                if (!o.argument.isEmpty() && !valeur(v))
                    return std::nullopt;
                a.options.insert(o.nom, v);
            }
            if (!connue) {
                erreur = QStringLiteral("option inconnue : %1").arg(arg);
                return std::nullopt;
            }
        }
    }
    if (!batch) {
        erreur = QStringLiteral("l'option --batch manque.");
        return std::nullopt;
    }
    if (a.publier && !materielDonne) {
        erreur = QStringLiteral("--publier demande --materiel TEXTE (le matériel testé).");
        return std::nullopt;
    }
    if (!a.publier && (materielDonne || !a.email.isEmpty() || a.overclocke)) {
        erreur = QStringLiteral("--materiel, --email et --overclocke ne servent qu'avec --publier.");
        return std::nullopt;
    }
    return a;
}

namespace {
// Qt's own notes (no runtime folder, size hints of the off-screen platform) are not results:
// only its critical messages reach stderr.
void MessagesQt(QtMsgType type, const QMessageLogContext&, const QString& texte)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        Ecrire(stderr, texte + QLatin1Char('\n'));
}
} // namespace

int ExecuterBatch(int argc, char** argv, const ProgrammeBatch& p)
{
    qInstallMessageHandler(MessagesQt);
    // No window is ever shown; the charts of the report are drawn off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KVApplication app(argc, argv);

    QString erreur;
    const auto arguments = AnalyserArguments(app.arguments().mid(1), p, erreur);
    if (!arguments) {
        Ecrire(stderr, QStringLiteral("%1 : %2\n").arg(p.nom, erreur) + TexteUsage(p));
        return 2;
    }
    const ArgumentsBatch& a = *arguments;

    ResultatBatch r;
    try {
        r = p.mesurer(a);
    } catch (const std::exception& e) {
        Ecrire(stderr, QStringLiteral("%1 : %2\n").arg(p.nom, QString::fromUtf8(e.what())));
        return 1;
    }

    int code = 0;
    QStringList fichiers;
    if (a.rapport && r.ecrireRapport) {
        try {
            fichiers = r.ecrireRapport();
        } catch (const std::exception& e) {
            Ecrire(stderr, QStringLiteral("%1 : %2\n").arg(p.nom, QString::fromUtf8(e.what())));
            code = 1;
        }
    }

    std::optional<ResultatPublication> publication;
    if (a.publier) {
        DemandePublication d;
        d.materiel = a.materiel;
        d.email = a.email;
        d.valeur = r.valeur;
        d.valeur2 = r.valeur2;
        d.valeur3 = r.valeur3;
        d.overclocke = a.overclocke;
        publication = Publier(DescriptionDuModule(p.codePublication), d);
        if (!publication->reussi)
            code = 1;
    }

    if (a.json) {
        QJsonObject o = r.json;
        if (a.rapport)
            o.insert(QStringLiteral("rapport"), QJsonArray::fromStringList(fichiers));
        if (publication) {
            o.insert(QStringLiteral("publication"),
                     QJsonObject{{QStringLiteral("reussi"), publication->reussi},
                                 {QStringLiteral("code_statut"), static_cast<qint64>(publication->codeStatut)},
                                 {QStringLiteral("message"), AvecSautsDeLigne(publication->texte)}});
        }
        Ecrire(stdout, QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented)));
    } else {
        Ecrire(stdout, r.texte.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        for (const QString& f : fichiers)
            Ecrire(stdout, QStringLiteral("Rapport écrit : %1\n").arg(f));
    }
    if (publication && (!a.json || !publication->reussi)) {
        // The dialog's own message: success on stdout (inside the object with --json), failure on stderr.
        Ecrire(publication->reussi ? stdout : stderr, AvecSautsDeLigne(publication->texte) + QLatin1Char('\n'));
    }
    return code;
}

} // namespace kv
