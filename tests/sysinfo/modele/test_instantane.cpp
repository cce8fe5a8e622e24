// Snapshot files: round trip, atomic writing, malformed files refused with a reason.
#include "FixturesInfos.h"

#include "sysinfo/modele/KVInfoInstantane.h"
#include "sysinfo/modele/KVInfoLignes.h"
#include "sysinfo/modele/KVInfoSources.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace kv::sysinfo;

namespace {

// Gathers a machine from the fixture roots, then puts accented text and guillemets in the header
// so the round trip also covers non-ASCII text.
ModeleMachine MachineComplete(const test::MachineProcfs& m)
{
    ModeleMachine modele = RassemblerMachine(m.Racines(), {});
    modele.entete.texte2 = QStringLiteral("deuxième ligne « accentuée »");
    return modele;
}

QByteArray Lire(const QString& chemin)
{
    QFile f(chemin);
    // A file that cannot be opened reads as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Instantane, SaveLoadSaveIsByteIdentical)
{
    test::MachineProcfs m;
    ASSERT_TRUE(m.Valide());
    // Each fixture is copied to the path under the fake root where gathering looks for it.
    ASSERT_TRUE(m.Ajouter("go-smbios/ASRock-Single-Ryzen.dmi", "sys/firmware/dmi/tables/DMI"));
    ASSERT_TRUE(m.Ajouter("edid-decode/acer-xv273k-dp", "sys/class/drm/card0-DP-1/edid"));
    ASSERT_TRUE(m.Ajouter("trivy/dpkg", "var/lib/dpkg/status"));
    const ModeleMachine modele = MachineComplete(m);
    // Checks the DMI table was really gathered, so the comparisons below are not vacuous.
    ASSERT_FALSE(modele.tableDmi.isEmpty());

    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString premier = d.filePath("a.sis"), second = d.filePath("b.sis");
    QString erreur;
    ASSERT_TRUE(EnregistrerInstantane(modele, premier, &erreur)) << erreur.toStdString();
    const auto relu = OuvrirInstantane(premier, &erreur);
    ASSERT_TRUE(relu.has_value()) << erreur.toStdString();
    ASSERT_TRUE(EnregistrerInstantane(*relu, second, &erreur));
    // Saving what was read back must give the same bytes, so nothing is lost or reordered by a
    // load.
    EXPECT_EQ(Lire(premier), Lire(second));

    // The stored tables go through the same decoders: every page reads as the live one.
    EXPECT_EQ(relu->tableDmi, modele.tableDmi);
    EXPECT_EQ(relu->edids, modele.edids);
    EXPECT_EQ(relu->sections, modele.sections);
    EXPECT_EQ(relu->entete.texte2, modele.entete.texte2);
    // Every page but About must give the same lines from the reloaded model as from the gathered
    // one; p is printed on failure.
    for (int p = 0; p < NombrePages; ++p) {
        if (Page(p) != Page::About) {
            EXPECT_EQ(LignesDuModele(*relu, Page(p)), LignesDuModele(modele, Page(p))) << p;
        }
    }
    // A source made from a snapshot counts as already gathered and serves the stored pages.
    const auto stockee = CreerSourceInstantane(*relu);
    EXPECT_TRUE(stockee->DejaRassemble());
    EXPECT_EQ(stockee->Lignes(Page::Monitor), LignesDuModele(modele, Page::Monitor));
}

TEST(Instantane, HeaderIsShownOnTheAboutPage)
{
    ModeleMachine modele;
    modele.entete = {"POSTE-12", "Debian GNU/Linux 12 (bookworm)", "Linux 6.1.0", "8.0.2", QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))};
    const auto relu = LireInstantaneJson(InstantaneJson(modele));
    ASSERT_TRUE(relu.has_value());
    EXPECT_EQ(relu->entete, modele.entete);
    const LignesPage p = LignesDuModele(*relu, Page::About);
    // Searches from the last line backward, so the last row with a given label wins; an unknown
    // label gives an empty string.
    const auto valeur = [&](const char* libelle) {
        for (qsizetype i = p.size() - 1; i >= 0; --i)
            if (p[i].libelle == QString::fromUtf8(libelle))
                return p[i].valeur;
        return QString();
    };
    EXPECT_EQ(valeur("Machine"), "POSTE-12");
    // The description joins the second and third header fields with " / ".
    EXPECT_EQ(valeur("Description"), "Debian GNU/Linux 12 (bookworm) / Linux 6.1.0");
    // The creation time is shown day, month, year, each field zero-padded, then the time.
    EXPECT_EQ(valeur("Créé le"), "04/03/2026 05:06:07");
}

TEST(Instantane, MalformedFilesAreRefusedWithAReason)
{
    ModeleMachine modele;
    // A small DMI table, one EDID and one section, so every key the reader checks is present and
    // can be corrupted on its own.
    modele.tableDmi = QByteArray("\x7F\x04\x00\x00\x00\x00", 6);
    modele.edids << EdidBrut{"card0-HDMI-A-1", test::LireFixture("edid-decode/dell-3007wfp-dvi")};
    modele.sections["reseau"] = {Element().Ajouter("Nom", "eth0")};
    const QJsonObject bon = QJsonDocument::fromJson(InstantaneJson(modele)).object();
    ASSERT_TRUE(LireInstantaneJson(QJsonDocument(bon).toJson()).has_value());

    // Each case copies the valid object, alters one thing and serializes it again, so a refusal
    // can only come from that change.
    const auto changer = [&](const std::function<void(QJsonObject&)>& f) {
        QJsonObject o = bon;
        f(o);
        return QJsonDocument(o).toJson();
    };
    // Kept as text so one case can cut its last character.
    const auto dmi = bon["dmi"].toString();
    const struct {
        const char* nom;
        QByteArray contenu;
    } cas[] = {
        {"vide", QByteArray()},
        {"JSON coupé", QJsonDocument(bon).toJson().left(40)},
        {"pas du JSON", "MiTeC System Information Storage\x01\x02"},
        {"tableau", "[1, 2]"},
        {"autre format", changer([](QJsonObject& o) { o["format"] = "autre"; })},
        {"format absent", changer([](QJsonObject& o) { o.remove("format"); })},
        {"version future", changer([](QJsonObject& o) { o["version"] = 2; })},
        {"version texte", changer([](QJsonObject& o) { o["version"] = "1"; })},
        {"en-tête tableau", changer([](QJsonObject& o) { o["entete"] = QJsonArray(); })},
        {"machine nombre", changer([](QJsonObject& o) { QJsonObject e = o["entete"].toObject(); e["machine"] = 3; o["entete"] = e; })},
        {"date illisible", changer([](QJsonObject& o) { QJsonObject e = o["entete"].toObject(); e["creation"] = "hier"; o["entete"] = e; })},
        {"DMI base64 tronqué", changer([&](QJsonObject& o) { o["dmi"] = dmi.left(dmi.size() - 1); })},
        {"DMI pas du base64", changer([](QJsonObject& o) { o["dmi"] = "@@@@"; })},
        {"DMI nombre", changer([](QJsonObject& o) { o["dmi"] = 12; })},
        {"EDID tronqué", changer([](QJsonObject& o) {
             QJsonArray a = o["edids"].toArray();
             QJsonObject e = a[0].toObject();
             // Drops the last three characters of the EDID text.
             e["octets"] = e["octets"].toString().chopped(3);
             a[0] = e;
             o["edids"] = a;
         })},
        {"EDID objet attendu", changer([](QJsonObject& o) { o["edids"] = QJsonArray{1}; })},
        {"sections tableau", changer([](QJsonObject& o) { o["sections"] = QJsonArray(); })},
        {"section objet", changer([](QJsonObject& o) { o["sections"] = QJsonObject{{"reseau", QJsonObject()}}; })},
        {"champ à trois", changer([](QJsonObject& o) { o["sections"] = QJsonObject{{"reseau", QJsonArray{QJsonArray{QJsonArray{"a", "b", "c"}}}}}; })},
        {"champ nombre", changer([](QJsonObject& o) { o["sections"] = QJsonObject{{"reseau", QJsonArray{QJsonArray{QJsonArray{"a", 1}}}}}; })},
    };
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    // Each bad content must be refused twice: from memory with some reason, and from a file with a
    // message naming that file.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QString erreur;
        EXPECT_FALSE(LireInstantaneJson(c.contenu, &erreur).has_value());
        EXPECT_FALSE(erreur.isEmpty());
        const QString chemin = d.filePath("mauvais.sis");
        QFile f(chemin);
        // Truncate empties the file, so no bytes from a longer earlier case stay behind the new
        // content.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.contenu);
        f.close();
        erreur.clear();
        EXPECT_FALSE(OuvrirInstantane(chemin, &erreur).has_value());
        EXPECT_TRUE(erreur.startsWith("Le fichier « mauvais.sis » n'est pas un instantané lisible : ")) << erreur.toStdString();
    }
    QString erreur;
    // A missing file gets a different message from an unreadable one.
    EXPECT_FALSE(OuvrirInstantane(d.filePath("absent.sis"), &erreur).has_value());
    EXPECT_TRUE(erreur.startsWith("Impossible d'ouvrir le fichier")) << erreur.toStdString();
}

TEST(Instantane, WritingReplacesWholeOrNothing)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString chemin = d.filePath("machine.sis");
    ModeleMachine grand;
    // 100000 bytes makes the first file much larger than the second, so a leftover tail would
    // show.
    grand.tableDmi = QByteArray(100000, 'x');
    ASSERT_TRUE(EnregistrerInstantane(grand, chemin));
    ModeleMachine petit;
    ASSERT_TRUE(EnregistrerInstantane(petit, chemin));
    // The file holds exactly the small snapshot, with nothing of the larger one after it.
    EXPECT_EQ(Lire(chemin), InstantaneJson(petit));
    // A folder that does not exist: refused with a message, nothing left behind.
    QString erreur;
    EXPECT_FALSE(EnregistrerInstantane(petit, d.filePath("absent/machine.sis"), &erreur));
    EXPECT_TRUE(erreur.startsWith("Impossible d'écrire le fichier")) << erreur.toStdString();
    // Only the first snapshot is in the folder: the failed save left no temporary file.
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files), QStringList{"machine.sis"});
}
