/*
 * Builds the introduction page of the global benchmark from a fixed configuration: caption, title,
 * three paragraphs, banner, help context and page, and a pause. It then renames the page's
 * controls and readies the clock cursor.
 */
#include "programs/kv_bench_global/KI99_PerfGlobalesInfoDlg.h"

#include "common/KVCurseur.h"
#include "common/KVWidgets.h"

namespace kv::global {

namespace {

kv::ConfigPageIntro ConfigIntroGlobale()
{
    kv::ConfigPageIntro c;
    c.legende = QStringLiteral("Performances Globales");
    c.titre = QStringLiteral("Performances globales");
    c.textes = {QStringLiteral("Korvel va évaluer les performances globales de votre PC. L'indice de performances globales "
                               "prend en compte les performances : du processeur, de la mémoire, du disque dur et de la "
                               "carte vidéo."),
                QStringLiteral("Il va simuler différents traitements effectués couramment par votre ordinateur."),
                QStringLiteral("La durée des tests varie entre 30 secondes et quelques minutes en fonction du type de "
                               "processeur.")};
    c.bandeau = QStringLiteral("•  Performances globales");
    // The help context and help page are the same as the test page's, so help is identical before
    // and during the run.
    c.contexteAide = 201;
    c.pageAide = QStringLiteral("207.html");  // the program's own help, not the processor's
    c.pauseMs = 500;
    return c;
}

} // namespace

TPerfGlobalesInfoDlg::TPerfGlobalesInfoDlg(QWidget* parent) : TKVPageIntro(ConfigIntroGlobale(), parent)
{
    setObjectName(QStringLiteral("PerfGlobalesInfoDlg"));
    // The object names of the base page's title and three text labels are remapped; any lookup by
    // name must use the new names.
    kv::RenommerControles(this, {{"LabelTitre", "Label3"}, {"LabelTexte1", "Label1"}, {"LabelTexte2", "Label2"},
                                 {"LabelTexte3", "Label7"}});
    kv::CurseurHorloge();  // the clock cursor is ready before the tests need it
}

} // namespace kv::global
