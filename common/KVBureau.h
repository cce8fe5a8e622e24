#pragma once
// Opening a file with the desktop's program for its type (the report in the browser).
#include <QString>

#include <functional>

namespace kv {

// Asks the desktop to open the file. False when no desktop opener is there to ask: the caller
// tells the user where the file is.
bool OuvrirAvecLeBureau(const QString& chemin);

// Tests replace the opener to see what would be opened without starting a browser.
using OuvreurFichiers = std::function<bool(const QString& chemin)>;
void DefinirOuvreurFichiers(OuvreurFichiers ouvreur);

} // namespace kv
