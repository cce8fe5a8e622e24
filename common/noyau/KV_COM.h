#pragma once
// Program folder and version texts, linked into every program of the suite.
#include <QString>

namespace kv {

// Folder of the running executable, always ending with exactly one "/".
QString RepertoireProgramme();
// The same rule applied to a given executable path (kept separate so it can be checked).
QString RepertoireDe(const QString& cheminExecutable);

// Version and release date of this program. Each program defines them with KV_VERSION_PROGRAMME.
extern const char* const VersionLogiciel;
extern const char* const DateVersion;

} // namespace kv

// In one .cpp of each program: KV_VERSION_PROGRAMME("8.0.1", "12/09/2007")
#define KV_VERSION_PROGRAMME(version, date)                \
    namespace kv {                                         \
    const char* const VersionLogiciel = version;           \
    const char* const DateVersion = date;                  \
    }
