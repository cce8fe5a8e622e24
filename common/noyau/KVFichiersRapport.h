#pragma once
// The text of the suite's HTML reports and the writing of their files, without widgets: the
// pictures come drawn from the frame (common/KVRapport.h).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/KVFichierSur.h"

#include <vector>

namespace kv {

// The words each program gives its report.
struct MotsRapport {
    QString T;        // title
    QString T2;       // heading (T when empty)
    QString C;        // chart bitmap
    int largeur = 0;  // shown size of the chart in the page
    int hauteur = 0;
    QString S;        // star bitmap
    QString H;        // report page
    QString R;        // results heading
    QString I;        // index label
    QString X;        // extra text of the last paragraph
};

// Where reports are written: the program folder when it can be written to, otherwise (a suite
// installed for all users) the "Korvel" folder of the user's documents, created when needed.
QString DossierRapports();
// The choice alone, so that it can be checked whoever runs the tests.
QString ChoisirDossierRapports(const QString& dossierProgramme, bool programmeEcrivable, const QString& documents);

// The 19 lines of the page, CR LF, in Windows-1252.
QByteArray PageRapport(const MotsRapport& mots, int indice, const QString& appreciation);

// Lines of a report page as written: Windows-1252, each ending with CR LF.
QByteArray LignesWindows1252(const QStringList& lignes);

// The full paths of the three files a report wrote.
struct FichiersRapport {
    QString page;        // H
    QString graphique;   // C
    QString etoiles;     // S
    QStringList Liste() const { return {page, graphique, etoiles}; }
};

// The files of a report are written beside their final names first (kv::FichierProvisoire), then
// renamed over them: a failure leaves the earlier report whole and no part of the new one. A file that cannot be
// written raises kv::Erreur with a French text; the provisional files left go with the object.
class EcritureGroupee {
public:
    EcritureGroupee() = default;
    EcritureGroupee(const EcritureGroupee&) = delete;
    EcritureGroupee& operator=(const EcritureGroupee&) = delete;
    ~EcritureGroupee();

    // Writes the provisional file of `chemin` at once.
    void Ajouter(const QString& chemin, const QByteArray& contenu);
    // Renames every provisional file over its final name.
    void Remplacer();

private:
    std::vector<FichierProvisoire> provisoires_;
};

} // namespace kv
