#pragma once
// The launcher's small controls: a clickable picture, the link-styled caption of an entry and
// the white rounded panel of a section.
#include <QLabel>
#include <QWidget>

namespace kv::lanceur {

// A label that answers a click of the left button (the logo, the About box's web address).
class TLibelleCliquable : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// An entry's caption: blue and underlined, pure blue under the mouse, hand cursor.
class TURLLabel : public TLibelleCliquable {
    Q_OBJECT
public:
    TURLLabel(QWidget* parent, const QString& nom, const QString& texte);
    bool Survole() const { return survole_; }

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void Colorer(bool survole);
    bool survole_ = false;
};

// A section page: white rounded rectangle (corner 20).
class TPanneauArrondi : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace kv::lanceur
