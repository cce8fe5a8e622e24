/*
 * Builds the Racines from environment variables through a reader function. Only absolute values
 * are kept, and the XDG folders fall back on paths under home. The system version reads the
 * process environment, and for HOME it falls back on the password database.
 */
#include "platform/KVRacines.h"

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace kv {

namespace {

std::optional<std::string> Absolu(const LecteurEnvironnement& lire, const char* nom)
{
    std::optional<std::string> v = lire(nom);
    // An unset, empty or relative value counts as absent, so the caller's default applies instead.
    if (!v || v->empty() || v->front() != '/')
        return std::nullopt;
    return v;
}

std::string SousDossier(const std::string& home, const char* chemin)
{
    if (home.empty())
        return {};
    // SousDossier("/home/a", ".cache") gives "/home/a/.cache". An empty home gives an empty
    // string, so the folders derived from it stay empty.
    return (home.back() == '/' ? home : home + "/") + chemin;
}

std::optional<std::string> DossierDuCompte()
{
    // sysconf returns -1 when the system gives no limit; 16384 bytes is then used.
    long taille = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> tampon(taille > 0 ? static_cast<std::size_t>(taille) : 16384);
    passwd pw{};
    passwd* trouve = nullptr;
    // getpwuid_r can return 0 with no entry found, so the result pointer is checked as well. The
    // lookup uses the real user id.
    if (::getpwuid_r(::getuid(), &pw, tampon.data(), tampon.size(), &trouve) != 0 || !trouve || !pw.pw_dir)
        return std::nullopt;
    return std::string(pw.pw_dir);
}

} // namespace

Racines RacinesDepuisEnvironnement(const LecteurEnvironnement& lire)
{
    Racines r;
    r.home = Absolu(lire, "HOME").value_or("");
    r.xdgConfigHome = Absolu(lire, "XDG_CONFIG_HOME").value_or(SousDossier(r.home, ".config"));
    r.xdgCacheHome = Absolu(lire, "XDG_CACHE_HOME").value_or(SousDossier(r.home, ".cache"));
    r.xdgDataHome = Absolu(lire, "XDG_DATA_HOME").value_or(SousDossier(r.home, ".local/share"));
    r.xdgRuntimeDir = Absolu(lire, "XDG_RUNTIME_DIR").value_or("");
    // Read once: what was asked for is kept beside what is usable, so that a tool that deletes in
    // the temporary folder can refuse a bad value instead of falling back on /tmp.
    const std::optional<std::string> tmp = lire("TMPDIR");
    r.tmpdirDemande = tmp.value_or("");
    // A relative or empty TMPDIR leaves tmpdir at "/tmp", while tmpdirDemande keeps the raw value
    // for OuvrirTemporaire to refuse.
    if (tmp && !tmp->empty() && tmp->front() == '/')
        r.tmpdir = *tmp;
    return r;
}

Racines RacinesDuSysteme()
{
    return RacinesDepuisEnvironnement([](const char* nom) -> std::optional<std::string> {
        const char* v = std::getenv(nom);
        const bool absolu = v && v[0] == '/';
        // Only HOME gets the password-database fallback. Other variables come back as they are,
        // and Absolu filters them afterwards.
        if (std::string(nom) == "HOME" && !absolu)
            return DossierDuCompte();
        if (!v)
            return std::nullopt;
        return std::string(v);
    });
}

} // namespace kv
