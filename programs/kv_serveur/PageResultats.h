#pragma once
// The published results for people (an HTML page) and for programs (JSON): per program, ranked by
// index. Every stored text is shown escaped; the e-mail addresses never leave the database.
#include "programs/kv_serveur/BaseResultats.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace kv::serveur {

struct ClassementProgramme {
    QString code;
    std::vector<ResultatPublie> resultats;  // best first
};

// Most rows shown per program.
inline constexpr int LignesParProgramme = 500;

// The rankings of the ten programs in their usual order, or of `code` alone.
std::vector<ClassementProgramme> LireClassements(const BaseResultats& base, const QString& code = {});

QByteArray PageHtml(const std::vector<ClassementProgramme>& classements, bool unSeulProgramme);
QByteArray DocumentJson(const std::vector<ClassementProgramme>& classements);

// Text for an HTML element's content or attribute: markup characters become entities, control
// characters their visible symbol (U+2400 …), so a stored text can never change the page.
QString EchapperHtml(const QString& texte);

} // namespace kv::serveur
