#pragma once
// The properties of a file, in a read-only window of our own: Linux desktops have no common
// properties sheet that every file manager answers, and ours also names the owning package.
#include <QDialog>

#include <functional>

namespace kv::processwatch {

class TProprietesFichier : public QDialog {
    Q_OBJECT
public:
    // `paquet` names the package that owns a path (empty when none).
    TProprietesFichier(const QString& chemin, const std::function<QString(const QString&)>& paquet, QWidget* parent = nullptr);
};

// Opens the properties window of `chemin` (not modal, freed when closed); false when the path does
// not exist, and then nothing is shown.
bool ShowFileProperties(QWidget* proprietaire, const QString& chemin, const std::function<QString(const QString&)>& paquet);

} // namespace kv::processwatch
