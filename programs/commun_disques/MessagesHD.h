#pragma once
// The message box that says why a drive cannot be measured.
#include <QString>

#include <string>

namespace kv::disques {

inline constexpr const char* TitreDisqueIllisible = "Disque dur illisible";
QString TexteDisqueIllisible(const std::string& raison);

} // namespace kv::disques
