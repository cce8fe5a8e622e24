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
