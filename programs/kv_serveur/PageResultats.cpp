/*
 * Builds the public result pages from per-program rankings. LireClassements reads them from
 * BaseResultats, then PageHtml renders an HTML page and DocumentJson a compact JSON document from
 * the same vector. A local table gives each program code its title and the labels of its optional
 * second and third values, and an empty label hides that column. In the HTML every stored text
 * passes through EchapperHtml, while JSON carries the raw texts and leaves escaping to its
 * encoder.
 */
#include "programs/kv_serveur/PageResultats.h"

#include "common/noyau/KVPublication.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace kv::serveur {

namespace {

// What the second and third values mean in each program (empty: the program sends 0 or nothing).
struct Colonnes {
    const char* code;
    const char* titre;
    // An empty string, never null, means no column: PageHtml tests only the first character.
    const char* valeur2;
    const char* valeur3;
};

constexpr Colonnes TableColonnes[] = {
    {"CPU", "Processeurs (KV-cpu)", "KV-alu", "KV-fpu"},
    {"MEM", "Mémoire (KV-mem)", "Débit L1", "Débit L2"},
    {"MT", "Multithreading (KV-mt)", "KV-mcpu", ""},
    {"MEMCARD", "Cartes mémoire (débit en écriture)", "Débit lecture", ""},
    {"GLOBAL", "Configurations (KVmark)", "", ""},
    {"HD", "Disques durs (KV-hd)", "Temps d'accès moyen", "Taux de transfert moyen"},
    {"CD", "Lecteurs de CD-ROM (KV-cd)", "Temps d'accès moyen", "Taux de transfert moyen"},
    {"INTERNET", "Connexions internet (KV-int)", "Débit (octets par seconde)", ""},
    {"VIDEO2D", "Cartes vidéo 2D (KV-video2D)", "", ""},
    {"VIDEO3D", "Cartes vidéo 3D (KV-video3D)", "", ""},
};

// Linear search over the ten entries; an unknown code falls back to the first entry (CPU), so
// callers always get a valid reference.
const Colonnes& ColonnesDe(const QString& code)
{
    for (const Colonnes& c : TableColonnes) {
        if (code == QLatin1String(c.code))
            return c;
    }
    return TableColonnes[0];
}

// "Processeur testé :" → "Processeur testé"
QString SansDeuxPoints(const char* libelle)
{
    // Trimming before and after the chop removes both the colon and the space in front of it, e.g.
    // "Processeur testé :" gives "Processeur testé".
    QString t = QString::fromUtf8(libelle).trimmed();
    if (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t.trimmed();
}

QString DateAffichee(const QDateTime& arrivee)
{
    // The HTML shows the server's local time to the minute, e.g. "05/03/2008 14:07"; the JSON
    // gives the same instant in UTC ISO 8601 instead.
    return arrivee.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

constexpr char Style[] = R"(body{font-family:"Liberation Sans",Arial,sans-serif;margin:24px;background:#ECE9D8;color:#000}
h1{font-size:22px;margin:0 0 8px}
nav{margin-bottom:16px;font-size:13px}
nav a{margin-right:10px;white-space:nowrap}
section{background:#fff;border:1px solid #A0A0A0;padding:8px 12px;margin-bottom:16px}
h2{font-size:16px;margin:4px 0 8px;color:#1E3C78}
table{border-collapse:collapse;font-size:13px}
th,td{border:1px solid #C8C8C8;padding:3px 8px;text-align:left;vertical-align:top}
th{background:#D8E9EC}
td.n{text-align:right;white-space:nowrap}
td.m{max-width:420px;overflow-wrap:anywhere}
p.vide{font-style:italic;color:#505050;margin:4px 0}
)";

} // namespace

QString EchapperHtml(const QString& texte)
{
    QString r;
    // The input size is only a lower bound: each entity adds characters, e.g. "<" takes four.
    r.reserve(texte.size());
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        switch (u) {
        case '<': r += QLatin1String("&lt;"); break;
        case '>': r += QLatin1String("&gt;"); break;
        case '&': r += QLatin1String("&amp;"); break;
        case '"': r += QLatin1String("&quot;"); break;
        case '\'': r += QLatin1String("&#39;"); break;
        default:
            // A tab (0x09) becomes U+2409 and a newline U+240A; DEL gets U+2421 and C1 controls
            // 0x80–0x9F become U+FFFD, so no invisible character reaches the page.
            if (u < 0x20)
                r += QChar(char16_t(0x2400 + u));
            else if (u == 0x7F)
                r += QChar(char16_t(0x2421));
            else if (u >= 0x80 && u < 0xA0)
                r += QChar(char16_t(0xFFFD));
            else
                r += c;
        }
    }
    return r;
}

std::vector<ClassementProgramme> LireClassements(const BaseResultats& base, const QString& code)
{
    std::vector<ClassementProgramme> liste;
    // Follows ProgrammesPublication's order. An empty code keeps every program, and a code
    // matching none yields an empty vector. Each program asks the base for at most
    // LignesParProgramme rows.
    for (const DescriptionPublication& d : ProgrammesPublication()) {
        const QString c = QLatin1String(d.code);
        if (!code.isEmpty() && c != code)
            continue;
        liste.push_back({c, base.Classement(c, LignesParProgramme)});
    }
    return liste;
}

QByteArray PageHtml(const std::vector<ClassementProgramme>& classements, bool unSeulProgramme)
{
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
                        "<title>Korvel 2008 : résultats publiés</title>\n<style>");
    h += QLatin1String(Style);
    h += QStringLiteral("</style>\n</head>\n<body>\n<h1>Korvel 2008 : résultats publiés</h1>\n<nav>");
    // The link back to the full list is shown only on a single-program page.
    if (unSeulProgramme)
        h += QStringLiteral("<a href=\"/\">Tous les programmes</a>\n");
    for (const DescriptionPublication& d : ProgrammesPublication())
        h += QStringLiteral("<a href=\"/?c=%1\">%2</a>\n").arg(QLatin1String(d.code), EchapperHtml(QString::fromUtf8(ColonnesDe(QLatin1String(d.code)).titre)));
    h += QStringLiteral("<a href=\"/resultats.json\">JSON</a></nav>\n");

    // Used only to print the row limit with French digit grouping.
    const QLocale francais(QLocale::French, QLocale::France);
    for (const ClassementProgramme& c : classements) {
        const DescriptionPublication& d = DescriptionDuModule(c.code);
        const Colonnes& col = ColonnesDe(c.code);
        h += QStringLiteral("<section id=\"%1\">\n<h2>%2</h2>\n").arg(c.code, EchapperHtml(QString::fromUtf8(col.titre)));
        // A program without results still gets its titled section, with a message in place of the
        // table.
        if (c.resultats.empty()) {
            h += QStringLiteral("<p class=\"vide\">Aucun résultat publié.</p>\n</section>\n");
            continue;
        }
        // Material and value headers come from the program's publication description, with the
        // trailing colon removed.
        h += QStringLiteral("<table>\n<tr><th>Rang</th><th>%1</th><th>%2</th>")
                 .arg(EchapperHtml(SansDeuxPoints(d.libelleMateriel)), EchapperHtml(SansDeuxPoints(d.libelleValeur)));
        // Decided once per program, so the header and every row get the same number of cells.
        const bool avec2 = *col.valeur2 != '\0';
        const bool avec3 = *col.valeur3 != '\0';
        if (avec2)
            h += QStringLiteral("<th>%1</th>").arg(EchapperHtml(QString::fromUtf8(col.valeur2)));
        if (avec3)
            h += QStringLiteral("<th>%1</th>").arg(EchapperHtml(QString::fromUtf8(col.valeur3)));
        h += QStringLiteral("<th>Publié le</th></tr>\n");
        int rang = 0;
        for (const ResultatPublie& r : c.resultats) {
            const Soumission& s = r.soumission;
            // The hardware name is escaped first and the overclock mark appended afterwards, so
            // only the em tag is live markup; an empty name becomes a placeholder.
            QString materiel = s.materiel.isEmpty() ? QStringLiteral("(non indiqué)") : EchapperHtml(s.materiel);
            if (s.overclocke)
                materiel += QStringLiteral(" <em>(overclocké)</em>");
            // Ranks count from 1 in list order, which is best first.
            h += QStringLiteral("<tr><td class=\"n\">%1</td><td class=\"m\">%2</td><td class=\"n\">%3</td>")
                     .arg(++rang)
                     .arg(materiel, EchapperHtml(s.valeur));
            if (avec2)
                h += QStringLiteral("<td class=\"n\">%1</td>").arg(EchapperHtml(s.valeur2));
            if (avec3)
                h += QStringLiteral("<td class=\"n\">%1</td>").arg(EchapperHtml(s.valeur3));
            h += QStringLiteral("<td class=\"n\">%1</td></tr>\n").arg(DateAffichee(r.arrivee));
        }
        h += QStringLiteral("</table>\n");
        // Reaching the limit means more rows may exist than are shown, e.g. 500 rows give "Les 500
        // meilleurs résultats."
        if (c.resultats.size() >= static_cast<std::size_t>(LignesParProgramme))
            h += QStringLiteral("<p class=\"vide\">Les %1 meilleurs résultats.</p>\n").arg(francais.toString(LignesParProgramme));
        h += QStringLiteral("</section>\n");
    }
    h += QStringLiteral("</body>\n</html>\n");
    // Encoded as UTF-8 to match the meta charset declared in the head.
    return h.toUtf8();
}

// Lists every program given, each with its rank, raw texts, signature and UTC date. valeur2 and
// valeur3 are always present, even where the HTML hides the column.
QByteArray DocumentJson(const std::vector<ClassementProgramme>& classements)
{
    QJsonArray programmes;
    for (const ClassementProgramme& c : classements) {
        QJsonArray resultats;
        int rang = 0;
        for (const ResultatPublie& r : c.resultats) {
            const Soumission& s = r.soumission;
            resultats.append(QJsonObject{
                {QStringLiteral("rang"), ++rang},
                {QStringLiteral("materiel"), s.materiel},
                {QStringLiteral("signature"), s.signature},
                {QStringLiteral("valeur"), s.valeur},
                {QStringLiteral("valeur2"), s.valeur2},
                {QStringLiteral("valeur3"), s.valeur3},
                {QStringLiteral("overclocke"), s.overclocke},
                {QStringLiteral("date"), r.arrivee.toUTC().toString(Qt::ISODate)},
            });
        }
        programmes.append(QJsonObject{{QStringLiteral("code"), c.code},
                                      {QStringLiteral("titre"), QString::fromUtf8(ColonnesDe(c.code).titre)},
                                      {QStringLiteral("resultats"), resultats}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("programmes"), programmes}}).toJson(QJsonDocument::Compact);
}

} // namespace kv::serveur
