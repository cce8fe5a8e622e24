/*
 * Turns raw values into the texts that the windows and batch mode show: stop questions and
 * reasons, durations, CPU time, memory, hex and counters. It also reads a PID cell back into a
 * number. The functions share no state, and TexteTempsCPU chains SecondesArrondies into
 * TexteDuree.
 */
#include "programs/kv_processwatch/TextesProcessWatch.h"

namespace kv::processwatch {

QString QuestionArret(const QString& nom, int pid)
{
    return QStringLiteral("Stopper « %1 » (PID %2) ?").arg(nom).arg(pid);
}

QString RaisonArret(processus::ResultatArret resultat, const QString& utilisateur)
{
    using processus::ResultatArret;
    // The three successful stops share one sentence and the three system refusals share another;
    // only RefusAutreUtilisateur uses the owner's name.
    switch (resultat) {
    case ResultatArret::ArreteParFermeture:
    case ResultatArret::ArreteParTerme:
    case ResultatArret::ArreteParTuer:
        return QStringLiteral("Le process est stoppé.");
    case ResultatArret::RefusPid:
    case ResultatArret::RefusInit:
    case ResultatArret::RefusThreadNoyau:
        return QStringLiteral("C'est un process du système.");
    case ResultatArret::RefusSoiMeme:
        return QStringLiteral("C'est le process de ce programme.");
    case ResultatArret::RefusAutreUtilisateur:
        return QStringLiteral("Ce process appartient à un autre utilisateur (%1).").arg(utilisateur);
    case ResultatArret::AutreProcessus:
        return QStringLiteral("Ce process n'existe plus, ou son PID désigne maintenant un autre process.");
    case ResultatArret::EchecOuverture:
    case ResultatArret::EchecSignal:
        return QStringLiteral("Le système refuse l'accès à ce process.");
    case ResultatArret::Survivant:
        return QStringLiteral("Le process tourne encore après l'ordre de fin immédiate (SIGKILL).");
    }
    // Reached only for a value outside the listed results, which gives an empty text.
    return {};
}

std::uint64_t SecondesArrondies(std::uint64_t tics, std::uint64_t ticsParSeconde)
{
    // A zero rate gives 0 seconds rather than a division by zero.
    if (ticsParSeconde == 0)
        return 0;
    // At 100 per second, 260 gives q 2 and r 60, and 60 > 40 makes it 3. 250 gives r 50 equal to
    // 50 with q 2 even, so 2. 350 gives q 3, which is odd, so 4.
    const std::uint64_t q = tics / ticsParSeconde, r = tics % ticsParSeconde;
    // 2r compared with the divisor without overflow.
    if (r > ticsParSeconde - r || (r == ticsParSeconde - r && (q & 1) != 0))
        return q + 1;
    return q;
}

QString TexteDuree(std::uint64_t secondes)
{
    // 100000 s gives 1 day, 27 % 24 = 3 h, 1666 % 60 = 46 min and 40 s, written 1 j 03:46:40;
    // below one day the hours are not padded.
    const std::uint64_t jours = secondes / 86400, h = secondes / 3600 % 24, m = secondes / 60 % 60, s = secondes % 60;
    if (jours == 0)
        return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1 j %2:%3:%4")
        .arg(jours)
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'));
}

QString TexteTempsCPU(std::uint64_t tics, std::uint64_t ticsParSeconde)
{
    return TexteDuree(SecondesArrondies(tics, ticsParSeconde));
}

QString TexteMemoire(std::optional<std::uint64_t> octets)
{
    if (!octets)
        return SansValeur;
    // Rounds to the nearest Ko, half up: 1535 bytes give 1 Ko and 1536 give 2.
    return QStringLiteral("%1 Ko").arg(*octets / 1024 + (*octets % 1024 >= 512 ? 1 : 0));
}

QString Hexa(std::uint64_t valeur)
{
    return QStringLiteral("0x") + QString::number(valeur, 16);
}

QString TexteCompteur(std::optional<std::uint64_t> valeur)
{
    return valeur ? QString::number(*valeur) : SansValeur;
}

std::optional<std::int64_t> LirePid(const QString& cellule)
{
    bool ok = false;
    const qlonglong n = cellule.toLongLong(&ok, 10);
    if (ok)
        return n;
    // A cell such as 1f fails in decimal and reads as 31 here.
    const qlonglong h = cellule.toLongLong(&ok, 16);
    if (ok)
        return h;
    return std::nullopt;
}

} // namespace kv::processwatch
