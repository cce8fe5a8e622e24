/*
 * Reads one publication from its raw query, checks it, and reports the first problem found as a
 * French reason in `refus`. Each `name=value` pair is matched against the eight names of Champs,
 * percent-decoded, then read as Windows-1252. Once every field is present, the values are checked
 * in a fixed order against the program description whose code equals `c`. The soumission is filled
 * as soon as all fields are present, even when a later check refuses it, so callers must test
 * `refus` first.
 */
#include "programs/kv_serveur/Soumission.h"

#include "common/noyau/KVPublication.h"
#include "platform/KVEncodage.h"

#include <QList>
#include <QRegularExpression>

#include <array>
#include <cmath>
#include <optional>

namespace kv::serveur {

namespace {

// These positions are the indices of `valeurs` in LireSoumission: 0 is `c` and 7 is `m`.
// Reordering this list means changing the assignments that read `valeurs[0]` to `valeurs[7]`.
constexpr std::array<const char*, 8> Champs{"c", "i", "d", "v", "v2", "v3", "o", "m"};

// Returns -1 for anything that is not a hex digit, in either case, so the caller can reject the
// escape.
int ValeurHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Percent-decoding to bytes; nothing when a '%' is not followed by two hex digits.
std::optional<QByteArray> DecoderPourcents(const QByteArray& brut)
{
    QByteArray octets;
    octets.reserve(brut.size());
    for (qsizetype k = 0; k < brut.size(); ++k) {
        // Only '%' escapes are decoded; a '+' stays a plus sign and is not turned into a space.
        if (brut[k] != '%') {
            octets += brut[k];
            continue;
        }
        // Both digits must lie inside the text. In "ab%4" (size 4), k is 2 and k + 2 is 4, so it
        // is refused; "%41" gives 4 * 16 + 1 = 65.
        if (k + 2 >= brut.size())
            return std::nullopt;
        const int haut = ValeurHex(brut[k + 1]);
        const int bas = ValeurHex(brut[k + 2]);
        if (haut < 0 || bas < 0)
            return std::nullopt;
        octets += static_cast<char>(haut * 16 + bas);
        // Skips the two digits just used; the loop's own increment then moves past the second one.
        k += 2;
    }
    return octets;
}

const QRegularExpression& MotifSignature()
{
    // Built once, on the first call: F, M, S and T in that order, each followed by one to three
    // digits, with nothing before or after.
    static const QRegularExpression motif(QStringLiteral("^F\\d{1,3}M\\d{1,3}S\\d{1,3}T\\d{1,3}$"));
    return motif;
}

const QString ValeurMaxTexte = QStringLiteral("1e15");

QString Refus(const char* champ, const QString& raison)
{
    return QStringLiteral("champ %1 : %2").arg(QLatin1String(champ), raison);
}

} // namespace

bool EstNombreDecimal(const QString& texte)
{
    // An optional minus sign, 1 to 15 digits, an optional fraction of 1 to 15 digits and an
    // optional lowercase exponent of 1 to 3 digits; "+5", ".5" and "1E3" do not match.
    static const QRegularExpression motif(QStringLiteral("^-?\\d{1,15}(\\.\\d{1,15})?(e[+-]?\\d{1,3})?$"));
    if (!motif.match(texte).hasMatch())
        return false;
    // "1e999" is infinite once stored and would rank first for ever.
    bool ok = false;
    const double v = texte.toDouble(&ok);
    // "2e15" matches the pattern, but 2e15 is above ValeurMax, so it is refused here.
    return ok && std::isfinite(v) && std::abs(v) <= ValeurMax;
}

LectureSoumission LireSoumission(const QByteArray& query)
{
    LectureSoumission r;
    std::array<std::optional<QString>, Champs.size()> valeurs;
    // An empty query yields no pairs, so the missing-field loop reports "champ c : absent" instead
    // of an unknown parameter.
    const QList<QByteArray> paires = query.isEmpty() ? QList<QByteArray>{} : query.split('&');
    for (const QByteArray& paire : paires) {
        const qsizetype egal = paire.indexOf('=');
        // A pair without '=' keeps its whole text as the name, so "c" alone is found and then
        // refused as having no value.
        const QByteArray nom = egal < 0 ? paire : paire.left(egal);
        std::size_t n = 0;
        while (n < Champs.size() && nom != Champs[n])
            ++n;
        if (n == Champs.size()) {
            r.refus = QStringLiteral("paramètre inconnu");
            return r;
        }
        // A repeated field is refused before its value is examined, so "c=a&c" reports "donné deux
        // fois".
        if (valeurs[n]) {
            r.refus = Refus(Champs[n], QStringLiteral("donné deux fois"));
            return r;
        }
        if (egal < 0) {
            r.refus = Refus(Champs[n], QStringLiteral("sans valeur"));
            return r;
        }
        const auto octets = DecoderPourcents(paire.mid(egal + 1));
        if (!octets) {
            r.refus = Refus(Champs[n], QStringLiteral("encodage %XX incorrect"));
            return r;
        }
        valeurs[n] = QString::fromStdString(DepuisWindows1252(octets->toStdString()));
    }
    // Every field must be given, but an empty value such as "i=" counts as given.
    for (std::size_t n = 0; n < Champs.size(); ++n) {
        if (!valeurs[n]) {
            r.refus = Refus(Champs[n], QStringLiteral("absent"));
            return r;
        }
    }
    Soumission& s = r.soumission;
    s.code = *valeurs[0];
    s.signature = *valeurs[1];
    s.materiel = *valeurs[2];
    s.valeur = *valeurs[3];
    s.valeur2 = *valeurs[4];
    s.valeur3 = *valeurs[5];
    const QString o = *valeurs[6];
    s.email = *valeurs[7];

    const DescriptionPublication* description = nullptr;
    for (const DescriptionPublication& d : ProgrammesPublication()) {
        if (s.code == QLatin1String(d.code))
            description = &d;
    }
    // The checks below run in order and only the first failure is kept; from the second branch on,
    // `description` is non-null.
    if (!description) {
        r.refus = Refus("c", QStringLiteral("programme inconnu"));
    } else if (!s.signature.isEmpty() && !(description->signatureProcesseur && MotifSignature().match(s.signature).hasMatch())) {
        // A non-empty signature is refused when the program takes none or when it does not match
        // MotifSignature; an empty signature passes this check.
        r.refus = Refus("i", description->signatureProcesseur ? QStringLiteral("signature de processeur incorrecte")
                                                              : QStringLiteral("doit être vide pour ce programme"));
    } else if (s.materiel.size() > LongueurMaxTexte) {
        // size() counts UTF-16 units, so a character outside the Basic Multilingual Plane counts
        // as two.
        r.refus = Refus("d", QStringLiteral("plus de %1 caractères").arg(LongueurMaxTexte));
    } else if (!EstNombreDecimal(s.valeur)) {
        r.refus = Refus("v", QStringLiteral("nombre décimal fini attendu (%1 au plus en valeur absolue)").arg(ValeurMaxTexte));
    } else if (!s.valeur2.isEmpty() && !EstNombreDecimal(s.valeur2)) {
        r.refus = Refus("v2", QStringLiteral("nombre décimal fini ou vide attendu (%1 au plus en valeur absolue)").arg(ValeurMaxTexte));
    } else if (!s.valeur3.isEmpty() && !EstNombreDecimal(s.valeur3)) {
        r.refus = Refus("v3", QStringLiteral("nombre décimal fini ou vide attendu (%1 au plus en valeur absolue)").arg(ValeurMaxTexte));
    } else if (o != QLatin1String("n") && !(o == QLatin1String("o") && description->caseOverclocking)) {
        // Only "n", or "o" for a program with the overclocking box, gets past this check; "N", "O"
        // and an empty value are refused.
        r.refus = Refus("o", description->caseOverclocking ? QStringLiteral("« o » ou « n » attendu")
                                                           : QStringLiteral("« n » attendu pour ce programme"));
    } else if (s.email.size() > LongueurMaxTexte) {
        r.refus = Refus("m", QStringLiteral("plus de %1 caractères").arg(LongueurMaxTexte));
    }
    // Set whatever the outcome of the checks above.
    s.overclocke = o == QLatin1String("o");
    return r;
}

} // namespace kv::serveur
