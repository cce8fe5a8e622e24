/*
 * Describes the hard disk benchmark for windowless runs. Its measuring function builds the drive
 * table from the options and gets the measurements from the factory. If the checker gives a
 * reason, it stops with that reason before measuring. Otherwise it measures one drive, keeps the
 * index in the shared global, and writes the device path, geometry, direct-read flag, the four
 * measurements with their details and the KV-hd index.
 */
#include "programs/kv_bench_hd/BatchHD.h"

#include "programs/kv_bench_hd/KI99_PerfHDChartDlg.h"
#include "common/noyau/KV99_COMPerf.h"
#include "platform/KVErreur.h"
#include "programs/commun_disques/KVOutilsDisques.h"
#include "programs/commun_disques/OptionDisque.h"

#include <QJsonObject>

namespace kv::hd {

ProgrammeBatch ProgrammeBatchHD(FabriqueNoyauxHD fabrique)
{
    ProgrammeBatch p;
    p.nom = QStringLiteral("kv_bench_hd");
    p.codePublication = QStringLiteral("HD");
    p.options = {disques::OptionDisque()};
    p.mesurer = [fabrique](const ArgumentsBatch& a) {
        const TableDisques table = disques::DisquesDeLaLigne(a.options);
        const NoyauxHD noyaux = fabrique(table);
        constexpr std::uint8_t code = 128;
        // Never figures without meaning: the reason instead (exit code 1).
        if (const std::string raison = noyaux.verifier(code); !raison.empty())
            throw Erreur(raison);
        // The path is resolved from the same table and drive code the measurements use, so it
        // names the drive actually tested.
        const QString peripherique = QString::fromStdString(CheminDisquePhysique(table, NumeroDisque(code)));

        MesuresHD m;
        DetailMesure d[4];
        // Four detail records are filled alongside the measures and passed on to both
        // AjouterMesures and AjouterIndice.
        MesurerHD(noyaux, code, m, {}, &d);
        IndiceHD = m.indice;
        const std::optional<bool> directe = LectureDirecte(table, NumeroDisque(code));

        ConstructeurResultat r(QStringLiteral("Korvel 2008 : performances disque dur"));
        r.Valeur(QStringLiteral("peripherique"), peripherique,
                 QStringLiteral("Disque testé : %1 (%2 cylindres, %3 têtes, %4 secteurs par piste)")
                     .arg(peripherique)
                     .arg(m.parametres.Cylindres)
                     .arg(m.parametres.Tetes)
                     .arg(m.parametres.Secteurs))
            .Valeur(QStringLiteral("geometrie"), QJsonObject{{QStringLiteral("cylindres"), m.parametres.Cylindres},
                                                            {QStringLiteral("tetes"), m.parametres.Tetes},
                                                            {QStringLiteral("secteurs"), m.parametres.Secteurs}})
            .Valeur(QStringLiteral("lecture_directe"), directe.value_or(false));
        disques::AjouterMesures(r, m, d, true);
        disques::AjouterIndice<TPerfHDChartDlg>(r, QStringLiteral("kv_hd"), QStringLiteral("KV-hd"), m, EchelleHD, d);
        // An unknown read mode is written as false but adds no warning. Only a known failure to
        // read past the system cache adds the line.
        if (!directe.value_or(true))
            r.Ligne(QStringLiteral("Attention : ce fichier n'a pas pu être lu sans le cache du système."));
        return r.Resultat();
    };
    return p;
}

} // namespace kv::hd
