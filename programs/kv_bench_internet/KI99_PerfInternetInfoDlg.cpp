/*
 * Builds the internet benchmark's introduction page from a fixed configuration (caption, title,
 * three text lines, banner and help context) handed to the TKVPageIntro base. The constructor then
 * gives the base's controls this page's own object names and readies the clock cursor.
 */
#include "programs/kv_bench_internet/KI99_PerfInternetInfoDlg.h"

#include "common/KVCurseur.h"
#include "common/KVWidgets.h"

namespace kv::internet {

namespace {

// Returns a new configuration on each call; it is a free function because the base class takes it
// in the constructor's initializer list, before the page itself exists.
kv::ConfigPageIntro ConfigIntroInternet()
{
    kv::ConfigPageIntro c;
    c.legende = QStringLiteral("Tester les performances de la connexion Internet");
    c.titre = QStringLiteral("Mesure des performances internet");
    c.textes = {QStringLiteral("Korvel va évaluer les performances de votre connexion Internet."),
                QStringLiteral("Il va simuler différents traitements effectués couramment lorsque vous vous "
                               "connectez à Internet."),
                QStringLiteral("La durée des tests varie entre 3 minutes et 10 minutes en fonction de votre connexion.")};
    c.bandeau = QStringLiteral("•  Performances internet");
    c.contexteAide = 206;
    return c;
}

} // namespace

TPerfInternetInfoDlg::TPerfInternetInfoDlg(QWidget* parent) : TKVPageIntro(ConfigIntroInternet(), parent)
{
    setObjectName(QStringLiteral("PerfInternetInfoDlg"));
    kv::RenommerControles(this, {{"LabelTexte1", "Label1"}, {"LabelTexte2", "Label2"}, {"LabelTexte3", "Label7"},
                                 {"LabelTitre", "Label12"}, {"LabelConseils", "Label8"}});
    kv::CurseurHorloge();  // the clock cursor is ready before the tests need it
}

} // namespace kv::internet
