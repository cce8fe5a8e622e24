// The roots built from an environment given as a table: the XDG base-directory rules, and the
// relative or empty values that do not count.
#include "platform/KVRacines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

using Environnement = std::map<std::string, std::string>;

kv::LecteurEnvironnement Lecteur(const Environnement& env)
{
    return [env](const char* nom) -> std::optional<std::string> {
        const auto i = env.find(nom);
        if (i == env.end())
            return std::nullopt;
        return i->second;
    };
}

struct Attendu {
    std::string home, config, cache, data, runtime, tmp;
};

struct CasEnvironnement {
    Environnement env;
    Attendu attendu;
};

class RacinesEnvironnement : public testing::TestWithParam<CasEnvironnement> {};

TEST_P(RacinesEnvironnement, FollowTheBaseDirectoryRules)
{
    const kv::Racines r = kv::RacinesDepuisEnvironnement(Lecteur(GetParam().env));
    const Attendu& a = GetParam().attendu;
    EXPECT_EQ(r.home, a.home);
    EXPECT_EQ(r.xdgConfigHome, a.config);
    EXPECT_EQ(r.xdgCacheHome, a.cache);
    EXPECT_EQ(r.xdgDataHome, a.data);
    EXPECT_EQ(r.xdgRuntimeDir, a.runtime);
    EXPECT_EQ(r.tmpdir, a.tmp);
    // What was asked for stays visible, even when it is not usable.
    const auto tmpdir = GetParam().env.find("TMPDIR");
    EXPECT_EQ(r.tmpdirDemande, tmpdir == GetParam().env.end() ? std::string() : tmpdir->second);
    // The system trees never come from the environment.
    EXPECT_EQ(r.proc, "/proc");
    EXPECT_EQ(r.sys, "/sys");
    EXPECT_EQ(r.dev, "/dev");
    EXPECT_EQ(r.run, "/run");
    EXPECT_EQ(r.dpkg, "/var/lib/dpkg");
    EXPECT_EQ(r.modules, "/lib/modules");
}

INSTANTIATE_TEST_SUITE_P(
    Table, RacinesEnvironnement,
    testing::Values(
        // nothing set
        CasEnvironnement{{}, {"", "", "", "", "", "/tmp"}},
        // only HOME: every XDG folder below it
        CasEnvironnement{{{"HOME", "/home/anne"}},
                         {"/home/anne", "/home/anne/.config", "/home/anne/.cache", "/home/anne/.local/share", "", "/tmp"}},
        // a trailing slash is not doubled
        CasEnvironnement{{{"HOME", "/"}}, {"/", "/.config", "/.cache", "/.local/share", "", "/tmp"}},
        // every variable set and absolute
        CasEnvironnement{{{"HOME", "/home/anne"},
                          {"XDG_CONFIG_HOME", "/c"},
                          {"XDG_CACHE_HOME", "/var/cache/anne"},
                          {"XDG_DATA_HOME", "/d/é è"},
                          {"XDG_RUNTIME_DIR", "/run/user/1000"},
                          {"TMPDIR", "/var/tmp"}},
                         {"/home/anne", "/c", "/var/cache/anne", "/d/é è", "/run/user/1000", "/var/tmp"}},
        // relative values are ignored: the fallbacks apply
        CasEnvironnement{{{"HOME", "/home/anne"},
                          {"XDG_CONFIG_HOME", "config"},
                          {"XDG_CACHE_HOME", "./cache"},
                          {"XDG_DATA_HOME", "~/donnees"},
                          {"XDG_RUNTIME_DIR", "run/user/1000"},
                          {"TMPDIR", "tmp"}},
                         {"/home/anne", "/home/anne/.config", "/home/anne/.cache", "/home/anne/.local/share", "", "/tmp"}},
        // empty values are ignored too
        CasEnvironnement{{{"HOME", "/home/anne"},
                          {"XDG_CONFIG_HOME", ""},
                          {"XDG_CACHE_HOME", ""},
                          {"XDG_DATA_HOME", ""},
                          {"XDG_RUNTIME_DIR", ""},
                          {"TMPDIR", ""}},
                         {"/home/anne", "/home/anne/.config", "/home/anne/.cache", "/home/anne/.local/share", "", "/tmp"}},
        // a relative HOME counts as none: the XDG folders without a variable stay unknown
        CasEnvironnement{{{"HOME", "anne"}, {"XDG_CACHE_HOME", "/cache"}}, {"", "", "/cache", "", "", "/tmp"}},
        CasEnvironnement{{{"HOME", ""}, {"TMPDIR", "/scratch"}}, {"", "", "", "", "", "/scratch"}}),
    [](const auto& info) { return "cas" + std::to_string(info.index); });

TEST(Racines, DefaultsAreTheSystemPaths)
{
    const kv::Racines r;
    EXPECT_EQ(r.proc, "/proc");
    EXPECT_EQ(r.sys, "/sys");
    EXPECT_EQ(r.dev, "/dev");
    EXPECT_EQ(r.run, "/run");
    EXPECT_EQ(r.tmpdir, "/tmp");
    EXPECT_EQ(r.dpkg, "/var/lib/dpkg");
    EXPECT_EQ(r.modules, "/lib/modules");
    EXPECT_EQ(r.home, "");
    EXPECT_EQ(r.xdgRuntimeDir, "");
}

TEST(Racines, OnlyTheVariablesAreAskedFor)
{
    std::map<std::string, int> demandes;
    kv::RacinesDepuisEnvironnement([&demandes](const char* nom) -> std::optional<std::string> {
        ++demandes[nom];
        return std::nullopt;
    });
    const std::map<std::string, int> attendues{{"HOME", 1},           {"TMPDIR", 1},         {"XDG_CACHE_HOME", 1},
                                               {"XDG_CONFIG_HOME", 1}, {"XDG_DATA_HOME", 1}, {"XDG_RUNTIME_DIR", 1}};
    EXPECT_EQ(demandes, attendues);
}

TEST(Racines, SystemRootsFollowThisProcessEnvironment)
{
    // Only the rules are checked here; the table above holds the cases.
    const kv::Racines r = kv::RacinesDuSysteme();
    EXPECT_EQ(r.sys, "/sys");
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        EXPECT_EQ(r.home, home);
    } else if (!r.home.empty()) {  // from the account
        EXPECT_EQ(r.home.front(), '/');
    }
    const char* tmp = std::getenv("TMPDIR");
    EXPECT_EQ(r.tmpdir, tmp && tmp[0] == '/' ? std::string(tmp) : std::string("/tmp"));
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(r.xdgRuntimeDir, runtime && runtime[0] == '/' ? std::string(runtime) : std::string());
}

} // namespace
