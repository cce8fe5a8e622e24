// The readiness expert: verdicts, conclusion lines and readiness statements over tables of
// figures, the installed memory read from fixture meminfo files (held at 2 147 483 647 bytes),
// the pages driven through their widgets with instant fake measurements (order, drive code,
// status texts, bullets, results page), the drive that cannot be read, the error in the chain,
// and the batch mode.
#include "programs/kv_expert_vista/BatchVista.h"
#include "programs/kv_expert_vista/KV_ExpertVistaDlg.h"
#include "programs/kv_expert_vista/KV_ExpertVistaInfoDlg.h"
#include "programs/kv_expert_vista/KV_ExpertVistaResultatsDlg.h"
#include "programs/kv_expert_vista/ReglesVista.h"
#include "common/KVApplication.h"
#include "common/KVCouleurs.h"
#include "common/KVCurseur.h"
#include "kernels/cpu/KV2000_PerfCPU.h"
#include "kernels/disk/KV_MesuresDisque.h"
#include "platform/KVErreur.h"
#include "tests/support/NoyauxExpertsFactices.h"
#include "tests/support/OutilsQt.h"
#include "tests/support/Ttar.h"

#include <QFile>
#include <QJsonArray>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kv::vista;
using test::Gras;
using test::Guetteur;
using test::Texte;
using test::Visible;

namespace {

// Checks the Vista readiness expert with Qt Test, in two kinds of test. Data rows feed Juger and
// Analyser directly, and meminfo files written by ProcFactice feed LireMemoireTotale and
// MemoireInstallee. Other tests link an introduction page to a TPerfCPUDlg built on fake kernels
// from Factices, which log each call with the page state into a Journal. Guetteur objects take a
// callback that reads or closes each results page or message box, and their Vus() count is
// compared afterwards. The strings at the top are the exact texts that the pages and the batch
// JSON must show.
const QString Insuffisantes = QStringLiteral("Insuffisantes");
const QString Limite = QStringLiteral("A la limite");
const QString Ok = QStringLiteral("OK");
const QString OkPlus = QStringLiteral("OK, plus que suffisantes !");

// Inside a conclusion each of these lines ends with '\r'. The results page shows that separator as
// '\n', and the batch JSON gives each line its own array entry.
const QString LigneCpuIndispensable = QStringLiteral("L'upgrade de votre processeur est indispensable");
const QString LigneCpuSouhaitable = QStringLiteral("L'upgrade de votre processeur est souhaitable");
const QString LigneHdIndispensable = QStringLiteral("L'upgrade de votre disque est indispensable");
const QString LigneHdSouhaitable = QStringLiteral("L'upgrade de votre disque est souhaitable");
const QString LigneRamIndispensable =
    QStringLiteral("L'ajout de mémoire RAM est indispensable (jusqu'à 256 Mo ou mieux 512 Mo)");
const QString LigneRamSouhaitable =
    QStringLiteral("L'ajout de mémoire RAM est souhaitable (jusqu'à 512 Mo ou mieux 1024 Mo)");
// Each readiness statement holds one '\r' between its two sentences, and modeBatchPret expects the
// JSON to split it into two entries.
const QString PretPlus = QStringLiteral("Votre PC est prêt pour Windows Vista.\rLa puissance de votre configuration est "
                                        "plus que suffisante.");
const QString PretSuffisant = QStringLiteral("Votre PC est prêt pour Windows Vista.\rLa puissance de votre configuration "
                                             "est suffisante.");

// Turns an absent verdict into "<aucun>" so that it compares as a plain string in QCOMPARE; a
// present verdict gives the UTF-8 text of its MotVerdict.
QString MotDe(std::optional<Verdict> v)
{
    return v ? QString::fromUtf8(kv::vista::Mot(*v).texte) : QStringLiteral("<aucun>");
}

// A /proc with only its meminfo, in a folder of the test.
struct ProcFactice {
    // The folder lives only as long as this object, so racines() is valid only while it exists.
    // memoireLueALActivation deletes the meminfo file in it directly.
    QTemporaryDir dossier;
    // With avecFichier false the folder stays empty, giving a proc root without meminfo. qFatal
    // aborts the whole run if the file cannot be created.
    explicit ProcFactice(const QByteArray& meminfo, bool avecFichier = true)
    {
        if (avecFichier) {
            QFile f(dossier.filePath(QStringLiteral("meminfo")));
            if (!f.open(QIODevice::WriteOnly))
                qFatal("meminfo");
            f.write(meminfo);
        }
    }
    // Only the proc root is set; the other members of kv::Racines keep their defaults.
    kv::Racines racines() const { return kv::Racines{.proc = dossier.path().toStdString()}; }
};

// Builds a meminfo body in kibibytes, and the readers are expected to multiply by 1024: for
// example 524 288 kio gives 536 870 912 bytes.
QByteArray MemTotalKio(qint64 kio)
{
    return "MemTotal:       " + QByteArray::number(kio) + " kB\nMemFree:          440324 kB\n";
}

// What the fake kernels give, and the indices the real formulas make of them: KV-cpu 84 ("OK"),
// KV-mem 40 ("OK"), KV-hd 51 ("A la limite").
constexpr test::ValeursFactices Valeurs{.dhrystones = 4'000'000, .whetstones = 1'000, .mflops = 100,
                                        .indiceMem = 40, .accesMoyen = 12, .transfertMoyen = 5'000};
// These are copies of the figures the fakes return, so the expectations further down follow
// Valeurs. The literal 84 and 51 checked later would break if Valeurs changed.
constexpr std::int32_t IndiceMemFactice = Valeurs.indiceMem, AccesMoyen = Valeurs.accesMoyen,
                       TransfertMoyen = Valeurs.transfertMoyen;

// Gives the processor index that the real formula makes of the fake dhrystone, whetstone and
// mflops figures; enchainementJusquAuxResultats pins it to 84.
std::int32_t CpuAttendu()
{
    return Valeurs.CpuAttendu();
}

using Appel = test::AppelNoyau;
using Journal = test::JournalNoyaux;

// A raisonDisque makes the fake drive check refuse with that text, as in
// disqueIllisibleSansVerdict. disqueEchoue makes the drive measurement throw partway through the
// chain, as in erreurDansLaChaine.
struct Options {
    std::string raisonDisque;
    bool disqueEchoue = false;
};

// page is a pointer to a pointer because the kernels are built before the page that owns them
// exists; the caller fills *page afterwards. When the journal logs a call, the observer copies the
// page's bold label, its Status text and which of the three bullets show into the Appel. At
// accesMoyen it also saves a screenshot.
kv::experts::NoyauxExperts Factices(Journal* j, TPerfCPUDlg** page, Options o = {})
{
    const auto observer = [page](Appel& a) {
        // Both levels are checked for null because *page stays null until the page is constructed,
        // and callers that pass nullptr want no snapshots.
        if (!page || !*page)
            return;
        test::LireEtatPage(*page, {"LabelALU", "LabelRAM", "LabelHD"}, QStringLiteral("Status"), 3, a);
        if (a.nom == QLatin1String("accesMoyen"))
            test::Capturer(*page, QStringLiteral("vista_test"));
    };
    return test::NoyauxFactices(j, observer, Valeurs, {{o.raisonDisque}, {}, false, o.disqueEchoue});
}

// This is the order of a full run: the drive check, dhrystone, whetstone, six livermore calls, the
// memory copy rate, then the two drive measurements. Runs that stop early compare against prefixes
// of this list: the first 9 entries end with the processor, and all but the last end with a drive
// error.
const QStringList ChaineComplete{"verifier", "dhrystone", "whetstone", "livermore", "livermore", "livermore",
                                 "livermore", "livermore", "livermore", "debitCopieCourt", "accesMoyen",
                                 "transfertMoyen"};

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies rows to the slot of
// the same name, which reads them with QFETCH once per row.
class TestExpertVista : public QObject {
    Q_OBJECT

private slots:
    // ------------------------------------------------------------------------------------------
    // The rules.

    // Each bound of each item: just under it the lower verdict, at it the next one.
    void seuilsDesVerdicts_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<QList<qint64>>("valeurs");
        QTest::addColumn<QStringList>("verdicts");
        const QStringList quatre{Insuffisantes, Insuffisantes, Limite, Limite, Ok, Ok, OkPlus, OkPlus};
        // The values come in pairs that straddle each bound. For the processor, 49 is
        // Insuffisantes, 50 is A la limite, 69/70 move to OK and 89/90 move to the top verdict.
        // The disk row starts at -5, so a negative index must still get the lowest verdict.
        QTest::newRow("processeur 49/50 69/70 89/90") << int(CPU) << QList<qint64>{0, 49, 50, 69, 70, 89, 90, 1000}
                                                      << quatre;
        // The memory index has lower bounds than the processor and the disk: 20, 35 and 70.
        QTest::newRow("mémoire 19/20 34/35 69/70") << int(MEM) << QList<qint64>{0, 19, 20, 34, 35, 69, 70, 1000}
                                                   << quatre;
        QTest::newRow("disque 49/50 69/70 89/90") << int(HD) << QList<qint64>{-5, 49, 50, 69, 70, 89, 90, 1000}
                                                  << quatre;
        // The quantity is judged in bytes, with bounds at 250 000 000, 500 000 000 and 900 000
        // 000. The last value is the 2 147 483 647 cap that MemoireInstallee gives for any larger
        // memory.
        QTest::newRow("quantité de mémoire")
            << int(QTERAM)
            << QList<qint64>{0, 249'999'999, 250'000'000, 499'999'999, 500'000'000, 899'999'999, 900'000'000,
                             2'147'483'647}
            << quatre;
    }
    // The element travels as an int because that is the column type. Each value is judged alone
    // and compared by its text, so a missing verdict would read "<aucun>" and fail the row.
    void seuilsDesVerdicts()
    {
        QFETCH(int, element);
        QFETCH(QList<qint64>, valeurs);
        QFETCH(QStringList, verdicts);
        for (int i = 0; i < valeurs.size(); ++i)
            QCOMPARE(MotDe(Juger(static_cast<Element>(element), valeurs[i])), verdicts[i]);
    }

    // Each MotVerdict stores its colour as BGR and is checked after CouleurDepuisBGR. Both OK
    // verdicts share the same green, so colour alone cannot tell them apart.
    void couleursDesVerdicts_data()
    {
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QColor>("couleur");
        QTest::newRow("insuffisant") << int(Verdict::Insuffisant) << Insuffisantes << QColor(255, 0, 0);
        QTest::newRow("à la limite") << int(Verdict::Limite) << Limite << QColor(255, 128, 0);
        QTest::newRow("suffisant") << int(Verdict::Suffisant) << Ok << QColor(0, 128, 0);
        QTest::newRow("plus que suffisant") << int(Verdict::PlusQueSuffisant) << OkPlus << QColor(0, 128, 0);
    }
    void couleursDesVerdicts()
    {
        QFETCH(int, verdict);
        QFETCH(QString, texte);
        QFETCH(QColor, couleur);
        const MotVerdict& m = kv::vista::Mot(static_cast<Verdict>(verdict));
        QCOMPARE(QString::fromUtf8(m.texte), texte);
        QCOMPARE(kv::CouleurDepuisBGR(m.bgr), couleur);
    }

    // The four figures, the verdicts, the collected lines and the readiness statements.
    void conclusions_data()
    {
        QTest::addColumn<QList<int>>("mesures");  // KV-cpu, KV-mem, KV-hd, R
        QTest::addColumn<QStringList>("verdicts");
        QTest::addColumn<QString>("conclusion");
        QTest::addColumn<QList<bool>>("pret");
        QTest::newRow("tout plus que suffisant") << QList<int>{95, 80, 95, 1'073'741'824}
                                                 << QStringList{OkPlus, OkPlus, OkPlus, OkPlus} << PretPlus
                                                 << QList<bool>{true, true};
        // A processor at 90 still gets the top verdict, but the plus statement needs strictly more
        // than 90, so only the sufficient statement holds.
        QTest::newRow("processeur à 90") << QList<int>{90, 80, 95, 1'073'741'824}
                                         << QStringList{OkPlus, OkPlus, OkPlus, OkPlus} << PretSuffisant
                                         << QList<bool>{false, true};
        // Here the processor at 70 denies the sufficient statement, since 75 passes in the "disque
        // à 71" row. OK verdicts add no line, so the conclusion is empty.
        QTest::newRow("tout OK, processeur à 70") << QList<int>{70, 40, 75, 600'000'000} << QStringList{Ok, Ok, Ok, Ok}
                                                  << QString() << QList<bool>{false, false};
        // 505 000 000 bytes is too little for the sufficient statement, while 510 000 001 in the
        // next row is enough, so that memory bound lies between the two.
        QTest::newRow("505 000 000 octets") << QList<int>{80, 40, 80, 505'000'000} << QStringList{Ok, Ok, Ok, Ok}
                                            << QString() << QList<bool>{false, false};
        QTest::newRow("510 000 001 octets") << QList<int>{80, 40, 80, 510'000'001} << QStringList{Ok, Ok, Ok, Ok}
                                            << PretSuffisant << QList<bool>{false, true};
        // Lines come in a fixed order, processor then disk then RAM, each ending with '\r'. Here
        // the processor at 45 gives an "indispensable" line, while the disk at 60 and 300 000 000
        // bytes give "souhaitable" lines.
        QTest::newRow("trois lignes") << QList<int>{45, 80, 60, 300'000'000}
                                      << QStringList{Insuffisantes, OkPlus, Limite, Limite}
                                      << LigneCpuIndispensable + '\r' + LigneHdSouhaitable + '\r' + LigneRamSouhaitable + '\r'
                                      << QList<bool>{false, false};
        // The memory index never adds a line, even when insufficient.
        QTest::newRow("tout insuffisant") << QList<int>{10, 5, 10, 100'000'000}
                                          << QStringList{Insuffisantes, Insuffisantes, Insuffisantes, Insuffisantes}
                                          << LigneCpuIndispensable + '\r' + LigneHdIndispensable + '\r'
                                                 + LigneRamIndispensable + '\r'
                                          << QList<bool>{false, false};
        // With every verdict A la limite, each of the three items adds its "souhaitable" line.
        QTest::newRow("à la limite partout") << QList<int>{60, 30, 60, 400'000'000}
                                             << QStringList{Limite, Limite, Limite, Limite}
                                             << LigneCpuSouhaitable + '\r' + LigneHdSouhaitable + '\r'
                                                    + LigneRamSouhaitable + '\r'
                                             << QList<bool>{false, false};
        // The readiness statements ask for strictly more than each bound.
        QTest::newRow("juste au-dessus, plus que suffisant") << QList<int>{91, 71, 91, 900'000'001}
                                                             << QStringList{OkPlus, OkPlus, OkPlus, OkPlus} << PretPlus
                                                             << QList<bool>{true, true};
        // A memory index of 70 is a top verdict but not above 70, so PretPlus fails and only the
        // sufficient statement holds.
        QTest::newRow("mémoire à 70") << QList<int>{95, 70, 95, 2'147'483'647}
                                      << QStringList{OkPlus, OkPlus, OkPlus, OkPlus} << PretSuffisant
                                      << QList<bool>{false, true};
        // Exactly 900 000 000 bytes is a top verdict but not above the plus bound, so the result
        // is only sufficient.
        QTest::newRow("900 000 000 octets") << QList<int>{95, 80, 95, 900'000'000}
                                            << QStringList{OkPlus, OkPlus, OkPlus, OkPlus} << PretSuffisant
                                            << QList<bool>{false, true};
        // A memory index of 35 is OK as a verdict yet fails the sufficient statement. The memory
        // index never adds a line, so the conclusion stays empty.
        QTest::newRow("mémoire à 35") << QList<int>{95, 35, 95, 2'147'483'647} << QStringList{OkPlus, Ok, OkPlus, OkPlus}
                                      << QString() << QList<bool>{false, false};
        // A line collected before is replaced by a statement that holds.
        QTest::newRow("disque à 71") << QList<int>{75, 36, 71, 510'000'001} << QStringList{Ok, Ok, Ok, Ok}
                                     << PretSuffisant << QList<bool>{false, true};
    }
    // Analyser takes the figures in the order processor, memory index, disk, bytes, and its
    // verdicts keep that order. Each PretPlus row also expects pretSuffisant true, so the plus
    // statement comes with the sufficient flag.
    void conclusions()
    {
        QFETCH(QList<int>, mesures);
        QFETCH(QStringList, verdicts);
        QFETCH(QString, conclusion);
        QFETCH(QList<bool>, pret);
        const AvisVista a = Analyser({mesures[0], mesures[1], mesures[2], mesures[3]});
        QStringList vus;
        for (const auto& v : a.verdicts)
            vus << MotDe(v);
        QCOMPARE(vus, verdicts);
        QCOMPARE(QString::fromStdString(a.conclusion), conclusion);
        QCOMPARE((QList<bool>{a.pretPlusQueSuffisant, a.pretSuffisant}), pret);
    }

    // Unread, the memory has no verdict nor line, and the PC is not declared ready.
    void memoireNonLue()
    {
        // With no byte count, even top figures for the other three items give no statement and no
        // line.
        const AvisVista a = Analyser({95, 80, 95, std::nullopt});
        QCOMPARE(MotDe(a.verdicts[QTERAM]), QStringLiteral("<aucun>"));
        QVERIFY(!a.pretPlusQueSuffisant && !a.pretSuffisant);
        QVERIFY(a.conclusion.empty());
        // The lines of the other items are still collected: a processor at 45 gives its line
        // alone.
        const AvisVista b = Analyser({45, 80, 95, std::nullopt});
        QCOMPARE(QString::fromStdString(b.conclusion), LigneCpuIndispensable + '\r');
    }

    // ------------------------------------------------------------------------------------------
    // The installed memory.

    void memoireInstallee_data()
    {
        QTest::addColumn<QByteArray>("meminfo");
        QTest::addColumn<qint64>("total");  // -1: unreadable
        QTest::addColumn<int>("vue");
        QTest::newRow("512 Mo") << MemTotalKio(524'288) << qint64(536'870'912) << 536'870'912;
        QTest::newRow("1 Go") << MemTotalKio(1'048'576) << qint64(1'073'741'824) << 1'073'741'824;
        // 2 097 151 kio × 1024 = 2 147 482 624 bytes, which is below the cap and passes unchanged.
        QTest::newRow("un Kio sous 2 Gio") << MemTotalKio(2'097'151) << qint64(2'147'482'624) << 2'147'482'624;
        // 2 097 152 kio is 2 147 483 648 bytes, one more than the largest int32. LireMemoireTotale
        // keeps the full value, while MemoireInstallee caps it at 2 147 483 647.
        QTest::newRow("2 147 483 648 octets") << MemTotalKio(2'097'152) << qint64(2'147'483'648) << 2'147'483'647;
        // Narrowed to 32 bits, 4 GiB would read as 0 and 6 GiB as 2 GiB.
        QTest::newRow("4 Gio") << MemTotalKio(4'194'304) << qint64(4'294'967'296) << 2'147'483'647;
        QTest::newRow("6 Gio") << MemTotalKio(6'291'456) << qint64(6'442'450'944) << 2'147'483'647;
        QTest::newRow("1 Tio") << MemTotalKio(1'073'741'824) << qint64(1'099'511'627'776) << 2'147'483'647;
        // MemTotal must be found on any line and with any spacing after the colon.
        QTest::newRow("MemTotal plus bas") << QByteArray("MemFree: 10 kB\nMemTotal:  2048 kB\n") << qint64(2'097'152)
                                           << 2'097'152;
        // Each of these three rows gives no value from either reader, so vue is never compared.
        QTest::newRow("sans MemTotal") << QByteArray("MemFree: 10 kB\n") << qint64(-1) << 0;
        QTest::newRow("MemTotal illisible") << QByteArray("MemTotal: beaucoup\n") << qint64(-1) << 0;
        QTest::newRow("fichier vide") << QByteArray() << qint64(-1) << 0;
    }
    // Both readers read the same file. The capped 32-bit value must exist exactly when the 64-bit
    // total does.
    void memoireInstallee()
    {
        QFETCH(QByteArray, meminfo);
        QFETCH(qint64, total);
        QFETCH(int, vue);
        const ProcFactice proc(meminfo);
        const std::optional<std::int64_t> lu = LireMemoireTotale(proc.racines());
        QCOMPARE(lu.value_or(-1), total);
        const std::optional<std::int32_t> m = MemoireInstallee(proc.racines());
        QCOMPARE(m.has_value(), total >= 0);
        if (m)
            QCOMPARE(*m, vue);
    }

    // Without a meminfo file, MemoireInstallee gives nothing, and the explanation text names the
    // meminfo path under the proc root.
    void memoireSansFichier()
    {
        const ProcFactice proc({}, false);
        QVERIFY(!MemoireInstallee(proc.racines()));
        QVERIFY(QString::fromStdString(TexteMemoireIllisible(proc.racines())).contains(QStringLiteral("/meminfo")));
    }

    // The /proc of a real 16 GB laptop.
    void memoireDUnePortableReel()
    {
        // A real proc tree is unpacked from the ttar archive into a temporary folder, and its proc
        // subfolder becomes the root. Its 15 666 184 kio make 16 042 172 416 bytes, well above the
        // cap.
        QTemporaryDir d;
        const test::ResultatTtar r = test::DeballerTtar(KV_FIXTURES "/sysinfo/procfs/fixtures.ttar", d.path().toStdString(),
                                                        "fixtures/");
        QVERIFY2(r.ok, r.erreur.c_str());
        const kv::Racines racines{.proc = d.path().toStdString() + "/proc"};
        QCOMPARE(LireMemoireTotale(racines).value_or(-1), qint64(15'666'184) * 1024);
        QCOMPARE(MemoireInstallee(racines).value_or(0), 2'147'483'647);
    }

    // ------------------------------------------------------------------------------------------
    // The pages.

    void textesDesPages()
    {
        const QString legende = QStringLiteral("Expert Windows Vista : Votre PC est-il prêt pour Windows Vista ?");
        // The introduction is checked on its own: its texts, a disabled Button3, a 500 ms pause
        // and help context 201, which the test page shares.
        TPerfCPUInfoDlg intro;
        QCOMPARE(intro.windowTitle(), legende);
        const char* textes[][2] = {
            {"Label3", "Expert Windows Vista"},
            {"Label1", "Korvel va évaluer les performances de votre PC et analyser votre configuration pour vérifier si "
                       "votre PC est prêt pour Windows Vista."},
            {"Label2", "Il va simuler différents traitements effectués couramment par votre ordinateur."},
            {"Label7", "La durée des tests varie entre 30 secondes et quelques minutes en fonction du type de processeur."},
        };
        for (const auto& t : textes)
            QCOMPARE(Texte(&intro, t[0]), QString::fromUtf8(t[1]));
        QVERIFY(!intro.findChild<QPushButton*>("Button3")->isEnabled());
        QCOMPARE(intro.findChild<QPushButton*>("Button2")->text(), QStringLiteral("&Suivant >"));
        QCOMPARE(intro.findChild<QPushButton*>("Button1")->text(), QStringLiteral("&Annuler"));
        QCOMPARE(intro.Config().pauseMs, 500);
        QCOMPARE(intro.Config().contexteAide, 201);
        QCOMPARE(intro.Config().bandeau, QStringLiteral("•  Expert Windows Vista"));
        test::Capturer(&intro, QStringLiteral("vista_intro"));

        // The test page uses fake kernels with no page pointer. Showing and closing it must call
        // no kernel, which the empty journal at the end confirms.
        Journal j;
        TPerfCPUDlg page(Factices(&j, nullptr), {});
        QCOMPARE(page.windowTitle(), legende);
        QCOMPARE(page.ConfigFenetre().contexteAide, 201);
        QCOMPARE(page.ConfigFenetre().bandeau, QStringLiteral("•  Expert Windows Vista"));
        const char* tests[][2] = {{"LabelALU", "Test performances processeur"},
                                  {"LabelRAM", "Test performances mémoire RAM"},
                                  {"LabelHD", "Test performances disque dur"},
                                  {"LabelTests", "Tests "},
                                  {"LabelStatut", "Statut"}};
        for (const auto& t : tests)
            QCOMPARE(Texte(&page, t[0]), QString::fromUtf8(t[1]));
        // The page has no video label and only three bullets, one for each test.
        QVERIFY(!page.findChild<QLabel*>("LabelVideo"));
        QVERIFY(!page.findChild<QLabel*>("puceTest4"));
        page.show();
        // Before any run the bullets are hidden, and Status is bold but empty.
        for (int i = 1; i <= 3; ++i)
            QVERIFY(!Visible(&page, QStringLiteral("puceTest%1").arg(i)));
        QVERIFY(Gras(&page, "Status"));
        QVERIFY(Texte(&page, "Status").isEmpty());
        page.close();
        QVERIFY(j.appels.isEmpty());
    }

    // The verdict cases on the page itself, the memory coming from a fixture meminfo.
    void pageDeResultats_data()
    {
        QTest::addColumn<QList<int>>("indices");
        QTest::addColumn<qint64>("kio");
        QTest::addColumn<QStringList>("verdicts");
        QTest::addColumn<QString>("conclusion");
        QTest::newRow("prêt, plus que suffisant") << QList<int>{95, 80, 95} << qint64(1'048'576)
                                                  << QStringList{OkPlus, OkPlus, OkPlus, OkPlus} << PretPlus;
        QTest::newRow("prêt, suffisant") << QList<int>{90, 80, 95} << qint64(1'048'576)
                                         << QStringList{OkPlus, OkPlus, OkPlus, OkPlus} << PretSuffisant;
        // 585 938 kio make 600 000 512 bytes, just over the 600 000 000 row of the conclusions
        // test.
        QTest::newRow("conclusion vide") << QList<int>{70, 40, 75} << qint64(585'938)
                                         << QStringList{Ok, Ok, Ok, Ok} << QString();
        // 292 969 kio make 300 000 256 bytes, which gives A la limite for the quantity.
        QTest::newRow("trois lignes") << QList<int>{45, 80, 60} << qint64(292'969)
                                      << QStringList{Insuffisantes, OkPlus, Limite, Limite}
                                      << LigneCpuIndispensable + '\r' + LigneHdSouhaitable + '\r' + LigneRamSouhaitable + '\r';
        // 4 Gio is capped to 2 147 483 647 bytes and still judged at the top, like any memory
        // above 900 000 000 bytes.
        QTest::newRow("4 Gio") << QList<int>{95, 80, 95} << qint64(4'194'304) << QStringList{OkPlus, OkPlus, OkPlus, OkPlus}
                               << PretPlus;
    }
    // The indices are set before show() because the page reads the memory and builds its verdicts
    // when it is shown.
    void pageDeResultats()
    {
        QFETCH(QList<int>, indices);
        QFETCH(qint64, kio);
        QFETCH(QStringList, verdicts);
        QFETCH(QString, conclusion);
        const ProcFactice proc(MemTotalKio(kio));
        TExpertVistaResultatsDlg r(proc.racines());
        r.FIndiceCPU = indices[0];
        r.FIndiceMem = indices[1];
        r.FIndiceHD = indices[2];
        QCOMPARE(r.windowTitle(), QStringLiteral("Expert Windows Vista : votre PC est-il prêt pour Windows Vista ?"));
        QVERIFY(r.windowFlags() & Qt::WindowCloseButtonHint);
        r.show();
        // Memoire() gives the capped byte count, min(kio × 1024, 2 147 483 647).
        QCOMPARE(r.Memoire().value_or(-1), int(std::min<qint64>(kio * 1024, 2'147'483'647)));
        // These fixed labels must match the page texts exactly, including the double space before
        // the colon on Label5.
        const char* fixes[][2] = {
            {"Label9", "Résultats"},
            {"Label10", "Performances processeur :"},
            {"Label1", "Performances mémoire :"},
            {"Label3", "Performaces disque dur :"},
            {"Label5", "Quantité mémoire RAM  :"},
            {"Label6", "CONCLUSION :"},
            {"Label2", "Notez par ailleurs que pour utiliser les fonctions graphiques avancées de Windows Vista et "
                       "notamment l'interface Aero, une carte graphique 3D performante est nécessaire.  Nous vous "
                       "conseillons donc de tester les performances en 3D de votre carte vidéo."},
        };
        for (const auto& t : fixes)
            QCOMPARE(Texte(&r, t[0]), QString::fromUtf8(t[1]));
        const char* lignes[] = {"CPU", "MEM", "HD", "QTERAM"};
        // Each verdict label's text colour follows its verdict: red, orange, or the same green for
        // both OK verdicts.
        for (int i = 0; i < 4; ++i) {
            auto* l = r.findChild<QLabel*>(QLatin1String(lignes[i]));
            QCOMPARE(l->text(), verdicts[i]);
            const QColor attendue = verdicts[i] == Insuffisantes ? QColor(255, 0, 0)
                                    : verdicts[i] == Limite      ? QColor(255, 128, 0)
                                                                 : QColor(0, 128, 0);
            QCOMPARE(l->palette().color(QPalette::WindowText), attendue);
        }
        // The page shows the '\r' separators as line breaks, and the conclusion sits on a white
        // background.
        QCOMPARE(Texte(&r, "Conclusion"), QString(conclusion).replace('\r', '\n'));
        QCOMPARE(r.findChild<QLabel*>("Conclusion")->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(r.findChild<QPushButton*>("xpButton2")->text(), QStringLiteral("&Fermer"));
        if (QTest::currentDataTag() == QLatin1String("trois lignes"))
            test::Capturer(&r, QStringLiteral("vista_resultats_lignes"));
        r.hide();
    }

    // The memory is read each time the page opens, and an unreadable one is said in place.
    void memoireLueALActivation()
    {
        // 300 000 256 bytes give A la limite. With the three indices at the top, the RAM line is
        // the only conclusion.
        ProcFactice proc(MemTotalKio(292'969));
        TExpertVistaResultatsDlg r(proc.racines());
        r.FIndiceCPU = 95;
        r.FIndiceMem = 80;
        r.FIndiceHD = 95;
        r.show();
        QCOMPARE(Texte(&r, "QTERAM"), Limite);
        QCOMPARE(Texte(&r, "Conclusion"), LigneRamSouhaitable + '\n');
        r.hide();
        // meminfo is deleted while the page is hidden, so the next show must read the file again
        // and find nothing.
        QVERIFY(QFile::remove(proc.dossier.filePath(QStringLiteral("meminfo"))));
        r.show();
        QVERIFY(!r.Memoire());
        QCOMPARE(Texte(&r, "QTERAM"), QStringLiteral("Inconnue"));
        // An unknown quantity keeps the page's default text colour instead of a verdict colour.
        QCOMPARE(r.findChild<QLabel*>("QTERAM")->palette().color(QPalette::WindowText),
                 r.palette().color(QPalette::WindowText));
        // No line about the memory, no readiness: the reason instead.
        QCOMPARE(Texte(&r, "Conclusion"),
                 QString::fromStdString(TexteMemoireIllisible(proc.racines())));
        test::Capturer(&r, QStringLiteral("vista_memoire_illisible"));
        r.hide();
    }

    // The whole chain from "&Suivant >": order of the kernels, drive code 128, the status texts
    // and the one bullet of each test, then the results page with the verdicts of the fakes.
    void enchainementJusquAuxResultats()
    {
        // 4 Gio of fixture memory is capped and judged at the top, so QTERAM reads OK, plus que
        // suffisantes.
        const ProcFactice proc(MemTotalKio(4'194'304));
        Journal j;
        TPerfCPUDlg* p = nullptr;
        TPerfCPUInfoDlg intro;
        TPerfCPUDlg page(Factices(&j, &p), proc.racines());
        // Filling p only now lets the observer built into the kernels read this live page during
        // each call.
        p = &page;
        // Links the introduction to the page that its "&Suivant >" button starts.
        intro.DefinirPageTest(&page);
        intro.show();
        QStringList vus;
        QList<std::int32_t> indices;
        // The results page is read while it is open. Then "&Fermer" closes it so the run can end;
        // by that time the test page must already be hidden.
        Guetteur<TExpertVistaResultatsDlg> resultats([&](TExpertVistaResultatsDlg* r) {
            for (const char* l : {"CPU", "MEM", "HD", "QTERAM", "Conclusion"})
                vus << Texte(r, QLatin1String(l));
            indices = {r->FIndiceCPU, r->FIndiceMem, r->FIndiceHD, r->Memoire().value_or(-1)};
            QVERIFY(!page.isVisible());
            test::Capturer(r, QStringLiteral("vista_resultats"));
            r->findChild<QPushButton*>("xpButton2")->click();
        });
        // The checks after this click take the whole run, results page included, as finished when
        // the click returns.
        intro.findChild<QPushButton*>("Button2")->click();

        QCOMPARE(j.noms(), ChaineComplete);
        // Calls with code -1 are skipped; every other call must use drive code 128.
        for (const Appel& a : j.appels)
            if (a.code != -1)
                QCOMPARE(a.code, 128);
        // This records the page state at the first call of each kernel: the bold label, the Status
        // text and the bullets shown.
        struct Etape {
            const char* nom;
            const char* gras;
            const char* status;
            const char* puces;
        } etapes[] = {
            {"dhrystone", "LabelALU", "Korvel évalue les performances de votre processeur...", "1"},
            {"debitCopieCourt", "LabelRAM", "Korvel évalue les performances de votre mémoire RAM.", "2"},
            {"accesMoyen", "LabelHD", "Korvel mesure les performances de votre premier disque dur...", "3"},
            {"transfertMoyen", "LabelHD", "Korvel mesure les performances de votre premier disque dur...", "3"},
        };
        for (const Etape& e : etapes) {
            const Appel a = j.premier(QLatin1String(e.nom));
            QCOMPARE(a.gras, QLatin1String(e.gras));
            QCOMPARE(a.status, QString::fromUtf8(e.status));
            QCOMPARE(a.puces, QLatin1String(e.puces));
        }

        // The expected indices are recomputed from the fake figures with the real formulas and
        // pinned. The processor gives 84, and the disk gives 51 from access 12 and transfer 5 000.
        const std::int32_t cpu = CpuAttendu();
        const std::int32_t hd = kv::CalculerIndiceHD(AccesMoyen, TransfertMoyen);
        QCOMPARE((QList<std::int32_t>{cpu, hd}), (QList<std::int32_t>{84, 51}));
        QCOMPARE(resultats.Vus(), 1);
        QVERIFY(page.Reussi());
        // The memory index passes through unchanged from the fake at 40, and the memory is capped
        // from 4 Gio.
        QCOMPARE(indices, (QList<std::int32_t>{cpu, IndiceMemFactice, hd, 2'147'483'647}));
        // Disk 51 is the only A la limite, so its line is the only one in the conclusion, shown
        // with '\n'.
        QCOMPARE(vus, (QStringList{Ok, Ok, Limite, OkPlus, LigneHdSouhaitable + '\n'}));
        QVERIFY(!page.isVisible());
        QVERIFY(!intro.isVisible());
        // The wait cursor must be off once the run ends.
        QVERIFY(!kv::CurseurHorlogeActif());
    }

    // Escape during the processor test asks whether to stop; "Oui" ends the run before the
    // memory, no verdict, the introduction back.
    void arretDemandeParLUtilisateur()
    {
        const ProcFactice proc(MemTotalKio(4'194'304));
        Journal j;
        TPerfCPUDlg* p = nullptr;
        // Escape is posted during dhrystone, not sent. The run still logs all 9 processor calls,
        // then stops before the memory copy rate.
        auto observer = [&p](Appel& a) {
            if (p && a.nom == QLatin1String("dhrystone"))
                QCoreApplication::postEvent(p, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        };
        TPerfCPUInfoDlg intro;
        TPerfCPUDlg page(test::NoyauxFactices(&j, observer, Valeurs), proc.racines());
        p = &page;
        intro.DefinirPageTest(&page);
        intro.show();
        int questions = 0;
        // Every message box is answered Yes, but only boxes named QuestionArret are counted, so
        // exactly one stop question must appear.
        Guetteur<QMessageBox> boites([&](QMessageBox* b) {
            questions += b->objectName() == QLatin1String("QuestionArret");
            b->button(QMessageBox::Yes)->click();
        });
        // Given no callback, this Guetteur only counts results pages, and its count must stay at
        // 0.
        Guetteur<TExpertVistaResultatsDlg> resultats;
        intro.findChild<QPushButton*>("Button2")->click();

        QCOMPARE(j.noms(), ChaineComplete.mid(0, 9));
        QCOMPARE(questions, 1);
        QCOMPARE(resultats.Vus(), 0);
        QVERIFY(!page.Reussi());
        QVERIFY(!page.isVisible());
        // Stopping returns to the introduction, unlike an unreadable drive, which hides both
        // pages.
        QVERIFY(intro.isVisible());
        QVERIFY(!kv::CurseurHorlogeActif());
        intro.hide();
    }

    // Never a verdict on a drive that cannot be read: the hard disk program's box, nothing measured.
    void disqueIllisibleSansVerdict()
    {
        const ProcFactice proc(MemTotalKio(4'194'304));
        Journal j;
        const std::string raison = "Korvel ne peut pas lire le disque /dev/sda : la lecture d'un disque physique demande "
                                   "les droits du groupe « disk ».";
        TPerfCPUInfoDlg intro;
        TPerfCPUDlg page(Factices(&j, nullptr, {raison, false}), proc.racines());
        intro.DefinirPageTest(&page);
        intro.show();
        // BoiteVue records the title, icon and text of the box that RepondreBoite answers, so the
        // modal box does not hold up the click.
        test::BoiteVue boite;
        test::RepondreBoite(&boite);
        Guetteur<TExpertVistaResultatsDlg> resultats;
        intro.findChild<QPushButton*>("Button2")->click();
        QVERIFY(boite.vue);
        QCOMPARE(boite.titre, QStringLiteral("Disque dur illisible"));
        QCOMPARE(boite.icone, QMessageBox::Critical);
        QVERIFY(boite.texte.startsWith(QString::fromStdString(raison)));
        // Only the drive check ran, with code 128; no measuring kernel was called.
        QCOMPARE(j.noms(), QStringList{"verifier"});
        QCOMPARE(j.appels[0].code, 128);
        QCOMPARE(resultats.Vus(), 0);
        QVERIFY(!page.Reussi());
        QVERIFY(!page.isVisible());
        QVERIFY(!intro.isVisible());
        QVERIFY(!kv::CurseurHorlogeActif());
    }

    // ... and the program ends there: the main loop returns by itself.
    void disqueIllisibleTermineLeProgramme()
    {
        Journal j;
        TPerfCPUInfoDlg intro;
        TPerfCPUDlg page(Factices(&j, nullptr, {"Disque absent.", false}), {});
        intro.DefinirPageTest(&page);
        intro.show();
        test::BoiteVue boite;
        // The box handling and the click are queued so that they run inside exec(). The program's
        // own ending must then return the main loop with code 0.
        QTimer::singleShot(0, [&] {
            test::RepondreBoite(&boite);
            intro.findChild<QPushButton*>("Button2")->click();
        });
        // If nothing ends the loop within 10 seconds, it exits with 99, which fails the compare
        // against 0.
        QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
        // With quit-on-last-window off, closing windows alone cannot end the loop. The setting is
        // restored for the tests that follow.
        QApplication::setQuitOnLastWindowClosed(false);
        const int code = QApplication::exec();
        QApplication::setQuitOnLastWindowClosed(true);
        QCOMPARE(code, 0);
        QVERIFY(boite.vue);
        QCOMPARE(j.noms(), QStringList{"verifier"});
    }

    // An error inside the chain is shown, the cursor comes back, no results page; nothing is left
    // running without a window.
    void erreurDansLaChaine()
    {
        Journal j;
        TPerfCPUInfoDlg intro;
        TPerfCPUDlg page(Factices(&j, nullptr, {{}, true}), {});
        intro.DefinirPageTest(&page);
        intro.show();
        QStringList erreurs;
        // The error collector also checks that the wait cursor is already off when the error is
        // shown. It is reset to empty right after the click.
        kv::KVApplication::DefinirAfficheurErreur([&](const QString& t) {
            erreurs << t;
            QVERIFY(!kv::CurseurHorlogeActif());
        });
        Guetteur<TExpertVistaResultatsDlg> resultats;
        intro.findChild<QPushButton*>("Button2")->click();
        kv::KVApplication::DefinirAfficheurErreur({});
        // The journal holds every call but transfertMoyen, so the error ended the chain before
        // that last measurement.
        QCOMPARE(j.noms(), ChaineComplete.mid(0, ChaineComplete.size() - 1));
        QCOMPARE(erreurs, QStringList{"Erreur de lecture du disque /dev/sda."});
        QCOMPARE(resultats.Vus(), 0);
        QVERIFY(!page.Reussi());
        QVERIFY(!page.isVisible());
        QVERIFY(!intro.isVisible());
        // No test may still be marked as running after the error.
        QVERIFY(!page.TestsEnCours());
        QVERIFY(!kv::CurseurHorlogeActif());
    }

    // "&Fermer" and the close box of the results page end the program.
    void fermerTermineLeProgramme_data()
    {
        QTest::addColumn<bool>("bouton");
        QTest::newRow("&Fermer") << true;
        QTest::newRow("case de fermeture") << false;
    }
    void fermerTermineLeProgramme()
    {
        QFETCH(bool, bouton);
        const ProcFactice proc(MemTotalKio(1'048'576));
        Journal j;
        TPerfCPUInfoDlg intro;
        TPerfCPUDlg page(Factices(&j, nullptr), proc.racines());
        intro.DefinirPageTest(&page);
        intro.show();
        // Both ways of closing must end the main loop with 0.
        Guetteur<TExpertVistaResultatsDlg> resultats([bouton](TExpertVistaResultatsDlg* r) {
            if (bouton)
                r->findChild<QPushButton*>("xpButton2")->click();
            else
                r->close();
        });
        // The click is queued so that it runs once exec() has started the loop.
        QTimer::singleShot(0, [&] { intro.findChild<QPushButton*>("Button2")->click(); });
        QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
        QApplication::setQuitOnLastWindowClosed(false);
        const int code = QApplication::exec();
        QApplication::setQuitOnLastWindowClosed(true);
        QCOMPARE(code, 0);
        QCOMPARE(resultats.Vus(), 1);
        QVERIFY(!intro.isVisible());
    }

    // ------------------------------------------------------------------------------------------
    // Batch mode.

    void modeBatch()
    {
        // 6 Gio of memory appears in the JSON as the capped 2 147 483 647.
        const ProcFactice proc(MemTotalKio(6'291'456));
        Journal j;
        // The first factory receives the drive table and returns the kernels; the second gives the
        // roots the memory is read from.
        const auto programme = ProgrammeBatchVista([&](const kv::TableDisques&) { return Factices(&j, nullptr); },
                                                   [&] { return proc.racines(); });
        QVERIFY(programme.codePublication.isEmpty());
        const kv::ResultatBatch r = programme.mesurer({});
        QCOMPARE(j.noms(), ChaineComplete);
        QCOMPARE(r.json.value("kv_cpu").toInt(), 84);
        QCOMPARE(r.json.value("kv_mem").toInt(), IndiceMemFactice);
        QCOMPARE(r.json.value("kv_hd").toInt(), 51);
        QCOMPARE(r.json.value("memoire").toInteger(), 2'147'483'647);
        // The verdicts are stored as their display texts, in the order processor, memory index,
        // disk, quantity.
        QCOMPARE(r.json.value("verdicts").toArray(), (QJsonArray{Ok, Ok, Limite, OkPlus}));
        // The conclusion is an array of lines without their '\r' separators.
        QCOMPARE(r.json.value("conclusion").toArray(), QJsonArray{LigneHdSouhaitable});
        QCOMPARE(r.json.value("pret").toObject(),
                 (QJsonObject{{"plus_que_suffisante", false}, {"suffisante", false}}));
        // The text report uses the page's labels followed by each verdict, and indents each
        // conclusion line by two spaces.
        QVERIFY(r.texte.contains(QStringLiteral("Performaces disque dur : A la limite")));
        QVERIFY(r.texte.contains(QStringLiteral("Quantité mémoire RAM  : OK, plus que suffisantes !")));
        QVERIFY(r.texte.contains(QStringLiteral("  ") + LigneHdSouhaitable));
        QVERIFY(!r.ecrireRapport);

        // A drive or a memory size that cannot be read: its reason, and nothing measured.
        const ProcFactice sansMemoire({}, false);
        // Two refusals: an unreadable drive with its reason, and a missing meminfo. Each must
        // throw kv::Erreur with a message starting with the reason, after only the drive check.
        const struct {
            Options o;
            const ProcFactice* proc;
            QString debut;
        } refus[] = {
            {{"raison du disque", false}, &proc, "raison du disque"},
            {{}, &sansMemoire, "Impossible de lire la quantité de mémoire installée"},
        };
        for (const auto& cas : refus) {
            Journal j2;
            const auto refuse = ProgrammeBatchVista([&](const kv::TableDisques&) { return Factices(&j2, nullptr, cas.o); },
                                                    [&] { return cas.proc->racines(); });
            try {
                refuse.mesurer({});
                // Reaching this point means mesurer did not throw, which fails the case.
                QFAIL("pas d'erreur");
            } catch (const kv::Erreur& e) {
                QVERIFY2(QString::fromUtf8(e.what()).startsWith(cas.debut), e.what());
            }
            QCOMPARE(j2.noms(), QStringList{"verifier"});
        }
    }

    void modeBatchPret()
    {
        const ProcFactice proc(MemTotalKio(1'048'576));
        Journal j;
        auto noyaux = [&](const kv::TableDisques&) {
            auto n = Factices(&j, nullptr);
            n.cpu.dhrystone = [](double) { return 5'000'000.0; };  // KV-cpu 104
            // A transfer of 12 000 replaces the fake 5 000, and with it the disk is expected at
            // the top.
            n.hd.transfertMoyen = [](std::uint8_t, kv::DetailMesure*) { return 12'000; };
            // A copy index of 71 is just above the 70 bound of the plus statement.
            n.debitCopieCourt = [](std::function<void()>) {
                kv::MesureDebitCopie m;
                m.indice = 71;
                return m;
            };
            return n;
        };
        // 1 Gio is 1 073 741 824 bytes, above 900 000 000, so the quantity is at the top.
        const kv::ResultatBatch r = ProgrammeBatchVista(noyaux, [&] { return proc.racines(); }).mesurer({});
        QCOMPARE(r.json.value("verdicts").toArray(), (QJsonArray{OkPlus, OkPlus, OkPlus, OkPlus}));
        // The two-sentence statement becomes two array entries, split at its '\r'.
        QCOMPARE(r.json.value("conclusion").toArray(),
                 (QJsonArray{"Votre PC est prêt pour Windows Vista.",
                             "La puissance de votre configuration est plus que suffisante."}));
        QCOMPARE(r.json.value("pret").toObject(), (QJsonObject{{"plus_que_suffisante", true}, {"suffisante", true}}));
    }
};

int main(int argc, char** argv)
{
    // The application object is created before any widget. qExec then runs the slots in the order
    // they are declared.
    kv::KVApplication app(argc, argv);
    TestExpertVista t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_kv_expert_vista.moc"
