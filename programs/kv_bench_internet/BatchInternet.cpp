/*
 * Batch description of the internet benchmark. Its measurement function times the downloads from
 * ServeurTestHttp() with the captured environment. A failure becomes an Erreur thrown with the
 * window's message and the failed request. On success it builds the result from the server, each
 * timed document as JSON, total bytes, duration, rate, bit rate, index, class and publication
 * values. The report is only written when asked for, through the results page's RapportSansPage.
 */
#include "programs/kv_bench_internet/BatchInternet.h"

#include "programs/kv_bench_internet/KI99_PerfInternetChartDlg.h"
#include "platform/KVErreur.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kv::internet {

ProgrammeBatch ProgrammeBatchInternet(kv::EnvironnementInternet env)
{
    ProgrammeBatch p;
    p.nom = QStringLiteral("kv_bench_internet");
    p.codePublication = QStringLiteral("INTERNET");
    // The environment is captured by value. The batch arguments are not used by the measurement.
    p.mesurer = [env](const ArgumentsBatch&) {
        const std::string serveur = ServeurTestHttp();
        MesuresInternet m;
        if (const auto echec = MesurerInternet(serveur, m, env)) {
            // The window's message, then what the client saw.
            std::string texte = TexteEchecInternet(*echec);
            // The window text separates paragraphs with "\r\r". Turning each '\r' into '\n' makes
            // "A\r\rB" print as "A", a blank line, then "B".
            for (char& c : texte)
                if (c == '\r')
                    c = '\n';
            // The last line joins the cause, the server and the path, with the path appended
            // directly after the server.
            throw Erreur(texte + "\n" + echec->cause + " : " + serveur + echec->chemin);
        }

        // One object per timed document, with its path, byte count and duration in ms.
        QJsonArray documents;
        for (const MesureDocument& d : m.documents)
            documents.append(QJsonObject{{QStringLiteral("chemin"), QString::fromStdString(d.chemin)},
                                         {QStringLiteral("octets"), static_cast<qint64>(d.octets)},
                                         {QStringLiteral("duree_ms"), static_cast<qint64>(d.dureeMs)}});

        ConstructeurResultat r(QStringLiteral("Korvel 2008 : performances connexion internet"));
        r.Valeur(QStringLiteral("serveur"), QString::fromStdString(serveur),
                 QStringLiteral("Serveur de test : ") + QString::fromStdString(serveur))
            .Valeur(QStringLiteral("documents"), documents,
                    m.documentSeul ? QStringLiteral("Document chronométré : %1").arg(QString::fromUtf8(DocumentSeul.chemin))
                                   : QStringLiteral("Documents chronométrés : la série de 4 Ko à 1024 Ko"))
            .Valeur(QStringLiteral("octets"), static_cast<qint64>(m.octets),
                    QStringLiteral("Octets reçus : %1").arg(m.octets))
            .Valeur(QStringLiteral("duree_ms"), static_cast<qint64>(m.dureeMs),
                    QStringLiteral("Durée : %1 ms").arg(m.dureeMs))
            .Valeur(QStringLiteral("debit"), static_cast<qint64>(m.debit),
                    QStringLiteral("Débit moyen : ") + TexteDebitMoyen(m.debit))
            .Ligne(TexteBitsParSeconde(m.debit))
            .Indice(QStringLiteral("kv_internet"), QStringLiteral("KV-int"), m.indice)
            .Appreciation(ClasserPerformance(m.indice, EchelleInternet))
            .Publication(QString::number(m.indice), QString::number(m.debit), QStringLiteral("0"))
            .Rapport([indice = m.indice] { return TPerfInternetChartDlg::RapportSansPage(indice); });
        return r.Resultat();
    };
    return p;
}

} // namespace kv::internet
