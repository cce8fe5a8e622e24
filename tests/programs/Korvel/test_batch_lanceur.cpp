// The launcher's batch mode, run as a process on a fixture root and on stored snapshots.
#include "tests/sysinfo/modele/FixturesInfos.h"

#include "sysinfo/modele/KVInfoPages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Runs the launcher's batch mode as a separate process through Lancer and checks its exit code,
// standard output and standard error: 0 on success, 2 for usage errors with the usage text on
// stderr, 1 for failures at run time with a French message. Fixture roots from MachineProcfs stand
// in for the machine's trees, and snapshots are written with --enregistrer and read back with
// --ouvrir inside temporary folders. Some tests build symbolic links, FIFOs, folders and, as root
// only, a character device, then check that writing or opening refuses each one and leaves it as
// it was. Sortie holds what one run returned.
struct Sortie {
    int code = -1;
    QString sortie, erreurs;
};

// `sortie`: a file standing for stdout (its content is then not read back).
Sortie Lancer(const QStringList& arguments, const QString& sortie = {})
{
    // The program named by KV_BATCH_ESSAI is started with --batch put before the given arguments,
    // so callers pass only the options under test.
    QProcess p;
    if (!sortie.isEmpty())
        p.setStandardOutputFile(sortie);
    p.start(QStringLiteral(KV_BATCH_ESSAI), QStringList{"--batch"} + arguments);
    // A run still going after 60 seconds is killed and reaped, and the default Sortie is returned
    // with code -1 and empty texts, so a hang fails every check on the code.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    // An abnormal exit such as a crash also gives -1, since exitCode means nothing then; with
    // stdout sent to a file, the output read back here is empty.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

TEST(BatchInfos, HelpAndBadOptions)
{
    const Sortie aide = Lancer({"--help"});
    EXPECT_EQ(aide.code, 0);
    EXPECT_TRUE(aide.sortie.startsWith("Usage : Korvel --batch"));
    // Each argument list must be rejected as usage: an unknown option, --pages with no value, the
    // masks 0 and 0x400000, a non-numeric mask, --ouvrir with no file, and --ouvrir combined with
    // --racine.
    const QStringList mauvais[] = {{"--inconnue"}, {"--pages"}, {"--pages", "0"}, {"--pages", "0x400000"}, {"--pages", "abc"},
                                   {"--ouvrir"}, {"--ouvrir", "a.sis", "--racine", "/"}};
    for (const QStringList& args : mauvais) {
        const Sortie s = Lancer(args);
        EXPECT_EQ(s.code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(s.erreurs.contains("Usage : Korvel --batch")) << args.join(' ').toStdString();
        EXPECT_TRUE(s.sortie.isEmpty());
    }
}

TEST(BatchInfos, PagesOfAFixtureRootAsTextAndJson)
{
    test::MachineProcfs m;
    ASSERT_TRUE(m.Valide());
    // With the mask 4, the text report holds the CPU page and not the Mémoire page.
    const Sortie texte = Lancer({"--racine", m.Chemin(), "--pages", "4"});
    ASSERT_EQ(texte.code, 0) << texte.erreurs.toStdString();
    EXPECT_TRUE(texte.sortie.contains("=== CPU ===\n[Processeur]\n  Nom : Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz\n"));
    EXPECT_FALSE(texte.sortie.contains("=== Mémoire ==="));

    // 0x4800 sets two bits, and exactly two pages come out in this order, Stockage then Lecteurs;
    // the titles are compared with their leading space.
    const Sortie json = Lancer({"--racine", m.Chemin(), "--json", "--pages", "0x4800"});
    ASSERT_EQ(json.code, 0) << json.erreurs.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(json.sortie.toUtf8()).object();
    const QJsonArray pages = o["pages"].toArray();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0]["titre"].toString(), " Stockage");
    EXPECT_EQ(pages[1]["titre"].toString(), " Lecteurs");
    EXPECT_EQ(pages[0]["lignes"][0]["style"].toString(), "entete");
    EXPECT_TRUE(pages[0]["lignes"][0]["libelle"].toString().startsWith("Disque 0 : "));

    // Without --pages, every page up to kv::sysinfo::NombrePages is printed.
    const Sortie toutes = Lancer({"--racine", m.Chemin(), "--json"});
    ASSERT_EQ(toutes.code, 0);
    EXPECT_EQ(QJsonDocument::fromJson(toutes.sortie.toUtf8())["pages"].toArray().size(), kv::sysinfo::NombrePages);
}

TEST(BatchInfos, SavedSnapshotPrintsLikeTheMachine)
{
    test::MachineProcfs m;
    ASSERT_TRUE(m.Valide());
    // The added DMI table is what puts the module name checked below into the report.
    ASSERT_TRUE(m.Ajouter("go-smbios/Beelink-EQ12.dmi", "sys/firmware/dmi/tables/DMI"));
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString fichier = d.filePath("machine.sis");
    const Sortie enregistrement = Lancer({"--racine", m.Chemin(), "--enregistrer", fichier});
    ASSERT_EQ(enregistrement.code, 0) << enregistrement.erreurs.toStdString();
    // The confirmation goes to stderr and the report still goes to stdout, so the reread
    // snapshot's stdout must equal the saving run's stdout exactly.
    EXPECT_TRUE(enregistrement.erreurs.contains("Instantané enregistré"));
    EXPECT_TRUE(enregistrement.sortie.contains("Controller0-ChannelA-DIMM0"));
    const Sortie relu = Lancer({"--ouvrir", fichier});
    ASSERT_EQ(relu.code, 0) << relu.erreurs.toStdString();
    EXPECT_EQ(relu.sortie, enregistrement.sortie);

    QFile mauvais(d.filePath("mauvais.sis"));
    ASSERT_TRUE(mauvais.open(QIODevice::WriteOnly));
    // Valid JSON with another format value is refused with code 1 and nothing on stdout.
    mauvais.write("{\"format\": \"autre\"}");
    mauvais.close();
    const Sortie refus = Lancer({"--ouvrir", mauvais.fileName()});
    EXPECT_EQ(refus.code, 1);
    EXPECT_TRUE(refus.erreurs.contains("n'est pas un instantané lisible")) << refus.erreurs.toStdString();
    EXPECT_TRUE(refus.sortie.isEmpty());
}

// Where a snapshot must never be written: each target refused with a French message and exit code
// 1, left as it was; an ordinary file is replaced whole.
TEST(BatchInfos, NoSnapshotThroughALinkADeviceOrAFifo)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    ASSERT_TRUE(QDir().mkpath(d.filePath("vide")));
    const QString racine = d.filePath("vide");
    QFile victime(d.filePath("victime"));
    // "à garder" is 9 bytes in UTF-8, because à takes two bytes.
    ASSERT_TRUE(victime.open(QIODevice::WriteOnly) && victime.write("à garder") == 9);
    victime.close();
    ASSERT_TRUE(QFile::link(d.filePath("victime"), d.filePath("lien.sis")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(d.filePath("tube.sis")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(d.filePath("dossier.sis")));
    const bool root = ::geteuid() == 0;
    if (root) {  // a node like /dev/null's, in our own folder
        ASSERT_EQ(::mknod(QFile::encodeName(d.filePath("nul.sis")).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }

    const struct {
        const char* nom;
        const char* raison;
    } cas[] = {
        {"lien.sis", "c'est un lien symbolique, qui ne sera pas suivi"},
        {"tube.sis", "ce n'est pas un fichier ordinaire (périphérique, tube ou socket)"},
        {"dossier.sis", "un dossier porte ce nom"},
        {"nul.sis", "ce n'est pas un fichier ordinaire (périphérique, tube ou socket)"},
    };
    // nul.sis exists only when running as root, so it is skipped otherwise.
    for (const auto& c : cas) {
        if (!root && std::string(c.nom) == "nul.sis")
            continue;
        const Sortie s = Lancer({"--racine", racine, "--enregistrer", d.filePath(c.nom)});
        EXPECT_EQ(s.code, 1) << c.nom;
        // The whole of stderr is compared, so any extra line, or a message about a temporary file,
        // fails the check.
        EXPECT_EQ(s.erreurs, QStringLiteral("Impossible d'écrire le fichier « %1 » : %2.\n").arg(d.filePath(c.nom), c.raison))
            << c.nom;
    }
    // Each target is then checked as it was: the victim keeps its content, the link stays a link,
    // the FIFO stays a FIFO, and the folder ends with 5 entries (vide, victime, lien.sis,
    // tube.sis, dossier.sis), plus nul.sis as root.
    ASSERT_TRUE(victime.open(QIODevice::ReadOnly));
    EXPECT_EQ(victime.readAll(), QByteArray("à garder"));
    EXPECT_TRUE(QFileInfo(d.filePath("lien.sis")).isSymLink());
    struct stat st {};
    // lstat looks at the entry itself without following it, so the check sees the FIFO node left
    // in place.
    ASSERT_EQ(::lstat(QFile::encodeName(d.filePath("tube.sis")).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    if (root) {
        ASSERT_EQ(::lstat(QFile::encodeName(d.filePath("nul.sis")).constData(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
    // No provisional file left anywhere.
    EXPECT_EQ(QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(),
              root ? 6 : 5);

    // An ordinary file is replaced.
    QFile ancien(d.filePath("ancien.sis"));
    ASSERT_TRUE(ancien.open(QIODevice::WriteOnly) && ancien.write("vieux") == 5);
    ancien.close();
    // Opening the file afterwards with success shows that the 5 bytes "vieux" were replaced by a
    // whole snapshot.
    EXPECT_EQ(Lancer({"--racine", racine, "--enregistrer", d.filePath("ancien.sis")}).code, 0);
    EXPECT_EQ(Lancer({"--ouvrir", d.filePath("ancien.sis")}).code, 0);
}

// Read only as a regular file: a FIFO or a folder given to open is refused at once.
TEST(BatchInfos, AFifoOrAFolderIsNotOpenedAsASnapshot)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    ASSERT_EQ(::mkfifo(QFile::encodeName(d.filePath("tube.sis")).constData(), 0600), 0);
    // A blocking open of a FIFO for reading waits for a writer, so the launcher must refuse it
    // before reading, not fall into the 60 second timeout.
    const Sortie tube = Lancer({"--ouvrir", d.filePath("tube.sis")});
    EXPECT_EQ(tube.code, 1);  // -1 would be a run that hung and was killed
    EXPECT_EQ(tube.erreurs, QStringLiteral("Impossible d'ouvrir le fichier « %1 » : ce n'est pas un fichier ordinaire.\n")
                                .arg(d.filePath("tube.sis")));
    const Sortie dossier = Lancer({"--ouvrir", d.path()});
    EXPECT_EQ(dossier.code, 1);
    EXPECT_EQ(dossier.erreurs, QStringLiteral("Impossible d'ouvrir le fichier « %1 » : un dossier porte ce nom.\n").arg(d.path()));
}

// A script's output lost is a failure, and a missing tree is not an empty machine.
TEST(BatchInfos, LostOutputAndMissingTreeAreFailures)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    ASSERT_TRUE(QDir().mkpath(d.filePath("vide")));
    for (const QStringList& args : {QStringList{"--racine", d.filePath("vide")}, QStringList{"--racine", d.filePath("vide"), "--json"},
                                    QStringList{"--help"}}) {
        // Every write to /dev/full fails with no space left, so even --help, which otherwise exits
        // 0, must end with code 1 and this message.
        const Sortie pleine = Lancer(args, QStringLiteral("/dev/full"));
        EXPECT_EQ(pleine.code, 1) << args.join(' ').toStdString();
        EXPECT_EQ(pleine.erreurs, QStringLiteral("Korvel : la sortie standard n'a pas pu être écrite : disque plein.\n"))
            << args.join(' ').toStdString();
    }
    for (const char* option : {"--racine", "--enregistrer", "--ouvrir"}) {
        // An empty value counts as missing: code 2, with a message naming the option before the
        // usage text.
        const Sortie vide = Lancer({option, ""});
        EXPECT_EQ(vide.code, 2) << option;
        EXPECT_TRUE(vide.erreurs.startsWith(QStringLiteral("Korvel : l'option « %1 » attend une valeur\n").arg(option)))
            << vide.erreurs.toStdString();
    }
    // A --racine folder that does not exist gives code 1 and an empty stdout, not a report whose
    // pages are empty.
    const Sortie absente = Lancer({"--racine", d.filePath("absente")});
    EXPECT_EQ(absente.code, 1);
    EXPECT_EQ(absente.erreurs, QStringLiteral("Korvel : le dossier « %1 » (--racine) est introuvable.\n").arg(d.filePath("absente")));
    EXPECT_TRUE(absente.sortie.isEmpty());
}
