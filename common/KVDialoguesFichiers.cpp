/*
 * Sets up Qt's non-native file dialog with a proxy model that rewrites the size and date columns
 * in French, a larger size and adjusted side bar and columns; FichiersAOuvrir and
 * FichierAEnregistrer run such a dialog modally and return the chosen paths.
 */
#include "common/KVDialoguesFichiers.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QSplitter>
#include <QTreeView>

namespace kv {

namespace {

// Qt's file model writes sizes and dates with the session's locale (QLocale::system()), not
// the program's: the two columns are written again in French.
class ColonnesFrancaises : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* fichiers = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Only display text of QFileSystemModel's size column (1) and date column (3) is
        // rewritten; other columns, roles or source models go to the base class.
        if (role != Qt::DisplayRole || !fichiers || (index.column() != 1 && index.column() != 3))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const QLocale francais(QLocale::French, QLocale::France);
        if (index.column() == 3)
            return francais.toString(fichiers->lastModified(source), QLocale::ShortFormat);
        // Folders show no size.
        if (fichiers->isDir(source))
            return QString();
        return francais.formattedDataSize(fichiers->size(source));
    }
};

} // namespace

void FranciserDialogue(QFileDialog& dialogue)
{
    // Proxy models only apply to Qt's own dialog, so the native one is turned off first.
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    dialogue.setProxyModel(new ColonnesFrancaises(&dialogue));
    // Room for the French column titles and dates, which Qt's default size cuts.
    dialogue.resize(dialogue.sizeHint().expandedTo(QSize(820, 480)));
    // The splitter and tree view are found by their object names inside Qt's dialog; if either is
    // missing its step is skipped.
    if (auto* partage = dialogue.findChild<QSplitter*>(QStringLiteral("splitter")))
        partage->setSizes({150, dialogue.width() - 150});  // "Ordinateur" whole in the side bar
    if (auto* vue = dialogue.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        // The name column takes the spare width; size, type and date fit their contents.
        vue->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int colonne = 1; colonne < 4; ++colonne)
            vue->header()->setSectionResizeMode(colonne, QHeaderView::ResizeToContents);
    }
}

QStringList FichiersAOuvrir(QWidget* parent, const QString& titre, const QString& dossier, const QString& filtres)
{
    QFileDialog d(parent, titre, dossier, filtres);
    FranciserDialogue(d);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFiles);
    if (d.exec() != QDialog::Accepted)
        return {};
    return d.selectedFiles();
}

QString FichierAEnregistrer(QWidget* parent, const QString& titre, const QString& propose, const QString& filtres)
{
    QFileDialog d(parent, titre, propose, filtres);
    FranciserDialogue(d);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    // An accepted dialog with no selection also yields an empty string.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().first();
}

} // namespace kv
