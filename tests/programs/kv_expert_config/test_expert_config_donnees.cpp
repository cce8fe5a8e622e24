// The configuration expert's tables compared byte for byte with a transcription made separately
// (donnees/expert_config.tsv), then the four operations, the prices and the descriptions.
#include "programs/kv_expert_config/KV_ExpertConfigData.h"
#include "programs/kv_expert_config/ReponsesConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace kv::config;

// Splits a line at every tab and keeps empty fields, so "a\t\tb" gives {"a", "", "b"} and a line
// with no tab gives one field holding the whole line.
std::vector<std::string> decouper(const std::string& ligne)
{
    std::vector<std::string> champs;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t tab = ligne.find('\t', debut);
        // With no tab left, a length of npos makes substr take the rest of the line; otherwise the
        // length is the field's width, e.g. "ab\tc" from 0 finds the tab at 2 and takes "ab".
        champs.push_back(ligne.substr(debut, tab == std::string::npos ? std::string::npos : tab - debut));
        if (tab == std::string::npos)
            return champs;
        debut = tab + 1;
    }
}

// Parses a whole field as an int. std::stoi throws on a field without digits or out of range, and
// the check on fin rejects trailing text, so "12x" throws where stoi alone would return 12.
int entier(const std::string& t)
{
    std::size_t fin = 0;
    const int v = std::stoi(t, &fin);
    if (fin != t.size())
        throw std::invalid_argument("entier mal écrit : " + t);
    return v;
}

// Parses a whole field as a double with strtod, rejecting trailing text and range errors, so the
// value can be compared bit for bit with the table's rate.
double reel(const std::string& t)
{
    char* fin = nullptr;
    // errno has to be cleared first, since strtod sets it on a range error but never resets it on
    // success.
    errno = 0;
    const double v = std::strtod(t.c_str(), &fin);
    if (errno != 0 || fin != t.c_str() + t.size())
        throw std::invalid_argument("réel mal écrit : " + t);
    return v;
}

// One rung of a component's ladder as written in the transcription; the price stays text so "none"
// can be told apart from a number.
struct NiveauLu {
    std::string nom;
    std::string prix;  // a number, or "none"
};
// A currency's three columns kept as text; the rate is parsed later with reel.
struct MonnaieLue {
    std::string choix, taux, suffixe;
};

// Everything read from the transcription file, keyed by the numbers the file gives.
struct Transcription {
    std::map<int, std::pair<std::string, std::vector<int>>> besoins;  // number -> (answer, 16 levels)
    // Ladders by component number; the index in each vector is the level, which the order check in
    // the loader enforces.
    std::map<int, std::vector<NiveauLu>> echelles;
    std::vector<MonnaieLue> monnaies;
    std::string date;
    std::map<int, std::string> ordre;  // record number -> check box name
};

// Reads the transcription on the first call into a function-local static built by a lambda, and
// returns the same object afterwards. A missing file or a badly ordered line throws out of the
// initializer, so the static stays unbuilt and the next call reads again.
const Transcription& T()
{
    static const Transcription t = [] {
        Transcription t;
        // The directory comes from the KV_DONNEES_CONFIG macro.
        std::ifstream f(std::string(KV_DONNEES_CONFIG) + "/expert_config.tsv");
        if (!f)
            throw std::runtime_error("transcription introuvable");
        std::string ligne;
        while (std::getline(f, ligne)) {
            // Blank lines and lines starting with '#' are skipped.
            if (ligne.empty() || ligne[0] == '#')
                continue;
            // Each line is dispatched on its first field; a kind not named below is ignored.
            const auto c = decouper(ligne);
            if (c[0] == "besoin") {
                std::vector<int> n;
                // Fields from index 3 on are the levels; their count of 16 is checked by the test,
                // not here.
                for (std::size_t i = 3; i < c.size(); ++i)
                    n.push_back(entier(c[i]));
                // A repeated record number replaces the earlier row.
                t.besoins[entier(c[1])] = {c[2], n};
            } else if (c[0] == "niveau") {
                auto& e = t.echelles[entier(c[1])];
                // A component's levels must come in order 0, 1, 2…, so the vector index equals the
                // level: after levels 0 and 1 of a component, its next line must say 2.
                if (entier(c[2]) != static_cast<int>(e.size()))
                    throw std::runtime_error("niveaux hors d'ordre : " + ligne);
                e.push_back({c[3], c[4]});
            } else if (c[0] == "monnaie") {
                // Currencies are numbered from 0 in file order for the same reason, so Monnaies[i]
                // can be compared with monnaies[i].
                if (entier(c[1]) != static_cast<int>(t.monnaies.size()))
                    throw std::runtime_error("monnaies hors d'ordre : " + ligne);
                t.monnaies.push_back({c[2], c[3], c[4]});
            } else if (c[0] == "date") {
                // If several date lines appear, the last one wins.
                t.date = c[1];
            } else if (c[0] == "ordre") {
                t.ordre[entier(c[1])] = c[2];
            }
        }
        return t;
    }();
    return t;
}

// Builds a record from its two halves: the first list fills niveaux from position 0 and the second
// continues right after, so with two lists of eight values, positions 0–7 are minimal and 8–15
// recommended. Each value is narrowed to int8_t.
TBesoinsConfig Record(std::initializer_list<int> mini, std::initializer_list<int> conseille)
{
    TBesoinsConfig r;
    std::size_t i = 0;
    for (int v : mini)
        r.niveaux[i++] = static_cast<std::int8_t>(v);
    for (int v : conseille)
        r.niveaux[i++] = static_cast<std::int8_t>(v);
    return r;
}

// The eight names of the given levels, read from the transcription's ladders, joined by CR.
std::string DescriptionAttendue(std::initializer_list<int> niveaux)
{
    // c counts components in list order and n picks the level, so the k-th value is looked up in
    // ladder k. at() throws on an unknown component or level.
    std::string d;
    int c = 0;
    for (int n : niveaux) {
        // The CR goes before every name but the first, so eight names give seven CRs.
        if (c > 0)
            d += '\r';
        d += T().echelles.at(c).at(static_cast<std::size_t>(n)).nom;
        ++c;
    }
    return d;
}

// ---------------------------------------------------------------------------------------------
// Tables against the separate transcription.

TEST(TablesConfig, LesTrenteSeptEnregistrementsSontCeuxDeLaTranscription)
{
    // The record count must match before the rows are compared; each map key is the record number
    // passed to Besoin.
    ASSERT_EQ(T().besoins.size(), static_cast<std::size_t>(NombreBesoins));
    for (const auto& [numero, lu] : T().besoins) {
        SCOPED_TRACE("enregistrement " + std::to_string(numero) + " (" + lu.first + ")");
        // ASSERT ends this record's checks on a short row, so lu.second[i] below is never read
        // past its end.
        ASSERT_EQ(lu.second.size(), 16u);
        for (std::size_t i = 0; i < 16; ++i)
            EXPECT_EQ(Besoin(numero).niveaux[i], lu.second[i]) << "position " << i;
    }
}

TEST(TablesConfig, LesCasesDesApplicationsSuiventLOrdreDesEnregistrements)
{
    // For each application, the name table, the records table's answer text and the reverse lookup
    // BesoinApplication must all agree.
    ASSERT_EQ(T().ordre.size(), static_cast<std::size_t>(NombreApplications));
    for (int k = 0; k < NombreApplications; ++k) {
        const int numero = PremierBesoinApplication + k;
        EXPECT_EQ(NomsApplications[static_cast<std::size_t>(k)], T().ordre.at(numero));
        // The records table names the same check box on that row.
        EXPECT_EQ(T().besoins.at(numero).first, T().ordre.at(numero));
        EXPECT_EQ(BesoinApplication(T().ordre.at(numero)), numero);
    }
    // Windows and profile records carry a numbered answer text such as "VersionWindows item 0".
    for (int k = 0; k < NombreVersionsWindows; ++k)
        EXPECT_EQ(T().besoins.at(PremierBesoinWindows + k).first, "VersionWindows item " + std::to_string(k));
    for (int k = 0; k < NombreProfils; ++k)
        EXPECT_EQ(T().besoins.at(PremierBesoinProfil + k).first, "ConfigType item " + std::to_string(k));
    // Unknown names give 0. "jeux3d" gives 0 while "Jeux3D" is a valid name below, so the lookup
    // is case-sensitive.
    EXPECT_EQ(BesoinApplication("Jeux"), 0);
    EXPECT_EQ(BesoinApplication(""), 0);
    EXPECT_EQ(BesoinApplication("jeux3d"), 0);
}

TEST(TablesConfig, LesHuitEchellesSontCellesDeLaTranscription)
{
    // Each ladder, NomComposant and PrixComposant must agree with the transcription level by
    // level.
    ASSERT_EQ(T().echelles.size(), static_cast<std::size_t>(NombreComposants));
    for (int c = 0; c < NombreComposants; ++c) {
        const auto& lue = T().echelles.at(c);
        const auto echelle = Echelle(c);
        ASSERT_EQ(echelle.size(), lue.size()) << "composant " << c;
        for (std::size_t k = 0; k < lue.size(); ++k) {
            SCOPED_TRACE("composant " + std::to_string(c) + ", niveau " + std::to_string(k));
            EXPECT_EQ(std::string(echelle[k].nom), lue[k].nom);
            EXPECT_EQ(std::string(NomComposant(c, static_cast<int>(k))), lue[k].nom);
            // "none" must be SansPrix in the table and an empty optional from PrixComposant.
            if (lue[k].prix == "none") {
                EXPECT_EQ(echelle[k].prix, SansPrix);
                EXPECT_FALSE(PrixComposant(c, static_cast<int>(k)).has_value());
            } else {
                EXPECT_EQ(echelle[k].prix, entier(lue[k].prix));
                EXPECT_EQ(PrixComposant(c, static_cast<int>(k)), entier(lue[k].prix));
            }
        }
    }
    // Component numbers outside 0 to NombreComposants − 1 give an empty ladder.
    EXPECT_TRUE(Echelle(-1).empty());
    EXPECT_TRUE(Echelle(NombreComposants).empty());
}

TEST(TablesConfig, LesMonnaiesEtLaDateSontCellesDeLaTranscription)
{
    ASSERT_EQ(T().monnaies.size(), static_cast<std::size_t>(NombreMonnaies));
    for (std::size_t i = 0; i < T().monnaies.size(); ++i) {
        EXPECT_EQ(std::string(Monnaies[i].choix), T().monnaies[i].choix);
        EXPECT_EQ(Monnaies[i].taux, reel(T().monnaies[i].taux));  // the same double, bit for bit
        EXPECT_EQ(std::string(Monnaies[i].suffixe), T().monnaies[i].suffixe);
    }
    EXPECT_EQ(std::string(DatePrix), T().date);
}

// Every level that some set of answers can reach has a name and a price: there is no failure path.
TEST(TablesConfig, ToutNiveauAtteignableAUnNomEtUnPrix)
{
    // For each of the 16 positions, the reachable levels are the start's level and max(start,
    // record n) for every record. Merging several records gives the largest of them at each
    // position, which is already in the set, so single merges cover every set of answers.
    const TBesoinsConfig& depart = Besoin(BesoinDepart);
    for (std::size_t i = 0; i < 16; ++i) {
        std::set<int> atteints{depart.niveaux[i]};
        for (int n = 1; n <= NombreBesoins; ++n)
            atteints.insert(std::max(depart.niveaux[i], Besoin(n).niveaux[i]));
        // Positions 0–7 and 8–15 map to the same eight components in the same order.
        const int c = static_cast<int>(i % 8);
        for (int niveau : atteints) {
            SCOPED_TRACE("position " + std::to_string(i) + ", niveau " + std::to_string(niveau));
            EXPECT_TRUE(PrixComposant(c, niveau).has_value());
            // Only components from the optical drive on may have an empty name, and only at level
            // 0; the start's description ends with two empty lines for the last two components.
            if (c < LecteurOptique || niveau > 0) {
                EXPECT_FALSE(NomComposant(c, niveau).empty());
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The four operations.

TEST(OperationsConfig, InitialiserConfigRemetLEnregistrementDeDepart)
{
    // Record 37 is merged first so the check shows the reset discards it; the start is record 8.
    AjouterBesoins(Besoin(37));
    InitialiserConfig();
    EXPECT_EQ(ConfigCourante, Besoin(8));
    EXPECT_EQ(ConfigCourante, Record({23, 5, 10, 1, 8, 2, 0, 0}, {30, 7, 10, 4, 10, 5, 0, 0}));
}

TEST(OperationsConfig, AjouterBesoinsPrendLeMaximumSigneDeChaquePosition)
{
    InitialiserConfig();
    // The merge is a signed max per position: -100 loses to 23, 127 beats 5, -128 loses to 7 and
    // -5 loses to 0.
    AjouterBesoins(Record({-100, 127, 9, 2, -1, 3, 0, 1}, {31, -128, 11, 4, 9, 6, -5, 0}));
    EXPECT_EQ(ConfigCourante, Record({23, 127, 10, 2, 8, 3, 0, 1}, {31, 7, 11, 4, 10, 6, 0, 0}));
}

TEST(OperationsConfig, LEnregistrement37AbsorbeLeDepart)
{
    InitialiserConfig();
    // Record 37 is at least the start at every position, so the merge is record 37 itself.
    AjouterBesoins(Besoin(37));
    EXPECT_EQ(ConfigCourante, Besoin(37));
}

TEST(OperationsConfig, LEnregistrement14SeFusionnePositionParPosition)
{
    InitialiserConfig();
    AjouterBesoins(Besoin(14));
    // Minimal processor raised to 30; the recommended one stays at the start's 30 although record
    // 14 only asks for 23.
    EXPECT_EQ(ConfigCourante.Mini(Processeur), 30);
    EXPECT_EQ(ConfigCourante.Conseille(Processeur), 30);
    EXPECT_EQ(ConfigCourante, Record({30, 7, 10, 3, 8, 2, 0, 0}, {30, 10, 13, 4, 10, 5, 0, 4}));
}

TEST(OperationsConfig, LOrdreDesFusionsNeChangePasLeResultat)
{
    InitialiserConfig();
    // The max is commutative and associative, so merging all records forwards or backwards must
    // give the same result.
    for (int n = 1; n <= NombreBesoins; ++n)
        AjouterBesoins(Besoin(n));
    const TBesoinsConfig endroit = ConfigCourante;
    InitialiserConfig();
    for (int n = NombreBesoins; n >= 1; --n)
        AjouterBesoins(Besoin(n));
    EXPECT_EQ(ConfigCourante, endroit);
}

TEST(OperationsConfig, NiveauxLusSurLeursSeptBitsDuBas)
{
    // 23 + 128 = 151, whose low 7 bits are 23.
    EXPECT_EQ(NomComposant(Processeur, 23 + 128), NomComposant(Processeur, 23));
    EXPECT_EQ(PrixComposant(Processeur, 23 + 128), PrixComposant(Processeur, 23));
    // A signed level of -98 is 0x9E: its low 7 bits are 30.
    EXPECT_EQ(NomComposant(Processeur, std::int8_t(-98)), "AMD Athlon 64 4000 (2400 Mhz, 1Mo cache L2)");
    // -128 is 0x80, whose low 7 bits are 0, so memory level 0 is read.
    EXPECT_EQ(NomComposant(Memoire, -128), "8 Mo RAM");
}

// Levels and components outside the tables never read beyond them: empty name, no price.
TEST(OperationsConfig, HorsDesEchellesNiNomNiPrix)
{
    struct Cas { int composant, niveau; };
    // Modem at -1 reads as 127 under the low-seven-bit rule, like Memoire at 127; neither level is
    // in its ladder.
    const Cas cas[] = {{Processeur, 38}, {Memoire, 14}, {CarteVideo, 19}, {Moniteur, 7}, {DisqueDur, 17},
                       {LecteurOptique, 8}, {CarteSon, 5}, {Modem, 5}, {Modem, -1}, {Memoire, 127},
                       {-1, 0}, {8, 0}, {100, 3}};
    for (const Cas& c : cas) {
        SCOPED_TRACE("composant " + std::to_string(c.composant) + ", niveau " + std::to_string(c.niveau));
        EXPECT_EQ(NomComposant(c.composant, c.niveau), "");
        EXPECT_FALSE(PrixComposant(c.composant, c.niveau).has_value());
    }
}

TEST(OperationsConfig, LaCarteVideoDeNiveau2NAPasDePrix)
{
    EXPECT_EQ(NomComposant(CarteVideo, 2), "Carte vidéo 3D PCI 64 bits 4Mo");
    EXPECT_FALSE(PrixComposant(CarteVideo, 2).has_value());
    // Its neighbours have one.
    EXPECT_EQ(PrixComposant(CarteVideo, 1), 200);
    EXPECT_EQ(PrixComposant(CarteVideo, 3), 400);

    // A configuration that held it: its line is shown, its price is unknown ("?"), the other half
    // keeps its price.
    TBesoinsConfig c = Besoin(BesoinDepart);
    // CarteVideo is below 8, so this changes the minimal half only.
    c.niveaux[CarteVideo] = 2;
    // One unpriced component leaves the whole half without a total.
    EXPECT_FALSE(PrixEnFrancs(c, Moitie::Mini).has_value());
    for (int m = 0; m < NombreMonnaies; ++m)
        EXPECT_EQ(TextePrix(c, Moitie::Mini, m), "?");
    // The recommended half still has every price, so it keeps its 686 euros.
    EXPECT_EQ(TextePrix(c, Moitie::Conseille, 0), "686 Euros TTC");
    EXPECT_EQ(Description(c, Moitie::Mini), DescriptionAttendue({23, 5, 2, 1, 8, 2, 0, 0}));
}

// ---------------------------------------------------------------------------------------------
// Prices and descriptions.

TEST(PrixConfig, ConfigurationDeDepart)
{
    InitialiserConfig();
    EXPECT_EQ(Description(ConfigCourante, Moitie::Mini),
              "AMD Athlon XP 2200+ (1800 Mhz)\r256 Mo RAM\rCarte vidéo GeForce 7300LE (256 Mo 333MHz)\r"
              "Moniteur SVGA 15 pouces\rDisque dur 120 Go UDMA 7200 tr/min (8Mo cache)\rLecteur de CD-ROM 12X\r\r");
    EXPECT_EQ(Description(ConfigCourante, Moitie::Conseille),
              "AMD Athlon 64 4000 (2400 Mhz, 1Mo cache L2)\r512 Mo RAM DDR\rCarte vidéo GeForce 7300LE (256 Mo 333MHz)\r"
              "Ecran 17 pouces LCD\rDisque dur 250 Go UDMA 7200 tr/min (8Mo cache)\rLecteur de CD-ROM 40X\r\r");
    // The minimal half totals 3050 francs and the recommended half 4500, which the texts below
    // convert.
    EXPECT_EQ(PrixEnFrancs(ConfigCourante, Moitie::Mini), 1600 + 400 + 350 + 300 + 300 + 100);
    EXPECT_EQ(PrixEnFrancs(ConfigCourante, Moitie::Conseille), 1800 + 500 + 350 + 1150 + 400 + 300);
    EXPECT_EQ(TextePrix(ConfigCourante, Moitie::Mini, 0), "465 Euros TTC");
    EXPECT_EQ(TextePrix(ConfigCourante, Moitie::Conseille, 0), "686 Euros TTC");
    // Currency 1 shows francs unconverted, e.g. 4500 stays 4500.
    EXPECT_EQ(TextePrix(ConfigCourante, Moitie::Conseille, 1), "4500 Francs TTC");
    EXPECT_EQ(TextePrix(ConfigCourante, Moitie::Conseille, 2), "27665 BEF");
}

TEST(PrixConfig, UneDescriptionTientToujoursHuitLignesSansSautDeLigne)
{
    for (int n = 1; n <= NombreBesoins; ++n) {
        for (Moitie m : {Moitie::Mini, Moitie::Conseille}) {
            const std::string d = Description(Besoin(n), m);
            // Eight lines always give seven CRs and no LF, even when the last components have
            // empty names.
            EXPECT_EQ(std::count(d.begin(), d.end(), '\r'), 7) << "enregistrement " << n;
            EXPECT_EQ(d.find('\n'), std::string::npos);
        }
    }
    EXPECT_EQ(Description(Besoin(1), Moitie::Mini),
              DescriptionAttendue({1, 1, 1, 1, 2, 2, 0, 0}));
    EXPECT_TRUE(Description(Besoin(1), Moitie::Mini).ends_with("Lecteur de CD-ROM 12X\r\r"));
}

// Prices of real configurations in every currency, worked out by hand: the euro amount times the
// currency's units per euro on the price date (1.66 CHF, 1.38 USD, 1.44 CAD, 40.3399 BEF).
TEST(PrixConfig, ChaqueMonnaieAvecSonTauxEtSonSuffixe)
{
    struct Cas {
        const char* configuration;
        int besoin;  // merged after the start, 0 for none
        Moitie moitie;
        // The total in francs before any conversion.
        std::int32_t francs;
        const char* textes[NombreMonnaies];
    };
    const Cas cas[] = {
        {"départ, minimale", 0, Moitie::Mini, 3050,        // 464.82 €
         {"465 Euros TTC", "3050 Francs TTC", "18751 BEF", "772 Francs Suisses", "641 Dollars US",
          "669 Dollars Canadien"}},                        // 18750.79, 771.60, 641.45, 669.34
        {"départ, conseillée", 0, Moitie::Conseille, 4500, // 685.80 €
         {"686 Euros TTC", "4500 Francs TTC", "27665 BEF", "1138 Francs Suisses", "946 Dollars US",
          "988 Dollars Canadien"}},                        // 27665.10, 1138.43, 946.40, 987.55
        {"Jeux 3D, minimale", 20, Moitie::Mini, 4650,      // 708.66 €
         {"709 Euros TTC", "4650 Francs TTC", "28587 BEF", "1176 Francs Suisses", "978 Dollars US",
          "1020 Dollars Canadien"}},                       // 28587.27, 1176.38, 977.95, 1020.47
        {"Top Puissance, conseillée", 37, Moitie::Conseille, 20750,  // 3162.30 €
         {"3162 Euros TTC", "20750 Francs TTC", "127567 BEF", "5249 Francs Suisses", "4364 Dollars US",
          "4554 Dollars Canadien"}},                       // 127566.87, 5249.42, 4363.97, 4553.71
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.configuration);
        InitialiserConfig();
        if (c.besoin > 0)
            AjouterBesoins(Besoin(c.besoin));
        // ASSERT skips this case's texts when the franc total is wrong, since every text derives
        // from it.
        ASSERT_EQ(PrixEnFrancs(ConfigCourante, c.moitie), c.francs);
        for (int m = 0; m < NombreMonnaies; ++m)
            EXPECT_EQ(TextePrix(ConfigCourante, c.moitie, m), c.textes[m]) << Monnaies[static_cast<std::size_t>(m)].choix;
    }
    InitialiserConfig();
    // A currency index outside the table gives "?".
    EXPECT_EQ(TextePrix(ConfigCourante, Moitie::Mini, -1), "?");
    EXPECT_EQ(TextePrix(ConfigCourante, Moitie::Mini, NombreMonnaies), "?");
}

// Convertir rounds francs × rate to the nearest integer with ties to even: 3 × 0.5 = 1.5 gives 2,
// 5 × 0.5 = 2.5 gives 2, -3 × 0.5 = -1.5 gives -2 and 3 × 0.25 = 0.75 gives 1.
TEST(PrixConfig, ArrondiAuPlusProcheLaMoitieVersLePair)
{
    struct Cas { std::int32_t francs; double taux; std::int64_t attendu; };
    const Cas cas[] = {
        {1, 0.5, 0}, {3, 0.5, 2}, {5, 0.5, 2}, {7, 0.5, 4}, {-3, 0.5, -2},
        {2, 0.25, 0}, {6, 0.25, 2}, {10, 0.25, 2}, {14, 0.25, 4},
        {3, 0.25, 1}, {5, 0.25, 1}, {4500, 1.0, 4500}, {0, 6.14780076, 0},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Convertir(c.francs, c.taux), c.attendu) << c.francs << " × " << c.taux;
}

// The rate 0.1524 is a double slightly above 0.1524: 1250 francs make 190.500000000000009… in
// extended precision, which rounds up, where a product rounded to double would be an exact half
// and go to the even 190.
TEST(PrixConfig, LeProduitEstArrondiEnPrecisionEtendue)
{
    EXPECT_EQ(Convertir(1250, 0.1524), 191);
    // 6250 × 0.1524 is likewise a half in exact decimal, 952.5, and goes up to 953.
    EXPECT_EQ(Convertir(6250, 0.1524), 953);
}

TEST(PrixConfig, LePlusCherTientLargementSurTrenteDeuxBits)
{
    // Adds each component's dearest level, a bound on what any one half can cost.
    std::int32_t somme = 0;
    for (int c = 0; c < NombreComposants; ++c) {
        std::int32_t max = 0;
        for (const NiveauComposant& n : Echelle(c))
            max = std::max(max, n.prix);
        somme += max;
    }
    InitialiserConfig();
    AjouterBesoins(Besoin(37));
    // The dereference relies on every component of record 37's recommended half having a price.
    EXPECT_LE(*PrixEnFrancs(ConfigCourante, Moitie::Conseille), somme);
    // The total is 20750 francs, the same as the "Top Puissance, conseillée" case.
    EXPECT_EQ(PrixEnFrancs(ConfigCourante, Moitie::Conseille), 7950 + 3000 + 5150 + 1650 + 1450 + 350 + 1000 + 200);
}

// ---------------------------------------------------------------------------------------------
// The answers of the page.

TEST(ReponsesConfig, Jeux3DSeul)
{
    Reponses r;
    // An application's slot in the array is its record number minus PremierBesoinApplication.
    r.applications[static_cast<std::size_t>(BesoinApplication("Jeux3D") - PremierBesoinApplication)] = true;
    AppliquerReponses(r);
    EXPECT_EQ(ConfigCourante, Record({30, 7, 12, 3, 8, 5, 1, 4}, {35, 13, 16, 4, 15, 6, 3, 4}));
}

TEST(ReponsesConfig, Windows95SeulDonneLeDepart)
{
    Reponses r;
    r.versionWindows = 0;
    // Windows version 0 raises nothing above the start.
    AppliquerReponses(r);
    EXPECT_EQ(ConfigCourante, Besoin(BesoinDepart));
}

TEST(ReponsesConfig, SansReponseOnRevientAuDepart)
{
    Reponses r;
    r.versionWindows = 6;
    r.applications.fill(true);
    AppliquerReponses(r);
    EXPECT_NE(ConfigCourante, Besoin(BesoinDepart));
    // Empty answers give the start back, so AppliquerReponses does not carry merges over from an
    // earlier call.
    AppliquerReponses(Reponses{});
    EXPECT_EQ(ConfigCourante, Besoin(BesoinDepart));
}

TEST(ReponsesConfig, WindowsEtApplicationsSeCumulent)
{
    Reponses r;
    r.versionWindows = 5;  // XP: record 6
    r.applications[static_cast<std::size_t>(BesoinApplication("Musique") - PremierBesoinApplication)] = true;
    AppliquerReponses(r);
    // max(start, record 6, record 13) position by position.
    EXPECT_EQ(ConfigCourante, Record({23, 5, 10, 1, 8, 2, 2, 0}, {30, 10, 12, 4, 10, 6, 4, 4}));
}

TEST(ReponsesConfig, UnProfilNeCompteQueLui)
{
    for (int p = 0; p < NombreProfils; ++p) {
        // Each call must give the start merged with this profile's record only, whatever profile
        // came before.
        AppliquerProfil(p);
        TBesoinsConfig attendu = Besoin(BesoinDepart);
        for (std::size_t i = 0; i < 16; ++i)
            attendu.niveaux[i] = std::max(attendu.niveaux[i], Besoin(PremierBesoinProfil + p).niveaux[i]);
        EXPECT_EQ(ConfigCourante, attendu) << "profil " << p;
    }
}

} // namespace
