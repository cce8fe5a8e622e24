#pragma once
// Publishing a result to the suite's results server: the words of each program, the request,
// and the two answers shown to the user. Shared by the publication dialog and the batch mode.
#include <QString>

#include <functional>
#include <span>

namespace kv {

struct DescriptionPublication {
    const char* code;        // module code sent as c=
    const char* libelleMateriel;  // Label2
    const char* libelleValeur;    // Label3
    const char* exemple;          // Label8
    bool signatureProcesseur;     // sends the processor signature as i=
    bool caseOverclocking;        // the processor program's check box
    bool secondeValeur;           // memory card: Label7 / Indice2
    bool secondServeur;           // hard disk: the service's second host
};

// The ten programs that publish, in a table.
std::span<const DescriptionPublication> ProgrammesPublication();
// The description of a module code ("CPU", "HD", …); throws kv::Erreur for an unknown code.
const DescriptionPublication& DescriptionDuModule(const QString& code);

struct DemandePublication {
    QString materiel;
    QString email;
    QString valeur, valeur2, valeur3;
    bool overclocke = false;
};

// Base address of the results server (without a final "/"), from the environment or the default.
QString ServeurResultats(const DescriptionPublication& d);

// Path and query of the request: "/indices/submit.php?c=…&m=…". The typed texts go as their
// Windows-1252 bytes, percent-encoded; the values and codes are sent as they are.
QString RequetePublication(const DescriptionPublication& d, const DemandePublication& demande,
                           const QString& signatureProcesseur);

// The server reads Windows-1252: a typed text with characters outside it would arrive as "?".
// Gives the French message that names them (empty when both texts can be sent).
QString TextesNonTransmissibles(const DemandePublication& demande);

struct ResultatPublication {
    bool reussi = false;
    long codeStatut = 0;
    QString titre;  // caption of the message box
    QString texte;  // its text ("\r" for line breaks)
};

// Sends the request (one GET, redirections followed) and gives the message to show: on failure
// the connection message, then the cause the client knows. Texts that cannot be sent are refused
// before any request.
// pomper runs while the request waits (the GUI thread keeps painting).
ResultatPublication Publier(const DescriptionPublication& d, const DemandePublication& demande,
                            const std::function<void()>& pomper = {});

} // namespace kv
