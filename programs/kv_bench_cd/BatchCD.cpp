#include "programs/kv_bench_cd/BatchCD.h"

#include "programs/kv_bench_cd/KI99_PerfCDROMChartDlg.h"
#include "common/KV99_COMPerf.h"
#include "platform/KVErreur.h"
#include "common/KVFormes.h"
#include "programs/commun_disques/KVOutilsDisques.h"
#include "common/KV_Etoiles.h"

#include <QJsonObject>
#include <QLabel>

#include <memory>

namespace kv::cd {

ProgrammeBatch ProgrammeBatchCD(FabriqueNoyauxCD fabrique)
{
    ProgrammeBatch p;
    p.nom = QStringLiteral("kv_bench_cd");
    p.codePublication = QStringLiteral("CD");
    p.options = {{QStringLiteral("lecteur"), QStringLiteral("CHEMIN"),
                  QStringLiteral("le lecteur à tester : son périphérique ou une image de disque "
                                 "(par défaut le premier lecteur optique)")}};
    p.mesurer = [fabrique](const ArgumentsBatch& a) {
        const TableLecteursCD lecteurs =
            a.options.contains(QStringLiteral("lecteur"))
                ? TableLecteursCD(std::vector<std::string>{a.options.value(QStringLiteral("lecteur")).toStdString()})
                : TableLecteursCD::DeLaMachine(RacinesDuSysteme());
        const NoyauxCD noyaux = fabrique(lecteurs);
        // The program's own messages, as in its windows (exit code 1).
        if (!noyaux.presence())
            throw Erreur(AucunLecteur.texte);
        const char lettre = noyaux.premier();
        if (const std::string raison = noyaux.diagnostiquer(lettre); !raison.empty())
            throw Erreur(raison);
        MesuresCD m;
        if (!noyaux.attendre(lettre) || !noyaux.taille(lettre, m.secteurs))
            throw Erreur(PasPret.texte);
        if (m.secteurs <= SecteursMinimumCD)
            throw Erreur(PasAssez.texte);
        const QString peripherique = QString::fromStdString(CheminLecteurCD(lecteurs, lettre));

        DetailMesure d[4];
        m.tempsAccesMoyen = noyaux.accesMoyen(lettre, &d[0]);
        m.tempsAccesMax = noyaux.accesMax(lettre, &d[1]);
        m.tauxTransfertMoyen = noyaux.transfertMoyen(lettre, &d[2]);
        m.tauxTransfertMax = noyaux.transfertMax(lettre, &d[3]);
        m.indice = CalculerIndiceCD(m.tempsAccesMoyen, m.tauxTransfertMoyen, m.tauxTransfertMax);
        IndiceCD = m.indice;

        // The class comes from the results page itself, so both modes always agree.
        auto etoiles = std::make_shared<TEtoileDlg>();
        Formes().etoiles = etoiles.get();
        auto page = std::make_shared<TPerfCDROMChartDlg>();
        page->SetResultats(m.tempsAccesMoyen, m.tempsAccesMax, m.tauxTransfertMoyen, m.tauxTransfertMax, m.indice);
        page->show();  // off screen: runs the activation (class, chart)
        const QString appreciation = page->findChild<QLabel*>(QStringLiteral("Appreciation"))->text();

        ResultatBatch r;
        r.json = QJsonObject{
            {QStringLiteral("peripherique"), peripherique},
            {QStringLiteral("lecteur"), QStringLiteral("%1:").arg(QLatin1Char(lettre))},
            {QStringLiteral("secteurs"), static_cast<qint64>(m.secteurs)},
            {QStringLiteral("temps_acces_moyen"), m.tempsAccesMoyen},
            {QStringLiteral("temps_acces_max"), m.tempsAccesMax},
            {QStringLiteral("taux_transfert_moyen"), m.tauxTransfertMoyen},
            {QStringLiteral("taux_transfert_max"), m.tauxTransfertMax},
            {QStringLiteral("kv_cd"), m.indice},
            {QStringLiteral("appreciation"), appreciation},
            {QStringLiteral("mesures"), disques::DetailsJson(d)},
        };
        r.texte = {
            QStringLiteral("Korvel 2008 : performances lecteur CD"),
            QStringLiteral("Lecteur testé : %1: (%2, %3 secteurs de 2 048 octets)")
                .arg(QLatin1Char(lettre))
                .arg(peripherique)
                .arg(m.secteurs),
            QStringLiteral("Temps d'accès moyen : %1 ms").arg(m.tempsAccesMoyen),
            QStringLiteral("Temps d'accès maximum : %1 ms").arg(m.tempsAccesMax),
            QStringLiteral("Taux de transfert moyen : %1 Ko/s").arg(m.tauxTransfertMoyen),
            QStringLiteral("Taux de transfert maximum : %1 Ko/s").arg(m.tauxTransfertMax),
            QStringLiteral("Indice KV-cd : %1").arg(m.indice),
            QStringLiteral("Appréciation : %1").arg(appreciation.isEmpty() ? QStringLiteral("(aucune)") : appreciation),
        };
        disques::AvertirEchecs(r.texte, d);
        r.valeur = QString::number(m.indice);
        r.valeur2 = QString::number(m.tempsAccesMoyen);
        r.valeur3 = QString::number(m.tauxTransfertMoyen);
        r.ecrireRapport = [page, etoiles] {
            return disques::FichiersRapport(page->EcrireRapport().page, QStringLiteral("perf_cd.bmp"), QStringLiteral("cd_stars.bmp"));
        };
        return r;
    };
    return p;
}

} // namespace kv::cd
