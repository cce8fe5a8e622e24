// Les tables de KI99_FamillesCPU comparées, octet pour octet, à une transcription faite à part
// (donnees/familles_cpu.tsv) : deux recopies indépendantes doivent donner les mêmes barres.
#include "programs/kv_bench_cpu/KI99_FamillesCPU.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using kv::cpu::BarreReference;
using kv::cpu::FamilleCPU;

// Column-2 names of the bar rows in the TSV file. Index 0, 1 and 2 stand for general, ALU and FPU
// everywhere in this file: in `titres`, `listes`, `liste()`, `positionVotre()`, `ValeursVotre` and
// `LibellesVotre`.
constexpr std::array<const char*, 3> NomsListes = {"general", "alu", "fpu"};
// The value column that marks the tested machine's row in each list, in the same index order as
// `NomsListes`.
constexpr std::array<const char*, 3> ValeursVotre = {"KV-cpu", "KV-alu", "KV-fpu"};
// The label that the last row of each transcribed list must carry, in the same index order.
constexpr std::array<const char*, 3> LibellesVotre = {
    "Votre Processeur", "Votre Processeur (ALU)", "Votre Processeur (FPU)"};

// One bar row of the TSV, kept as text except `position`, so that parsing failures can be reported
// by the tests that use it.
struct BarreLue {
    int position = 0;
    std::string libelle;
    std::string valeur;  // nombre, ou KV-cpu / KV-alu / KV-fpu pour la machine testée
    std::string couleur; // 8 chiffres hexadécimaux BGR
};

// Everything the TSV says about one family, keyed by `radio`. `ligne` and `colonne` stay -1 until
// a "place" row is read.
struct FamilleLue {
    std::string radio, legende, gestionnaire;
    int ligne = -1, colonne = -1;
    std::array<std::string, 3> titres;
    std::array<std::vector<BarreLue>, 3> listes;
};

// When `erreur` is non-empty, reading stopped at that row, and `familles` holds only what came
// before it.
struct Transcription {
    std::vector<FamilleLue> familles;  // dans l'ordre du fichier
    std::string erreur;
};

// Splits on every tab and keeps empty fields. For example "a\t\tb" gives {"a", "", "b"}, a
// trailing tab adds a final empty field, and a line with no tab gives one field. The caller checks
// exact field counts, so a stray tab turns a row into an unknown one.
std::vector<std::string> decouper(const std::string& ligne)
{
    std::vector<std::string> champs;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t tab = ligne.find('\t', debut);
        champs.push_back(ligne.substr(debut, tab == std::string::npos ? std::string::npos : tab - debut));
        if (tab == std::string::npos)
            return champs;
        debut = tab + 1;
    }
}

// Accepts only a whole decimal int. "12" passes. "12a", " 12", "+12" (`from_chars` takes no plus
// sign), "" and out-of-range text fail. On "12a" the 12 may already be written to `valeur` even
// though false is returned.
bool entier(const std::string& texte, int& valeur)
{
    const char* fin = texte.data() + texte.size();
    auto [p, ec] = std::from_chars(texte.data(), fin, valeur);
    return ec == std::errc() && p == fin && !texte.empty();
}

// Returns -1 for any other name, which sends the row on to the "ligne inconnue" branch of `lire`.
int indiceListe(const std::string& nom)
{
    for (std::size_t i = 0; i < NomsListes.size(); ++i)
        if (nom == NomsListes[i])
            return static_cast<int>(i);
    return -1;
}

// Reads the TSV row by row: radio, kind, then fields specific to the kind. A family is created on
// its first mention, so `familles` follows first-appearance order. The first bad row stops reading
// with a "path:line: reason" message.
Transcription lire()
{
    Transcription t;
    const std::string chemin = std::string(KV_DONNEES_FAMILLES) + "/familles_cpu.tsv";
    std::ifstream f(chemin, std::ios::binary);
    if (!f) {
        t.erreur = "impossible d'ouvrir " + chemin;
        return t;
    }
    // Maps a radio name to its slot in `t.familles`, so later rows for that family fill the same
    // entry.
    std::map<std::string, std::size_t> index;
    std::string ligne;
    // Counts every line, including the empty ones that are skipped, so the error messages match
    // the file's line numbers.
    int numero = 0;
    while (std::getline(f, ligne)) {
        ++numero;
        if (ligne.empty())
            continue;
        const auto champs = decouper(ligne);
        // Records the message and yields `t`, so `lire` returns the families read so far along
        // with the error.
        auto echec = [&](const char* pourquoi) {
            t.erreur = chemin + ":" + std::to_string(numero) + ": " + pourquoi;
            return t;
        };
        if (champs.size() < 3)
            return echec("trop peu de colonnes");
        // The tentative slot is the size before `emplace_back`, which is exactly where a new
        // family lands. For a name already in the map, the stored slot is kept.
        auto [it, nouveau] = index.try_emplace(champs[0], t.familles.size());
        if (nouveau) {
            t.familles.emplace_back();
            t.familles.back().radio = champs[0];
        }
        // The reference is taken after any growth of the vector and used only within this row, so
        // no later `emplace_back` can leave it dangling.
        FamilleLue& fam = t.familles[it->second];
        const std::string& genre = champs[1];
        // Each kind demands an exact field count; a known kind with the wrong count falls through
        // to "ligne inconnue". A repeated scalar row overwrites the earlier one.
        if (genre == "legende" && champs.size() == 3) {
            fam.legende = champs[2];
        } else if (genre == "gestionnaire" && champs.size() == 3) {
            fam.gestionnaire = champs[2];
        } else if (genre == "place" && champs.size() == 4) {
            // Fields 2 and 3 are the row, then the column.
            if (!entier(champs[2], fam.ligne) || !entier(champs[3], fam.colonne))
                return echec("place illisible");
        } else if (genre == "titre-general" && champs.size() == 3) {
            fam.titres[0] = champs[2];
        } else if (genre == "titre-alu" && champs.size() == 3) {
            fam.titres[1] = champs[2];
        } else if (genre == "titre-fpu" && champs.size() == 3) {
            fam.titres[2] = champs[2];
        } else if (indiceListe(genre) >= 0 && champs.size() == 6) {
            // `position` is set separately below, because it must first parse as an integer.
            BarreLue b{.libelle = champs[3], .valeur = champs[4], .couleur = champs[5]};
            if (!entier(champs[2], b.position))
                return echec("position illisible");
            fam.listes[indiceListe(genre)].push_back(std::move(b));
        } else {
            return echec("ligne inconnue");
        }
    }
    // Reaching end of file leaves `erreur` empty, which is what `LisibleEtComplete` asserts.
    return t;
}

// Function-local static: the file is read once, on first use, and every test and instance shares
// that result, including a read error.
const Transcription& transcription()
{
    static const Transcription t = lire();
    return t;
}

// Parameter list of the `Famille` instances. An unreadable file yields no instances, and
// `LisibleEtComplete` then reports the error.
std::vector<std::string> radiosTranscrits()
{
    std::vector<std::string> noms;
    for (const FamilleLue& f : transcription().familles)
        noms.push_back(f.radio);
    return noms;
}

// Parses base 16 and demands exactly 8 characters. A bad colour is a non-fatal failure, and the
// caller goes on with whatever `c` holds.
std::uint32_t couleurLue(const std::string& hex)
{
    std::uint32_t c = 0;
    auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), c, 16);
    EXPECT_TRUE(ec == std::errc() && p == hex.data() + hex.size() && hex.size() == 8) << "couleur « " << hex << " »";
    return c;
}

// Index 0 gives general and 1 gives ALU; any other index gives FPU.
std::span<const BarreReference> liste(const FamilleCPU& f, int i)
{
    return i == 0 ? f.general : i == 1 ? f.alu : f.fpu;
}

int positionVotre(const FamilleCPU& f, int i)
{
    return i == 0 ? f.positionVotreGeneral : i == 1 ? f.positionVotreALU : f.positionVotreFPU;
}

// Throws rather than returning null, so a missing family fails the test as an exception instead of
// being dereferenced.
const FamilleCPU& famille(const char* radio)
{
    const FamilleCPU* f = kv::cpu::FamilleParRadio(radio);
    if (f == nullptr)
        throw std::runtime_error(std::string("famille inconnue ") + radio);
    return *f;
}

// --- La transcription elle-même ---

TEST(Transcription, LisibleEtComplete)
{
    // `ASSERT_EQ` stops here when reading failed, and shows the "path:line" message.
    const Transcription& t = transcription();
    ASSERT_EQ(t.erreur, "");
    // Eleven families, which matches the 6 + 5 split checked in
    // `PlacesDistinctesEtLignesCompletes`.
    ASSERT_EQ(t.familles.size(), 11u);
    for (const FamilleLue& f : t.familles) {
        EXPECT_FALSE(f.legende.empty()) << f.radio;
        EXPECT_FALSE(f.gestionnaire.empty()) << f.radio;
        EXPECT_GE(f.ligne, 0) << f.radio;
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(f.titres[i].empty()) << f.radio << " titre " << NomsListes[i];
            // At least one reference bar plus the tested machine's own bar.
            EXPECT_GE(f.listes[i].size(), 2u) << f.radio << " " << NomsListes[i];
        }
    }
}

TEST(Familles, MemesRadiosDansLOrdreDeLEcran)
{
    // The program's screen order must equal the TSV's first-appearance order, rank by rank.
    const auto familles = kv::cpu::FamillesCPU();
    const auto& lues = transcription().familles;
    ASSERT_EQ(familles.size(), lues.size());
    for (std::size_t i = 0; i < lues.size(); ++i)
        EXPECT_STREQ(familles[i].radio, lues[i].radio.c_str()) << "rang " << i;
}

TEST(Familles, PlacesDistinctesEtLignesCompletes)
{
    // `insert().second` is false for a place already taken.
    std::set<std::pair<int, int>> places;
    std::map<int, int> parLigne;
    // Starting from (0, -1) forces the first family onto row 0, column 0.
    int ligneAvant = 0, colonneAvant = -1;
    for (const FamilleCPU& f : kv::cpu::FamillesCPU()) {
        EXPECT_TRUE(places.insert({f.ligne, f.colonne}).second) << f.radio << " occupe une place déjà prise";
        ++parLigne[f.ligne];
        // l'ordre de l'écran parcourt la première ligne de gauche à droite, puis la seconde
        if (f.ligne == ligneAvant) {
            EXPECT_EQ(f.colonne, colonneAvant + 1) << f.radio;
        } else {
            // A new row must be the next one and restart at column 0. For example, (0,5) followed
            // by (1,0) passes, while (0,5) followed by (2,0) fails.
            EXPECT_EQ(f.ligne, ligneAvant + 1) << f.radio;
            EXPECT_EQ(f.colonne, 0) << f.radio;
        }
        ligneAvant = f.ligne;
        colonneAvant = f.colonne;
    }
    // `parLigne` counts families per row.
    EXPECT_EQ(parLigne[0], 6);
    EXPECT_EQ(parLigne[1], 5);
}

TEST(Familles, RechercheParRadio)
{
    // The lookup must return the address of the very element in the `FamillesCPU` table, not an
    // equal copy.
    for (const FamilleCPU& f : kv::cpu::FamillesCPU())
        EXPECT_EQ(kv::cpu::FamilleParRadio(f.radio), &f) << f.radio;
    // le nom est comparé en entier, à la casse près
    const std::string copie = "RadioPentium4";
    // A separate `std::string` buffer has a different address from the table's literal, so this
    // passes only if text is compared. Index 4 is the Pentium 4 family's rank on screen.
    EXPECT_EQ(kv::cpu::FamilleParRadio(copie.c_str()), &kv::cpu::FamillesCPU()[4]);
    // Near misses: a different suffix, lower case, a prefix, an empty string and null each find
    // nothing.
    EXPECT_EQ(kv::cpu::FamilleParRadio("RadioPentium5"), nullptr);
    EXPECT_EQ(kv::cpu::FamilleParRadio("radiopentium"), nullptr);
    EXPECT_EQ(kv::cpu::FamilleParRadio("Radio"), nullptr);
    EXPECT_EQ(kv::cpu::FamilleParRadio(""), nullptr);
    EXPECT_EQ(kv::cpu::FamilleParRadio(nullptr), nullptr);
}

// --- Famille par famille, contre la transcription ---

class Famille : public ::testing::TestWithParam<std::string> {
protected:
    // Finds the TSV family for the current parameter. The throw turns an absent family into a test
    // failure.
    const FamilleLue& lue() const
    {
        for (const FamilleLue& f : transcription().familles)
            if (f.radio == GetParam())
                return f;
        throw std::runtime_error("absente de la transcription");
    }
};

TEST_P(Famille, Identite)
{
    const FamilleLue& attendu = lue();
    const FamilleCPU* f = kv::cpu::FamilleParRadio(attendu.radio.c_str());
    ASSERT_NE(f, nullptr) << attendu.radio;
    EXPECT_STREQ(f->legende, attendu.legende.c_str()) << attendu.radio;
    EXPECT_STREQ(f->gestionnaire, attendu.gestionnaire.c_str()) << attendu.radio;
    EXPECT_EQ(f->ligne, attendu.ligne) << attendu.radio;
    EXPECT_EQ(f->colonne, attendu.colonne) << attendu.radio;
    EXPECT_STREQ(f->titreGeneral, attendu.titres[0].c_str()) << attendu.radio;
    EXPECT_STREQ(f->titreALU, attendu.titres[1].c_str()) << attendu.radio;
    EXPECT_STREQ(f->titreFPU, attendu.titres[2].c_str()) << attendu.radio;
}

// A family has one colour, `couleurBGR`. Every reference row in the TSV must carry it, and the
// tested machine's row must carry something else.
TEST_P(Famille, CouleurDesReferences)
{
    const FamilleLue& attendu = lue();
    const FamilleCPU* f = kv::cpu::FamilleParRadio(attendu.radio.c_str());
    ASSERT_NE(f, nullptr) << attendu.radio;
    for (int i = 0; i < 3; ++i)
        for (const BarreLue& b : attendu.listes[i]) {
            const std::uint32_t c = couleurLue(b.couleur);
            // The value column identifies the tested machine's row, as in `Listes`.
            if (b.valeur == ValeursVotre[i])
                EXPECT_NE(c, f->couleurBGR) << attendu.radio << " " << NomsListes[i] << " : la machine testée doit se distinguer";
            else
                EXPECT_EQ(f->couleurBGR, c) << attendu.radio << " " << NomsListes[i] << " position " << b.position;
        }
}

// Checks the shape of the transcription first, then compares the program's table, which has no
// entry for the tested machine; its position is stored separately.
TEST_P(Famille, Listes)
{
    const FamilleLue& attendu = lue();
    const FamilleCPU* f = kv::cpu::FamilleParRadio(attendu.radio.c_str());
    ASSERT_NE(f, nullptr) << attendu.radio;
    for (int i = 0; i < 3; ++i) {
        const std::string ou = attendu.radio + " " + NomsListes[i];
        const auto& lues = attendu.listes[i];
        const auto barres = liste(*f, i);

        // La transcription : la machine testée ferme la liste, positions 1, 2, 3… sans trou.
        ASSERT_FALSE(lues.empty()) << ou;
        // The tested machine's row closes each transcribed list.
        const BarreLue& votre = lues.back();
        EXPECT_EQ(votre.valeur, ValeursVotre[i]) << ou << " : dernière barre";
        EXPECT_EQ(votre.libelle, LibellesVotre[i]) << ou << " : dernière barre";
        for (std::size_t k = 0; k < lues.size(); ++k)
            EXPECT_EQ(lues[k].position, static_cast<int>(k) + 1) << ou << " : transcription, rang " << k;

        // Les tables du programme.
        EXPECT_EQ(positionVotre(*f, i), votre.position) << ou << " : position de la machine testée";
        // `ASSERT` stops here, so the loop below never indexes past either vector.
        ASSERT_EQ(barres.size(), lues.size() - 1) << ou << " : nombre de références";
        for (std::size_t k = 0; k < barres.size(); ++k) {
            const BarreReference& b = barres[k];
            // Rank `k` lines up in both lists because both count positions from 1 without gaps.
            const BarreLue& a = lues[k];
            EXPECT_EQ(b.position, static_cast<int>(k) + 1) << ou << " rang " << k << " : positions consécutives depuis 1";
            EXPECT_EQ(b.position, a.position) << ou << " position " << a.position;
            // The label must be non-null before `string_view` and `strstr` read it.
            ASSERT_NE(b.libelle, nullptr) << ou << " position " << a.position;
            EXPECT_EQ(std::string_view(b.libelle), a.libelle) << ou << " position " << a.position;
            int valeur = -1;
            EXPECT_TRUE(entier(a.valeur, valeur)) << ou << " position " << a.position << " : valeur « " << a.valeur << " »";
            EXPECT_EQ(b.valeur, valeur) << ou << " position " << a.position;
            // No reference label may contain the tested machine's label text.
            EXPECT_EQ(std::strstr(b.libelle, "Votre Processeur"), nullptr) << ou << " position " << a.position;
        }
    }
}

// Each instance is named after its radio, for example `Transcrites/Famille.Identite/RadioBarton`.
INSTANTIATE_TEST_SUITE_P(Transcrites, Famille, ::testing::ValuesIn(radiosTranscrits()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// --- Cas particuliers, vérifiés sans passer par la transcription ---

TEST(CasParticuliers, Athlon64FpuAUneReferenceDeMoins)
{
    // The FPU list is one entry shorter, so the tested machine sits at size + 1 in each list: 11,
    // 11 and 10.
    const FamilleCPU& f = famille("RadioBarton");
    EXPECT_EQ(f.general.size(), 10u);
    EXPECT_EQ(f.alu.size(), 10u);
    EXPECT_EQ(f.fpu.size(), 9u);
    EXPECT_EQ(f.positionVotreGeneral, 11);
    EXPECT_EQ(f.positionVotreALU, 11);
    EXPECT_EQ(f.positionVotreFPU, 10);
}

TEST(CasParticuliers, ParentheseManquantePentium4HT)
{
    const FamilleCPU& f = famille("RadioPentium4");
    // In the ALU list at index 6 and the FPU list at index 9, the label has one closing
    // parenthesis fewer than the general list's label at index 7.
    const char* sansParenthese = "Pentium 4 HT - 3,06 GHz  (PC3200-i875P (@533Mhz)";
    // The size guards keep the indexing below in range.
    ASSERT_GE(f.alu.size(), 7u);
    ASSERT_GE(f.fpu.size(), 10u);
    ASSERT_GE(f.general.size(), 8u);
    EXPECT_STREQ(f.alu[6].libelle, sansParenthese);
    EXPECT_STREQ(f.fpu[9].libelle, sansParenthese);
    // la liste générale, elle, ferme la parenthèse
    EXPECT_STREQ(f.general[7].libelle, "Pentium 4 HT - 3,06 GHz  (PC3200-i875P) (@533Mhz)");
}

TEST(CasParticuliers, EspaceFinaleCore2DuoE6300)
{
    const FamilleCPU& f = famille("RadioCoreDuo");
    // All three lists carry this text at index 2, ending in a space with no closing parenthesis.
    const std::string_view attendu = "Core 2 Duo E6300 - 1,86 Ghz (2Mo cache L2) (DDR2-P965) (@1066Mhz ";
    for (int i = 0; i < 3; ++i) {
        const auto barres = liste(f, i);
        ASSERT_GE(barres.size(), 3u) << NomsListes[i];
        const std::string_view l = barres[2].libelle;
        EXPECT_EQ(l, attendu) << NomsListes[i];
        EXPECT_EQ(l.back(), ' ') << NomsListes[i];
    }
}

TEST(CasParticuliers, TitreAluDuronSansLeMotType)
{
    // The Duron ALU title lacks "type", unlike its two other titles.
    const FamilleCPU& f = famille("RadioDuron");
    EXPECT_STREQ(f.titreALU, "Performances sur entiers/logiques comparées aux processeurs de AMD Duron");
    EXPECT_EQ(std::strstr(f.titreALU, "type"), nullptr);
    EXPECT_STREQ(f.titreGeneral, "Performances de votre processeur comparées aux processeurs de type AMD Duron");
    EXPECT_STREQ(f.titreFPU, "Performances sur flottants comparées aux processeurs de type AMD Duron");
}

TEST(CasParticuliers, TitresCommencentParLeurPrefixe)
{
    for (const FamilleCPU& f : kv::cpu::FamillesCPU()) {
        EXPECT_TRUE(std::string_view(f.titreGeneral).starts_with("Performances de votre processeur comparées aux processeurs de type ")) << f.radio;
        EXPECT_TRUE(std::string_view(f.titreFPU).starts_with("Performances sur flottants comparées aux processeurs de type ")) << f.radio;
        // The ALU prefix stops before "type ", so the Duron title checked above still passes.
        EXPECT_TRUE(std::string_view(f.titreALU).starts_with("Performances sur entiers/logiques comparées aux processeurs de ")) << f.radio;
    }
}

TEST(CasParticuliers, CouleurReferenceSeulementPourLesPentiumIntel)
{
    // Only these three families use the first constant; every other family uses the second.
    const std::set<std::string> enCouleurReference = {"RadioPentium", "RadioPentiumII", "RadioPentiumIII"};
    for (const FamilleCPU& f : kv::cpu::FamillesCPU()) {
        const std::uint32_t attendu = enCouleurReference.contains(f.radio) ? 0x009BA512u : 0x00C0C0C0u;
        EXPECT_EQ(f.couleurBGR, attendu) << f.radio;
    }
}

// Les familles choisies par défaut à l'ouverture de la page de résultats doivent exister.
TEST(CasParticuliers, FamillesParDefautPresentes)
{
    // Each radio name is paired with the handler name its family must carry.
    const std::pair<const char*, const char*> parDefaut[] = {
        {"RadioBarton", "RadioBartonClick"},
        {"RadioPentium4", "buttonCompareToPentium4Click"},
        {"RadioAthlonXP", "buttonCompareToAthlonXPClick"},
    };
    for (const auto& [radio, gestionnaire] : parDefaut) {
        const FamilleCPU* f = kv::cpu::FamilleParRadio(radio);
        ASSERT_NE(f, nullptr) << radio;
        EXPECT_STREQ(f->gestionnaire, gestionnaire) << radio;
    }
}

}  // namespace
