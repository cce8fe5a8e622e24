#include "kernels/multithread/KV_BenchThread.h"

#include "kernels/cpu/KV2000_PerfCPU.h"
#include "platform/KVHorloge.h"

#include <utility>

namespace kv::mt {

NoyauDhrystone NoyauReel()
{
    return [](EtatDhrystone& etat, double x) { return etat.Executer(x, GetTickCount); };
}

TBenchThread::TBenchThread(NoyauDhrystone noyau, double parametre)
    : noyau_(std::move(noyau)), parametre_(parametre), thread_([this] { Executer(); })
{
    identifiant_ = thread_.get_id();
}

TBenchThread::~TBenchThread()
{
    if (thread_.joinable())
        thread_.join();
}

void TBenchThread::Executer()
{
    // An exception must not leave the thread (that would end the program): it is kept and raised
    // again in the thread that waits, on its way to the default error handler.
    try {
        const double d1 = noyau_(etat_, parametre_);
        const double d2 = noyau_(etat_, parametre_);
        // The mean in extended precision, handed over as a double.
        const double moyenne = static_cast<double>((static_cast<long double>(d1) + d2) * 0.5L);
        FIndiceThread = CalculerIndiceThread(moyenne);
    } catch (...) {
        erreur_ = std::current_exception();
    }
}

void TBenchThread::Attendre()
{
    if (thread_.joinable())
        thread_.join();
    if (erreur_) {
        std::exception_ptr e = std::exchange(erreur_, nullptr);
        std::rethrow_exception(e);
    }
}

double TBenchThread::IndiceThread()
{
    Attendre();
    return FIndiceThread;
}

const EtatDhrystone& TBenchThread::Etat()
{
    Attendre();
    return etat_;
}

} // namespace kv::mt
