#pragma once
// The introduction page of a benchmark (its main window): strip, bold title, explanations, the
// advice block and "< &Précédent" (always disabled), "&Suivant >", "&Annuler".
// "&Suivant >" hands over to the test page: the page hides, the program's own step between the
// two pages runs (PreparerTests: a drive chooser, a resolution check…), then the test page shows
// and runs. An error in the run brings this page back and goes on to the default handler.
// A program that runs several test pages one after the other gives its chained run instead.
#include "common/KVFenetreBandeau.h"

#include <QStringList>

#include <functional>

class QFrame;

namespace kv {

struct TestsInterrompus;

class TKVPageTest;

// The advice block of the introduction pages.
QFrame* CreerBlocConseils(QWidget* parent);

struct ConfigPageIntro {
    QString legende;     // window caption
    QString titre;       // bold title
    QStringList textes;  // the explanations, one label each
    QString bandeau;     // text of the left strip
    int contexteAide = 0;
    int pauseMs = 0;     // pause between hiding the page and starting the tests
    int pauseApresAffichageMs = 0;  // pause between showing the test page and its run
    QString pageAide = {};          // see ConfigFenetreBandeau
};

class TKVPageIntro : public TKVFenetreBandeau {
    Q_OBJECT
public:
    explicit TKVPageIntro(const ConfigPageIntro& config, QWidget* parent = nullptr);

    void DefinirPageTest(TKVPageTest* page) { pageTest_ = page; }
    // The chained run "&Suivant >" starts instead of the test page, once this page is hidden and
    // the pause is over. No window shows between two of its pages: the end of the program on the
    // last window closed is held off for the whole run, which ends the program itself.
    void DefinirEnchainement(std::function<void()> enchainement) { enchainement_ = std::move(enchainement); }
    TKVPageTest* PageTest() const { return pageTest_; }
    const ConfigPageIntro& Config() const { return config_; }

public slots:
    virtual void Button1Click();  // "&Suivant >"
    virtual void Button2Click();  // "&Annuler"

protected:
    // The step between the two pages, once this page is hidden. False: the program ends here
    // (this page closes) after the step has said why, if it has to.
    virtual bool PreparerTests(TKVPageTest& page);
    // After the test page's run returned, still on the error path of the run.
    virtual void TestsTermines(TKVPageTest& page);

private:
    // A run the user stopped (or that stopped for a reason given): the page put away, the
    // default cursor and this page back, the reason said.
    void Reprendre(TKVPageTest* page, const TestsInterrompus& interruption);

    ConfigPageIntro config_;
    TKVPageTest* pageTest_ = nullptr;
    std::function<void()> enchainement_;
};

} // namespace kv
