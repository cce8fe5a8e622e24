// Disques de référence, recopiés tels quels : libellés exacts, espaces finales comprises, et
// lignes dans l'ordre d'ajout (le graphique n'est pas trié par valeur).
#include "programs/kv_bench_hd/KI99_FamillesHD.h"

#include <cstring>

namespace kv::hd {
namespace {

// Five bars at positions 1 to 5, so the family's positionVotre of 6 puts the user's bar last.
constexpr BarreReference ide[] = {
    {1, "Fujitsu MPD3 AT", 43},
    {2, "Maxtor DiamondMaxVL20", 46},
    {3, "Western Digital AC26400", 48},
    {4, "IBM Deskstar 16GP", 49},
    {5, "Quantum Fireball lct", 51},
};

// Twelve bars; the family places the user's bar at 13, after them.
constexpr BarreReference udma[] = {
    {1, "Seagate Barracuda ATA", 73},
    {2, "Fujitsu 2.5\" 5400 tr/min (portable)", 75},
    {3, "IBM Deskstar 75GXP", 82},
    {4, "Maxtor Diamond Max Plus D740X", 80},
    {5, "IBM Deskstar 60GXP", 91},
    {6, "Western Digital 8Mo cache", 93},
    {7, "IBM Deskstar 120GXP", 97},
    {8, "IBM Deskstar 180GXP", 99},
    {9, "HITACHI T7K250 160 Go 8Mo cache /UDMA133", 115},
    {10, "Western Digital 250Go Special Edition / SATA", 116},
    {11, "MAXTOR DiamondMax 250 Go 16 Mo / SATA ", 128},
    {12, "MAXTOR Maxline III 300 Go/ SATA2 ", 163},
};

// Twelve bars again, with the user's bar following at 13.
constexpr BarreReference scsi[] = {
    {1, "Fujistu Série MAG", 77},
    {2, "Western Digital WDE 18310", 81},
    {3, "IBM UltraStar 36LZX", 82},
    {4, "Seagate 18XL", 88},
    {5, "Quantum Atlas 10K II Ultra160", 92},
    {6, "IBM Ultrastar 146Z10 / 10K ", 110},
    {7, "Western Digital Raptor 36Go / 10K SATA", 132},
    {8, "IBM UltraStar 36Z15 36Go / 15K SCSI", 141},
    {9, "Maxtor Atlas 36 Go / 15K SCSI", 142},
    {10, "Western Digital Raptor 74Go / 10K SATA", 146},
    {11, "2xWestern Digital Raptor 36Go / 10K SATA en RAID0", 159},
    {12, "Seagate Cheetah 36 Go / 15K SCSI", 174},
};

// The order here is the order of the radio buttons the results page creates, one per row. Each
// entry's radio name is the key FamilleParRadio matches.
constexpr FamilleHD familles[] = {
    {"RadioIDE", "Disques durs IDE/E-IDE", "CompareToIDEClick",
     "Performances de votre disque dur comparées aux disques IDE / E-IDE", ide, 6},
    {"RadioUDMA", "Disques durs IDE-UDMA66/100/133 et SATA à 7200 tr/min", "CompareToUDMAClick",
     "Performances de votre disque dur comparées aux disques IDE UDMA66/100 et SATA à 7200tr", udma, 13},
    {"RadioSCSI", "Disques durs SATA et SCSI (I/II/III) 10 000 tr/min - 15 000 tr/min", "CompareToSCSI_II",
     "Performances de votre disque dur comparées aux disques SCSI 2 10k et SATA 10k", scsi, 13},
};

} // namespace

// A view over the static table, valid for the whole program, so callers may keep references to its
// entries.
std::span<const FamilleHD> FamillesHD()
{
    return familles;
}

// Linear search by exact name with strcmp, so the argument must be non-null. The first match is
// returned, and nullptr when none of the three names matches.
const FamilleHD* FamilleParRadio(const char* radio)
{
    for (const FamilleHD& f : familles) {
        if (std::strcmp(f.radio, radio) == 0)
            return &f;
    }
    return nullptr;
}

} // namespace kv::hd
