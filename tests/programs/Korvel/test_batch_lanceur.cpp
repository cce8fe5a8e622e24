// The launcher's batch mode, run as a process on a fixture root and on stored snapshots.
#include "tests/sysinfo/modele/FixturesInfos.h"

#include "sysinfo/modele/KVInfoPages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

struct Sortie {
    int code = -1;
    QString sortie, erreurs;
};

Sortie Lancer(const QStringList& arguments)
{
    QProcess p;
    p.start(QStringLiteral(KV_BATCH_ESSAI), QStringList{"--batch"} + arguments);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

TEST(BatchInfos, HelpAndBadOptions)
{
    const Sortie aide = Lancer({"--help"});
    EXPECT_EQ(aide.code, 0);
    EXPECT_TRUE(aide.sortie.startsWith("Usage : Korvel --batch"));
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
    const Sortie texte = Lancer({"--racine", m.Chemin(), "--pages", "4"});
    ASSERT_EQ(texte.code, 0) << texte.erreurs.toStdString();
    EXPECT_TRUE(texte.sortie.contains("=== CPU ===\n[Processeur]\n  Nom : Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz\n"));
    EXPECT_FALSE(texte.sortie.contains("=== Mémoire ==="));

    const Sortie json = Lancer({"--racine", m.Chemin(), "--json", "--pages", "0x4800"});
    ASSERT_EQ(json.code, 0) << json.erreurs.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(json.sortie.toUtf8()).object();
    const QJsonArray pages = o["pages"].toArray();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0]["titre"].toString(), " Stockage");
    EXPECT_EQ(pages[1]["titre"].toString(), " Lecteurs");
    EXPECT_EQ(pages[0]["lignes"][0]["style"].toString(), "entete");
    EXPECT_TRUE(pages[0]["lignes"][0]["libelle"].toString().startsWith("Disque 0 : "));

    const Sortie toutes = Lancer({"--racine", m.Chemin(), "--json"});
    ASSERT_EQ(toutes.code, 0);
    EXPECT_EQ(QJsonDocument::fromJson(toutes.sortie.toUtf8())["pages"].toArray().size(), kv::sysinfo::NombrePages);
}

TEST(BatchInfos, SavedSnapshotPrintsLikeTheMachine)
{
    test::MachineProcfs m;
    ASSERT_TRUE(m.Valide());
    ASSERT_TRUE(m.Ajouter("go-smbios/Beelink-EQ12.dmi", "sys/firmware/dmi/tables/DMI"));
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString fichier = d.filePath("machine.sis");
    const Sortie enregistrement = Lancer({"--racine", m.Chemin(), "--enregistrer", fichier});
    ASSERT_EQ(enregistrement.code, 0) << enregistrement.erreurs.toStdString();
    EXPECT_TRUE(enregistrement.erreurs.contains("Instantané enregistré"));
    EXPECT_TRUE(enregistrement.sortie.contains("Controller0-ChannelA-DIMM0"));
    const Sortie relu = Lancer({"--ouvrir", fichier});
    ASSERT_EQ(relu.code, 0) << relu.erreurs.toStdString();
    EXPECT_EQ(relu.sortie, enregistrement.sortie);

    QFile mauvais(d.filePath("mauvais.sis"));
    ASSERT_TRUE(mauvais.open(QIODevice::WriteOnly));
    mauvais.write("{\"format\": \"autre\"}");
    mauvais.close();
    const Sortie refus = Lancer({"--ouvrir", mauvais.fileName()});
    EXPECT_EQ(refus.code, 1);
    EXPECT_TRUE(refus.erreurs.contains("n'est pas un instantané lisible")) << refus.erreurs.toStdString();
    EXPECT_TRUE(refus.sortie.isEmpty());
}
