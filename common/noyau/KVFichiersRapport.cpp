#include "common/noyau/KVFichiersRapport.h"

#include "common/noyau/KV_COM.h"
#include "platform/KVEncodage.h"
#include "platform/KVErreur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

namespace kv {

namespace {

QString Repete(const char* morceau, int fois)
{
    QString s;
    for (int i = 0; i < fois; ++i)
        s += QLatin1String(morceau);
    return s;
}

QString CauseSysteme(int code)
{
    switch (code) {
    case EACCES:
    case EPERM:
        return QStringLiteral("accès refusé");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("dossier introuvable");
    case ENOSPC:
        return QStringLiteral("disque plein");
    case EROFS:
        return QStringLiteral("support en lecture seule");
    case EISDIR:
        return QStringLiteral("un dossier porte ce nom");
    default:
        return QStringLiteral("erreur d'entrée/sortie n° %1").arg(code);
    }
}

[[noreturn]] void ErreurFichier(const QString& chemin, int code)
{
    throw Erreur(QStringLiteral("Impossible d'écrire le fichier « %1 » : %2.").arg(chemin, CauseSysteme(code)).toStdString());
}

// Plain stdio so that the cause of a failure (errno) reaches the user.
void EcrireFichier(const QString& chemin, const QByteArray& contenu, const QString& nomAffiche)
{
    const QByteArray nom = QFile::encodeName(chemin);
    errno = 0;
    std::FILE* f = std::fopen(nom.constData(), "wb");
    if (!f)
        ErreurFichier(nomAffiche, errno);
    const bool ecrit = std::fwrite(contenu.constData(), 1, static_cast<std::size_t>(contenu.size()), f)
                       == static_cast<std::size_t>(contenu.size());
    const int codeEcriture = errno;
    const bool ferme = std::fclose(f) == 0;
    if (!ecrit || !ferme) {
        std::remove(nom.constData());
        ErreurFichier(nomAffiche, codeEcriture ? codeEcriture : errno);
    }
}

} // namespace

void EcritureGroupee::Ajouter(const QString& chemin, const QByteArray& contenu)
{
    const QString provisoire = chemin + QStringLiteral(".kvtmp");
    provisoires_.append(provisoire);
    EcrireFichier(provisoire, contenu, chemin);
    finaux_.append(chemin);
}

void EcritureGroupee::Remplacer()
{
    // What rename() would refuse is refused before any file is replaced.
    for (const QString& f : finaux_) {
        struct stat etat{};
        if (::stat(QFile::encodeName(f).constData(), &etat) == 0 && S_ISDIR(etat.st_mode))
            ErreurFichier(f, EISDIR);
    }
    for (qsizetype i = 0; i < finaux_.size(); ++i) {
        errno = 0;
        if (std::rename(QFile::encodeName(provisoires_[i]).constData(), QFile::encodeName(finaux_[i]).constData())
            != 0)
            ErreurFichier(finaux_[i], errno);
    }
    provisoires_.clear();
}

EcritureGroupee::~EcritureGroupee()
{
    for (const QString& p : provisoires_)
        std::remove(QFile::encodeName(p).constData());
}

QByteArray LignesWindows1252(const QStringList& lignes)
{
    QByteArray page;
    for (const QString& ligne : lignes) {
        page += QByteArray::fromStdString(VersWindows1252(ligne.toStdString()));
        page += "\r\n";
    }
    return page;
}

QByteArray PageRapport(const MotsRapport& m, int indice, const QString& appreciation)
{
    const QString t2 = m.T2.isEmpty() ? m.T : m.T2;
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
    return QDir(documents).filePath(QStringLiteral("Korvel")) + QLatin1Char('/');
}

QString DossierRapports()
{
    const QString programme = RepertoireProgramme();
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    const QString dossier = ChoisirDossierRapports(programme, QFileInfo(programme).isWritable(), documents);
    QDir().mkpath(dossier);
    return dossier;
}

} // namespace kv
