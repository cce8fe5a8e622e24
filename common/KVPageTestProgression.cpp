/*
 * Adds progress bars under a test page's status and keeps them in step with the run. The
 * constructor builds them into SousStatut(), Etape marks a test and moves the last bar, and
 * FormActivate zeroes every bar before the base resets the page.
 */
#include "common/KVPageTestProgression.h"

#include "common/KVWidgets.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace kv {

// Delegates to the list constructor with a single bar named Progress and no caption.
TKVPageTestProgression::TKVPageTestProgression(const ConfigPageTest& config, QWidget* parent)
    : TKVPageTestProgression(config, {{QStringLiteral("Progress")}}, parent)
{
}

TKVPageTestProgression::TKVPageTestProgression(const ConfigPageTest& config, const QList<BarreProgression>& barres,
                                               QWidget* parent)
    : TKVPageTest(config, parent)
{
    QVBoxLayout* v = SousStatut();
    for (const BarreProgression& b : barres) {
        // barres_ is still empty for the first bar, so the 8-pixel gap goes only between bars.
        if (!barres_.isEmpty())
            v->addSpacing(8);
        if (!b.nomLegende.isEmpty())
            v->addWidget(Libelle(this, b.nomLegende, b.legende));
        auto* p = new QProgressBar(this);
        p->setObjectName(b.nom);
        p->setRange(0, 100);
        p->setTextVisible(false);
        v->addWidget(p);
        barres_.append(p);
    }
}

void TKVPageTestProgression::Etape(int n, int progression, const QString& statut)
{
    MarquerTest(n, statut);
    // A negative progression leaves the bar where it is.
    if (progression >= 0)
        Progression()->setValue(progression);
    repaint();
}

void TKVPageTestProgression::FormActivate()
{
    for (QProgressBar* p : barres_)
        p->setValue(0);
    TKVPageTest::FormActivate();
}

} // namespace kv
