/*
 * Describes the memory card benchmark for the shared batch runner, with one optional volume path.
 * The measurement writes a test file to that volume and then reads it, reporting both rates and
 * both durations. With no path it takes the first removable volume found under the system roots. A
 * missing volume, unmeasurable space, too little room, a failed write or a failed read each stop
 * the run with an Erreur.
 */
#include "programs/kv_bench_cartemem/BatchCarte.h"

#include "programs/kv_bench_cartemem/KV_PerfMemoireChartDlg.h"
#include "kernels/cartemem/MesureCarte.h"
#include "platform/KVAmovibles.h"
#include "platform/KVErreur.h"

#include <QJsonObject>

namespace kv::carte {

ProgrammeBatch ProgrammeBatchCarte()
{
    ProgrammeBatch p;
    p.nom = QStringLiteral("kv_bench_cartemem");
    p.codePublication = QStringLiteral("MEMCARD");
    p.options = {{QStringLiteral("volume"), QStringLiteral("CHEMIN"),
                  QStringLiteral("le volume à tester : son point de montage ou un dossier "
                                 "(par défaut le premier volume amovible)"),
                  true}};
    p.mesurer = [](const ArgumentsBatch& a) {
        std::string point = a.options.value(QStringLiteral("volume")).toStdString();
        // No path given: the first removable volume listed is taken, however many there are.
        if (point.empty()) {
            const auto volumes = VolumesAmovibles(RacinesDuSysteme());
            if (volumes.empty())
                throw Erreur(AucunLecteur.texte);
            point = volumes.front().point;
        }
        // Room is checked before writing, so a full card fails with the room message rather than
        // as a write error.
        const auto espace = EspaceVolume(point);
        if (!espace)
            throw Erreur(AucunLecteur.texte);
        if (!EspaceSuffisant(espace->libre))
            throw Erreur(EspaceInsuffisant.texte);

        // GetTickCount is the clock for both tests. The durations come back through the out
        // parameters.
        const SourceTicks ticks = [] { return GetTickCount(); };
        std::uint32_t dureeEcriture = 0, dureeLecture = 0;
        const std::int32_t w = TestEcriture(point, ticks, &dureeEcriture);
        // A negative rate is an error code, and MessageEcriture turns it into the text thrown.
        if (w < 0)
            throw Erreur(MessageEcriture(w).texte);
        const std::int32_t r = TestLecture(point, ticks, &dureeLecture);
        // The test file is deleted before the read result is checked, so a failed read still
        // removes it.
        EffacerFichierTest(point);
        if (r < 0)
            throw Erreur("Impossible d'effectuer le test de lecture.");

        const QString volume = QString::fromStdString(point);
        ConstructeurResultat res(QStringLiteral("Korvel 2008 : performances carte mémoire"));
        res.Valeur(QStringLiteral("volume"), volume, QStringLiteral("Volume testé : %1").arg(volume))
            .Valeur(QStringLiteral("debit_ecriture"), w, QStringLiteral("Débit moyen écriture : %1 Ko/s").arg(w))
            .Valeur(QStringLiteral("debit_lecture"), r, QStringLiteral("Débit moyen lecture : %1 Ko/s").arg(r))
            .Valeur(QStringLiteral("duree_ecriture_ms"), static_cast<qint64>(dureeEcriture),
                    QStringLiteral("Durée de l'écriture : %1 ms").arg(dureeEcriture))
            .Valeur(QStringLiteral("duree_lecture_ms"), static_cast<qint64>(dureeLecture),
                    QStringLiteral("Durée de la lecture : %1 ms").arg(dureeLecture))
            .Publication(QString::number(w), QString::number(r))
            .Rapport([w, r] { return TPerfMemoireChartDlg::RapportSansPage(w, r); });
        return res.Resultat();
    };
    return p;
}

} // namespace kv::carte
