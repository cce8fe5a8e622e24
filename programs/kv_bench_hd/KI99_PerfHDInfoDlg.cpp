/*
 * Introduction page of the hard disk benchmark, built from a configuration of caption, title, six
 * paragraphs, banner and help context. PreparerTests gets the test page before the tests run and
 * sets its drive code. The code stays 128 unless the layer counts more than one drive. In that
 * case a modal selection dialog built on the same layer functions lets the user choose, and
 * cancelling it returns false without setting any drive on the page.
 */
#include "programs/kv_bench_hd/KI99_PerfHDInfoDlg.h"

#include "programs/kv_bench_hd/KI99_PerfHDDlg.h"
#include "programs/kv_bench_hd/KI99_SelectionHDDlg.h"
#include "common/KVCurseur.h"
#include "common/KVWidgets.h"

#include <QLabel>

namespace kv::hd {

namespace {

kv::ConfigPageIntro ConfigIntroHD()
{
    kv::ConfigPageIntro c;
    c.legende = QStringLiteral("Tester les performances du disque dur");
    c.titre = QStringLiteral("Mesure des performances disque dur");
    c.textes = {QStringLiteral("Korvel va évaluer les performances de votre disque dur."),
                QStringLiteral("Différentes mesures vont être réalisées afin de déterminer le temps d'accès moyen, le "
                               "temps d'accès maximum, le taux de transfert moyen et le taux de transfert maximum."),
                QStringLiteral("La durée des tests varie entre 1 minute et quelques minutes en fonction du type de disque dur."),
                QStringLiteral("Korvel n'effectue aucune opération d'écriture."),
                QStringLiteral("Ces tests vont faire travailler votre disque dur. Celui-ci peut avoir une activité \"bruyante\". "),
                QStringLiteral("Ceci est normal et sans risque pour vos données.")};
    c.bandeau = QStringLiteral("•  Performances disque dur");
    c.contexteAide = 203;
    return c;
}

} // namespace

TPerfHDInfoDlg::TPerfHDInfoDlg(QWidget* parent) : TKVPageIntro(ConfigIntroHD(), parent)
{
    setObjectName(QStringLiteral("PerfHDInfoDlg"));
    // The form's own names of the labels.
    kv::RenommerControles(this, {{"LabelTexte1", "Label1"}, {"LabelTexte2", "Label2"}, {"LabelTexte3", "Label7"},
                                 {"LabelTexte4", "Label4"}, {"LabelTexte5", "Label9"}, {"LabelTexte6", "Label5"},
                                 {"LabelTitre", "Label6"}});
    // Prepared here so the clock cursor is already available before the tests need it.
    kv::CurseurHorloge();  // the clock cursor is ready before the tests need it
}

bool TPerfHDInfoDlg::PreparerTests(kv::TKVPageTest& page)
{
    // The cast relies on the registered test page being a TPerfHDDlg. main registers it with
    // DefinirPageTest.
    auto& test = static_cast<TPerfHDDlg&>(page);
    // 128 is also TPerfHDDlg's default drive code and Choisi's code for the first list item. A
    // single drive therefore needs no dialog.
    std::uint8_t code = 128;
    if (test.Noyaux().compterDisques() > 1) {
        // The dialog receives the layer's own count and description functions, so its list matches
        // the count just tested.
        TSelectionHDDlg selection(test.Noyaux().compterDisques, test.Noyaux().decrire);
        if (selection.exec() != QDialog::Accepted)
            return false;
        code = selection.DisqueChoisi();
    }
    test.SetDisque(code);
    return true;
}

} // namespace kv::hd
