/*
 * Builds the windowless cleaner: its options, usage text, option check and measurement. LireChoix
 * turns --nettoyer and --simuler into a ChoixBatch. Executer then counts every store in Magasins
 * and, if stores were chosen, cleans or simulates them. A real cleaning is followed by a second
 * count under "apres". Results come back both as text lines and as one JSON object. The Noms table
 * links each store to its option word, JSON key and label, and both functions read it.
 */
#include "programs/kv_nettoyeur/BatchNettoyeur.h"

#include "platform/KVErreur.h"
#include "programs/kv_nettoyeur/TextesNettoyeur.h"

#include <QFile>
#include <QJsonArray>

namespace kv::nettoyeur {

namespace {

// One row per store: the same store under the option word, the JSON key and the label the batch
// output uses.
struct NomMagasin {
    kv::Magasin magasin;
    const char* option;  // in --nettoyer
    const char* cle;     // in the JSON object
    const char* libelle;
};
// LireChoix walks this table rather than the user's list, so the row order is the order in which
// chosen stores are cleaned.
const NomMagasin Noms[] = {
    {kv::Magasin::Temporaires, "temp", "temporaires", "Fichiers temporaires"},
    {kv::Magasin::Internet, "internet", "internet", "Fichiers temporaires internet"},
    {kv::Magasin::Cookies, "cookies", "cookies", "Cookies"},
};

// Linear search over Noms. A store with no row falls back to the first row, so its output would
// carry that row's key and label.
const NomMagasin& Nom(kv::Magasin m)
{
    for (const NomMagasin& n : Noms) {
        if (n.magasin == m)
            return n;
    }
    return Noms[0];
}

QString Texte(const std::string& s)
{
    return QString::fromStdString(s);
}

// Each path goes through QFile::decodeName, so the local 8-bit file-name encoding becomes a
// readable JSON string; the input order is kept.
QJsonArray Chemins(const std::vector<std::string>& chemins)
{
    QJsonArray a;
    for (const std::string& c : chemins)
        a.append(QFile::decodeName(QByteArray::fromStdString(c)));
    return a;
}

} // namespace

ProgrammeBatch ProgrammeBatchNettoyeur()
{
    ProgrammeBatch p;
    p.nom = QStringLiteral("kv_nettoyeur");
    p.rapport = false;
    p.options = {
        {QStringLiteral("nettoyer"), QStringLiteral("temp,internet,cookies"),
         QStringLiteral("nettoie ces fichiers (séparés par des virgules), compte à nouveau et liste ce qui reste"), false,
         true},
        {QStringLiteral("simuler"), QString(),
         QStringLiteral("liste ce qui serait supprimé et ce qui serait gardé, sans rien supprimer")},
    };
    // The fixed lines for --help, --batch and --json come first, then one line per entry of
    // programme.options. An option added to p.options therefore shows up here without editing this
    // text.
    p.usage = [](const ProgrammeBatch& programme) {
        // No report and no publication here.
        QString u = QStringLiteral("Utilisation : %1 --batch [--json] [--nettoyer temp,internet,cookies] [--simuler]\n"
                                   "   ou : %1   (avec fenêtres)\n")
                        .arg(programme.nom);
        QList<QPair<QString, QString>> lignes{
            {QStringLiteral("--help"), QStringLiteral("affiche cette aide")},
            {QStringLiteral("--batch"), QStringLiteral("compte sans fenêtre les fichiers temporaires, internet et les cookies")},
            {QStringLiteral("--json"), QStringLiteral("donne le résultat en un seul objet JSON")},
        };
        for (const OptionBatch& o : programme.options)
            lignes.append({QStringLiteral("--") + o.nom + (o.argument.isEmpty() ? QString() : QLatin1Char(' ') + o.argument),
                           o.description});
        for (const auto& [option, texte] : lignes)
            u += QStringLiteral("  %1  %2\n").arg(option, -32).arg(texte);
        return u;
    };
    // Reads the choice again and turns a bad one into a thrown Erreur carrying the French reason,
    // where verifier returns that reason instead.
    p.mesurer = [](const ArgumentsBatch& a) {
        QString erreur;
        const auto choix = LireChoix(a, erreur);
        if (!choix)
            throw Erreur(erreur.toStdString());
        return Executer(ContexteDuSysteme(), *choix);
    };
    // An empty string means the arguments are acceptable; otherwise it is LireChoix's reason.
    p.verifier = [](const ArgumentsBatch& a) {
        QString erreur;
        return LireChoix(a, erreur) ? QString() : erreur;
    };
    return p;
}

// --simuler alone simulates every store in Magasins, and --nettoyer without --simuler cleans for
// real. With neither option, magasins stays empty, so Executer only counts.
std::optional<ChoixBatch> LireChoix(const ArgumentsBatch& a, QString& erreur)
{
    ChoixBatch c;
    c.simuler = a.options.contains(QStringLiteral("simuler"));
    if (a.options.contains(QStringLiteral("nettoyer"))) {
        // Empty parts are kept by split, so "temp,,cookies" or a trailing comma gives an empty
        // word that matches no option and is rejected.
        const QStringList demandes = a.options.value(QStringLiteral("nettoyer")).split(QLatin1Char(','));
        for (const QString& d : demandes) {
            bool connu = false;
            // connu turns true at the first row whose option equals d; the || then skips the
            // remaining comparisons.
            for (const NomMagasin& n : Noms)
                connu = connu || d == QLatin1String(n.option);
            if (!connu) {
                erreur = QStringLiteral("--nettoyer : « %1 » n'est pas temp, internet ni cookies.").arg(d);
                return std::nullopt;
            }
        }
        // The window's order, each store once.
        for (const NomMagasin& n : Noms) {
            // Duplicates and user order are dropped: "cookies,temp,temp" gives Temporaires, then
            // Cookies.
            if (demandes.contains(QLatin1String(n.option)))
                c.magasins.push_back(n.magasin);
        }
    } else if (c.simuler) {
        c.magasins.assign(std::begin(Magasins), std::end(Magasins));
    }
    return c;
}

ResultatBatch Executer(const kv::ContexteNettoyeur& contexte, const ChoixBatch& choix)
{
    const kv::Nettoyeur n(contexte);
    ResultatBatch r;
    r.texte << QStringLiteral("Korvel 2008 : Nettoyeur de fichiers");

    // Counts every store in Magasins, not only the chosen ones, adding one JSON entry under the
    // store's key and one text line per store. It is reused for the recount after cleaning.
    auto compter = [&](QJsonObject& json, QStringList& texte) {
        for (kv::Magasin m : Magasins) {
            const kv::BilanMagasin b = n.Compter(m);
            // Refused before anything is deleted.
            if (!b.refus.empty())
                throw Erreur(b.refus);
            json.insert(QLatin1String(Nom(m).cle),
                        QJsonObject{{QStringLiteral("nombre"), static_cast<qint64>(b.nombre)},
                                    {QStringLiteral("texte"), TexteCompte(m, b.nombre)},
                                    {QStringLiteral("dossiers"), Chemins(b.dossiers)}});
            texte << QStringLiteral("%1 : %2").arg(QLatin1String(Nom(m).libelle)).arg(b.nombre);
        }
    };
    // This first pass over all stores runs before any Nettoyer call, so a refusal thrown inside
    // compter ends the run before anything is touched.
    compter(r.json, r.texte);
    // With no store chosen, the result holds only the counts, with no "nettoyage" or "simulation"
    // key.
    if (choix.magasins.empty())
        return r;

    QJsonObject nettoyage;
    r.texte << QString() << (choix.simuler ? QStringLiteral("Simulation (rien n'est supprimé) :") : QStringLiteral("Nettoyage :"));
    // Simulation and real run print the same lines; only these prefixes and the section title
    // differ.
    const QString supprime = choix.simuler ? QStringLiteral("À supprimer : ") : QStringLiteral("Supprimé : ");
    const QString libere = choix.simuler ? QStringLiteral("À libérer : ") : QStringLiteral("Libéré : ");
    for (kv::Magasin m : choix.magasins) {
        const kv::BilanMagasin b = n.Nettoyer(m, choix.simuler);
        QJsonArray conserves;
        r.texte << QStringLiteral("%1").arg(QLatin1String(Nom(m).libelle));
        QJsonArray gains;
        for (const kv::Gain& g : b.gains) {
            gains.append(QJsonObject{{QStringLiteral("dossier"), QFile::decodeName(QByteArray::fromStdString(g.dossier))},
                                     {QStringLiteral("navigateur"), Texte(g.navigateur)},
                                     {QStringLiteral("elements"), static_cast<qint64>(g.elements)},
                                     {QStringLiteral("octets"), static_cast<qint64>(g.octets)}});
            r.texte << QStringLiteral("  ") + libere + TexteGain(m, g, contexte.racines.home);
        }
        for (const std::string& s : b.supprimes)
            r.texte << QStringLiteral("  ") + supprime + Chemin(s);
        for (const kv::Conserve& k : b.conserves) {
            const QString raison = QString::fromUtf8(kv::TexteRaison(k.raison));
            conserves.append(QJsonObject{{QStringLiteral("chemin"), QFile::decodeName(QByteArray::fromStdString(k.chemin))},
                                         {QStringLiteral("raison"), raison}});
            r.texte << QStringLiteral("  Conservé : %1 (%2)").arg(Chemin(k.chemin), raison);
        }
        QJsonArray navigateurs;
        for (const std::string& nav : b.navigateursOuverts) {
            navigateurs.append(Texte(nav));
            r.texte << QStringLiteral("  Fermez votre navigateur (%1) : ses fichiers n'ont pas été supprimés.").arg(Texte(nav));
        }
        nettoyage.insert(QLatin1String(Nom(m).cle),
                         QJsonObject{{choix.simuler ? QStringLiteral("a_supprimer") : QStringLiteral("supprimes"),
                                      Chemins(b.supprimes)},
                                     {QStringLiteral("conserves"), conserves},
                                     {QStringLiteral("gains"), gains},
                                     {QStringLiteral("navigateurs_ouverts"), navigateurs}});
    }
    r.json.insert(choix.simuler ? QStringLiteral("simulation") : QStringLiteral("nettoyage"), nettoyage);
    // Only a real cleaning recounts. Its figures go under "apres", and the text gets a second
    // block of counts.
    if (!choix.simuler) {
        QJsonObject apres;
        r.texte << QString() << QStringLiteral("Après le nettoyage :");
        compter(apres, r.texte);
        r.json.insert(QStringLiteral("apres"), apres);
    }
    return r;
}

} // namespace kv::nettoyeur
