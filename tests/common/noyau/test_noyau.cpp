// Logic of the shared services that needs no window: program folder, digit counter, classes,
// report page, publication request, batch options.
#include "common/noyau/KVBatch.h"
#include "tests/support/MotsProcesseur.h"
#include "common/noyau/KVCompteur.h"
#include "common/noyau/KVPublication.h"
#include "common/noyau/KVFichiersRapport.h"
#include "common/noyau/KV_COM.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

#include <vector>

// Sets the program's version texts, which VersionProgramme reads back through kv::VersionLogiciel
// and kv::DateVersion.
KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")

TEST(RepertoireProgramme, EndsWithExactlyOneSlash)
{
    // The cases cover an executable at the root, which gives "/"; a doubled slash, which collapses
    // to one; and a folder with spaces and a non-ASCII letter, which is kept as it is.
    struct Cas { const char* executable; const char* dossier; };
    const Cas cas[] = {
        {"/opt/korvel/kv_bench_cpu", "/opt/korvel/"},
        {"/kv_bench_cpu", "/"},
        {"/opt/korvel//kv_bench_cpu", "/opt/korvel/"},
        {"/home/zoé/Korvel 2008/kv_bench_mem", "/home/zoé/Korvel 2008/"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(kv::RepertoireDe(QString::fromUtf8(c.executable)).toStdString(), c.dossier) << c.executable;
}

TEST(VersionProgramme, TextsOfTheProgram)
{
    EXPECT_STREQ(kv::VersionLogiciel, "8.0.1");
    EXPECT_STREQ(kv::DateVersion, "12/09/2007");
}

// The frames a counter shows tick after tick, from activation until its timer stops, with the
// page's step (enlarged for a large index).
std::vector<std::vector<int>> Sequence(int indice, int pas)
{
    std::vector<std::vector<int>> vues;
    // For indices up to 999 the step is the page's own; above that PasCompteur enlarges it, as
    // LargeIndicesShowEveryDigitInTheTimeOf999 checks.
    const std::int32_t p = kv::PasCompteur(pas, indice);
    std::int32_t compteur = 0;
    // The 100000-tick guard ends the loop if the counter never reaches the index, so a faulty
    // AvancerCompteur fails the test instead of hanging it.
    for (int garde = 0; garde < 100000; ++garde) {
        // The first frame already comes from one advance from 0, so index 0 yields one frame,
        // capped at 0.
        compteur = kv::AvancerCompteur(compteur, p, indice);
        vues.push_back(kv::ChiffresIndice(compteur));
        if (compteur >= indice)
            break;
    }
    return vues;
}

TEST(Compteur, SequencesUpToTheIndex)
{
    using V = std::vector<int>;
    // Index 0: the first advance from 0 is capped at 0, which reaches the index at once.
    EXPECT_EQ(Sequence(0, 3), (std::vector<V>{{0, 0, 0}}));  // stops on the first tick
    // Index 7, step 3: the counter goes 3, then 6, then 9, which is capped to 7, giving three
    // frames.
    EXPECT_EQ(Sequence(7, 3), (std::vector<V>{{0, 0, 3}, {0, 0, 6}, {0, 0, 7}}));
    const auto cent = Sequence(100, 7);
    // Index 100, step 7: fourteen ticks reach 98, and the fifteenth, 105, is capped to 100. So
    // cent[1] is 14 and cent[13] is 98.
    ASSERT_EQ(cent.size(), 15u);  // 7, 14, …, 98, then capped at 100
    EXPECT_EQ(cent[1], (V{0, 1, 4}));
    EXPECT_EQ(cent[13], (V{0, 9, 8}));
    EXPECT_EQ(cent.back(), (V{1, 0, 0}));
}

// Every index ends on all its digits, in no more ticks than 999 takes with the same step.
TEST(Compteur, LargeIndicesShowEveryDigitInTheTimeOf999)
{
    // The tick count is the index divided by the step, rounded up. For example 100/3 gives 34
    // ticks (33 × 3 = 99, then 100), and 999/7 gives 143 (142 × 7 = 994, then 999). 1081 with step
    // 3 would need 361 ticks, over 999's 333, so the step becomes 4: 270 × 4 = 1080, then 1081,
    // which is 271 ticks. 7668/54 is exactly 142.
    struct Cas { int indice; int pas; std::vector<int> fin; int ticks; };
    const Cas cas[] = {
        {7, 3, {0, 0, 7}, 3},
        {100, 3, {1, 0, 0}, 34},
        {999, 3, {9, 9, 9}, 333},
        {999, 7, {9, 9, 9}, 143},
        {1081, 3, {1, 0, 8, 1}, 271},           // step 4
        {7668, 3, {7, 6, 6, 8}, 320},           // step 24
        {7668, 7, {7, 6, 6, 8}, 142},           // step 54
        {338000, 3, {3, 3, 8, 0, 0, 0}, 333},   // step 1016
        {375885, 7, {3, 7, 5, 8, 8, 5}, 143},   // step 2629
        {2147483647, 3, {2, 1, 4, 7, 4, 8, 3, 6, 4, 7}, 333},
    };
    for (const Cas& c : cas) {
        const auto s = Sequence(c.indice, c.pas);
        EXPECT_EQ(s.back(), c.fin) << c.indice;
        EXPECT_EQ(static_cast<int>(s.size()), c.ticks) << c.indice;
        // NombreDeTicks must predict the same count without running the counter.
        EXPECT_EQ(kv::NombreDeTicks(kv::PasCompteur(c.pas, c.indice), c.indice), c.ticks) << c.indice;
        if (c.indice <= 999) {
            // Below 1000 the step stays the page's own.
            EXPECT_EQ(kv::PasCompteur(c.pas, c.indice), c.pas) << c.indice;
        }
    }
}

TEST(Compteur, DigitsOfAValue)
{
    // Values under 100 are padded with leading zeros to three digits. Larger values show all their
    // digits, and a negative value shows 000.
    struct Cas { int valeur; std::vector<int> chiffres; };
    const Cas cas[] = {
        {0, {0, 0, 0}},     {9, {0, 0, 9}},        {10, {0, 1, 0}},          {99, {0, 9, 9}},
        {100, {1, 0, 0}},   {999, {9, 9, 9}},      {1000, {1, 0, 0, 0}},     {1987, {1, 9, 8, 7}},
        {7424, {7, 4, 2, 4}}, {12345, {1, 2, 3, 4, 5}}, {375885, {3, 7, 5, 8, 8, 5}}, {-5, {0, 0, 0}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(kv::ChiffresIndice(c.valeur), c.chiffres) << c.valeur;
}

TEST(Compteur, StepNeverPassesTheIndexNorOverflows)
{
    // 98 + 7 = 105 would pass the index, so the result is capped at 100.
    EXPECT_EQ(kv::AvancerCompteur(98, 7, 100), 100);
    // 2147483640 + 70 exceeds the 32-bit maximum; the result must be capped at the index instead
    // of wrapping around.
    EXPECT_EQ(kv::AvancerCompteur(2147483640, 70, 2147483647), 2147483647);
}

TEST(Rapport, PageMatchesTheGoldenFileByteForByte)
{
    // The golden page sits in the KV_DONNEES_TESTS folder and is compared byte for byte with the
    // generated one.
    QFile dore(QStringLiteral(KV_DONNEES_TESTS "/perf_cpu.htm"));
    ASSERT_TRUE(dore.open(QIODevice::ReadOnly));
    const QByteArray attendu = dore.readAll();
    const QByteArray page = kv::PageRapport(test::MotsProcesseur(29, 30, 25), 29, QStringLiteral("Faibles performances"));
    EXPECT_EQ(page, attendu);
    EXPECT_EQ(page.count("\r\n"), 19);
    // With 19 CRLF pairs and 19 line feeds in total, every line feed belongs to a CRLF.
    EXPECT_EQ(page.count('\n'), 19);  // no bare line feed
    EXPECT_TRUE(page.contains("R\xE9sultats"));  // Windows-1252, not UTF-8
}

TEST(Rapport, HeadingDefaultsToTheTitle)
{
    kv::MotsRapport m = test::MotsProcesseur(29, 30, 25);
    // Emptying T2 leaves the heading line to be built from the title.
    m.T2.clear();
    const QByteArray page = kv::PageRapport(m, 5, QStringLiteral("Très bonnes performances"));
    EXPECT_TRUE(page.contains("\r\n2008 : Performances CPU</b></font></p>\r\n"));
    // The verdict text passed as the third argument appears in italics, its è written as one byte.
    EXPECT_TRUE(page.contains("<i>Tr\xE8s bonnes performances</i>"));
}

// The program folder when it can be written to, else the "Korvel" folder of the documents.
TEST(Rapport, DossierDesRapports)
{
    // ChoisirDossierRapports chooses from the given values only: the program folder when the flag
    // says it can be written to, else the documents folder with "/Korvel/" appended.
    const QString documents = QStringLiteral("/home/alice/Documents");
    EXPECT_EQ(kv::ChoisirDossierRapports(QStringLiteral("/usr/lib/korvel/"), true, documents).toStdString(),
              "/usr/lib/korvel/");
    EXPECT_EQ(kv::ChoisirDossierRapports(QStringLiteral("/usr/lib/korvel/"), false, documents).toStdString(),
              "/home/alice/Documents/Korvel/");
    // The tests run from the build folder, which can be written to; the program folder comes
    // from the application object.
    int argc = 1;
    char nom[] = "test_noyau";
    char* argv[] = {nom, nullptr};
    // DossierRapports needs an application object to find the program folder. This one lives only
    // until the end of the test.
    const QCoreApplication app(argc, argv);
    EXPECT_EQ(kv::DossierRapports().toStdString(), kv::RepertoireProgramme().toStdString());
}

TEST(Publication, TableOfTheTenPrograms)
{
    // The columns are the code, the two row captions of the publication form, and the three flags
    // the description carries for it.
    struct Cas { const char* code; const char* materiel; const char* valeur; bool signature; bool overclocking; bool second; };
    const Cas cas[] = {
        {"CPU", "Processeur testé :", "Indice KV-cpu :", true, true, false},
        {"MEM", "Mémoire testée :", "Indice KV-mem :", true, false, false},
        {"MT", "Processeur :", "Indice KV-mt :", true, false, false},
        {"MEMCARD", "Carte mémoire testée :", "Débit écriture :", false, false, false},
        {"GLOBAL", "Configuration testée :", "Indice KVmark :", true, false, false},
        {"HD", "Disque dur testé :", "Indice KV-hd :", false, false, true},
        {"CD", "Lecteur CD testé :", "Indice KV-cd :", false, false, false},
        {"INTERNET", "Votre connexion internet :", "Indice KV-internet :", false, false, false},
        {"VIDEO2D", "Carte vidéo testée : ", "Indice KV-video2D :", false, false, false},
        {"VIDEO3D", "Carte vidéo testée : ", "Indice KV-video3D :", false, false, false},
    };
    // The table of publishing programs holds exactly the ten codes listed here.
    ASSERT_EQ(kv::ProgrammesPublication().size(), std::size(cas));
    for (const Cas& c : cas) {
        const auto& d = kv::DescriptionDuModule(QString::fromLatin1(c.code));
        EXPECT_STREQ(d.libelleMateriel, c.materiel) << c.code;
        EXPECT_STREQ(d.libelleValeur, c.valeur) << c.code;
        EXPECT_EQ(d.signatureProcesseur, c.signature) << c.code;
        EXPECT_EQ(d.caseOverclocking, c.overclocking) << c.code;
        EXPECT_EQ(d.secondServeur, c.second) << c.code;
        // MEMCARD is the only program with a second value.
        EXPECT_EQ(d.secondeValeur, std::string(c.code) == "MEMCARD") << c.code;
    }
    // An unknown code throws instead of returning a description.
    EXPECT_THROW(kv::DescriptionDuModule(QStringLiteral("XYZ")), std::exception);
}

TEST(Publication, QueryOfEachCase)
{
    struct Cas { const char* code; const char* materiel; const char* email; bool oc; const char* requete; };
    const Cas cas[] = {
        // The hard disk example: no processor signature, empty texts.
        {"HD", "", "", false, "/indices/submit.php?c=HD&i=&d=&v=57&v2=0&v3=0&o=n&m="},
        {"CPU", "Core 2 Duo 6600", "", true,
         "/indices/submit.php?c=CPU&i=F6M15S11T0&d=Core%202%20Duo%206600&v=57&v2=0&v3=0&o=o&m="},
        {"CPU", "Core 2 Duo 6600", "", false,
         "/indices/submit.php?c=CPU&i=F6M15S11T0&d=Core%202%20Duo%206600&v=57&v2=0&v3=0&o=n&m="},
        // Only the processor program sends its check box.
        {"MEM", "A&B=C", "zoé@exemple.fr", true,
         "/indices/submit.php?c=MEM&i=F6M15S11T0&d=A%26B%3DC&v=57&v2=0&v3=0&o=n&m=zo%E9%40exemple.fr"},
        {"VIDEO2D", "Radeon #1 100%", "", false,
         "/indices/submit.php?c=VIDEO2D&i=&d=Radeon%20%231%20100%25&v=57&v2=0&v3=0&o=n&m="},
    };
    for (const Cas& c : cas) {
        kv::DemandePublication d;
        d.materiel = QString::fromUtf8(c.materiel);
        d.email = QString::fromUtf8(c.email);
        d.valeur = QStringLiteral("57");
        d.valeur2 = QStringLiteral("0");
        d.valeur3 = QStringLiteral("0");
        d.overclocke = c.oc;
        const QString q = kv::RequetePublication(kv::DescriptionDuModule(QString::fromLatin1(c.code)), d,
                                                 QStringLiteral("F6M15S11T0"));
        EXPECT_EQ(q.toStdString(), c.requete);
    }
}

TEST(Publication, ServerFromTheEnvironment)
{
    const auto& cpu = kv::DescriptionDuModule(QStringLiteral("CPU"));
    const auto& hd = kv::DescriptionDuModule(QStringLiteral("HD"));
    // The variables are cleared first, so the default servers are checked whatever the environment
    // holds. HD uses the second server, which is why its address differs from CPU's.
    qunsetenv("KORVEL_SERVEUR_RESULTATS");
    qunsetenv("KORVEL_SERVEUR_RESULTATS2");
    EXPECT_TRUE(kv::ServeurResultats(cpu).endsWith(QStringLiteral(".korvel.example")));
    EXPECT_NE(kv::ServeurResultats(cpu), kv::ServeurResultats(hd));
    qputenv("KORVEL_SERVEUR_RESULTATS", "http://127.0.0.1:8080/");
    qputenv("KORVEL_SERVEUR_RESULTATS2", "http://127.0.0.1:8081");
    // A trailing slash in the variable is dropped from the returned server.
    EXPECT_EQ(kv::ServeurResultats(cpu), QStringLiteral("http://127.0.0.1:8080"));
    EXPECT_EQ(kv::ServeurResultats(hd), QStringLiteral("http://127.0.0.1:8081"));
    // Cleared again so later tests see the default servers.
    qunsetenv("KORVEL_SERVEUR_RESULTATS");
    qunsetenv("KORVEL_SERVEUR_RESULTATS2");
}

// A program that publishes under CPU and takes one option, "disque", whose value is named CHEMIN
// in the usage text. Other fields keep their defaults, which the batch tests rely on: files are
// not taken and a report is written.
static kv::ProgrammeBatch ProgrammeDemo()
{
    kv::ProgrammeBatch p;
    p.nom = QStringLiteral("kv_bench_cpu");
    p.codePublication = QStringLiteral("CPU");
    p.options = {{QStringLiteral("disque"), QStringLiteral("CHEMIN"), QStringLiteral("disque à tester")}};
    return p;
}

TEST(Batch, ArgumentsAccepted)
{
    QString erreur;
    // Every flag together, plus the program's own option with its value.
    const auto a = kv::AnalyserArguments({"--batch", "--json", "--rapport", "--publier", "--materiel", "Core 2 Duo",
                                          "--email", "a@b.fr", "--overclocke", "--disque", "/dev/loop3"},
                                         ProgrammeDemo(), erreur);
    ASSERT_TRUE(a.has_value()) << erreur.toStdString();
    EXPECT_TRUE(a->json);
    EXPECT_TRUE(a->rapport);
    EXPECT_TRUE(a->publier);
    EXPECT_TRUE(a->overclocke);
    EXPECT_EQ(a->materiel, QStringLiteral("Core 2 Duo"));
    EXPECT_EQ(a->email, QStringLiteral("a@b.fr"));
    EXPECT_EQ(a->options.value(QStringLiteral("disque")), QStringLiteral("/dev/loop3"));

    // --batch alone is valid and leaves every output flag off.
    const auto simple = kv::AnalyserArguments({"--batch"}, ProgrammeDemo(), erreur);
    ASSERT_TRUE(simple.has_value());
    EXPECT_FALSE(simple->json || simple->rapport || simple->publier);
}

TEST(Batch, ArgumentsRefusedWithAFrenchReason)
{
    struct Cas { QStringList arguments; const char* raison; };
    // Each case gives the arguments and a piece of the expected reason. The refusals covered are:
    // a missing --batch, an unknown option, --publier without --materiel, --materiel without
    // --publier, a missing or empty value, and an option taken as a value.
    const Cas cas[] = {
        {{"--json"}, "--batch"},
        {{"--batch", "--vite"}, "option inconnue : --vite"},
        {{"--batch", "--publier"}, "--materiel"},
        {{"--batch", "--publier", "--materiel"}, "attend une valeur"},
        {{"--batch", "--materiel", "X"}, "qu'avec --publier"},
        {{"--batch", "--disque"}, "attend une valeur"},
        {{"--batch", "--disque", ""}, "l'option --disque attend une valeur."},
        // The next option is not a value.
        {{"--batch", "--disque", "--json"}, "l'option --disque attend une valeur."},
        {{"--batch", "--publier", "--materiel", "--email", "a@b.fr"}, "l'option --materiel attend une valeur."},
        {{"--batch", "--publier", "--materiel", "Core 2", "--email", "--json"}, "l'option --email attend une valeur."},
        // Refused before measuring: the server could only receive "?".
        {{"--batch", "--publier", "--materiel", "酷睿 2"}, "Le matériel testé contient des caractères qui ne peuvent "
                                                          "pas être envoyés : « 酷 », « 睿 »."},
    };
    for (const Cas& c : cas) {
        QString erreur;
        // A refused argument list gives no result and leaves its reason in erreur.
        EXPECT_FALSE(kv::AnalyserArguments(c.arguments, ProgrammeDemo(), erreur).has_value()) << c.raison;
        EXPECT_TRUE(erreur.contains(QString::fromUtf8(c.raison))) << erreur.toStdString();
    }
    // A program that does not publish knows no publication option.
    kv::ProgrammeBatch sans = ProgrammeDemo();
    // Without a publication code, --publier itself is unknown.
    sans.codePublication.clear();
    QString erreur;
    EXPECT_FALSE(kv::AnalyserArguments({"--batch", "--publier"}, sans, erreur).has_value());
    // The overclocking flag belongs to the processor program only.
    sans.codePublication = QStringLiteral("HD");
    EXPECT_FALSE(kv::AnalyserArguments({"--batch", "--publier", "--materiel", "x", "--overclocke"}, sans, erreur));
    // A program without a report refuses --rapport rather than saying nothing of it.
    sans.rapport = false;
    EXPECT_FALSE(kv::AnalyserArguments({"--batch", "--rapport"}, sans, erreur).has_value());
    // The reason names the option in this exact wording.
    EXPECT_EQ(erreur, QStringLiteral("ce programme n'écrit pas de rapport (option --rapport)."));
    // The same program still accepts the other flags.
    EXPECT_TRUE(kv::AnalyserArguments({"--batch", "--json"}, sans, erreur).has_value());
}

// Words without a dash are files for a program that takes them, and a program words its own reasons.
TEST(Batch, FilesAndOwnReasons)
{
    kv::ProgrammeBatch p = ProgrammeDemo();
    p.fichiers = true;
    QString erreur;
    // Words without a dash are collected as files in their order, wherever they stand, even before
    // --batch. A file name with a space stays one word, and option values are not taken as files.
    const auto a = kv::AnalyserArguments({"A.sis", "--batch", "--disque", "/dev/sdb", "poste un.sis"}, p, erreur);
    ASSERT_TRUE(a.has_value()) << erreur.toStdString();
    EXPECT_EQ(a->fichiers, (QStringList{"A.sis", "poste un.sis"}));
    EXPECT_EQ(a->options.value(QStringLiteral("disque")), QStringLiteral("/dev/sdb"));
    // A single-dash word counts as an option, not a file.
    EXPECT_FALSE(kv::AnalyserArguments({"--batch", "-x"}, p, erreur).has_value());
    EXPECT_EQ(erreur, QStringLiteral("option inconnue : -x"));
    // Without files a word is an unknown option.
    EXPECT_FALSE(kv::AnalyserArguments({"--batch", "A.sis"}, ProgrammeDemo(), erreur).has_value());
    EXPECT_EQ(erreur, QStringLiteral("option inconnue : A.sis"));

    // The program's own texts replace the default reasons, with %1 becoming the option as typed.
    p.texteOptionInconnue = QStringLiteral("option inconnue « %1 »");
    p.texteValeurAttendue = QStringLiteral("l'option « %1 » attend une valeur");
    EXPECT_FALSE(kv::AnalyserArguments({"--batch", "--vite"}, p, erreur).has_value());
    EXPECT_EQ(erreur, QStringLiteral("option inconnue « --vite »"));
    EXPECT_FALSE(kv::AnalyserArguments({"--batch", "--disque"}, p, erreur).has_value());
    EXPECT_EQ(erreur, QStringLiteral("l'option « --disque » attend une valeur"));
}

TEST(Batch, UsageTextInFrench)
{
    const QString u = kv::TexteUsage(ProgrammeDemo());
    EXPECT_TRUE(u.startsWith(QStringLiteral("Utilisation : kv_bench_cpu --batch")));
    for (const char* mot : {"--json", "--rapport", "--publier", "--materiel TEXTE", "--email TEXTE", "--overclocke",
                            "--disque CHEMIN", "disque à tester", "--help"})
        EXPECT_TRUE(u.contains(QString::fromUtf8(mot))) << mot;
    // The window line lists only the options the windows take.
    EXPECT_TRUE(u.contains(QStringLiteral("\n   ou : kv_bench_cpu   (avec fenêtres)\n")));
    kv::ProgrammeBatch hd = ProgrammeDemo();
    // An option marked for the windows appears in brackets on the "ou" line.
    hd.options[0].fenetres = true;
    EXPECT_TRUE(kv::TexteUsage(hd).contains(QStringLiteral("\n   ou : kv_bench_cpu [--disque CHEMIN]   (avec fenêtres)\n")));
    hd.rapport = false;
    EXPECT_FALSE(kv::TexteUsage(hd).contains(QStringLiteral("--rapport")));
    // Without a report, the batch line goes straight from [--json] to [--publier.
    EXPECT_TRUE(kv::TexteUsage(hd).startsWith(QStringLiteral("Utilisation : kv_bench_cpu --batch [--json] [--publier")));
}
