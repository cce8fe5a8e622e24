/*
 * Builds the bytes of a report page and decides where reports are written. PageRapport fills a
 * fixed 19-line HTML template from a program's MotsRapport, the index and its appreciation, and
 * LignesWindows1252 turns those lines into Windows-1252 text with CR LF endings. EcritureGroupee
 * collects provisional files through Ajouter, then renames them all in Remplacer once every target
 * has passed its check. DossierRapports picks either the program folder or a subfolder of the
 * documents folder, and creates it.
 */
#include "common/noyau/KVFichiersRapport.h"

#include "common/noyau/KV_COM.h"
#include "platform/KVEncodage.h"
#include "platform/KVErreur.h"
#include "platform/KVFichierSur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kv {

namespace {

QString Repete(const char* morceau, int fois)
{
    QString s;
    for (int i = 0; i < fois; ++i)
        s += QLatin1String(morceau);
    return s;
}

} // namespace

void EcritureGroupee::Ajouter(const QString& chemin, const QByteArray& contenu)
{
    // The path goes through QFile::encodeName, the local file-system encoding, and the content is
    // handed over as a view of the QByteArray's bytes.
    provisoires_.emplace_back(QFile::encodeName(chemin).toStdString(),
                              std::string_view(contenu.constData(), static_cast<std::size_t>(contenu.size())));
}

void EcritureGroupee::Remplacer()
{
    // What would be refused is refused before any file is replaced.
    for (const FichierProvisoire& f : provisoires_) {
        // Every target is checked before the first rename, so a refused one throws while all final
        // files are still untouched.
        if (const std::string refus = RefusCible(f.Cible()); !refus.empty())
            throw Erreur("Impossible d'écrire le fichier « " + f.Cible() + " » : " + refus + ".");
    }
    for (FichierProvisoire& f : provisoires_)
        f.Remplacer();
    // Emptied after the renames, so a second call has nothing to replace.
    provisoires_.clear();
}

EcritureGroupee::~EcritureGroupee() = default;

QByteArray LignesWindows1252(const QStringList& lignes)
{
    QByteArray page;
    for (const QString& ligne : lignes) {
        page += QByteArray::fromStdString(VersWindows1252(ligne.toStdString()));
        // Every line, the last one included, ends with CR LF.
        page += "\r\n";
    }
    return page;
}

QByteArray PageRapport(const MotsRapport& m, int indice, const QString& appreciation)
{
    const QString t2 = m.T2.isEmpty() ? m.T : m.T2;
    // The title heading is split over four lines, padded with runs of non-breaking spaces, with
    // Korvel and the 2008 heading on separate lines.
    const QStringList lignes{
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<title>Korvel 2008 : ") + m.T + QStringLiteral("</title>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body bgcolor=\"white\" text=\"black\" link=\"blue\" vlink=\"purple\" alink=\"red\">"),
        QStringLiteral("<p><font face=\"Arial\" size=\"3\"><b>") + Repete("&nbsp;", 13),
        Repete("&nbsp;", 19),
        Repete("&nbsp;", 18) + QStringLiteral("Korvel"),
        QStringLiteral("2008 : ") + t2 + QStringLiteral("</b></font></p>"),
        QStringLiteral("<p><font face=\"Arial\" size=\"2\"><img src=\"") + m.C + QStringLiteral("\" width=\"")
            + QString::number(m.largeur) + QStringLiteral("\" height=\"") + QString::number(m.hauteur)
            + QStringLiteral("\" border=\"0\"></font></p>"),
        QStringLiteral("<p><font face=\"Arial\" size=\"2\"><b><u>") + m.R + QStringLiteral("</u></b></font></p>"),
        QStringLiteral("<p><font face=\"Arial\" size=\"2\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<b>") + m.I,
        QStringLiteral(": &nbsp;") + QString::number(indice)
            + QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;<img src=\"") + m.S
            + QStringLiteral("\" align=\"absmiddle\"><br><br></b> &nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<i>") + appreciation
            + QStringLiteral("</i>&nbsp;&nbsp;<br><br>"),
        QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;") + m.X + QStringLiteral("</font></p>"),
        QStringLiteral("<p><font face=\"Arial\" size=\"2\">&nbsp;</font></p>"),
        QStringLiteral("<p><font face=\"Arial\" size=\"2\">&nbsp;</font></p>"),
        QStringLiteral("<p><font face=\"Arial\" size=\"2\">&nbsp;</font></p>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    return LignesWindows1252(lignes);
}

QString ChoisirDossierRapports(const QString& dossierProgramme, bool programmeEcrivable, const QString& documents)
{
    if (programmeEcrivable)
        return dossierProgramme;
    // Example: not writable, with documents at /home/u/Documents, gives /home/u/Documents/Korvel/,
    // which ends with a slash.
    return QDir(documents).filePath(QStringLiteral("Korvel")) + QLatin1Char('/');
}

QString DossierRapports()
{
    const QString programme = RepertoireProgramme();
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // With no documents location the home directory is used instead, giving ~/Korvel/.
    if (documents.isEmpty())
        documents = QDir::homePath();
    const QString dossier = ChoisirDossierRapports(programme, QFileInfo(programme).isWritable(), documents);
    // Created on every call; mkpath also succeeds when the folder already exists.
    QDir().mkpath(dossier);
    return dossier;
}

} // namespace kv
