/*
 * Drive selection dialog built on the generic device chooser. The configuration names the
 * controls, requires a choice and leaves nothing preselected. Elements fills the list from
 * compter_ and decrire_, Choisi turns the chosen list index into a drive code, and TexteCible
 * gives the text under the list. Item codes and chosen codes use the same numbering.
 */
#include "programs/kv_bench_hd/KI99_SelectionHDDlg.h"

namespace kv::hd {

namespace {

kv::ConfigSelectionPeripherique ConfigSelectionHD()
{
    kv::ConfigSelectionPeripherique c;
    c.nom = QStringLiteral("SelectionHDDlg");
    c.legende = QStringLiteral("Sélection du Disque dur ");
    c.taille = QSize(440, 220);
    c.textes = {{QStringLiteral("Label1"), QStringLiteral("Korvel a détecté que votre système comporte plusieurs disques durs."), true},
                {QStringLiteral("Label2"), QStringLiteral("Veuillez sélectionner le disque dur à tester :")}};
    c.nomCadre = QStringLiteral("Label6");
    c.titreCadre = QStringLiteral(" Sélection du disque dur à tester ");
    c.nomListe = QStringLiteral("HDComboBox");
    c.descriptions = true;
    c.nomCible = QStringLiteral("DisqueATester");
    c.choixExige = true;
    c.premierCourant = false;  // nothing chosen until the user picks a drive
    return c;
}

} // namespace

TSelectionHDDlg::TSelectionHDDlg(std::function<int()> compter,
                                 std::function<DescriptionPeripherique(std::uint8_t code)> decrire, QWidget* parent)
    : TKVSelectionPeripherique(ConfigSelectionHD(), parent), compter_(std::move(compter)), decrire_(std::move(decrire))
{
}

QList<kv::ElementSelection> TSelectionHDDlg::Elements()
{
    // Reset each time the list is built, so DisqueChoisi reads 0 until Choisi runs.
    FDisque = 0;
    QList<kv::ElementSelection> elements;
    // With no count function the list is empty.
    const int n = compter_ ? compter_() : 0;
    for (int i = 1; i <= n; ++i) {
        // Items are numbered from 1 and codes from 128. With two drives, items "n°1" and "n°2" get
        // codes 128 and 129.
        const auto code = static_cast<std::uint8_t>(127 + i);
        elements.append({QStringLiteral("Disque dur physique n°%1").arg(i),
                         decrire_ ? decrire_(code) : DescriptionPeripherique{}});
    }
    return elements;
}

void TSelectionHDDlg::Choisi(int index)
{
    // Matches the codes above: index 1, the second item, gives 129.
    FDisque = static_cast<std::uint8_t>(128 + index);
}

QString TSelectionHDDlg::TexteCible(int index) const
{
    return QStringLiteral("Vomark va tester le disque n°%1").arg(index + 1);
}

} // namespace kv::hd
