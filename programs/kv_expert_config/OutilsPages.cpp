/*
 * Builds the frame shared by the expert's pages: caption, strip text in the label Label12, help
 * context, and the size the caller gives.
 */
#include "programs/kv_expert_config/OutilsPages.h"

namespace kv::config {

kv::ConfigFenetreBandeau CadreExpert(QSize taille)
{
    kv::ConfigFenetreBandeau c;
    c.legende = QStringLiteral("Expert Configuration");
    c.taille = taille;
    c.bandeau = QStringLiteral("•  Expert configuration");
    c.nomLibelleBandeau = QStringLiteral("Label12");
    c.contexteAide = ContexteAide;
    return c;
}

} // namespace kv::config
