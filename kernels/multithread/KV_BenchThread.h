#pragma once
// One measuring thread of the multithread benchmark: two Dhrystone calls on a kernel state of its
// own, then its index. The thread starts when the object is created (default priority, nothing
// suspended) and shares nothing with the others: its state, its result and any error it raised
// stay in the object, and are read only after the thread has ended (join).
#include "kernels/cpu/KV2000_Dhrystone.h"

#include <exception>
#include <functional>
#include <thread>

namespace kv::mt {

// Parameter of each Dhrystone call of a thread: 16 666 867 runs.
inline constexpr double ParametreDhrystone = 250000;

// One Dhrystone call made by a thread on its own state; Dhrystones per second.
using NoyauDhrystone = std::function<double(EtatDhrystone& etat, double x)>;
// The real kernel, timed by the millisecond tick counter around the loop (each thread times itself).
NoyauDhrystone NoyauReel();

class TBenchThread {
public:
    // Starts the thread at once. The kernel function is the thread's own copy.
    // A thread that cannot be created raises std::system_error here.
    explicit TBenchThread(NoyauDhrystone noyau = NoyauReel(), double parametre = ParametreDhrystone);
    // Waits for the thread if it still runs; an error it raised is dropped here.
    ~TBenchThread();
    TBenchThread(const TBenchThread&) = delete;
    TBenchThread& operator=(const TBenchThread&) = delete;

    // Waits until the thread has ended, then raises, once, the error its work raised.
    void Attendre();
    // FIndiceThread, read after waiting for the end of the thread.
    double IndiceThread();
    // The thread's kernel state, read after waiting for the end of the thread.
    const EtatDhrystone& Etat();
    // The system thread that ran (or runs) the work.
    std::thread::id IdentifiantThread() const { return identifiant_; }

private:
    void Executer();

    NoyauDhrystone noyau_;
    double parametre_;
    EtatDhrystone etat_;
    double FIndiceThread = 0;
    std::exception_ptr erreur_;
    std::thread::id identifiant_;
    std::thread thread_;  // last: the work starts once every member above exists
};

} // namespace kv::mt
