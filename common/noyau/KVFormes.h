#pragma once
// Forms that a program creates at start and that its pages use (one of each per program).
namespace kv {

class TEtoileDlg;
class TPetitesEtoilesDlg;
class TEnvoyerResultatDlg;

struct FormesProgramme {
    TEtoileDlg* etoiles = nullptr;
    TPetitesEtoilesDlg* petitesEtoiles = nullptr;
    TEnvoyerResultatDlg* publication = nullptr;
};

// Set by the program entry when it creates its forms.
FormesProgramme& Formes();

// Ends the program (the event loop returns once the current handlers are done).
void TerminerProgramme();

} // namespace kv
