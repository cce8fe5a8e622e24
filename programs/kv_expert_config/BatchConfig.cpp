/*
 * Turns the batch mode's command-line options into a ChoixBatch, and a ChoixBatch into printable
 * output. LireChoix checks each option in turn and stops at the first bad one with a French
 * message. The ProgrammeBatch built here calls it both to validate (verifier) and again before
 * computing (mesurer). Calculer sets the shared current configuration from a profile or from the
 * answers. It then reads both halves of that configuration into text lines and a JSON object, with
 * prices in the chosen currency.
 */
#include "programs/kv_expert_config/BatchConfig.h"

#include "platform/KVErreur.h"
#include "common/KVMessages.h"

#include <QJsonArray>

#include <cstdio>
#include <vector>

namespace kv::config {

namespace {

// Uses the view's length, so the view need not end with a null character.
QString Texte(std::string_view t)
{
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

// An item index: decimal digits only, within 0..nombre-1.
std::optional<int> Indice(const QString& texte, int nombre)
{
    // At most three characters and digits only, so signs, spaces and values above 999 are refused
    // before toInt. Leading zeros pass ("03" gives 3). With nombre 4, "4" is refused.
    if (texte.isEmpty() || texte.size() > 3)
        return std::nullopt;
    for (QChar c : texte) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const int n = texte.toInt();
    if (n >= nombre)
        return std::nullopt;
    return n;
}

// Lists the valid values for the error messages, e.g. "0 = a, 1 = b".
QString Liste(int nombre, const std::function<QString(int)>& element)
{
    QStringList l;
    for (int i = 0; i < nombre; ++i)
        l.append(QStringLiteral("%1 = %2").arg(i).arg(element(i)));
    return l.join(QStringLiteral(", "));
}

// Labels shown in the error for a bad --windows; an entry's position is the number the option
// takes.
const char* const VersionsWindows[NombreVersionsWindows] = {
    "Windows 95", "Windows 98 / 98 SE", "Windows ME", "Windows NT 4", "Windows 2000", "Windows XP", "Windows Vista",
};

// Labels shown in the error for a bad --profil; position i is profile number i.
const char* const Profils[NombreProfils] = {
    "Ordinateur familial polyvalent (bureautique, jeux, internet)",
    "Configuration Etudiant (bureautique, jeux 3D, programmation)",
    "Ordinateur 'Grand Joueur (3D)'",
    "La configuration \"Top Puissance*\" au 20/07/2006",
};

// Description separates the component names with '\r'. split keeps empty parts, so a component
// with an empty name still gets its own line.
QStringList Lignes(const std::string& description)
{
    // Eight lines, empty ones included.
    return Texte(description).split(QLatin1Char('\r'));
}

} // namespace

ProgrammeBatch ProgrammeBatchConfig()
{
    ProgrammeBatch p;
    p.nom = QStringLiteral("kv_expert_config");
    p.rapport = false;
    p.usage = TexteUsageConfig;
    p.options = {
        {QStringLiteral("windows"), QStringLiteral("N"),
         QStringLiteral("la version de Windows (0 = Windows 95 … 6 = Windows Vista)")},
        {QStringLiteral("applications"), QStringLiteral("NOM,..."),
         QStringLiteral("les applications, séparées par des virgules (Jeux3D,PAO,…) ; l'option peut se répéter"),
         false, true},
        {QStringLiteral("profil"), QStringLiteral("N"),
         QStringLiteral("une configuration type (0 à 3), au lieu des réponses")},
        {QStringLiteral("monnaie"), QStringLiteral("N"),
         QStringLiteral("la monnaie des prix (0 = Euros … 5 = Dollars Canadien)")},
    };
    // Reads the options again: a bad value becomes an Erreur carrying the French message,
    // otherwise the choices are computed.
    p.mesurer = [](const ArgumentsBatch& a) {
        QString erreur;
        const auto choix = LireChoix(a, erreur);
        if (!choix)
            throw Erreur(erreur.toStdString());
        return Calculer(*choix);
    };
    // An empty string means the options are valid; otherwise the message from LireChoix is
    // returned.
    p.verifier = [](const ArgumentsBatch& a) {
        QString erreur;
        return LireChoix(a, erreur) ? QString() : erreur;
    };
    return p;
}

// Options are checked in the order windows, applications, profil, monnaie, and the function
// returns at the first problem with `erreur` set. Fields whose option is absent keep the
// ChoixBatch defaults: no profile and currency 0.
std::optional<ChoixBatch> LireChoix(const ArgumentsBatch& a, QString& erreur)
{
    ChoixBatch c;
    if (a.options.contains(QStringLiteral("windows"))) {
        const auto n = Indice(a.options.value(QStringLiteral("windows")), NombreVersionsWindows);
        if (!n) {
            erreur = QStringLiteral("version de Windows inconnue : « %1 » (%2).")
                         .arg(a.options.value(QStringLiteral("windows")),
                              Liste(NombreVersionsWindows, [](int i) { return QString::fromUtf8(VersionsWindows[i]); }));
            return std::nullopt;
        }
        c.reponses.versionWindows = *n;
    }
    if (a.options.contains(QStringLiteral("applications"))) {
        const QString liste = a.options.value(QStringLiteral("applications"));
        // Names are matched exactly, case included. An empty part, as in "PAO,,CAO" or after a
        // trailing comma, is an error. A repeated name sets the same flag again.
        for (const QString& nom : liste.split(QLatin1Char(','))) {
            if (nom.isEmpty()) {
                erreur = QStringLiteral("nom d'application manquant dans « %1 ».").arg(liste);
                return std::nullopt;
            }
            // BesoinApplication returns 0 for an unknown name. Otherwise it returns a row number
            // counted from PremierBesoinApplication, which the subtraction turns back into an
            // index of the applications flags.
            const int besoin = BesoinApplication(nom.toStdString());
            if (besoin == 0) {
                QStringList noms;
                for (std::string_view n : NomsApplications)
                    noms.append(Texte(n));
                erreur = QStringLiteral("application inconnue : « %1 » (noms possibles : %2).").arg(nom, noms.join(QStringLiteral(", ")));
                return std::nullopt;
            }
            c.reponses.applications[static_cast<std::size_t>(besoin - PremierBesoinApplication)] = true;
        }
    }
    if (a.options.contains(QStringLiteral("profil"))) {
        // Checked after windows and applications were read, so a bad value there is reported
        // before the conflict.
        if (a.options.contains(QStringLiteral("windows")) || a.options.contains(QStringLiteral("applications"))) {
            erreur = QStringLiteral("--profil ne se combine pas avec --windows ni --applications : "
                                    "une configuration type remplace les réponses.");
            return std::nullopt;
        }
        const auto n = Indice(a.options.value(QStringLiteral("profil")), NombreProfils);
        if (!n) {
            erreur = QStringLiteral("configuration type inconnue : « %1 » (%2).")
                         .arg(a.options.value(QStringLiteral("profil")),
                              Liste(NombreProfils, [](int i) { return QString::fromUtf8(Profils[i]); }));
            return std::nullopt;
        }
        c.profil = *n;
    }
    if (a.options.contains(QStringLiteral("monnaie"))) {
        const auto n = Indice(a.options.value(QStringLiteral("monnaie")), NombreMonnaies);
        if (!n) {
            erreur = QStringLiteral("monnaie inconnue : « %1 » (%2).")
                         .arg(a.options.value(QStringLiteral("monnaie")),
                              Liste(NombreMonnaies, [](int i) { return Texte(Monnaies[static_cast<std::size_t>(i)].choix); }));
            return std::nullopt;
        }
        c.monnaie = *n;
    }
    return c;
}

QString TexteUsageConfig(const ProgrammeBatch& p)
{
    // Its options take values of their own; no measurement, no report.
    QString u = QStringLiteral("Utilisation : %1 --batch [--json]").arg(p.nom);
    // Each option appears as "[--nom ARG]" on the summary line, in the order of p.options.
    for (const OptionBatch& o : p.options)
        u += QStringLiteral(" [--%1 %2]").arg(o.nom, o.argument);
    u += QStringLiteral("\n   ou : %1   (avec fenêtres)\n").arg(p.nom);
    QList<QPair<QString, QString>> lignes{
        {QStringLiteral("--help"), QStringLiteral("affiche cette aide")},
        {QStringLiteral("--batch"), QStringLiteral("calcule sans fenêtre et affiche les deux configurations")},
        {QStringLiteral("--json"), QStringLiteral("donne le résultat en un seul objet JSON")},
    };
    for (const OptionBatch& o : p.options)
        lignes.append({QStringLiteral("--") + o.nom + QLatin1Char(' ') + o.argument, o.description});
    // A field width of -24 left-aligns the option and pads it to 24 characters so the descriptions
    // line up; a longer option pushes its text to the right.
    for (const auto& [option, texte] : lignes)
        u += QStringLiteral("  %1  %2\n").arg(option, -24).arg(texte);
    return u;
}

ResultatBatch Calculer(const ChoixBatch& choix)
{
    // A profile, when given, replaces the answers entirely. Both calls set the shared
    // ConfigCourante, which the reads below depend on, so they must come first.
    if (choix.profil >= 0)
        AppliquerProfil(choix.profil);
    else
        AppliquerReponses(choix.reponses);

    // One '\r'-separated name per component; Lignes turns this into both the "composants" array
    // and the text lines.
    const std::string mini = Description(ConfigCourante, Moitie::Mini);
    const std::string conseillee = Description(ConfigCourante, Moitie::Conseille);
    // Gives "?" when any component has no price. choix.monnaie is in range because LireChoix
    // checked it or left it at 0.
    const QString prixMini = Texte(TextePrix(ConfigCourante, Moitie::Mini, choix.monnaie));
    const QString prixConseil = Texte(TextePrix(ConfigCourante, Moitie::Conseille, choix.monnaie));

    ResultatBatch r;
    r.json = QJsonObject{
        {QStringLiteral("mini"), QJsonObject{{QStringLiteral("composants"), QJsonArray::fromStringList(Lignes(mini))},
                                             {QStringLiteral("prix"), prixMini}}},
        {QStringLiteral("conseillee"),
         QJsonObject{{QStringLiteral("composants"), QJsonArray::fromStringList(Lignes(conseillee))},
                     {QStringLiteral("prix"), prixConseil}}},
        {QStringLiteral("monnaie"), Texte(Monnaies[static_cast<std::size_t>(choix.monnaie)].choix)},
        {QStringLiteral("date_prix"), Texte(DatePrix)},
    };
    // The plain text follows the JSON: a header, then each configuration's lines with its price,
    // and finally the price date.
    r.texte.append(QStringLiteral("Korvel 2008 : Expert Configuration"));
    r.texte.append(QString());
    r.texte.append(QStringLiteral("Configuration minimale conseillée (neuf ou ancien)"));
    r.texte.append(Lignes(mini));
    r.texte.append(QStringLiteral("Prix approximatif : ") + prixMini);
    r.texte.append(QString());
    r.texte.append(QStringLiteral("Configuration conseillée (neuf)"));
    r.texte.append(Lignes(conseillee));
    r.texte.append(QStringLiteral("Prix approximatif : ") + prixConseil);
    r.texte.append(QString());
    r.texte.append(QStringLiteral("Prix au ") + Texte(DatePrix));
    return r;
}

} // namespace kv::config
