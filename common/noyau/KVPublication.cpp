/*
 * Publishes a program's result to the results server with one HTTP GET. A fixed table of ten
 * modules gives, for each code, the dialog labels and whether the request carries the processor
 * signature and the overclocking flag, has a second value, or goes to the second host. Publier
 * first refuses texts with characters outside Windows-1252. It then builds the server base from
 * the environment and the query from the request, sends it, and turns the reply into a title and a
 * French text with CR line breaks.
 */
#include "common/noyau/KVPublication.h"

#include "platform/KVCpuId.h"
#include "platform/KVEncodage.h"
#include "platform/KVErreur.h"
#include "platform/KVHttp.h"

#include <QByteArray>
#include <QStringList>

#include <array>

namespace kv {

namespace {

// code, Label2, Label3, Label8, i, check box, second value, second host
constexpr std::array<DescriptionPublication, 10> Programmes{{
    {"CPU", "Processeur testé :", "Indice KV-cpu :", "Exemple :  Core 2 Duo 6600", true, true, false, false},
    {"MEM", "Mémoire testée :", "Indice KV-mem :", "Exemple : DDR2 PC6400 sur Core 2 Duo 6600, chipset Intel P965", true, false, false, false},
    {"MT", "Processeur :", "Indice KV-mt :", "Exemple : Core 2 Duo 6600", true, false, false, false},
    {"MEMCARD", "Carte mémoire testée :", "Débit écriture :", "Exemple : Memory Stick Pro Sony 256Mo", false, false, true, false},
    {"GLOBAL", "Configuration testée :", "Indice KVmark :", "Exemple :  Core 2 Duo 6600 - 2 Go DDR2 - HD 36 Go SATA 10k", true, false, false, false},
    {"HD", "Disque dur testé :", "Indice KV-hd :", "Exemple : Western Digital Raptor SATA 36 Go", false, false, false, true},
    {"CD", "Lecteur CD testé :", "Indice KV-cd :", "Exemple : Pioneer DVD106 en IDE", false, false, false, false},
    {"INTERNET", "Votre connexion internet :", "Indice KV-internet :", "Exemple : Free ADSL 20 Mega", false, false, false, false},
    {"VIDEO2D", "Carte vidéo testée : ", "Indice KV-video2D :", "Exemple : GeForce 8800 GTS 640 Mo DDR3", false, false, false, false},
    {"VIDEO3D", "Carte vidéo testée : ", "Indice KV-video3D :", "Exemple : GeForce 8800 GTS 640 Mo DDR3 sur Core 2 Duo 6600", false, false, false, false},
}};

QString Encoder(const QString& texte)
{
    // Converted through std::string (UTF-8) and URL-encoded by EncoderUrl.
    return QString::fromStdString(EncoderUrl(texte.toStdString()));
}

} // namespace

std::span<const DescriptionPublication> ProgrammesPublication()
{
    return Programmes;
}

const DescriptionPublication& DescriptionDuModule(const QString& code)
{
    // Linear search on the code, compared exactly; an unknown code throws kv::Erreur rather than
    // returning a default module.
    for (const auto& d : Programmes) {
        if (code == QLatin1String(d.code))
            return d;
    }
    throw Erreur("Module de publication inconnu : " + code.toStdString());
}

QString ServeurResultats(const DescriptionPublication& d)
{
    // An environment variable, chosen by the module's host, overrides the default address; an
    // empty value counts as unset.
    const char* variable = d.secondServeur ? "KORVEL_SERVEUR_RESULTATS2" : "KORVEL_SERVEUR_RESULTATS";
    QString base = qEnvironmentVariable(variable);
    if (base.isEmpty())
        base = d.secondServeur ? QStringLiteral("http://resultats2.korvel.example")
                               : QStringLiteral("http://resultats.korvel.example");
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString RequetePublication(const DescriptionPublication& d, const DemandePublication& demande,
                           const QString& signatureProcesseur)
{
    // In the table only CPU sends the signature; the other modules send an empty i=.
    const QString i = d.signatureProcesseur ? signatureProcesseur : QString();
    // Only modules with the check box can send o; the others always send n.
    const QString o = (d.caseOverclocking && demande.overclocke) ? QStringLiteral("o") : QStringLiteral("n");
    // The material and the e-mail are URL-encoded; the three values are inserted as given, and an
    // empty one leaves its parameter empty.
    return QStringLiteral("/indices/submit.php?c=") + QLatin1String(d.code) + QStringLiteral("&i=") + i
           + QStringLiteral("&d=") + Encoder(demande.materiel) + QStringLiteral("&v=") + demande.valeur
           + QStringLiteral("&v2=") + demande.valeur2 + QStringLiteral("&v3=") + demande.valeur3
           + QStringLiteral("&o=") + o + QStringLiteral("&m=") + Encoder(demande.email);
}

QString TextesNonTransmissibles(const DemandePublication& demande)
{
    QStringList lignes;
    const auto verifier = [&lignes](const QString& texte, const QString& champ) {
        // Each field with such characters gives one line naming them, each in guillemets and
        // comma-separated; a field without any gives no line.
        const auto hors = CaracteresHorsWindows1252(texte.toStdString());
        if (hors.empty())
            return;
        QStringList liste;
        for (const std::string& c : hors)
            liste << QStringLiteral("« %1 »").arg(QString::fromStdString(c));
        lignes << QStringLiteral("%1 contient des caractères qui ne peuvent pas être envoyés : %2.")
                      .arg(champ, liste.join(QStringLiteral(", ")));
    };
    verifier(demande.materiel, QStringLiteral("Le matériel testé"));
    verifier(demande.email, QStringLiteral("L'e-mail"));
    if (lignes.isEmpty())
        return {};
    lignes << QStringLiteral("Le serveur de résultats n'accepte que les lettres latines : remplacez-les.");
    // Joined by CR, the same separator as Publier's own messages, with the closing advice as the
    // last line.
    return lignes.join(QLatin1Char('\r'));
}

ResultatPublication Publier(const DescriptionPublication& d, const DemandePublication& demande,
                            const std::function<void()>& pomper)
{
    // The refusal returns before the CPU signature is read and before any network request.
    if (const QString refus = TextesNonTransmissibles(demande); !refus.isEmpty()) {
        ResultatPublication r;
        r.titre = QStringLiteral("Publication impossible");
        r.texte = refus;
        return r;
    }
    // The signature is read afresh for each publication, even for modules that do not send it.
    const QString signature = QString::fromStdString(TexteSignature(LireSignatureCpu()));
    const QString url = ServeurResultats(d) + RequetePublication(d, demande, signature);
    const ReponseHttp reponse = RequeteGet(url.toStdString(), OptionsHttp{}, pomper);

    ResultatPublication r;
    r.reussi = reponse.reussi;
    r.codeStatut = reponse.codeStatut;
    // Only reponse.reussi decides the message; the status code is copied either way and shown in
    // the failure text with the HTTP error.
    if (r.reussi) {
        r.titre = QStringLiteral("Résultats envoyés");
        r.texte = QStringLiteral("Vos résultats ont bien été enregistrés.\r\rMerci de votre collaboration !");
    } else {
        r.titre = QStringLiteral("Problème de connexion");
        r.texte = QStringLiteral("Impossible d'établir la connexion avec le serveur. (erreur %1)\r"
                                 "Vérifiez que vous êtes bien connecté à Internet.\r"
                                 "Cause : %2.")
                      .arg(reponse.codeStatut)
                      .arg(QString::fromStdString(reponse.erreur));
    }
    return r;
}

} // namespace kv
