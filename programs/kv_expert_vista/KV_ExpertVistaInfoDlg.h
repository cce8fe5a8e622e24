#pragma once
// Introduction page of the Windows Vista readiness expert (the main window). Its class has the
// processor benchmark's name; the namespace keeps the two apart.
#include "common/KVPageIntro.h"

namespace kv::vista {

// Caption, strip and help of the introduction and the test page.
inline constexpr const char* LegendePages = "Expert Windows Vista : Votre PC est-il prêt pour Windows Vista ?";
inline constexpr const char* TexteBandeau = "•  Expert Windows Vista";
inline constexpr int ContexteAide = 201;
inline constexpr const char* PageAide = "vista.html";  // its own help, not the processor's

class TPerfCPUInfoDlg : public kv::TKVPageIntro {
    Q_OBJECT
public:
    explicit TPerfCPUInfoDlg(QWidget* parent = nullptr);
};

} // namespace kv::vista
