#pragma once
// Opening a file with the desktop's program for its type (the report in the browser).
#include <QString>

#include <functional>

namespace kv {

// Asks the desktop to open the file; the result is not examined (no associated program is not
// an error of ours).
void OuvrirAvecLeBureau(const QString& chemin);

// Tests replace the opener to see what would be opened without starting a browser.
using OuvreurFichiers = std::function<void(const QString& chemin)>;
void DefinirOuvreurFichiers(OuvreurFichiers ouvreur);

} // namespace kv
