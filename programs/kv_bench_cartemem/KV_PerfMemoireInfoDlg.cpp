/*
 * Sets up the introduction page of the memory card benchmark with its texts, strip and help, and
 * keeps the volume lister it was given. When the user goes on, PreparerTests opens the volume
 * selection modally on that lister. Only if a mount point comes back is it handed to the test
 * page. Otherwise the tests do not start.
 */
#include "programs/kv_bench_cartemem/KV_PerfMemoireInfoDlg.h"

#include "programs/kv_bench_cartemem/KV_PerfMemoireDlg.h"
#include "common/KVCurseur.h"
#include "common/KVWidgets.h"

namespace kv::carte {

namespace {

kv::ConfigPageIntro ConfigIntroCarte()
{
    kv::ConfigPageIntro c;
    c.legende = QStringLiteral("Tester les performances d'une carte mémoire");
    c.titre = QStringLiteral("Mesure des performances carte mémoire");
    // The 16 Mo stated here is only text. The room check itself is EspaceSuffisant, done in the
    // selection dialog.
    c.textes = {QStringLiteral("Korvel va évaluer les performances de votre carte mémoire."),
                QStringLiteral("Des tests vont être réalisés pour mesurer les débits en lecture et en écriture. Ces tests "
                               "n'altèrent pas les fichiers déjà présents sur votre carte mémoire. "),
                QStringLiteral("Insérez ou connectez votre carte mémoire et cliquez sur suivant."),
                QStringLiteral("Votre carte mémoire doit disposer d'au moins 16 Mo d'espace libre et ne doit pas être "
                               "protégée contre l'écriture.")};
    c.bandeau = BandeauCarte;
    c.contexteAide = 202;
    c.pageAide = PageAideCarte;
    c.pauseApresAffichageMs = 200;
    return c;
}

} // namespace

TPerfMemoireInfoDlg::TPerfMemoireInfoDlg(ListeVolumes volumes, QWidget* parent)
    : TKVPageIntro(ConfigIntroCarte(), parent), volumes_(std::move(volumes))
{
    setObjectName(QStringLiteral("PerfMemoireInfoDlg"));
    kv::RenommerControles(this, {{"LabelTexte1", "Label1"}, {"LabelTexte2", "Label2"}, {"LabelTexte3", "Label7"},
                                 {"LabelTexte4", "Label3"}, {"LabelTitre", "Label6"}});
    kv::CurseurHorloge();
}

bool TPerfMemoireInfoDlg::PreparerTests(kv::TKVPageTest& page)
{
    TSelectionLecteurCarteMemoireDlg selection(volumes_);
    selection.exec();
    // Only a volume that "&OK" accepted starts the test, however the dialog was closed.
    if (selection.LecteurChoisi().empty())
        return false;
    // Unchecked cast: the page given here must be a TPerfMemoireDlg.
    static_cast<TPerfMemoireDlg&>(page).SetLecteur(selection.LecteurChoisi());
    return true;
}

} // namespace kv::carte
