/*
 * Holds the configuration expert's fixed tables and the functions that read them. The tables are
 * need rows per system version and per application, one level scale per component giving a name
 * and a price, and the currency rates. ConfigCourante is the one mutable state: InitialiserConfig
 * resets it to the starting row and AjouterBesoins raises it level by level. Description and
 * TextePrix turn a configuration's minimal or recommended half into component names or into a
 * converted price total. A level reaches a scale entry through Niveau, and any level with no entry
 * or no price makes the whole price unknown.
 */
#include "programs/kv_expert_config/KV_ExpertConfigData.h"

#include <algorithm>
#include <cmath>

namespace kv::config {

// clang-format off
// Minimal levels, then recommended levels: CPU, RAM, graphics, monitor, hard disk, optical drive,
// sound card, modem.
const std::array<TBesoinsConfig, NombreBesoins> BesoinsReponses = {{
    {{ 1,  1,  1, 1,  2, 2, 0, 0,   22,  4,  3, 1,  5, 5, 0, 0}},  //  1 Windows 95
    {{ 1,  2,  1, 1,  3, 2, 1, 0,   22,  4,  3, 1,  5, 5, 1, 3}},  //  2 Windows 98 / 98 SE
    {{ 3,  3,  1, 1,  3, 2, 1, 0,   22,  4,  3, 1,  5, 5, 1, 3}},  //  3 Windows ME
    {{ 5,  3,  1, 1,  3, 2, 0, 0,   22,  4,  3, 1,  5, 5, 1, 3}},  //  4 Windows NT 4
    {{11,  4,  3, 1,  5, 2, 0, 0,   30,  7,  5, 4,  8, 5, 1, 3}},  //  5 Windows 2000
    {{11,  5,  3, 1,  4, 2, 0, 0,   30, 10, 12, 4, 10, 6, 3, 4}},  //  6 Windows XP
    {{30, 10, 12, 3, 10, 5, 3, 4,   32, 13, 13, 4, 15, 6, 3, 4}},  //  7 Windows Vista
    {{23,  5, 10, 1,  8, 2, 0, 0,   30,  7, 10, 4, 10, 5, 0, 0}},  //  8 TraitementTexte (start)
    {{23,  5, 10, 1,  8, 2, 0, 0,   30,  7, 10, 4, 10, 5, 0, 0}},  //  9 Tableur
    {{23,  5, 10, 1,  8, 2, 0, 0,   30,  7, 10, 4, 10, 5, 0, 0}},  // 10 BaseDonnees
    {{23,  5, 10, 1,  8, 2, 0, 0,   30,  7, 10, 4, 10, 5, 0, 0}},  // 11 GestionBudget
    {{23,  5, 10, 3,  8, 2, 2, 0,   30,  7, 10, 4, 10, 5, 4, 4}},  // 12 TraitementSon
    {{23,  4,  1, 0,  7, 2, 2, 0,   30,  7, 10, 4, 10, 5, 4, 4}},  // 13 Musique
    {{30,  7, 10, 3,  2, 2, 0, 0,   23, 10, 13, 4, 10, 5, 0, 4}},  // 14 TraitementImages
    {{30,  7, 13, 3, 10, 2, 1, 0,   32, 12, 13, 4, 15, 6, 3, 4}},  // 15 TraitementVideo
    {{23,  5, 10, 3,  8, 2, 1, 2,   30,  7, 11, 4, 10, 5, 1, 4}},  // 16 Internet
    {{ 5,  2,  1, 1,  2, 5, 1, 0,   23,  4, 10, 2,  5, 6, 1, 3}},  // 17 Culturelle
    {{ 5,  3,  2, 1,  2, 3, 1, 0,   23,  4, 13, 1,  6, 5, 3, 3}},  // 18 JeuxAventure
    {{30,  7, 11, 2, 10, 5, 1, 0,   33, 12, 13, 3, 15, 6, 3, 4}},  // 19 JeuxArcade
    {{30,  7, 12, 3,  8, 5, 1, 4,   35, 13, 16, 4, 15, 6, 3, 4}},  // 20 Jeux3D
    {{30,  7, 12, 3,  8, 5, 1, 4,   33, 12, 16, 3, 15, 5, 3, 4}},  // 21 JeuxSimulation
    {{ 5,  3,  1, 1,  2, 2, 0, 3,   23,  4, 10, 3,  6, 5, 0, 4}},  // 22 VB
    {{ 5,  3,  1, 1,  2, 4, 0, 3,   30,  7, 10, 3, 10, 6, 0, 4}},  // 23 VC
    {{ 5,  3,  1, 1,  2, 2, 0, 3,   23,  4,  5, 1,  6, 5, 0, 4}},  // 24 VJ
    {{ 5,  3,  1, 1,  2, 2, 0, 3,   30,  7,  5, 4, 10, 5, 0, 4}},  // 25 Delphi
    {{ 5,  3,  1, 1,  2, 2, 0, 3,   23,  4,  5, 3,  6, 5, 0, 4}},  // 26 CBuilder
    {{ 5,  3,  1, 1,  2, 2, 0, 3,   23,  4,  5, 4,  6, 5, 0, 4}},  // 27 JBuilder
    {{23,  4,  5, 3,  2, 2, 0, 3,   30, 10,  5, 4, 10, 5, 0, 4}},  // 28 DevVisuel
    {{ 3,  3,  1, 1,  2, 2, 0, 3,   30,  7,  5, 3,  6, 5, 0, 4}},  // 29 DevL4G
    {{30, 10, 12, 3, 10, 5, 0, 4,   35, 13, 16, 6, 15, 6, 0, 4}},  // 30 PAO
    {{33, 10, 12, 3, 10, 5, 0, 3,   35, 13, 18, 6, 16, 7, 0, 4}},  // 31 CAO
    {{30, 12,  2, 3, 10, 7, 1, 3,   35, 13, 18, 6, 16, 6, 0, 4}},  // 32 ImageSynthese
    {{28,  7,  1, 1,  2, 1, 0, 3,   28, 12,  7, 4, 10, 6, 0, 4}},  // 33 Calcul
    {{28,  5, 12, 4,  8, 6, 3, 4,   33, 10, 13, 4, 10, 6, 3, 4}},  // 34 ConfigType: family
    {{28,  7, 12, 3,  8, 6, 2, 3,   33, 12, 13, 4, 10, 6, 3, 4}},  // 35 ConfigType: student
    {{30, 10, 12, 3, 10, 6, 1, 4,   35, 13, 16, 4, 15, 6, 3, 4}},  // 36 ConfigType: gamer
    {{34, 13, 18, 5, 16, 6, 4, 4,   37, 13, 18, 5, 16, 6, 4, 4}},  // 37 ConfigType: top power
}};

// Name i goes with need row PremierBesoinApplication + i, and the order follows the rows commented
// 8 to 33 in BesoinsReponses, so both lists must change together. These are also the names
// --applications accepts.
const std::array<std::string_view, NombreApplications> NomsApplications = {
    "TraitementTexte", "Tableur", "BaseDonnees", "GestionBudget",
    "TraitementSon", "Musique", "TraitementImages", "TraitementVideo", "Internet", "Culturelle",
    "JeuxAventure", "JeuxArcade", "Jeux3D", "JeuxSimulation",
    "VB", "VC", "VJ", "Delphi", "CBuilder", "JBuilder", "DevVisuel", "DevL4G",
    "PAO", "CAO", "ImageSynthese", "Calcul",
};

namespace {

// Scales are indexed by the level stored in a configuration. Each entry holds a name and a price
// in the unit whose rate is 1.0 in Monnaies. Levels are ordered by position, not by price: level
// 10 costs less than level 9.
constexpr NiveauComposant Processeurs[] = {
    {"486 DX2 66Mhz", 300},                                          //  0
    {"Pentium 133MHz", 400},                                         //  1
    {"Pentium 166Mhz MMX", 400},                                     //  2
    {"Pentium 200Mhz MMX", 700},                                     //  3
    {"Celeron 566 Mhz", 1400},                                       //  4
    {"Pentium II 400 Mhz", 1450},                                    //  5
    {"Pentium III 500 Mhz", 1500},                                   //  6
    {"Pentium III 600 Mhz", 1550},                                   //  7
    {"Pentium III 600 Mhz EB (FSB 133MHz - 256Ko)", 1600},           //  8
    {"Pentium III 733 Mhz EB (FSB 133MHz - 256Ko)", 1650},           //  9
    {"AMD Athlon T-Bird 900 Mhz", 1550},                             // 10
    {"Pentium III 800 Mhz EB (FSB 133MHz - 256Ko)", 1700},           // 11
    {"Pentium III 1 Ghz EB (FSB 133MHz - 256Ko)", 1700},             // 12
    {"AMD Athlon T-Bird 1 Ghz", 1600},                               // 13
    {"AMD Athlon T-Bird 1200 Mhz", 1650},                            // 14
    {"AMD Athlon T-Bird 1300 Mhz bus 266 Mhz", 1600},                // 15
    {"AMD Athlon T-Bird 1400 Mhz bus 266 Mhz", 1700},                // 16
    {"AMD Duron 1,6 Ghz", 1500},                                     // 17
    {"AMD Athlon XP 1800+ (1530 Mhz)", 1550},                        // 18
    {"AMD Athlon XP 1900+ (1600 Mhz)", 1600},                        // 19
    {"AMD Athlon XP 2000+ (1670 Mhz)", 1600},                        // 20
    {"AMD Athlon XP 2100+ (1730 Mhz)", 1650},                        // 21
    {"AMD Sempron 2400+ (1666 Mhz)", 1600},                          // 22
    {"AMD Athlon XP 2200+ (1800 Mhz)", 1600},                        // 23
    {"AMD Athlon XP 2400+ (2000 Mhz)", 1650},                        // 24
    {"AMD Athlon XP 2600+ (2085Mhz, bus 333MHz)", 1800},             // 25
    {"AMD Barton 3200+ (bus 400MHz)", 2400},                         // 26
    {"Pentium 4E 3,2 Ghz (bus 800 Mhz, 1Mo cache L2)", 3250},        // 27
    {"AMD Athlon64 3400+ (2,4 Ghz, bus 400 Mhz)", 1800},             // 28
    {"Pentium 4 560 (3,6 Ghz, bus 800 Mhz, 1Mo L2)", 3250},          // 29
    {"AMD Athlon 64 4000 (2400 Mhz, 1Mo cache L2)", 1800},           // 30
    {"Athlon64 X2 4200+ (2,2GHz, 2 Mo cache L2)", 2300},             // 31
    {"Athlon64 X2 4800+ (2,4GHz, 2 Mo cache L2)", 2320},             // 32
    {"Athlon64 X2 5600+ (2,6GHz, 2 Mo cache L2)", 2700},             // 33
    {"Athlon64 X2 6000+ (3,0GHz, 2 Mo cache L2)", 2950},             // 34
    {"Core 2 duo 6600 (2,4 Ghz, 4 Mo cache L2)", 2950},              // 35
    {"Core 2 duo X6800 (3,0 Ghz, 4 Mo cache L2)", 8100},             // 36
    {"Core 2 duo QX6700 (2,93 Ghz, 4 Mo cache L2, 4 coeurs)", 7950}, // 37
};

// As with the processors, a higher level may cost less: level 2 is priced below level 1.
constexpr NiveauComposant Memoires[] = {
    {"8 Mo RAM", 150},                        //  0
    {"16 Mo RAM", 250},                       //  1
    {"32 Mo RAM", 150},                       //  2
    {"64 Mo RAM", 200},                       //  3
    {"128 Mo RAM", 300},                      //  4
    {"256 Mo RAM", 400},                      //  5
    {"256 Mo RAM DDR", 350},                  //  6
    {"512 Mo RAM DDR", 500},                  //  7
    {"512 Mo RAM DDR PC2700", 400},           //  8
    {"512 Mo RAM DDR PC3200", 500},           //  9
    {"1024 Mo RAM DDR", 500},                 // 10
    {"512 Mo RAM Dual channel DDR", 600},     // 11
    {"1024 Mo RAM Dual channel DDR", 1250},   // 12
    {"2048 Mo RAM DDR2", 3000},               // 13
};

// Level 2 has never had a price; no combination of records reaches it.
constexpr NiveauComposant CartesVideo[] = {
    {"Carte vidéo PCI 64 bits 1Mo", 200},                                 //  0
    {"Carte vidéo PCI 64 bits 2Mo", 200},                                 //  1
    {"Carte vidéo 3D PCI 64 bits 4Mo", SansPrix},                         //  2
    {"Carte vidéo AGP 8Mo", 400},                                         //  3
    {"Carte vidéo AGP 16Mo", 500},                                        //  4
    {"Carte vidéo AGP 3D 32 Mo GeForce4 MX440 DDR", 600},                 //  5
    {"Carte vidéo AGP 3D 64 Mo GeForce4 Ti4200", 1050},                   //  6
    {"Carte vidéo AGP 3D 128 Mo GeForce4 Ti4800SE", 1000},                //  7
    {"Carte vidéo AGP 3D 128 Mo GeForce FX 5600 (DDR2)", 1150},           //  8
    {"Carte vidéo AGP 3D 128 Mo GeForce FX 5900XT (DDR2)", 1350},         //  9
    {"Carte vidéo GeForce 7300LE (256 Mo 333MHz)", 350},                  // 10
    {"Carte vidéo GeForce 7300GT (256 Mo)", 450},                         // 11
    {"Carte vidéo GeForce 6800GT (256 Mo)", 800},                         // 12
    {"Carte vidéo GeForce 7600GT (256 Mo)", 1050},                        // 13
    {"Carte vidéo GeForce 6800 Ultra (256 Mo DDR3)", 1500},               // 14
    {"Carte vidéo GeForce 7900GTX (512Mo DDR3)", 3000},                   // 15
    {"Carte vidéo GeForce 8800GTS (640Mo DDR3)", 3000},                   // 16
    {"Carte vidéo GeForce 8800GTX (768Mo DDR3)", 3700},                   // 17
    {"Carte vidéo GeForce 8800Ultra (768Mo DDR3)", 5150},                 // 18
};

// The price rises with the level, except that level 3 costs less than level 2.
constexpr NiveauComposant Moniteurs[] = {
    {"Moniteur SVGA 14 pouces", 200},   // 0
    {"Moniteur SVGA 15 pouces", 300},   // 1
    {"Ecran 15 pouces LCD", 900},       // 2
    {"Moniteur SVGA 17 pouces", 600},   // 3
    {"Ecran 17 pouces LCD", 1150},      // 4
    {"Ecran 19 pouces LCD", 1650},      // 5
    {"Moniteur SVGA 21 pouces", 4000},  // 6
};

// Levels 11 to 14 are priced far above the larger disks around them; a price is looked up by level
// alone.
constexpr NiveauComposant DisquesDurs[] = {
    {"Disque dur 500 Mo E-IDE", 50},                              //  0
    {"Disque dur 1 Go E-IDE pio4", 50},                           //  1
    {"Disque dur 3 Go UltraDMA", 100},                            //  2
    {"Disque dur 9 Go UltraDMA 7200 tr/min", 100},                //  3
    {"Disque dur 20 Go UDMA100 7200 tr/min", 100},                //  4
    {"Disque dur 40 Go UDMA100 7200 tr/min", 100},                //  5
    {"Disque dur 60 Go UDMA100 7200 tr/min", 200},                //  6
    {"Disque dur 80 Go UDMA100 7200 tr/min", 250},                //  7
    {"Disque dur 120 Go UDMA 7200 tr/min (8Mo cache)", 300},      //  8
    {"Disque dur 180 Go UDMA100 7200 tr/min", 350},               //  9
    {"Disque dur 250 Go UDMA 7200 tr/min (8Mo cache)", 400},      // 10
    {"Disque dur 9 Go SCSI-Ultra", 2350},                         // 11
    {"Disque dur 18 Go SCSI-Ultra 10000 tr/min", 2000},           // 12
    {"Disque 74 Go SATA 10000 tr/min", 950},                      // 13
    {"Disque dur 36 Go SCSI-Ultra 15000 tr/min", 2800},           // 14
    {"Disque dur 320 Go SATA2 7200 tr/min (16Mo cache)", 500},    // 15
    {"Disque 150 Go SATA 10000 tr/min (16Mo cache)", 1450},       // 16
};

// Level 0 stands for no drive. Its empty name leaves an empty line in Description, and its price
// of 0 adds nothing to the total.
constexpr NiveauComposant LecteursOptiques[] = {
    {"", 0},                                    // 0 (none)
    {"Lecteur de CD-ROM 4X", 50},               // 1
    {"Lecteur de CD-ROM 12X", 100},             // 2
    {"Lecteur de CD-ROM 24X", 150},             // 3
    {"Lecteur de CD-ROM 32X", 250},             // 4
    {"Lecteur de CD-ROM 40X", 300},             // 5
    {"Lecteur de DVD 16X / CD 40X", 350},       // 6
    {"Lecteur de DVD 10X / CD 40X SCSI", 1250}, // 7
};

// Same convention as the optical drives: level 0 is none, with an empty name and price 0.
constexpr NiveauComposant CartesSon[] = {
    {"", 0},                                  // 0 (none)
    {"Carte son 16 bits", 150},               // 1
    {"Carte son 16 bits avec WaveTable", 400},// 2
    {"Carte son 24 bits", 550},               // 3
    {"Carte son 24 bits certifiée THX", 1000},// 4
};

// Same convention again: level 0 means no modem.
constexpr NiveauComposant Modems[] = {
    {"", 0},                                  // 0 (none)
    {"Modem 28.800 bauds", 100},              // 1
    {"Modem 33.600 bauds", 100},              // 2
    {"Modem 56 K bauds (V90)", 200},          // 3
    {"Modem et connexion internet ADSL", 200},// 4
};

} // namespace

// Every rate but the franc's is the euro rate times that currency's units per euro, so a price
// is the same in every currency: 40.3399 BEF (fixed), and on the price date about 1.66 CHF,
// 1.38 USD and 1.44 CAD for one euro.
const std::array<Monnaie, NombreMonnaies> Monnaies = {{
    {"Euros", 0.1524, "Euros TTC"},
    {"Francs Français", 1.0, "Francs TTC"},
    {"Francs Belges", 6.14780076, "BEF"},             // 0.1524 × 40.3399
    {"Francs Suisses", 0.252984, "Francs Suisses"},    // 0.1524 × 1.66
    {"Dollars US", 0.210312, "Dollars US"},            // 0.1524 × 1.38
    {"Dollars Canadien", 0.219456, "Dollars Canadien"},// 0.1524 × 1.44
}};

// Printed after the prices by the batch output.
const std::string_view DatePrix = "20/07/2007";
// clang-format on

TBesoinsConfig ConfigCourante = BesoinsReponses[BesoinDepart - 1];

// Rows are numbered from 1, as in the trailing comments of BesoinsReponses: Besoin(1) is index 0
// and Besoin(37) the last profile row. 0, or anything above the table's size, throws
// std::out_of_range from at().
const TBesoinsConfig& Besoin(int numero)
{
    return BesoinsReponses.at(static_cast<std::size_t>(numero - 1));
}

// Exact, case-sensitive search. An unknown name gives 0, which is not a row number because rows
// start at 1. Otherwise the result is the row number, PremierBesoinApplication for the first name.
int BesoinApplication(std::string_view nom)
{
    const auto it = std::find(NomsApplications.begin(), NomsApplications.end(), nom);
    if (it == NomsApplications.end())
        return 0;
    return PremierBesoinApplication + static_cast<int>(it - NomsApplications.begin());
}

// An unknown component index gives an empty span, so Niveau finds nothing and the component has
// neither a name nor a price.
std::span<const NiveauComposant> Echelle(int composant)
{
    switch (composant) {
    case Processeur: return Processeurs;
    case Memoire: return Memoires;
    case CarteVideo: return CartesVideo;
    case Moniteur: return Moniteurs;
    case DisqueDur: return DisquesDurs;
    case LecteurOptique: return LecteursOptiques;
    case CarteSon: return CartesSon;
    case Modem: return Modems;
    default: return {};
    }
}

// Starts ConfigCourante over from the BesoinDepart row, dropping every level raised by earlier
// AjouterBesoins calls.
void InitialiserConfig()
{
    ConfigCourante = Besoin(BesoinDepart);
}

// Raises every entry of niveaux to the larger of the current and the given value, so levels never
// go down and the order of calls does not change the result. Example: a current level 5 merged
// with 30 becomes 30; merged with 3 it stays 5.
void AjouterBesoins(const TBesoinsConfig& besoins)
{
    for (std::size_t i = 0; i < ConfigCourante.niveaux.size(); ++i)
        ConfigCourante.niveaux[i] = std::max(ConfigCourante.niveaux[i], besoins.niveaux[i]);
}

namespace {

const NiveauComposant* Niveau(int composant, int niveau)
{
    const auto echelle = Echelle(composant);
    // Only the low seven bits choose the entry: 130 reads entry 2. -1 becomes 127, past the end of
    // every scale, so it yields null.
    const auto k = static_cast<std::size_t>(niveau & 127);
    return k < echelle.size() ? &echelle[k] : nullptr;
}

int NiveauDe(const TBesoinsConfig& config, Moitie moitie, int composant)
{
    // Picks the minimal or the recommended level of one component through the TBesoinsConfig
    // accessors.
    return moitie == Moitie::Mini ? config.Mini(composant) : config.Conseille(composant);
}

} // namespace

std::string_view NomComposant(int composant, int niveau)
{
    // An empty name comes back when the level has no entry.
    const NiveauComposant* n = Niveau(composant, niveau);
    return n ? n->nom : std::string_view();
}

std::optional<std::int32_t> PrixComposant(int composant, int niveau)
{
    const NiveauComposant* n = Niveau(composant, niveau);
    // No price, both for a level without an entry and for a SansPrix entry. A level-0 "none" entry
    // gives 0, not an empty result.
    if (!n || n->prix == SansPrix)
        return std::nullopt;
    return n->prix;
}

std::optional<std::int32_t> PrixEnFrancs(const TBesoinsConfig& config, Moitie moitie)
{
    // Adds up each component's price for the chosen half, and one unknown price makes the whole
    // total empty. Example: processor 1, memory 1, graphics 1, monitor 1, disk 2, optical 2, sound
    // 0 and modem 0 give 400 + 250 + 200 + 300 + 100 + 100 + 0 + 0 = 1350.
    std::int32_t somme = 0;
    for (int c = 0; c < NombreComposants; ++c) {
        const auto prix = PrixComposant(c, NiveauDe(config, moitie, c));
        if (!prix)
            return std::nullopt;
        somme += *prix;
    }
    return somme;
}

std::int64_t Convertir(std::int32_t francs, double taux)
{
    // Default rounding mode: to nearest, an exact half to the even neighbour.
    return static_cast<std::int64_t>(std::nearbyint(static_cast<long double>(francs) * static_cast<long double>(taux)));
}

std::string TextePrix(const TBesoinsConfig& config, Moitie moitie, int monnaie)
{
    const auto francs = PrixEnFrancs(config, moitie);
    // "?" is returned for an unknown total or a currency index outside 0..NombreMonnaies-1.
    // Otherwise the text is the rounded amount, a space and the suffix, e.g. "206 Euros TTC".
    if (!francs || monnaie < 0 || monnaie >= NombreMonnaies)
        return "?";
    const Monnaie& m = Monnaies[static_cast<std::size_t>(monnaie)];
    return std::to_string(Convertir(*francs, m.taux)) + ' ' + std::string(m.suffixe);
}

std::string Description(const TBesoinsConfig& config, Moitie moitie)
{
    // Names are joined with '\r' and no trailing separator. Empty names still take their place, so
    // the text always splits into NombreComposants parts.
    std::string texte;
    for (int c = 0; c < NombreComposants; ++c) {
        if (c > 0)
            texte += '\r';
        texte += NomComposant(c, NiveauDe(config, moitie, c));
    }
    return texte;
}

} // namespace kv::config
