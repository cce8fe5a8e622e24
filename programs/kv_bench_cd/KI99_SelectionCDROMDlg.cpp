/*
 * Lets the user pick one optical drive among several, using the shared device selection dialog.
 * The fixed configuration names the dialog's labels, frame, combo box and target label, and asks
 * for descriptions and a required choice. Elements fills the list from the letters callback, and
 * TexteCible names the drive under the list. Valider and Annule set the chosen letter that
 * PreparerTests reads through LecteurChoisi.
 */
#include "programs/kv_bench_cd/KI99_SelectionCDROMDlg.h"

#include <QComboBox>

namespace kv::cd {

namespace {

kv::ConfigSelectionPeripherique ConfigSelectionCD()
{
    kv::ConfigSelectionPeripherique c;
    c.nom = QStringLiteral("SelectionCDROMDlg");
    c.legende = QStringLiteral("Sélection du lecteur de CD-ROM");
    c.taille = QSize(440, 260);
    c.textes = {{QStringLiteral("Label1"), QStringLiteral("Korvel a détecté que votre système comporte plusieurs lecteurs de CD."), true},
                {QStringLiteral("Label3"), QStringLiteral("(CD-ROM / CD-R / CD-RW)")}};
    c.nomCadre = QStringLiteral("Label6");
    c.titreCadre = QStringLiteral(" Sélection du lecteur CD à tester");
    c.textesCadre = {{QStringLiteral("Label2"), QStringLiteral("Veuillez sélectionner le lecteur de CD à tester :")}};
    c.nomListe = QStringLiteral("ComboCDROM");
    c.descriptions = true;
    c.nomCible = QStringLiteral("CDATester");
    c.choixExige = true;
    return c;
}

} // namespace

TSelectionCDROMDlg::TSelectionCDROMDlg(std::function<std::vector<char>()> lettres,
                                       std::function<DescriptionPeripherique(char lettre)> decrire, QWidget* parent)
    : TKVSelectionPeripherique(ConfigSelectionCD(), parent), lettres_(std::move(lettres)), decrire_(std::move(decrire))
{
}

QList<kv::ElementSelection> TSelectionCDROMDlg::Elements()
{
    // The choice is cleared each time the list is rebuilt. With no letters callback the list stays
    // empty, and without decrire each entry gets an empty description.
    lettre_ = 0;
    QList<kv::ElementSelection> elements;
    if (lettres_) {
        for (char l : lettres_())
            elements.append({QStringLiteral("%1:").arg(QLatin1Char(l)), decrire_ ? decrire_(l) : DescriptionPeripherique{}});
    }
    return elements;
}

QString TSelectionCDROMDlg::TexteCible(int index) const
{
    // The first character of an item is its letter, so "E:" gives "Korvel va tester le lecteur
    // E:".
    return QStringLiteral("Korvel va tester le lecteur %1:").arg(Liste()->itemText(index).left(1));
}

bool TSelectionCDROMDlg::Valider(int)
{
    const QString item = Liste()->currentText();
    // An empty list gives 0, which the caller treats like a cancel; Valider itself never refuses.
    lettre_ = item.isEmpty() ? 0 : item.at(0).toLatin1();
    return true;
}

} // namespace kv::cd
