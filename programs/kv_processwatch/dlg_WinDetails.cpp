/*
 * Shows the details of one X11 window, read once by the caller. The title line joins the window's
 * text and class, and RemplirPagesFenetre turns the details into three lists, one per tab.
 */
#include "programs/kv_processwatch/dlg_WinDetails.h"

#include "programs/kv_processwatch/ListesProcessWatch.h"
#include "sysinfo/widgets/KVLignesInfo.h"

#include <QLineEdit>

namespace kv::processwatch {

Tdlg_WinDetails::Tdlg_WinDetails(const processus::DetailsFenetreX11& details, QWidget* parent)
    : TDialogueDetails(QStringLiteral("Window Details"), QStringLiteral("Close"), nullptr, parent)
{
    setObjectName(QStringLiteral("dlg_WinDetails"));
    // A window with empty text shows two quotes before its class.
    eName->setText(QStringLiteral("\"%1\": %2").arg(details.fenetre.texte, details.fenetre.classe));
    const PagesFenetre pages = RemplirPagesFenetre(details);
    AfficherLignes(PageLignes(QStringLiteral(" General "), QStringLiteral("GenList")), pages.general);
    AfficherLignes(PageLignes(QStringLiteral(" Styles "), QStringLiteral("SList")), pages.styles);
    AfficherLignes(PageLignes(QStringLiteral(" Class Info "), QStringLiteral("CIList")), pages.classe);
}

} // namespace kv::processwatch
