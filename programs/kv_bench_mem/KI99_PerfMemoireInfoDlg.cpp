/*
 * Builds the memory benchmark's introduction page from a fixed configuration handed to
 * TKVPageIntro. It then renames the base's controls to this page's names and numbers the advice
 * block's unnamed labels.
 */
#include "programs/kv_bench_mem/KI99_PerfMemoireInfoDlg.h"

#include "common/KVCurseur.h"
#include "common/KVWidgets.h"

#include <QFrame>
#include <QLabel>

namespace kv::mem {

namespace {

// Returns a new configuration on each call, passed to the base in the initializer list.
kv::ConfigPageIntro ConfigIntroMemoire()
{
    kv::ConfigPageIntro c;
    c.legende = QStringLiteral("Tester les performances du sous système mémoire (RAM, cache, bus)");
    c.titre = QStringLiteral("Mesure des performances mémoires");
    c.textes = {QStringLiteral("Korvel va évaluer les performances de votre système mémoire "),
                QStringLiteral("Différentes mesures vont être effectuées afin de déterminer la vitesse à laquelle le "
                               "système accède à la mémoire principale (RAM) et aux différents composants (cache, bus)."),
                QStringLiteral("La durée des tests varie entre quelques secondes et 2 minutes en fonction du type de mémoire.")};
    c.bandeau = QStringLiteral("•  Performances mémoire");
    c.contexteAide = 202;
    // The test page shows and processes its events first, then the rest before the run.
    c.pauseApresAffichageMs = 200;
    return c;
}

} // namespace

TPerfMemoireInfoDlg::TPerfMemoireInfoDlg(QWidget* parent) : TKVPageIntro(ConfigIntroMemoire(), parent)
{
    setObjectName(QStringLiteral("PerfMemoireInfoDlg"));
    // The page's own control names.
    kv::RenommerControles(this, {{"LabelTitre", "Label6"}, {"LabelTexte1", "Label1"}, {"LabelTexte2", "Label2"},
                                 {"LabelTexte3", "Label7"}, {"LabelConseils", "Label8"}});
    // Only labels that have text but no name are renamed, in the order findChildren returns them.
    // Numbering starts at Label9, after the Label8 given to LabelConseils above. Without a
    // BlocConseils frame, nothing is renamed.
    if (auto* bloc = findChild<QFrame*>(QStringLiteral("BlocConseils"))) {
        int n = 9;
        for (QLabel* l : bloc->findChildren<QLabel*>()) {
            if (l->objectName().isEmpty() && !l->text().isEmpty())
                l->setObjectName(QStringLiteral("Label%1").arg(n++));
        }
    }
    kv::CurseurHorloge();  // FormCreate: the clock cursor is ready before the tests need it
}

} // namespace kv::mem
