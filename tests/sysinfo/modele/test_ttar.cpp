// The ttar unpacker of the tests: escapes, and nothing written outside its folder.
#include "tests/support/Ttar.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes. A missing file also gives an empty string, because the failed
// stream copies nothing.
std::string Lire(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace

TEST(Ttar, EscapesAndTrailingNewlines)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const fs::path racine = d.path().toStdString();
    // Each entry has a Path (or Directory), a Lines count with that many lines of content, then a
    // Mode. A link has SymlinkTo instead of Lines and Mode.
    std::ofstream(racine / "a.ttar") << "# ttar - - -\n"
                                        "Directory: r/sys\nMode: 755\n"
                                        "Path: r/sys/binaire\nLines: 1\nABNULLBYTECDEOF\nMode: 644\n"
                                        "Path: r/sys/texte\nLines: 2\nun \\NULLBYTE\ndeux \\EOF\nMode: 644\n"
                                        "Path: r/sys/vide\nLines: 0\nMode: 644\n"
                                        "Path: r/sys/lien\nSymlinkTo: texte\n";
    // The third argument is stripped from the front of each path, so r/sys/binaire lands at
    // x/sys/binaire.
    const test::ResultatTtar r = test::DeballerTtar((racine / "a.ttar").string(), (racine / "x").string(), "r/");
    ASSERT_TRUE(r.ok) << r.erreur;
    // A bare NULLBYTE becomes a zero byte. A trailing EOF removes the line's final newline, so
    // "ABNULLBYTECDEOF" gives the 5 bytes AB\0CD.
    EXPECT_EQ(Lire(racine / "x/sys/binaire"), std::string("AB\0CD", 5));
    // A backslash keeps NULLBYTE and EOF literal, and every other line gets its newline back.
    EXPECT_EQ(Lire(racine / "x/sys/texte"), "un NULLBYTE\ndeux EOF\n");
    // Lire cannot tell an empty file from a missing one, so this check only proves that nothing
    // was written.
    EXPECT_EQ(Lire(racine / "x/sys/vide"), "");
    // The link target is kept as written, relative to the link's own folder.
    EXPECT_EQ(fs::read_symlink(racine / "x/sys/lien"), "texte");
    EXPECT_TRUE(r.refuses.empty());
}

TEST(Ttar, RefusesPathsAndLinksLeavingItsFolder)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const fs::path racine = d.path().toStdString();
    fs::create_directories(racine / "x");
    std::ofstream(racine / "b.ttar") << "Path: ../dehors\nLines: 1\nnon\nMode: 644\n"
                                        "Path: " + (racine / "absolu").string() + "\nLines: 1\nnon\nMode: 644\n"
                                        "Path: a/../../dehors2\nLines: 1\nnon\nMode: 644\n"
                                        "Directory: ../dossier\nMode: 755\n"
                                        "Path: lien-absolu\nSymlinkTo: /etc\n"
                                        "Path: sous/lien-remontant\nSymlinkTo: ../../..\n"
                                        "Path: sous/lien-sain\nSymlinkTo: ../fichier\n"
                                        "Path: lien-absolu/passwd\nLines: 1\nnon\nMode: 644\n"
                                        "Path: fichier\nLines: 1\noui\nMode: 644\n";
    const test::ResultatTtar r = test::DeballerTtar((racine / "b.ttar").string(), (racine / "x").string());
    ASSERT_TRUE(r.ok) << r.erreur;
    // Refused entries are listed in archive order, six of them. sous/lien-sain is absent because
    // ../fichier stays inside x.
    EXPECT_EQ(r.refuses, (std::vector<std::string>{"../dehors", (racine / "absolu").string(), "a/../../dehors2", "../dossier",
                                                   "lien-absolu", "sous/lien-remontant"}));
    EXPECT_FALSE(fs::exists(racine / "dehors"));
    EXPECT_FALSE(fs::exists(racine / "dehors2"));
    EXPECT_FALSE(fs::exists(racine / "absolu"));
    EXPECT_FALSE(fs::exists(racine / "dossier"));
    // A refused link is not created at all.
    EXPECT_FALSE(fs::is_symlink(racine / "x/lien-absolu"));
    EXPECT_FALSE(fs::is_symlink(racine / "x/sous/lien-remontant"));
    // The link was made before fichier existed, so it dangles until the later entry writes the
    // file. Reading through it shows that both ended up inside x.
    EXPECT_EQ(Lire(racine / "x/sous/lien-sain"), "oui\n");
    // Without the link, "lien-absolu/passwd" is an ordinary file of the folder.
    EXPECT_EQ(Lire(racine / "x/lien-absolu/passwd"), "non\n");
    // The two files are lien-absolu/passwd and fichier; the one link is sous/lien-sain.
    EXPECT_EQ(r.fichiers, 2);
    EXPECT_EQ(r.liens, 1);
}

TEST(Ttar, FileThroughAnEarlierLinkIsRefused)
{
    QTemporaryDir d, ailleurs;
    ASSERT_TRUE(d.isValid() && ailleurs.isValid());
    const fs::path racine = d.path().toStdString();
    fs::create_directories(racine / "x");
    // A link made before the unpacking (a stale tree) must not carry a write outside.
    fs::create_directory_symlink(ailleurs.path().toStdString(), racine / "x/porte");
    std::ofstream(racine / "c.ttar") << "Path: porte/f\nLines: 1\nnon\nMode: 644\n";
    const test::ResultatTtar r = test::DeballerTtar((racine / "c.ttar").string(), (racine / "x").string());
    ASSERT_TRUE(r.ok);
    // The archive itself is well formed, so ok stays true and only the entry is refused.
    EXPECT_EQ(r.refuses, std::vector<std::string>{"porte/f"});
    EXPECT_FALSE(fs::exists(fs::path(ailleurs.path().toStdString()) / "f"));
}

TEST(Ttar, MalformedArchivesAreRefused)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const fs::path racine = d.path().toStdString();
    // The four cases are fewer content lines than declared, a non-numeric count, an unknown key,
    // and a Path with neither Lines nor SymlinkTo.
    for (const char* contenu : {"Path: f\nLines: 3\nun\n", "Path: f\nLines: x\n", "Bizarre: f\n", "Path: f\n"}) {
        // Truncation makes each case replace the previous archive instead of appending to it.
        std::ofstream(racine / "m.ttar", std::ios::trunc) << contenu;
        const test::ResultatTtar r = test::DeballerTtar((racine / "m.ttar").string(), (racine / "x").string());
        EXPECT_FALSE(r.ok) << contenu;
        EXPECT_FALSE(r.erreur.empty()) << contenu;
    }
}
