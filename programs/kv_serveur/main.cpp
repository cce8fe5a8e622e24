// kv_serveur: the results server of a club, a school or a company. It stores what "Publier !" and
// --publier send, shows the rankings, and serves the documents of the internet test.
//   kv_serveur [--port N] [--ecoute ADRESSE] [--base FICHIER | --base postgresql://…] [limits]
// SIGTERM or SIGINT: stops taking connections and closes the database; every answered publication
// is already committed.
#include "programs/kv_serveur/Connexions.h"
#include "programs/kv_serveur/FilBase.h"
#include "programs/kv_serveur/ServeurResultats.h"
#include "platform/KVErreur.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Printed to stdout for --help, and to stderr after an unknown option or a missing value.
constexpr char Usage[] =
    "Usage : kv_serveur [--port N] [--ecoute ADRESSE] [--base FICHIER | --base postgresql://…]\n"
    "Serveur de résultats Korvel : reçoit les publications des programmes, montre les classements\n"
    "(http://ADRESSE:PORT/ et /resultats.json) et sert les documents du test internet (/testhttp/).\n"
    "  --port N          port TCP (8080 par défaut ; 0 : un port libre, affiché au démarrage)\n"
    "  --ecoute ADRESSE  adresse d'écoute (127.0.0.1 par défaut ; 0.0.0.0 : tout le réseau)\n"
    "  --base FICHIER    base SQLite, créée si elle n'existe pas (resultats-korvel.sqlite par défaut)\n"
    "  --base postgresql://utilisateur:motdepasse@hôte:port/base\n"
    "                    serveur PostgreSQL (ou postgresql:///base?host=/dossier/des/sockets)\n"
    "  --max-connexions N          connexions ouvertes en tout (2000 par défaut ; au-delà : 503)\n"
    "  --max-connexions-client N   connexions ouvertes depuis une même adresse (64 par défaut)\n"
    "  --delai-inactivite S        une connexion sans requête est fermée après S secondes (10)\n"
    "  --delai-entetes S           une requête doit être reçue en entier en S secondes (10)\n"
    "  --delai-base S              attente maximale d'une base verrouillée ou occupée (2 secondes)\n"
    "Une ligne par requête sur la sortie d'erreur. SIGTERM ou Ctrl-C arrête le serveur proprement.\n";

// Defaults for every setting; LireOptions overwrites only the fields whose option appears on the
// command line.
struct Options {
    quint16 port = 8080;
    QString ecoute = QStringLiteral("127.0.0.1");
    QString base = QStringLiteral("resultats-korvel.sqlite");
    kv::serveur::LimitesConnexions limites;
    std::chrono::milliseconds delaiBase = kv::serveur::BaseResultats::DelaiParDefaut;
};

// "10", "0.2": seconds, from 1 ms to one hour.
bool LireSecondes(const QString& texte, std::chrono::milliseconds& delai)
{
    bool ok = false;
    const double s = texte.toDouble(&ok);
    if (!ok || !std::isfinite(s) || s < 0.001 || s > 3600)
        return false;
    // Rounded to the nearest millisecond: "0.2" gives 200 ms and "0.0015" gives 2 ms.
    delai = std::chrono::milliseconds(std::llround(s * 1000));
    return true;
}

// Each call writes one UTF-8 line to stderr; main also hands this function to ServeurResultats as
// its log output.
void Ecrire(const QString& ligne)
{
    const QByteArray octets = (ligne + QLatin1Char('\n')).toUtf8();
    std::fwrite(octets.constData(), 1, static_cast<std::size_t>(octets.size()), stderr);
}

// 0: go on; otherwise the exit code (help, bad option).
int LireOptions(const QStringList& arguments, Options& o)
{
    // Starts at 1 because index 0 is the program's own name.
    for (qsizetype k = 1; k < arguments.size(); ++k) {
        const QString& a = arguments[k];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::fputs(Usage, stdout);
            // A negative result tells main to exit with code 0 after the help text.
            return -1;
        }
        static const QStringList avecValeurs{QStringLiteral("--port"), QStringLiteral("--ecoute"), QStringLiteral("--base"),
                                             QStringLiteral("--max-connexions"), QStringLiteral("--max-connexions-client"),
                                             QStringLiteral("--delai-inactivite"), QStringLiteral("--delai-entetes"),
                                             QStringLiteral("--delai-base")};
        const bool avecValeur = avecValeurs.contains(a);
        // Refuses both an unknown option and a value option given as the last argument, with exit
        // code 2.
        if (!avecValeur || k + 1 >= arguments.size()) {
            Ecrire(avecValeur ? QStringLiteral("Valeur manquante après %1.").arg(a) : QStringLiteral("Option inconnue : %1").arg(a));
            std::fputs(Usage, stderr);
            return 2;
        }
        // The pre-increment uses up the value, so the loop resumes at the next option.
        const QString valeur = arguments[++k];
        if (a == QLatin1String("--port")) {
            bool ok = false;
            const uint port = valeur.toUInt(&ok);
            // The upper bound keeps the value inside quint16; 0 is accepted and lets the system
            // choose a free port.
            if (!ok || port > 65535) {
                Ecrire(QStringLiteral("Port incorrect : %1 (un nombre de 0 à 65535).").arg(valeur));
                return 2;
            }
            o.port = static_cast<quint16>(port);
        } else if (a == QLatin1String("--ecoute")) {
            o.ecoute = valeur;
        } else if (a.startsWith(QLatin1String("--max-connexions"))) {
            bool ok = false;
            const int n = valeur.toInt(&ok);
            if (!ok || n < 1 || n > 1000000) {
                Ecrire(QStringLiteral("%1 : nombre incorrect : %2 (de 1 à 1000000).").arg(a, valeur));
                return 2;
            }
            (a == QLatin1String("--max-connexions") ? o.limites.maxTotal : o.limites.maxParClient) = n;
        } else if (a.startsWith(QLatin1String("--delai-"))) {
            // Only names from avecValeurs get this far, so a "--delai-" option other than these
            // two is --delai-base.
            std::chrono::milliseconds& delai = a == QLatin1String("--delai-inactivite") ? o.limites.inactivite
                                               : a == QLatin1String("--delai-entetes")  ? o.limites.entetes
                                                                                        : o.delaiBase;
            if (!LireSecondes(valeur, delai)) {
                Ecrire(QStringLiteral("%1 : durée incorrecte : %2 (en secondes, par exemple 10 ou 0.5).").arg(a, valeur));
                return 2;
            }
        } else {
            o.base = valeur;
        }
    }
    // Only an explicit empty value can reach this, since the default file name is not empty.
    if (o.base.isEmpty()) {
        Ecrire(QStringLiteral("--base : chemin vide."));
        return 2;
    }
    return 0;
}

// Both ends stay -1 until main creates the socket pair; the signal handler writes to [1] and the
// notifier watches [0].
int FinSignal[2] = {-1, -1};

// Does nothing but write one byte, because write() may be called from a signal handler while Qt
// calls may not; the result is ignored.
void SurSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(FinSignal[1], &c, 1);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Options options;
    if (const int code = LireOptions(app.arguments(), options))
        return code < 0 ? 0 : code;

    // IPv6 addresses are accepted once setAddress reads them; only IPv4 text must read back
    // unchanged.
    QHostAddress adresse;
    // "0" or "127.1" would be read as 0.0.0.0 or 127.0.0.1: only the full form is taken, so that
    // the address shown is the one typed.
    if (!adresse.setAddress(options.ecoute)
        || (adresse.protocol() == QAbstractSocket::IPv4Protocol && adresse.toString() != options.ecoute)) {
        Ecrire(QStringLiteral("Adresse d'écoute incorrecte : %1 (une adresse IP complète, par exemple 0.0.0.0 "
                              "pour tout le réseau ou 127.0.0.1 pour cette machine).").arg(options.ecoute));
        return 2;
    }

    // Each connection holds a file descriptor: the hard limit is the one that counts.
    rlimit fichiers {};
    // Raises the soft limit to the hard one. If getrlimit fails, the limit is left as it was and
    // startup goes on.
    if (::getrlimit(RLIMIT_NOFILE, &fichiers) == 0 && fichiers.rlim_cur < fichiers.rlim_max) {
        fichiers.rlim_cur = fichiers.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &fichiers);
    }

    try {
        // Opened before listening: if opening throws kv::Erreur, the message is written and the
        // program ends with code 1 without taking the port.
        kv::serveur::FilBase base(options.base, options.delaiBase);
        kv::serveur::ServeurResultats serveur(base, Ecrire);
        // Counts the stored results through base.Attendre. An error is logged and shown as
        // "inconnu", so the start and stop messages are still written.
        const auto nombre = [&base]() -> QString {
            try {
                return QString::number(base.Attendre<qint64>([](kv::serveur::BaseResultats& b) { return b.Nombre(); }));
            } catch (const std::exception& e) {
                Ecrire(QString::fromStdString(e.what()));
                return QStringLiteral("inconnu");
            }
        };

        auto* tcp = serveur.CreerEcoute(options.limites);
        if (!tcp->Ecouter(adresse, options.port)) {
            const QString ou = QStringLiteral("%1:%2").arg(options.ecoute).arg(options.port);
            // Turns the common listen errors into advice for the user; any other error shows Qt's
            // own text.
            if (tcp->serverError() == QAbstractSocket::AddressInUseError)
                Ecrire(QStringLiteral("Impossible d'écouter sur %1 : le port %2 est déjà utilisé par un autre programme. "
                                      "Choisissez-en un autre avec --port.").arg(ou).arg(options.port));
            else if (tcp->serverError() == QAbstractSocket::SocketAddressNotAvailableError)
                Ecrire(QStringLiteral("Impossible d'écouter sur %1 : cette adresse n'appartient pas à cette machine.").arg(ou));
            else if (tcp->serverError() == QAbstractSocket::SocketAccessError)
                Ecrire(QStringLiteral("Impossible d'écouter sur %1 : accès refusé (un port inférieur à 1024 demande des droits "
                                      "particuliers).").arg(ou));
            else
                Ecrire(QStringLiteral("Impossible d'écouter sur %1 : %2").arg(ou, tcp->errorString()));
            return 1;
        }
        // The listener is handed to the server only after listening has succeeded.
        serveur.bind(tcp);

        // Created after the listener; SOCK_CLOEXEC keeps both ends out of any child process.
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, FinSignal) != 0) {
            Ecrire(QStringLiteral("Impossible de préparer l'arrêt sur signal."));
            return 1;
        }
        QSocketNotifier notificateur(FinSignal[0], QSocketNotifier::Read);
        QObject::connect(&notificateur, &QSocketNotifier::activated, &app, [&] {
            // Disabled at the first signal so a second SIGTERM or Ctrl-C cannot start Terminer
            // again; later bytes are left unread.
            notificateur.setEnabled(false);
            // What arrived before the signal is committed and answered, then the answers get
            // a moment to leave before the sockets close.
            serveur.Terminer([&app] { QTimer::singleShot(200, &app, &QCoreApplication::quit); });
        });
        // The handlers are installed only once the socket pair and the notifier exist, so the
        // handler always writes to a valid descriptor; until then a signal keeps its default
        // action.
        struct sigaction action {};
        action.sa_handler = SurSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);

        Ecrire(QStringLiteral("Serveur de résultats Korvel à l'écoute sur http://%1:%2/ (%3 ; résultats dans la base : %4)")
                   .arg(adresse.protocol() == QAbstractSocket::IPv6Protocol ? QLatin1Char('[') + options.ecoute + QLatin1Char(']')
                                                                             : options.ecoute,
                        QString::number(tcp->serverPort()), base.description(), nombre()));
        // Returns once the quit queued 200 ms after Terminer's callback runs.
        const int code = app.exec();
        // nombre() is called again so that the count includes what was stored during this run.
        Ecrire(QStringLiteral("Arrêt du serveur. Publications reçues depuis le démarrage : %1 ; résultats dans la base : %2.")
                   .arg(serveur.publicationsRecues())
                   .arg(nombre()));
        return code;
    } catch (const kv::Erreur& e) {
        Ecrire(QString::fromStdString(e.what()));
        return 1;
    }
}
