// The owning package of a file, on the dpkg status of a real system with file lists of our own.
#include "tests/sysinfo/modele/FixturesInfos.h"

#include "sysinfo/processus/KVPaquetDebian.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kv::processus;

namespace {

// Builds a dpkg tree under a temporary folder. It holds a real status file and hand-written file
// lists, and racines.dpkg points the index at it.
class PaquetsDpkg : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        const QString dpkg = dossier.path() + "/var/lib/dpkg";
        ASSERT_TRUE(QDir().mkpath(dpkg + "/info"));
        ASSERT_TRUE(QFile::copy(test::Fixture("trivy/dpkg"), dpkg + "/status"));
        // The list mixes directories, "/." and files, as dpkg writes them.
        Ecrire(dpkg + "/info/bash.list", "/.\n/bin\n/bin/bash\n/usr/share/doc/bash/copyright\n");
        Ecrire(dpkg + "/info/libc6:amd64.list", "/lib/x86_64-linux-gnu\n/lib/x86_64-linux-gnu/libc-2.27.so\n");
        Ecrire(dpkg + "/info/coreutils.list", "/usr/bin/ls\n");
        Ecrire(dpkg + "/info/git.list", "/usr/bin/git\n");  // removed, its configuration kept
        // A file of another kind in info, beside the .list files.
        Ecrire(dpkg + "/info/bash.md5sums", "0123 bin/sh\n");
        racines.dpkg = dpkg.toStdString();
    }
    // Because it is a static helper, a failed ASSERT only returns from Ecrire, not from SetUp. The
    // test then runs on an incomplete tree.
    static void Ecrire(const QString& chemin, const QByteArray& contenu)
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }
    QTemporaryDir dossier;
    kv::Racines racines;
};

} // namespace

TEST_F(PaquetsDpkg, TheVersionBlockOfAnInstalledPackagesFile)
{
    IndexPaquets index(racines);
    const auto bash = index.BlocDe("/bin/bash");
    ASSERT_TRUE(bash);
    // The status file's description has more lines; only the first is kept.
    EXPECT_EQ(bash->description, "GNU Bourne Again SHell");  // the first line only
    EXPECT_EQ(bash->version, "4.4.18-2ubuntu1");
    EXPECT_EQ(bash->nomProduit, "bash");
    EXPECT_EQ(bash->nomEditeur, "Ubuntu Developers <ubuntu-devel-discuss@lists.ubuntu.com>");

    // The exe link says /usr/bin/bash on a merged /usr; an upgraded file reads "(deleted)".
    for (const char* chemin : {"/usr/bin/bash", "/bin/bash (deleted)"})
        EXPECT_EQ(index.PaquetDe(chemin), "bash") << chemin;
    // The ":amd64" suffix of the list name is dropped from the package name. The /usr/lib path
    // matches the /lib entry of the list.
    EXPECT_EQ(index.PaquetDe("/usr/lib/x86_64-linux-gnu/libc-2.27.so"), "libc6");  // "libc6:amd64.list"
    EXPECT_EQ(index.BlocDe("/usr/lib/x86_64-linux-gnu/libc-2.27.so")->description, "GNU C Library: Shared libraries");
    // The reverse direction: the list says /usr/bin/ls and the query says /bin/ls.
    EXPECT_EQ(index.PaquetDe("/bin/ls"), "coreutils");
}

TEST_F(PaquetsDpkg, FilesOfNoInstalledPackage)
{
    IndexPaquets index(racines);
    EXPECT_FALSE(index.BlocDe("/usr/bin/git"));        // only configuration files remain
    EXPECT_FALSE(index.BlocDe("/opt/a/moi"));
    EXPECT_FALSE(index.BlocDe(""));
    // A path that only shares a prefix with a listed file does not match it.
    EXPECT_FALSE(index.BlocDe("/usr/bin/bash.sh"));
    // A missing dpkg folder gives an index that finds nothing, without failing at construction.
    IndexPaquets vide(kv::Racines{.dpkg = (dossier.path() + "/absent").toStdString()});
    EXPECT_FALSE(vide.BlocDe("/bin/bash"));
}
