#pragma once
// The splash screen shown while the launcher starts: the "ABOUT" picture, no border.
#include <QWidget>

namespace kv::lanceur {

class TSplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* parent = nullptr);
};

} // namespace kv::lanceur
