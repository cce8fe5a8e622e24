// SMBIOS and EDID decoders on real firmware tables and monitors, checked against the values an
// independent decoder (go-smbios) wrote beside each table; truncated and lying input.
#include "FixturesInfos.h"

#include "sysinfo/modele/KVEdid.h"
#include "sysinfo/modele/KVSmbios.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace kv::sysinfo;

namespace {

QJsonObject Attendu(const QString& machine)
{
    // Loads the JSON that go-smbios wrote for the machine. If the file does not parse, the object
    // is empty, every expected string reads as empty and is skipped, and the count check below
    // catches it.
    return QJsonDocument::fromJson(test::LireFixture("go-smbios/" + machine + ".json")).object();
}

// The first element of a kind, as the pages show it.
Element Premier(const QList<StructureSmbios>& s, GenreSmbios genre)
{
    const Elements e = ElementsSmbios(s, genre);
    // An empty Element when the table has no structure of that kind. The comparison then fails on
    // its empty value instead of crashing on front().
    return e.isEmpty() ? Element() : e.front();
}

// The four firmware dumps shared by the three table-driven tests. Each name is both the .dmi table
// and the .json expectation under go-smbios/.
const char* const Machines[] = {"ASRock-Single-Ryzen", "Beelink-EQ12", "Dell-PowerEdge-R630-Dual-Xeon", "HyperV"};

} // namespace

TEST(Smbios, IdentityMatchesTheIndependentDecoder)
{
    for (const char* machine : Machines) {
        SCOPED_TRACE(machine);
        const auto s = DecouperSmbios(test::LireFixture(QStringLiteral("go-smbios/%1.dmi").arg(machine)));
        ASSERT_FALSE(s.isEmpty());
        const QJsonObject j = Attendu(machine);
        // go-smbios leaves some strings empty (placeholders, some tables): those are not compared.
        const struct {
            GenreSmbios genre;
            const char* libelle;
            const char* objet;
            const char* cle;
        } champs[] = {
            {GenreSmbios::Bios, "Fabricant", "BIOSInformation", "Vendor"},
            {GenreSmbios::Bios, "Version", "BIOSInformation", "Version"},
            {GenreSmbios::Bios, "Date", "BIOSInformation", "ReleaseDate"},
            {GenreSmbios::Systeme, "Fabricant", "SystemInformation", "Manufacturer"},
            {GenreSmbios::Systeme, "Modèle", "SystemInformation", "ProductName"},
            {GenreSmbios::Systeme, "Numéro de série", "SystemInformation", "SerialNumber"},
            {GenreSmbios::Carte, "Fabricant", "BaseboardInformation", "Manufacturer"},
            {GenreSmbios::Carte, "Modèle", "BaseboardInformation", "Product"},
            {GenreSmbios::Carte, "Numéro de série", "BaseboardInformation", "SerialNumber"},
        };
        int compares = 0;
        for (const auto& c : champs) {
            const QString attendu = j[c.objet][c.cle].toString().trimmed();
            if (attendu.isEmpty())
                continue;
            ++compares;
            EXPECT_EQ(Premier(s, c.genre).Valeur(QString::fromUtf8(c.libelle)), attendu) << c.objet << "." << c.cle;
        }
        // Each machine must compare at least three fields. Without this, a fixture whose expected
        // strings are all empty would pass without comparing anything.
        EXPECT_GE(compares, 3);
    }
}

TEST(Smbios, MemoryModulesMatchTheIndependentDecoderAndSkipEmptySlots)
{
    for (const char* machine : Machines) {
        SCOPED_TRACE(machine);
        const auto modules = ModulesMemoire(DecouperSmbios(test::LireFixture(QStringLiteral("go-smbios/%1.dmi").arg(machine))));
        QList<QPair<QString, quint64>> attendus;
        for (const QJsonValue v : Attendu(machine)["MemoryDevices"].toArray()) {
            const int taille = v["Size"].toInt();
            // Only the expected list is filtered this way. ModulesMemoire is expected to drop the
            // same slots by itself, since lus must equal attendus exactly, including order.
            if (taille == 0 || taille == 0xFFFF)
                continue;  // an empty slot, or a size the table does not know
            // Size decoding in three cases. 0x7FFF sends the size to ExtendedSize in MB. Bit 15
            // set means the low 15 bits are KB, so 0x8800 gives 0x0800 = 2048 KB, which is 2 MB.
            // Otherwise the value is already MB.
            const quint64 mo = taille == 0x7FFF ? quint64(v["ExtendedSize"].toInt()) : taille & 0x8000 ? (taille & 0x7FFF) / 1024 : taille;
            attendus.append({v["DeviceLocator"].toString().trimmed(), mo});
        }
        QList<QPair<QString, quint64>> lus;
        for (const ModuleMemoire& m : modules)
            lus.append({m.emplacement, m.tailleMo});
        // Slot names and sizes are compared as pairs in table order. A module listed under the
        // wrong slot, or out of order, fails here.
        EXPECT_EQ(lus, attendus);
    }
}

TEST(Smbios, ExtendedSizeOf32GbModules)
{
    // The ASRock board holds 32 GB modules: the short field says 0x7FFF (32767 MB, what a naive
    // decoder reports), the real size is in the extended field.
    const auto modules = ModulesMemoire(DecouperSmbios(test::LireFixture("go-smbios/ASRock-Single-Ryzen.dmi")));
    ASSERT_FALSE(modules.isEmpty());
    for (const ModuleMemoire& m : modules) {
        EXPECT_EQ(m.emplacement, "DIMM 1");
        // 32768 MB is 32 GB exactly. A decoder that stopped at the short field would give 32767.
        EXPECT_EQ(m.tailleMo, 32768u);
        EXPECT_EQ(m.type, "DDR4");
        EXPECT_EQ(m.fabricant, "Kingston");
    }
    // The Beelink's second controller has an empty slot, which is not a module.
    const auto beelink = ModulesMemoire(DecouperSmbios(test::LireFixture("go-smbios/Beelink-EQ12.dmi")));
    // Exactly one module. The empty slot on the second controller must not appear as a zero-size
    // module.
    ASSERT_EQ(beelink.size(), 1);
    EXPECT_EQ(beelink[0].emplacement, "Controller0-ChannelA-DIMM0");
    EXPECT_EQ(beelink[0].tailleMo, 16384u);
}

TEST(Smbios, TruncatedAndLyingTablesDoNotCrash)
{
    for (const char* machine : Machines) {
        SCOPED_TRACE(machine);
        const QByteArray table = test::LireFixture(QStringLiteral("go-smbios/%1.dmi").arg(machine));
        // The structure count of the whole table is the upper bound for every truncated prefix.
        const qsizetype entiere = DecouperSmbios(table).size();
        // Steps of 7 bytes make the cuts fall at varying offsets: in headers, in formatted areas
        // and in string sets. n = 0 gives an empty table.
        for (qsizetype n = 0; n < table.size(); n += 7) {
            const auto s = DecouperSmbios(table.left(n));
            EXPECT_LE(s.size(), entiere);
            // The results are discarded. Only the absence of a crash or an out-of-range read is
            // checked, for each kind on each truncated table.
            for (GenreSmbios g : {GenreSmbios::Bios, GenreSmbios::Processeurs, GenreSmbios::Caches, GenreSmbios::Integres,
                                  GenreSmbios::Memoire, GenreSmbios::ModulesMemoire, GenreSmbios::Sondes})
                ElementsSmbios(s, g);
        }
        // Every length byte in turn claims the largest structure, then the smallest.
        for (qsizetype i = 1; i < std::min<qsizetype>(table.size(), 400); ++i)
            for (char longueur : {char(0xFF), char(4), char(0)}) {
                // Each pass rewrites one byte, at offset 1 to 399, of a fresh copy of the table.
                // Earlier corruptions never accumulate.
                QByteArray faux = table;
                faux[i] = longueur;
                for (const StructureSmbios& s : DecouperSmbios(faux)) {
                    // Even when the length byte claims 0 or 4, every structure kept has at least
                    // its 4-byte header in the formatted part.
                    EXPECT_GE(s.formatee.size(), 4);
                    // Each surviving structure is fed alone to the module decoder, which must cope
                    // with whatever length it was given.
                    ModulesMemoire({s});
                }
            }
    }
}

TEST(Smbios, StringNumbersOutOfRangeGiveNothing)
{
    // A BIOS structure whose vendor string number points past its two strings.
    const QByteArray table = QByteArray("\x00\x12\x00\x00\x07\x02\x00\xF0\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00", 18) + QByteArray("A\0B\0\0", 5) +
                             QByteArray("\x7F\x04\x01\x00\x00\x00", 6);
    const auto s = DecouperSmbios(table);
    ASSERT_EQ(s.size(), 2);
    // Chaine takes an offset into the formatted part. A string number past the structure's strings
    // gives an empty string, not a neighbouring string or a crash.
    EXPECT_EQ(s[0].Chaine(4), QString());
    EXPECT_EQ(s[0].Chaine(5), "B");
    EXPECT_EQ(s[0].Chaine(8), "A");
    EXPECT_FALSE(s[0].Mot(17).has_value());
}

TEST(Edid, NameSizeAndDateOfRealMonitors)
{
    // The expected values for each real monitor dump under edid-decode/. Sizes are in whole
    // centimetres, as the EDID base block gives them.
    const struct {
        const char* fichier;
        const char* fabricant;
        const char* nom;
        int largeur, hauteur, semaine, annee;
        bool numerique;
    } cas[] = {
        {"dell-3007wfp-dvi", "DEL", "DELL 3007WFP", 64, 40, 34, 2006, true},
        {"dell-e178wfp-vga", "DEL", "DELL E178WFP", 37, 23, 26, 2008, false},
        {"acer-xv273k-dp", "ACR", "XV273K", 60, 34, 50, 2018, true},
        {"lg-oled-c9-hdmi", "GSM", "LG TV", 160, 90, 1, 2019, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        const auto e = DecoderEdid(test::LireFixture(QStringLiteral("edid-decode/") + c.fichier));
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->fabricant, c.fabricant);
        EXPECT_EQ(e->nom, c.nom);
        EXPECT_EQ(e->largeurCm, c.largeur);
        EXPECT_EQ(e->hauteurCm, c.hauteur);
        EXPECT_EQ(e->semaine, c.semaine);
        EXPECT_EQ(e->annee, c.annee);
        // Only the VGA monitor is expected to report an analogue input.
        EXPECT_EQ(e->numerique, c.numerique);
        EXPECT_TRUE(e->sommeValide);
    }
}

TEST(Edid, ShortOrHeaderlessBlocksDecodeToNothing)
{
    const QByteArray vrai = test::LireFixture("edid-decode/dell-3007wfp-dvi");
    // An EDID base block is 128 bytes, so the cuts below are measured against a block known to be
    // whole.
    ASSERT_EQ(vrai.size(), 128);
    // One byte short already gives no result; a partial block is not decoded.
    EXPECT_FALSE(DecoderEdid(vrai.left(127)).has_value());
    EXPECT_FALSE(DecoderEdid({}).has_value());
    QByteArray sansEntete = vrai;
    // A zeroed header byte makes the block unrecognised, so nothing is decoded.
    sansEntete[1] = 0;
    EXPECT_FALSE(DecoderEdid(sansEntete).has_value());
    QByteArray abime = vrai;
    // XOR with 0x55 changes one byte inside the block, which breaks the checksum. The block still
    // decodes, and only sommeValide reports the mismatch.
    abime[60] = char(abime[60] ^ 0x55);
    ASSERT_TRUE(DecoderEdid(abime).has_value());
    EXPECT_FALSE(DecoderEdid(abime)->sommeValide);
}
