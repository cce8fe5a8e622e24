#include "programs/kv_processwatch/dlg_DrvDetails.h"

#include "programs/kv_processwatch/ListesProcessWatch.h"
#include "programs/kv_processwatch/ProprietesFichier.h"
#include "sysinfo/widgets/KVLignesInfo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv::processwatch {

Tdlg_DrvDetails::Tdlg_DrvDetails(const SourcesProcessWatch& sources, const composants::Driver& driver, sysinfo::TEtatTri* tri,
                                 QWidget* parent)
    : TDialogueDetails(QStringLiteral("Détails du driver"), QStringLiteral("&Fermer"), tri, parent)
{
    setObjectName(QStringLiteral("dlg_DrvDetails"));
    // A module built into the kernel image has no file: its name stands in.
    eName->setText(driver.chemin.isEmpty() ? driver.nom : driver.chemin);
    QVBoxLayout* colonne = nullptr;
    auto* general = PageLignes(QStringLiteral(" Général"), QStringLiteral("GenList"), &colonne);
    AfficherLignes(general, LignesDriver(sources.detailsDriver ? sources.detailsDriver(driver) : composants::DetailsDriver{}));
    auto* proprietes = BoutonSous(colonne, QStringLiteral("Button4"), QStringLiteral("Propriétés..."));
    const QString chemin = driver.chemin;
    const auto paquet = sources.paquet;
    connect(proprietes, &QPushButton::clicked, this, [this, chemin, paquet] { ShowFileProperties(this, chemin, paquet); });
    // Nothing of a module is a handle: the page stays empty, with its columns.
    PageColonnes(QStringLiteral(" Handles "), QStringLiteral("HList"),
                 {{QStringLiteral("Handle"), 60}, {QStringLiteral("Type"), 90}, {QStringLiteral("Access"), 70}, {QStringLiteral("Name"), 250}});
}

} // namespace kv::processwatch
