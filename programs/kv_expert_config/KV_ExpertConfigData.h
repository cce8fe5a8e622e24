#pragma once
// Knowledge of the configuration expert: for each of the eight components a ladder of parts (name,
// price in French francs, tax included), one requirement record per possible answer, the
// currencies, and the current requirement that the answers raise. Plain C++ without Qt: the
// expert page and the batch mode share it. Nothing here reads the machine.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kv::config {

// Components, always in this order.
enum Composant : int {
    Processeur = 0,
    Memoire = 1,
    CarteVideo = 2,
    Moniteur = 3,
    DisqueDur = 4,
    LecteurOptique = 5,
    CarteSon = 6,
    Modem = 7,
};
inline constexpr int NombreComposants = 8;

// A requirement record: 16 signed levels, 0..7 the minimal configuration, 8..15 the recommended
// one, both in component order.
struct TBesoinsConfig {
    std::array<std::int8_t, 16> niveaux{};

    std::int8_t Mini(int composant) const { return niveaux[static_cast<std::size_t>(composant)]; }
    std::int8_t Conseille(int composant) const { return niveaux[static_cast<std::size_t>(8 + composant)]; }
    bool operator==(const TBesoinsConfig&) const = default;
};

// Which half of a record a configuration is.
enum class Moitie { Mini, Conseille };

// The answer records, numbered from 1: 1..7 the Windows versions, 8..33 the applications (in the
// order of NomsApplications), 34..37 the ready-made profiles. Record 8 is also the starting record.
inline constexpr int NombreBesoins = 37;
inline constexpr int BesoinDepart = 8;
inline constexpr int PremierBesoinWindows = 1;
inline constexpr int NombreVersionsWindows = 7;
inline constexpr int PremierBesoinApplication = 8;
inline constexpr int NombreApplications = 26;
inline constexpr int PremierBesoinProfil = 34;
inline constexpr int NombreProfils = 4;

extern const std::array<TBesoinsConfig, NombreBesoins> BesoinsReponses;
// Record by its number (1..37).
const TBesoinsConfig& Besoin(int numero);

// Names of the application check boxes, in the order of their records (8..33).
extern const std::array<std::string_view, NombreApplications> NomsApplications;
// Record number of an application check box, or 0 for an unknown name.
int BesoinApplication(std::string_view nom);

// One step of a component's ladder. A level without a price holds SansPrix.
struct NiveauComposant {
    std::string_view nom;
    std::int32_t prix;
};
inline constexpr std::int32_t SansPrix = -1;

// The ladder of a component (empty for a component outside 0..7).
std::span<const NiveauComposant> Echelle(int composant);

struct Monnaie {
    std::string_view choix;    // the item of the currency list
    double taux;               // francs -> this currency
    std::string_view suffixe;  // follows the amount after one blank
};
inline constexpr int NombreMonnaies = 6;
extern const std::array<Monnaie, NombreMonnaies> Monnaies;

// The date to which the prices refer.
extern const std::string_view DatePrix;

// The current requirement, program-wide, changed only by the two operations below.
extern TBesoinsConfig ConfigCourante;

// ConfigCourante := the starting record.
void InitialiserConfig();
// Each of the 16 positions of ConfigCourante is raised to the record's level (signed comparison).
void AjouterBesoins(const TBesoinsConfig& besoins);

// Name and price (francs) of a level; levels are looked up with their low 7 bits. A level that the
// ladder does not hold has the empty name and no price, a level without a price (graphics level
// 2) no price: nothing is ever read outside the tables.
std::string_view NomComposant(int composant, int niveau);
std::optional<std::int32_t> PrixComposant(int composant, int niveau);

// Sum of the eight prices of one half in francs; none when a level has no price.
std::optional<std::int32_t> PrixEnFrancs(const TBesoinsConfig& config, Moitie moitie);
// Francs times the rate, in extended precision, rounded to the nearest integer (half to even).
std::int64_t Convertir(std::int32_t francs, double taux);
// What the page shows as a price: the converted amount in decimal, one blank and the currency's
// suffix ("465 Euros TTC"); "?" when the price is not known (a level without price, or an unknown
// currency index).
std::string TextePrix(const TBesoinsConfig& config, Moitie moitie, int monnaie);
// The eight names of one half joined by single carriage returns ('\r'); empty names keep their line.
std::string Description(const TBesoinsConfig& config, Moitie moitie);

} // namespace kv::config
