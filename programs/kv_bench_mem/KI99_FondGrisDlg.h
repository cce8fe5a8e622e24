#pragma once
// A hidden form holding one grey picture; created at start, never shown.
#include <QDialog>

class QLabel;

namespace kv::mem {

class TFondGrisDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFondGrisDlg(QWidget* parent = nullptr);

    QLabel* FondGris = nullptr;  // owned by the form
};

} // namespace kv::mem
