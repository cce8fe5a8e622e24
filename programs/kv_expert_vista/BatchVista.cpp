/*
 * Describes the batch run of the Windows Vista expert: the drive option, and a measuring step that
 * checks the drives and the installed memory before any test, runs the three tests, judges them
 * with Analyser and writes each figure, verdict, conclusion line and readiness statement as a JSON
 * value and as a text line. Failures before the tests throw Erreur, which ends the run with its
 * message.
 */
#include "programs/kv_expert_vista/BatchVista.h"

#include "programs/commun_experts/EnchainementExperts.h"
#include "programs/kv_expert_vista/ReglesVista.h"
#include "programs/commun_disques/OptionDisque.h"
#include "platform/KVErreur.h"

#include <QJsonArray>

namespace kv::vista {

ProgrammeBatch ProgrammeBatchVista(FabriqueNoyauxVista fabrique, std::function<Racines()> racines)
{
    ProgrammeBatch p;
    p.nom = QStringLiteral("kv_expert_vista");
    p.rapport = false;
    p.options = {disques::OptionDisque()};
    p.mesurer = [fabrique, racines](const ArgumentsBatch& a) {
        const TableDisques table = disques::DisquesDeLaLigne(a.options);
        const kv::experts::NoyauxExperts noyaux = fabrique(table);
        // Both checked before minutes of measurements; never a verdict on a figure nobody read.
        kv::experts::ExigerMesurable(noyaux, false);
        const Racines r = racines();
        // Read before the tests, so an unreadable memory size stops the run without minutes of
        // measuring.
        const std::optional<std::int32_t> memoire = MemoireInstallee(r);
        if (!memoire)
            throw Erreur(TexteMemoireIllisible(r));

        MesuresVista m;
        m.cpu = kv::experts::MesurerProcesseur(noyaux).cpu;
        // An empty callback: nothing has to stay responsive between the memory steps here, unlike
        // the test page, which processes events.
        m.mem = kv::experts::MesurerMemoireCourte(noyaux, {});
        m.hd = kv::experts::MesurerDisqueMoyen(noyaux).indice;
        m.memoire = memoire;
        const AvisVista avis = Analyser(m);

        ConstructeurResultat res(QStringLiteral("Korvel 2008 : Expert Windows Vista"));
        res.Indice(QStringLiteral("kv_cpu"), QStringLiteral("KV-cpu"), m.cpu)
            .Indice(QStringLiteral("kv_mem"), QStringLiteral("KV-mem"), m.mem)
            .Indice(QStringLiteral("kv_hd"), QStringLiteral("KV-hd"), m.hd)
            .Valeur(QStringLiteral("memoire"), *memoire,
                    QStringLiteral("Mémoire installée : %1 octets").arg(*memoire));
        QJsonArray verdicts;
        // All four values are present here because the memory was checked above, so every verdict
        // is set and may be dereferenced.
        for (int e = 0; e < NombreElements; ++e) {
            const QString mot = QString::fromUtf8(Mot(*avis.verdicts[e]).texte);
            verdicts.append(mot);
            res.Ligne(QString::fromUtf8(Regles(static_cast<Element>(e)).libelle) + QLatin1Char(' ') + mot);
        }
        res.Valeur(QStringLiteral("verdicts"), verdicts);
        // The conclusion line by line, as the page shows it.
        const QStringList lignes =
            QString::fromStdString(avis.conclusion).split(QLatin1Char('\r'), Qt::SkipEmptyParts);
        res.Valeur(QStringLiteral("conclusion"), QJsonArray::fromStringList(lignes), QStringLiteral("Conclusion :"));
        for (const QString& l : lignes)
            res.Ligne(QStringLiteral("  ") + l);
        // Empty when no upgrade line was written and no readiness statement holds. For example, a
        // processor index of exactly 70 is judged OK, yet both statements need more than 70.
        if (lignes.isEmpty())
            res.Ligne(QStringLiteral("  (aucune)"));
        res.Valeur(QStringLiteral("pret"),
                   QJsonObject{{QStringLiteral("plus_que_suffisante"), avis.pretPlusQueSuffisant},
                               {QStringLiteral("suffisante"), avis.pretSuffisant}},
                   QStringLiteral("Prêt pour Windows Vista : puissance plus que suffisante %1, puissance suffisante %2")
                       .arg(avis.pretPlusQueSuffisant ? QStringLiteral("oui") : QStringLiteral("non"),
                            avis.pretSuffisant ? QStringLiteral("oui") : QStringLiteral("non")));
        return res.Resultat();
    };
    return p;
}

} // namespace kv::vista
