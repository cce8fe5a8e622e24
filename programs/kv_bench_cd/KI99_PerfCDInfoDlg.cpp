/*
 * Sets up the introduction page of the CD-ROM benchmark and decides, when the user moves on, which
 * drive the test page will measure. The texts, banner and help context come from a fixed
 * configuration handed to the TKVPageIntro base. PreparerTests reads the drives from the test
 * page's kernels and stops with an error box when there are none. It takes a single drive
 * directly, or asks through TSelectionCDROMDlg when there are several, then stores the letter on
 * the test page. Returning false ends the flow before any test runs.
 */
#include "programs/kv_bench_cd/KI99_PerfCDInfoDlg.h"

#include "programs/kv_bench_cd/KI99_PerfCDROMDlg.h"
#include "programs/kv_bench_cd/KI99_SelectionCDROMDlg.h"
#include "common/KVCurseur.h"
#include "common/KVMessages.h"
#include "common/KVWidgets.h"

#include <QLabel>

namespace kv::cd {

namespace {

kv::ConfigPageIntro ConfigIntroCD()
{
    kv::ConfigPageIntro c;
    c.legende = QStringLiteral("Tester les performances du lecteur de CD-ROM");
    c.titre = QStringLiteral("Mesure des performances du CD-ROM");
    c.textes = {QStringLiteral("Korvel va évaluer les performances de votre lecteur de CD."),
                QStringLiteral("Différentes mesures vont être réalisées afin de déterminer le temps d'accès moyen, le "
                               "temps d'accès maximum, le taux de transfert moyen et le taux de transfert maximum."),
                QStringLiteral("Pour effectuer ces tests, vous devez insérer un CD dans le lecteur. Le test ne peut pas "
                               "être effectué avec un CD Audio (musique). Il est également préférable de ne pas effectuer "
                               "le test avec un CD-R (CD gravé)."),
                QStringLiteral("La durée des tests varie entre 2 minutes et quelques minutes en fonction du type de "
                               "lecteur de CD-ROM.")};
    c.bandeau = QStringLiteral("•  Performances lecteur cd-rom");
    c.contexteAide = 205;
    c.pauseApresAffichageMs = 1;
    return c;
}

} // namespace

TPerfCDInfoDlg::TPerfCDInfoDlg(QWidget* parent) : TKVPageIntro(ConfigIntroCD(), parent)
{
    setObjectName(QStringLiteral("PerfCDInfoDlg"));
    kv::RenommerControles(this, {{"LabelTexte1", "Label1"}, {"LabelTexte2", "Label2"}, {"LabelTexte3", "Label9"},
                                 {"LabelTexte4", "Label7"}, {"LabelTitre", "Label12"}});
    kv::CurseurHorloge();  // the clock cursor is ready before the tests need it
}

bool TPerfCDInfoDlg::PreparerTests(kv::TKVPageTest& page)
{
    // The cast relies on the page being the TPerfCDROMDlg that main registers with
    // DefinirPageTest.
    auto& test = static_cast<TPerfCDROMDlg&>(page);
    const NoyauxCD& n = test.Noyaux();
    if (!n.presence()) {
        kv::MessageErreur(nullptr, QString::fromUtf8(AucunLecteur.titre), QString::fromUtf8(AucunLecteur.texte));
        return false;
    }
    char lettre = 0;
    // With exactly one drive no dialog is shown; with two or more the user must pick.
    if (n.compter() == 1) {
        lettre = n.premier();
    } else {
        TSelectionCDROMDlg selection(n.lettres, n.decrire);
        // Cancelled: the program ends without a word.
        if (selection.exec() != QDialog::Accepted || selection.LecteurChoisi() == 0)
            return false;
        lettre = selection.LecteurChoisi();
    }
    test.SetLecteur(lettre);
    return true;
}

} // namespace kv::cd
