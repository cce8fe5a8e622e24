#pragma once
// SMBIOS structure tables (/sys/firmware/dmi/tables/DMI, or a dmidecode dump with its entry point
// in front). The table is untrusted input: every read is bounded by the structure's own length and
// by the table's end, and a structure that runs past the end stops the walk.
#include "sysinfo/modele/KVInfoModele.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace kv::sysinfo {

struct StructureSmbios {
    std::uint8_t type = 0;
    std::uint16_t poignee = 0;
    QByteArray formatee;  // the formatted area, header included
    QStringList chaines;  // the string set, 1-based in the table

    // Reads beyond the formatted area give nothing (an older table version lacks the field).
    std::optional<std::uint8_t> Octet(int position) const;
    std::optional<std::uint16_t> Mot(int position) const;
    std::optional<std::uint32_t> Double(int position) const;
    std::optional<std::uint64_t> Quadruple(int position) const;
    // The string whose number sits at `position`; empty for 0, a missing one or a bad number.
    QString Chaine(int position) const;
};

// The structures in table order, up to the end-of-table structure (127) or the end of the bytes.
// A dump that starts with a "_SM_" or "_SM3_" entry point is read from the table address it gives.
QList<StructureSmbios> DecouperSmbios(const QByteArray& table);

// One decoding per structure type: the fields as the table gives them, read here once for every
// view (the launcher's pages, the explorer's nodes). A field the structure's version lacks is empty
// or nullopt; a string is the text of its number ("" for none).

struct BiosSmbios {  // type 0
    QString fabricant, version, date;
    std::optional<std::uint64_t> romKo;         // the ROM size field, unless it says "see the extended one" (0xFF)
    std::optional<std::uint64_t> romEtendueKo;  // the extended ROM size (3.1)
    std::optional<std::uint8_t> revisionMajeure;  // unless 0xFF (no revision)
    std::uint8_t revisionMineure = 0;
};
BiosSmbios LireBios(const StructureSmbios& s);

struct SystemeSmbios {  // type 1
    QString fabricant, modele, version, numeroSerie, uuid, sku, famille;
};
SystemeSmbios LireSysteme(const StructureSmbios& s);

struct CarteSmbios {  // type 2
    QString fabricant, modele, version, numeroSerie, etiquette, emplacement;
};
CarteSmbios LireCarte(const StructureSmbios& s);

struct BoitierSmbios {  // type 3
    QString fabricant, version, numeroSerie, etiquette;
    std::optional<int> type;  // the lock bit left out
};
BoitierSmbios LireBoitier(const StructureSmbios& s);

struct ProcesseurSmbios {  // type 4
    QString support, fabricant, version, numeroSerie, etiquette, reference;
    std::optional<int> type, miseANiveau;
    std::optional<double> tensionV;  // the current voltage, or the first one the socket takes
    std::optional<std::uint16_t> horlogeExterneMhz, vitesseMaxMhz, vitesseMhz;
    std::optional<std::uint8_t> coeurs, threads;
};
ProcesseurSmbios LireProcesseur(const StructureSmbios& s);

struct ControleurMemoireSmbios {  // type 5
    std::optional<int> entrelacementSupporte, entrelacementCourant, emplacements;
    std::optional<std::uint8_t> tailleMaxLog2;  // the largest module is 2^n MB
    std::uint16_t vitesses = 0, types = 0;      // bit sets
    std::uint8_t tensions = 0;
};
ControleurMemoireSmbios LireControleurMemoire(const StructureSmbios& s);

struct ModuleAncienSmbios {  // type 6
    QString socket;
    std::uint16_t types = 0;  // bit set
    std::uint64_t tailleMo = 0;  // 0 when not installed or unknown
    std::optional<std::uint8_t> vitesseNs;
};
ModuleAncienSmbios LireModuleAncien(const StructureSmbios& s);

struct CacheSmbios {  // type 7
    QString nom;
    int niveau = 1;
    std::uint64_t tailleMaxKo = 0, tailleKo = 0;
    std::optional<std::uint16_t> sram;  // bit set
    std::optional<std::uint8_t> vitesseNs;
    std::optional<int> type, associativite;
};
CacheSmbios LireCache(const StructureSmbios& s);

struct PortSmbios {  // type 8
    QString interne, externe;
    std::optional<int> connecteurInterne, connecteurExterne, type;
};
PortSmbios LirePort(const StructureSmbios& s);

struct EmplacementSmbios {  // type 9
    QString nom;
    std::optional<int> type, largeurBus, usage, longueur;
};
EmplacementSmbios LireEmplacement(const StructureSmbios& s);

struct IntegreSmbios {  // type 10 (several) and 41 (one)
    QString nom;
    int type = 0;  // the enabled bit left out
    bool actif = false;
};
QList<IntegreSmbios> LireIntegres(const StructureSmbios& s);

struct EnsembleMemoireSmbios {  // type 16
    std::uint64_t capaciteMaxKo = 0;
    std::optional<std::uint16_t> emplacements;
};
EnsembleMemoireSmbios LireEnsembleMemoire(const StructureSmbios& s);

struct PeripheriqueMemoireSmbios {  // type 17
    QString emplacement, banque, fabricant, numeroSerie, etiquette, reference;
    std::optional<std::uint64_t> tailleMo;  // see TailleMemoireMo
    std::optional<int> type, format;
    std::uint16_t details = 0;  // bit set
    std::optional<std::uint16_t> vitesseMhz, largeurTotale, largeurDonnees;
};
PeripheriqueMemoireSmbios LirePeripheriqueMemoire(const StructureSmbios& s);

// Probes (types 26, 28, 29): readings in mV, tenths of a degree or mA; nullopt when unknown (0x8000).
struct SondeSmbios {
    QString nom;
    int lieu = 0, etat = 0;
    std::optional<std::int16_t> maximum, minimum, resolution, tolerance, valeur;
    std::optional<std::uint16_t> precision;  // hundredths of a percent
};
SondeSmbios LireSonde(const StructureSmbios& s);

struct RefroidissementSmbios {  // type 27
    QString nom;
    int etat = 0;
    std::optional<std::uint16_t> vitesseNominale;  // rpm
};
RefroidissementSmbios LireRefroidissement(const StructureSmbios& s);

// "%1 %2" of a reading divided into its unit; empty when unknown.
QString TexteMesure(std::optional<std::int16_t> valeur, double diviseur, int decimales, const QString& unite);

// One memory device (type 17) that holds a module.
struct ModuleMemoire {
    QString emplacement;  // device locator
    QString banque;
    std::uint64_t tailleMo = 0;
    QString type;         // "DDR4"
    QString format;       // "DIMM", "SODIMM"
    int vitesseMhz = 0;
    QString fabricant, numeroSerie, reference;
};

// Size of a memory device in MB: 0 for an empty slot, nullopt when unknown. Sizes of 32 GB and
// more sit in the extended field (the short field then reads 0x7FFF).
std::optional<std::uint64_t> TailleMemoireMo(const StructureSmbios& s);

// "3.4" from an entry point (/sys/firmware/dmi/tables/smbios_entry_point); empty otherwise.
QString VersionSmbios(const QByteArray& pointEntree);

// Names of the table's enumerations; empty for a value without a name.
QString NomTypeMemoire(int code);
QString NomFormatMemoire(int code);
QString NomTypeBoitier(int code);
QString NomTypeIntegre(int code);

// Installed modules in table order; empty slots and devices of unknown size are left out.
QList<ModuleMemoire> ModulesMemoire(const QList<StructureSmbios>& structures);

// The table decoded into display elements, per kind: BIOS (0), system (1), board (2), chassis (3),
// processors (4), caches (7), ports (8), slots (9), on-board devices (10, 41), memory arrays (16),
// memory devices (17), probes (26, 27, 28, 29).
enum class GenreSmbios { Bios, Systeme, Carte, Boitier, Processeurs, Caches, Ports, Emplacements,
                         Integres, Memoire, ModulesMemoire, Sondes };
Elements ElementsSmbios(const QList<StructureSmbios>& structures, GenreSmbios genre);

} // namespace kv::sysinfo
