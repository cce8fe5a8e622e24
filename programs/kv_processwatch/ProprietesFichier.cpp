/*
 * Shows a non-modal properties dialog for one file. ShowFileProperties first checks that the path
 * exists, then creates TProprietesFichier. The dialog reads the file through QFileInfo and lstat
 * and lists its name, location, type, size, owner, permissions, dates and owning package as
 * label/value rows. The package name comes from the optional callback, and when there is no
 * callback or it returns an empty string the row shows "-". The dialog deletes itself when it is
 * closed.
 */
#include "programs/kv_processwatch/ProprietesFichier.h"

#include "programs/kv_processwatch/TextesProcessWatch.h"
#include "sysinfo/widgets/KVLignesInfo.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <sys/stat.h>

namespace kv::processwatch {

namespace {

using sysinfo::LigneInfo;

QString Date(const QDateTime& d)
{
    // An invalid date, such as a creation time the file system does not record, shows "-".
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : SansValeur;
}

QString Mode(const QString& chemin)
{
    struct stat s{};
    // lstat reads the link itself rather than its target, and a failed call shows "-".
    if (lstat(chemin.toLocal8Bit().constData(), &s) != 0)
        return SansValeur;
    const char* bits = "rwxrwxrwx";
    QString t;
    for (int i = 0; i < 9; ++i)
        t += (s.st_mode & (0400 >> i)) ? QLatin1Char(bits[i]) : QLatin1Char('-');
    // Example: mode 0755 gives "rwxr-xr-x (0755)". Mode 04755 gives the same letters with
    // "(4755)", because the number keeps the special bits and pads to four octal digits.
    return QStringLiteral("%1 (%2)").arg(t).arg(s.st_mode & 07777, 4, 8, QLatin1Char('0'));
}

QString Type(const QFileInfo& f)
{
    // The symlink check comes first because isDir and isFile follow links, so a link to a folder
    // is reported as a link.
    if (f.isSymLink())
        return QStringLiteral("Lien vers %1").arg(f.symLinkTarget());
    if (f.isDir())
        return QStringLiteral("Dossier");
    if (f.isFile())
        return f.isExecutable() ? QStringLiteral("Programme") : QStringLiteral("Fichier");
    return QStringLiteral("Fichier spécial");
}

} // namespace

TProprietesFichier::TProprietesFichier(const QString& chemin, const std::function<QString(const QString&)>& paquet, QWidget* parent)
    : QDialog(parent)
{
    const QFileInfo f(chemin);
    setObjectName(QStringLiteral("TProprietesFichier"));
    setWindowTitle(QStringLiteral("Propriétés de %1").arg(f.fileName()));
    resize(460, 360);
    auto* colonne = new QVBoxLayout(this);
    auto* icone = new QLabel(this);
    icone->setPixmap(QFileIconProvider().icon(f).pixmap(32, 32));
    colonne->addWidget(icone);
    auto* lignes = new sysinfo::TKVLignesInfo(this);
    lignes->setObjectName(QStringLiteral("PropList"));
    // When no owner or group name is found, the numeric id is shown instead.
    const QString proprietaire = f.owner().isEmpty() ? QString::number(f.ownerId()) : f.owner();
    const QString groupe = f.group().isEmpty() ? QString::number(f.groupId()) : f.group();
    // An empty std::function is never called, and it leads to "-".
    const QString nomPaquet = paquet ? paquet(chemin) : QString();
    lignes->Afficher({
        {LigneInfo::Style::Entete, QStringLiteral("Nom"), f.fileName()},
        {LigneInfo::Style::Normale, QStringLiteral("Emplacement"), f.absolutePath()},
        {LigneInfo::Style::Normale, QStringLiteral("Type"), Type(f)},
        {LigneInfo::Style::Normale, QStringLiteral("Taille"), QStringLiteral("%1 octets").arg(QLocale(QLocale::French).toString(f.size()))},
        {LigneInfo::Style::Separateur, {}, {}},
        {LigneInfo::Style::Normale, QStringLiteral("Propriétaire"), QStringLiteral("%1:%2").arg(proprietaire, groupe)},
        {LigneInfo::Style::Normale, QStringLiteral("Droits"), Mode(chemin)},
        {LigneInfo::Style::Separateur, {}, {}},
        {LigneInfo::Style::Normale, QStringLiteral("Créé le"), Date(f.birthTime())},
        {LigneInfo::Style::Normale, QStringLiteral("Modifié le"), Date(f.lastModified())},
        {LigneInfo::Style::Normale, QStringLiteral("Dernier accès"), Date(f.lastRead())},
        {LigneInfo::Style::Separateur, {}, {}},
        {LigneInfo::Style::Normale, QStringLiteral("Paquet"), nomPaquet.isEmpty() ? SansValeur : nomPaquet},
    });
    colonne->addWidget(lignes);
    auto* boutons = new QDialogButtonBox(this);
    // The Accept role makes the button emit accepted, which is connected to accept below.
    auto* fermer = boutons->addButton(QStringLiteral("&Fermer"), QDialogButtonBox::AcceptRole);
    fermer->setObjectName(QStringLiteral("bClose"));
    fermer->setDefault(true);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    colonne->addWidget(boutons);
}

// An empty or missing path creates nothing and returns false. QFileInfo::exists also returns false
// for a broken symlink. The dialog is a child of proprietaire and is shown non-modally.
bool ShowFileProperties(QWidget* proprietaire, const QString& chemin, const std::function<QString(const QString&)>& paquet)
{
    if (chemin.isEmpty() || !QFileInfo(chemin).exists())
        return false;
    auto* d = new TProprietesFichier(chemin, paquet, proprietaire);
    // With this attribute the dialog frees itself once closed, so the caller keeps no pointer to
    // it.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
    return true;
}

} // namespace kv::processwatch
