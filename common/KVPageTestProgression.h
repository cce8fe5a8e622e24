#pragma once
// A test page with progress bars under its status text. The bars go from 0 to 100 without text
// and are back at 0 each time the page is shown; the last one follows the whole run.
#include "common/KVPageTest.h"

#include <QList>
#include <QString>

class QProgressBar;

namespace kv {

// A bar under the status: its object name and, above it, an optional caption label.
struct BarreProgression {
    QString nom;
    QString nomLegende = {};
    QString legende = {};
};

class TKVPageTestProgression : public TKVPageTest {
    Q_OBJECT
public:
    // One bar, "Progress".
    explicit TKVPageTestProgression(const ConfigPageTest& config, QWidget* parent = nullptr);
    // These bars (one at least), top to bottom, 8 pixels apart.
    TKVPageTestProgression(const ConfigPageTest& config, const QList<BarreProgression>& barres,
                           QWidget* parent = nullptr);

protected:
    // Bar i, in the order given; the run's bar is the last one.
    QProgressBar* Barre(int i) const { return barres_.at(i); }
    QProgressBar* Progression() const { return barres_.back(); }

    // Test n begins without the message pass: its label bold and the status set (MarquerTest),
    // the run's bar at `progression` (left as it is when negative), then a repaint.
    void Etape(int n, int progression, const QString& statut);
    // Every bar back to 0, then the base's activation.
    void FormActivate() override;

private:
    QList<QProgressBar*> barres_;
};

} // namespace kv
