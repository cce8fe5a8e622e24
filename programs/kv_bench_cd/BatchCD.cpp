/*
 * Builds the windowless description of the CD-ROM benchmark: its name, publication code, its
 * single --lecteur option and the measuring function the batch runner calls. That function picks
 * the drives and gets the measurement kernels from the injected factory. It checks the disc, runs
 * the four measurements on one drive and turns them into a result with the device, sector count,
 * measurements and KV-cd index. A missing drive or a disc problem becomes an Erreur carrying the
 * same text the windows show.
 */
#include "programs/kv_bench_cd/BatchCD.h"

#include "programs/kv_bench_cd/KI99_PerfCDROMChartDlg.h"
#include "common/noyau/KV99_COMPerf.h"
#include "platform/KVErreur.h"
#include "programs/commun_disques/KVOutilsDisques.h"

#include <QJsonObject>

namespace kv::cd {

ProgrammeBatch ProgrammeBatchCD(FabriqueNoyauxCD fabrique)
{
    ProgrammeBatch p;
    p.nom = QStringLiteral("kv_bench_cd");
    p.codePublication = QStringLiteral("CD");
    p.options = {{QStringLiteral("lecteur"), QStringLiteral("CHEMIN"),
                  QStringLiteral("le lecteur à tester : son périphérique ou une image de disque "
                                 "(par défaut le premier lecteur optique)"),
                  true}};
    p.mesurer = [fabrique](const ArgumentsBatch& a) {
        // With --lecteur, that path is the only drive in the table; without it, the machine's
        // optical drives are listed from the system roots.
        const TableLecteursCD lecteurs =
            a.options.contains(QStringLiteral("lecteur"))
                ? TableLecteursCD(std::vector<std::string>{a.options.value(QStringLiteral("lecteur")).toStdString()})
                : TableLecteursCD::DeLaMachine(RacinesDuSysteme());
        const NoyauxCD noyaux = fabrique(lecteurs);
        // The program's own messages, as in its windows (exit code 1).
        if (!noyaux.presence())
            throw Erreur(AucunLecteur.texte);
        // The windows offer a chooser when there are several drives; batch always measures the
        // first one.
        const char lettre = noyaux.premier();
        MesuresCD m;
        if (const auto probleme = VerifierCD(noyaux, lettre, m))
            throw Erreur(probleme->texte);
        const QString peripherique = QString::fromStdString(CheminLecteurCD(lecteurs, lettre));

        DetailMesure d[4];
        // Both step callbacks are empty since no window shows progress; d receives the detail of
        // each of the four measurements.
        MesurerCD(noyaux, lettre, m, {}, {}, &d);
        // The global index is set as the test page sets it, before the result is built.
        IndiceCD = m.indice;

        ConstructeurResultat r(QStringLiteral("Korvel 2008 : performances lecteur CD"));
        r.Valeur(QStringLiteral("peripherique"), peripherique,
                 QStringLiteral("Lecteur testé : %1: (%2, %3 secteurs de 2 048 octets)")
                     .arg(QLatin1Char(lettre))
                     .arg(peripherique)
                     .arg(m.secteurs))
            .Valeur(QStringLiteral("lecteur"), QStringLiteral("%1:").arg(QLatin1Char(lettre)))
            .Valeur(QStringLiteral("secteurs"), static_cast<qint64>(m.secteurs));
        disques::AjouterMesures(r, m, d);
        disques::AjouterIndice<TPerfCDROMChartDlg>(r, QStringLiteral("kv_cd"), QStringLiteral("KV-cd"), m, EchelleCD, d);
        return r.Resultat();
    };
    return p;
}

} // namespace kv::cd
