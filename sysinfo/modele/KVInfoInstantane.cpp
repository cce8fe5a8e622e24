/*
 * Converts a ModeleMachine to and from snapshot JSON, and saves or loads it as a file.
 * InstantaneJson writes the header, base64 DMI and EDIDs, and each section as a list of elements,
 * each element itself a list of [label, value] pairs. LireInstantaneJson first checks the syntax,
 * the format tag and the version, and refuses at once on any of them. After that, Lecteur records
 * the first structural fault while reading continues; a model is returned only when no fault was
 * recorded. EnregistrerInstantane and OuvrirInstantane wrap this with the atomic write, the
 * size-capped read, and file-level messages.
 */
#include "sysinfo/modele/KVInfoInstantane.h"

#include "platform/KVErreur.h"
#include "platform/KVFichierSur.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <string>

namespace kv::sysinfo {

namespace {

// No real snapshot comes near this; a larger file is refused before it is read.
constexpr qint64 TailleMaxFichier = 256 << 20;

QString Base64(const QByteArray& octets)
{
    return QString::fromLatin1(octets.toBase64());
}

// Strict: only whole, padded base64 (what we write) is accepted.
std::optional<QByteArray> DepuisBase64(const QJsonValue& v)
{
    if (!v.isString())
        return std::nullopt;
    const QByteArray texte = v.toString().toLatin1();
    // Rejects any length that is not a multiple of 4, so "QQ" is refused while "QQ==" passes.
    // Characters outside the alphabet are then refused by the decoder itself.
    if (texte.size() % 4 != 0)
        return std::nullopt;
    auto resultat = QByteArray::fromBase64Encoding(texte, QByteArray::AbortOnBase64DecodingErrors);
    if (!resultat)
        return std::nullopt;
    return *resultat;
}

// Reading that stops at the first fault with its description.
class Lecteur {
public:
    // Holds the first fault only; later calls to Faute leave it unchanged.
    QString erreur;

    // A missing or non-text field records a fault but still returns an empty string, so the caller
    // can go on filling the model and decide at the end.
    QString Texte(const QJsonObject& o, const char* cle)
    {
        const QJsonValue v = o.value(QLatin1String(cle));
        if (!v.isString())
            Faute(QStringLiteral("le champ « %1 » doit être un texte").arg(QLatin1String(cle)));
        return v.toString();
    }
    void Faute(const QString& texte)
    {
        if (erreur.isEmpty())
            erreur = texte;
    }
};

} // namespace

QByteArray InstantaneJson(const ModeleMachine& m)
{
    QJsonObject entete{
        {"machine", m.entete.machine},
        {"texte1", m.entete.texte1},
        {"texte2", m.entete.texte2},
        {"version", m.entete.version},
        {"creation", m.entete.creation.toString(Qt::ISODate)},
    };
    QJsonArray edids;
    for (const EdidBrut& e : m.edids)
        edids.append(QJsonObject{{"connecteur", e.connecteur}, {"octets", Base64(e.octets)}});
    QJsonObject sections;
    for (auto it = m.sections.cbegin(); it != m.sections.cend(); ++it) {
        QJsonArray elements;
        for (const Element& e : *it) {
            QJsonArray champs;
            // Each field becomes a two-element array rather than an object key, which keeps the
            // fields in order and allows the same label twice.
            for (const auto& [libelle, valeur] : e.champs)
                champs.append(QJsonArray{libelle, valeur});
            elements.append(champs);
        }
        sections.insert(it.key(), elements);
    }
    const QJsonObject racine{
        {"format", FormatInstantane},
        {"version", VersionInstantane},
        {"entete", entete},
        {"dmi", Base64(m.tableDmi)},
        {"edids", edids},
        {"sections", sections},
    };
    // The writer names the format and the version, which the reader checks before anything else.
    return QJsonDocument(racine).toJson(QJsonDocument::Indented);
}

namespace {

// Qt's parser explains in English: the same causes in French.
QString CauseJson(QJsonParseError::ParseError e)
{
    switch (e) {
    case QJsonParseError::UnterminatedObject: return QStringLiteral("objet non terminé");
    case QJsonParseError::MissingNameSeparator: return QStringLiteral("« : » manquant après un nom");
    case QJsonParseError::UnterminatedArray: return QStringLiteral("tableau non terminé");
    case QJsonParseError::MissingValueSeparator: return QStringLiteral("« , » manquante entre deux valeurs");
    case QJsonParseError::IllegalValue: return QStringLiteral("valeur incorrecte");
    case QJsonParseError::TerminationByNumber: return QStringLiteral("le document s'arrête au milieu d'un nombre");
    case QJsonParseError::IllegalNumber: return QStringLiteral("nombre incorrect");
    case QJsonParseError::IllegalEscapeSequence: return QStringLiteral("séquence d'échappement incorrecte");
    case QJsonParseError::IllegalUTF8String: return QStringLiteral("texte UTF-8 incorrect");
    case QJsonParseError::UnterminatedString: return QStringLiteral("texte non terminé");
    case QJsonParseError::MissingObject: return QStringLiteral("un objet était attendu");
    case QJsonParseError::DeepNesting: return QStringLiteral("imbrication trop profonde");
    case QJsonParseError::DocumentTooLarge: return QStringLiteral("document trop grand");
    case QJsonParseError::GarbageAtEnd: return QStringLiteral("données en trop après la fin du document");
    // NoError, and any cause not listed, falls through to the generic syntax message.
    case QJsonParseError::NoError: break;
    }
    return QStringLiteral("erreur de syntaxe");
}

} // namespace

std::optional<ModeleMachine> LireInstantaneJson(const QByteArray& json, QString* erreur)
{
    // Every refusal passes through here, so erreur is written only when the result is nullopt.
    const auto refuser = [&](const QString& texte) -> std::optional<ModeleMachine> {
        if (erreur)
            *erreur = texte;
        return std::nullopt;
    };
    QJsonParseError analyse;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &analyse);
    if (analyse.error != QJsonParseError::NoError)
        return refuser(QStringLiteral("JSON invalide à la position %1 (%2)").arg(analyse.offset).arg(CauseJson(analyse.error)));
    if (!doc.isObject())
        return refuser(QStringLiteral("le document n'est pas un objet JSON"));
    const QJsonObject racine = doc.object();
    if (racine.value("format").toString() != QLatin1String(FormatInstantane))
        return refuser(QStringLiteral("ce n'est pas un instantané Korvel (format « %1 » attendu)").arg(QLatin1String(FormatInstantane)));
    const QJsonValue version = racine.value("version");
    // JSON numbers are read as doubles, so the version must be a number equal to VersionInstantane
    // exactly. A version written as text is refused.
    if (!version.isDouble() || version.toDouble() != VersionInstantane)
        return refuser(QStringLiteral("version de format non prise en charge (%1 attendue)").arg(VersionInstantane));

    Lecteur l;
    ModeleMachine m;
    // Only a missing header stops reading straight away. Every fault after it goes through Lecteur
    // and is reported at the end.
    if (!racine.value("entete").isObject())
        return refuser(QStringLiteral("l'en-tête manque"));
    const QJsonObject entete = racine.value("entete").toObject();
    m.entete.machine = l.Texte(entete, "machine");
    m.entete.texte1 = l.Texte(entete, "texte1");
    m.entete.texte2 = l.Texte(entete, "texte2");
    m.entete.version = l.Texte(entete, "version");
    const QString creation = l.Texte(entete, "creation");
    m.entete.creation = QDateTime::fromString(creation, Qt::ISODate);
    // An empty date is accepted and leaves creation invalid. Only text that fails to parse is a
    // fault.
    if (!creation.isEmpty() && !m.entete.creation.isValid())
        l.Faute(QStringLiteral("la date de création est illisible"));

    if (const auto dmi = DepuisBase64(racine.value("dmi")))
        m.tableDmi = *dmi;
    else
        l.Faute(QStringLiteral("la table DMI n'est pas du base64 valide"));

    if (!racine.value("edids").isArray())
        l.Faute(QStringLiteral("la liste des EDID manque"));
    for (const QJsonValue& v : racine.value("edids").toArray()) {
        const QJsonObject o = v.toObject();
        const auto octets = DepuisBase64(o.value("octets"));
        // A non-object entry becomes an empty object, so it lacks "octets" and is reported as bad
        // base64. The first bad EDID stops the list.
        if (!v.isObject() || !octets) {
            l.Faute(QStringLiteral("un EDID n'est pas du base64 valide"));
            break;
        }
        m.edids << EdidBrut{l.Texte(o, "connecteur"), *octets};
    }

    if (!racine.value("sections").isObject())
        l.Faute(QStringLiteral("les sections manquent"));
    const QJsonObject sections = racine.value("sections").toObject();
    // The section walk stops once any fault has been recorded, including faults from the header,
    // DMI or EDIDs above.
    for (auto it = sections.begin(); it != sections.end() && l.erreur.isEmpty(); ++it) {
        if (!it->isArray()) {
            l.Faute(QStringLiteral("la section « %1 » doit être une liste").arg(it.key()));
            break;
        }
        Elements elements;
        for (const QJsonValue& e : it->toArray()) {
            if (!e.isArray()) {
                l.Faute(QStringLiteral("un élément de la section « %1 » doit être une liste").arg(it.key()));
                break;
            }
            Element element;
            for (const QJsonValue& c : e.toArray()) {
                const QJsonArray paire = c.toArray();
                // Each field must be an array of exactly two strings. A bad field ends only its
                // own element, and the fault that it records makes the whole read fail.
                if (!c.isArray() || paire.size() != 2 || !paire[0].isString() || !paire[1].isString()) {
                    l.Faute(QStringLiteral("un champ de la section « %1 » doit être une paire de textes").arg(it.key()));
                    break;
                }
                element.Ajouter(paire[0].toString(), paire[1].toString());
            }
            elements << element;
        }
        m.sections.insert(it.key(), elements);
    }
    // Sections read before the fault are thrown away along with the model, so a caller never
    // receives a partly filled one.
    if (!l.erreur.isEmpty())
        return refuser(l.erreur);
    return m;
}

bool EnregistrerInstantane(const ModeleMachine& modele, const QString& chemin, QString* erreur)
{
    const QByteArray json = InstantaneJson(modele);
    try {
        // QFile::encodeName gives the path in the local 8-bit encoding. EcrireFichierSur reports
        // failure by throwing Erreur, whose text becomes the message.
        EcrireFichierSur(QFile::encodeName(chemin).toStdString(), std::string_view(json.constData(), std::size_t(json.size())));
    } catch (const Erreur& e) {
        if (erreur)
            *erreur = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

std::optional<ModeleMachine> OuvrirInstantane(const QString& chemin, QString* erreur)
{
    std::string octets;
    // Reads only a regular file of at most 256 MiB. errno tells an oversized file (EFBIG) apart
    // from any other failure, which is reported with its system cause.
    if (!LireFichierOrdinaire(QFile::encodeName(chemin).toStdString(), octets, std::size_t(TailleMaxFichier))) {
        if (erreur)
            *erreur = errno == EFBIG
                          ? QStringLiteral("Le fichier « %1 » est trop grand pour un instantané.").arg(chemin)
                          : QStringLiteral("Impossible d'ouvrir le fichier « %1 » : %2.")
                                .arg(chemin, QString::fromStdString(CauseSysteme(errno)));
        return std::nullopt;
    }
    QString raison;
    // A parse failure names the file by its base name followed by the reason; an open failure
    // names the full path.
    auto modele = LireInstantaneJson(QByteArray::fromStdString(octets), &raison);
    if (!modele && erreur)
        *erreur = QStringLiteral("Le fichier « %1 » n'est pas un instantané lisible : %2.").arg(QFileInfo(chemin).fileName(), raison);
    return modele;
}

} // namespace kv::sysinfo
