#include "programs/kv_bench_hd/BatchHD.h"

#include "programs/kv_bench_hd/KI99_PerfHDChartDlg.h"
#include "common/KV99_COMPerf.h"
#include "platform/KVErreur.h"
#include "common/KVFormes.h"
#include "programs/commun_disques/KVOutilsDisques.h"
#include "common/KV_Etoiles.h"

#include <QJsonObject>
#include <QLabel>

#include <memory>

namespace kv::hd {

ProgrammeBatch ProgrammeBatchHD(FabriqueNoyauxHD fabrique)
{
    ProgrammeBatch p;
    p.nom = QStringLiteral("kv_bench_hd");
    p.codePublication = QStringLiteral("HD");
    p.options = {{QStringLiteral("disque"), QStringLiteral("CHEMIN"),
                  QStringLiteral("le disque à tester : un périphérique bloc ou un fichier image "
                                 "(par défaut le premier disque physique)")}};
    p.mesurer = [fabrique](const ArgumentsBatch& a) {
        const TableDisques table =
            a.options.contains(QStringLiteral("disque"))
                ? TableDisques(std::vector<std::string>{a.options.value(QStringLiteral("disque")).toStdString()})
                : TableDisques::DeLaMachine(RacinesDuSysteme());
        const NoyauxHD noyaux = fabrique(table);
        constexpr std::uint8_t code = 128;
        // Never figures without meaning: the reason instead (exit code 1).
        if (const std::string raison = noyaux.verifier(code); !raison.empty())
            throw Erreur(raison);
        const QString peripherique = QString::fromStdString(CheminDisquePhysique(table, NumeroDisque(code)));

        MesuresHD m;
        DetailMesure d[4];
        noyaux.parametres(code, m.parametres);
        m.tempsAccesMoyen = noyaux.accesMoyen(code, &d[0]);
        m.tempsAccesMax = noyaux.accesMax(code, &d[1]);
        m.tauxTransfertMoyen = noyaux.transfertMoyen(code, &d[2]);
        m.tauxTransfertMax = noyaux.transfertMax(code, &d[3]);
        m.indice = CalculerIndiceHD(m.tempsAccesMoyen, m.tauxTransfertMoyen);
        IndiceHD = m.indice;

        // The class comes from the results page itself, so both modes always agree.
        auto etoiles = std::make_shared<TEtoileDlg>();
        Formes().etoiles = etoiles.get();
        auto page = std::make_shared<TPerfHDChartDlg>();
        page->SetResultats(m.tempsAccesMoyen, m.tempsAccesMax, m.tauxTransfertMoyen, m.tauxTransfertMax, m.indice);
        page->show();  // off screen: runs the activation (class, family, chart)
        const QString appreciation = page->findChild<QLabel*>(QStringLiteral("Appreciation"))->text();
        const std::optional<bool> directe = LectureDirecte(table, NumeroDisque(code));

        ResultatBatch r;
        r.json = QJsonObject{
            {QStringLiteral("peripherique"), peripherique},
            {QStringLiteral("temps_acces_moyen"), m.tempsAccesMoyen},
            {QStringLiteral("temps_acces_max"), m.tempsAccesMax},
            {QStringLiteral("taux_transfert_moyen"), m.tauxTransfertMoyen},
            {QStringLiteral("taux_transfert_max"), m.tauxTransfertMax},
            {QStringLiteral("kv_hd"), m.indice},
            {QStringLiteral("appreciation"), appreciation},
            {QStringLiteral("geometrie"), QJsonObject{{QStringLiteral("cylindres"), m.parametres.Cylindres},
                                                     {QStringLiteral("tetes"), m.parametres.Tetes},
                                                     {QStringLiteral("secteurs"), m.parametres.Secteurs}}},
            {QStringLiteral("lecture_directe"), directe.value_or(false)},
            {QStringLiteral("mesures"), disques::DetailsJson(d)},
        };
        r.texte = {
            QStringLiteral("Korvel 2008 : performances disque dur"),
            QStringLiteral("Disque testé : %1 (%2 cylindres, %3 têtes, %4 secteurs par piste)")
                .arg(peripherique)
                .arg(m.parametres.Cylindres)
                .arg(m.parametres.Tetes)
                .arg(m.parametres.Secteurs),
            QStringLiteral("Temps d'accès moyen : %1 ms").arg(m.tempsAccesMoyen),
            QStringLiteral("Temps d'accès maximum : %1 ms").arg(m.tempsAccesMax),
            QStringLiteral("Taux de transfert moyen : %1 Ko/s").arg(m.tauxTransfertMoyen),
            QStringLiteral("Taux de transfert maximum : %1 Ko/s").arg(m.tauxTransfertMax),
            QStringLiteral("Indice KV-hd : %1").arg(m.indice),
            QStringLiteral("Appréciation : %1").arg(appreciation),
        };
        disques::AvertirEchecs(r.texte, d);
        if (!directe.value_or(true))
            r.texte << QStringLiteral("Attention : ce fichier n'a pas pu être lu sans le cache du système.");
        r.valeur = QString::number(m.indice);
        r.valeur2 = QString::number(m.tempsAccesMoyen);
        r.valeur3 = QString::number(m.tauxTransfertMoyen);
        r.ecrireRapport = [page, etoiles] {
            return disques::FichiersRapport(page->EcrireRapport().page, QStringLiteral("perf_hd.bmp"), QStringLiteral("hd_stars.bmp"));
        };
        return r;
    };
    return p;
}

} // namespace kv::hd
