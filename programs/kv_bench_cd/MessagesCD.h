#pragma once
// The message box of a drive that cannot be opened at all.
#include <QString>

#include <string>

namespace kv::cd {

QString TexteLecteurIllisible(const std::string& raison);

} // namespace kv::cd
