#pragma once
// Stopping a process without hitting another one: the process is named by pid and start time,
// held through a pidfd once its identity and owner are checked, asked to close its windows,
// then sent SIGTERM, then SIGKILL, each wait bounded while the caller's window keeps painting.
#include "platform/KVRacines.h"

#include <QtGlobal>

#include <chrono>
#include <functional>

typedef struct _XDisplay Display;

namespace kv::processus {

enum class ResultatArret {
    ArreteParFermeture,     // ended after the close request to its windows
    ArreteParTerme,         // ended on SIGTERM
    ArreteParTuer,          // ended on SIGKILL
    RefusPid,               // pid <= 0
    RefusInit,              // pid 1
    RefusSoiMeme,           // our own process
    RefusThreadNoyau,
    RefusAutreUtilisateur,  // another uid, even when we are root
    AutreProcessus,         // gone, or the pid now names a process with another start time
    EchecOuverture,         // pidfd_open refused
    EchecSignal,            // the signal could not be sent
    Survivant,              // still there after SIGKILL and its wait
};

// True for the three "ended" results.
bool Reussi(ResultatArret resultat);

struct OptionsArret {
    Display* affichage = nullptr;  // when given, the close request goes to the windows first
    std::chrono::milliseconds attenteFermeture{3000};
    std::chrono::milliseconds attenteTerme{3000};
    std::chrono::milliseconds attenteTuer{2000};
    std::chrono::milliseconds pas{50};
    std::function<void()> pompe;   // called every step of the waits (the window keeps painting)
    // Called between the first check and the opening of the pidfd, where the pid may be reused.
    std::function<void()> avantOuverture;
};

ResultatArret ArreterProcessus(const Racines& racines, int pid, quint64 debutAttendu, const OptionsArret& options = {});

} // namespace kv::processus
