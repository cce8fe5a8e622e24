#include "kernels/internet/KVInternet.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace kv {

std::int64_t CalculerDebitInternet(std::int64_t octets, std::int64_t dureeMs)
{
    // Every phase on its milliseconds: cutting the time to whole seconds first counted 1 999 ms
    // as one second, and a rate up to twice too high.
    return octets * 1000 / std::max<std::int64_t>(dureeMs, 1);
}

std::int64_t CoefficientInternet(std::int64_t debit)
{
    return debit * 18 / 1000;
}

std::int32_t CalculerIndiceInternet(std::int64_t debit)
{
    const std::int64_t k = std::max<std::int64_t>(CoefficientInternet(debit), 0);
    return static_cast<std::int32_t>(std::min<std::int64_t>((2 * k + 19) / 38, INT32_MAX));
}

std::string ServeurTestHttp()
{
    const char* v = std::getenv("KORVEL_SERVEUR_TESTHTTP");
    std::string s = (v && *v) ? v : "http://testhttp.korvel.example";
    while (!s.empty() && s.back() == '/')
        s.pop_back();
    return s;
}

} // namespace kv
