#pragma once
// The rows of the firmware table's nodes, from the structures KVSmbios decodes, and the rows
// builder the other views share.
#include "sysinfo/modele/KVInfoPages.h"
#include "sysinfo/modele/KVSmbios.h"

#include <QString>
#include <optional>

namespace kv::explorateur {

// Header, separator, check and normal rows in order.
class Vue {
public:
    void Entete(const QString& libelle, const QString& valeur = {});
    void Separateur();
    void Ligne(const QString& libelle, const QString& valeur = {});
    // An unknown state is an empty box with no value.
    void Coche(const QString& libelle, std::optional<bool> coche);
    const sysinfo::LignesPage& Lignes() const { return lignes_; }

private:
    sysinfo::LignesPage lignes_;
};

// A node's caption for a structure of types 4, 6, 7, 8, 9, 10/41 (one device), 17, 26 to 29.
QString LegendeSmbios(const sysinfo::StructureSmbios& s, int sousElement = 0);
// The on-board devices a structure holds: the pairs of type 10, one for type 41.
int NombreIntegres(const sysinfo::StructureSmbios& s);

// The rows of one structure (types 0 to 9, 10/41, 16, 17, 26 to 29).
void LignesSmbios(Vue& v, const sysinfo::StructureSmbios& s, int sousElement = 0);

// Name of a structure type ("Informations BIOS"); "Type %d" for the others.
QString NomTableSmbios(int type);

// Memory type text of a type 6 module ("DIMM, SDRAM").
QString TypeModule(const sysinfo::ModuleAncienSmbios& m);

} // namespace kv::explorateur
