#pragma once
// Fixture trees of the cleaner's tests: a home, a temporary folder and a folder outside, all inside
// one QTemporaryDir, and a fingerprint of a whole tree that never follows a link nor opens
// anything but regular files.
#include "platform/KVNettoyage.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace test {

namespace fs = std::filesystem;

// path -> type, mode, owner, size, content digest or link target.
using Empreinte = std::map<std::string, std::string>;

inline Empreinte EmpreinteArbre(const std::string& racine)
{
    Empreinte e;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(racine, fs::directory_options::none, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string p = it->path().string();
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0)
            continue;
        // A folder's size follows its entries on some file systems: not part of what must not change.
        std::string d = std::to_string(st.st_mode) + " " + std::to_string(st.st_uid) + " "
                        + (S_ISDIR(st.st_mode) ? std::string() : std::to_string(st.st_size));
        if (S_ISREG(st.st_mode)) {
            std::ifstream f(p, std::ios::binary);
            const std::string contenu((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            d += " " + QCryptographicHash::hash(QByteArray::fromStdString(contenu), QCryptographicHash::Sha256).toHex().toStdString();
        } else if (S_ISLNK(st.st_mode)) {
            d += " -> " + fs::read_symlink(p, ec).string();
        }
        e[p] = d;
    }
    return e;
}

// What changed between two fingerprints: paths gone, paths new, paths altered.
struct Difference {
    std::set<std::string> partis, nouveaux, modifies;
};

inline Difference Comparer(const Empreinte& avant, const Empreinte& apres)
{
    Difference d;
    for (const auto& [p, v] : avant) {
        const auto it = apres.find(p);
        if (it == apres.end())
            d.partis.insert(p);
        else if (it->second != v)
            d.modifies.insert(p);
    }
    for (const auto& [p, v] : apres) {
        if (!avant.count(p))
            d.nouveaux.insert(p);
    }
    return d;
}

inline void Ecrire(const std::string& chemin, const std::string& contenu, mode_t mode = 0644)
{
    fs::create_directories(fs::path(chemin).parent_path());
    std::ofstream(chemin, std::ios::binary) << contenu;
    ::chmod(chemin.c_str(), mode);
}

// Sets the modification time (the clock of the one-hour rule is the test's own).
inline void Dater(const std::string& chemin, std::time_t quand)
{
    const timespec t[2] = {{quand, 0}, {quand, 0}};
    ::utimensat(AT_FDCWD, chemin.c_str(), t, AT_SYMLINK_NOFOLLOW);
}

// A home, its XDG folders, a temporary folder and a folder outside them, in one QTemporaryDir.
struct Maison {
    QTemporaryDir dossier;
    std::string d = dossier.path().toStdString();
    std::string home = d + "/home";
    std::string tmp = d + "/tmp";
    std::string dehors = d + "/dehors";
    std::string cache = home + "/.cache";
    std::string config = home + "/.config";
    std::string programme = d + "/bin";
    std::string run = d + "/run";  // XDG_RUNTIME_DIR of the programs the tests start
    std::time_t horloge = std::time(nullptr) + 2 * 3600;  // everything made now is two hours old

    Maison()
    {
        for (const std::string& p : {home, tmp, dehors, cache, config, programme, run})
            fs::create_directories(p);
        ::chmod(run.c_str(), 0700);
    }

    kv::ContexteNettoyeur Contexte() const
    {
        kv::ContexteNettoyeur c;
        c.racines = kv::Racines{.home = home, .xdgConfigHome = config, .xdgCacheHome = cache, .tmpdir = tmp};
        c.dossierProgramme = programme + "/";
        const std::time_t h = horloge;
        c.maintenant = [h] { return h; };
        return c;
    }
};

// A database with `lignes` rows in `table`.
inline void BaseCookies(const std::string& chemin, const char* table, int lignes)
{
    fs::create_directories(fs::path(chemin).parent_path());
    sqlite3* db = nullptr;
    sqlite3_open(chemin.c_str(), &db);
    sqlite3_exec(db, (std::string("CREATE TABLE ") + table + " (id INTEGER PRIMARY KEY, name TEXT, value TEXT)").c_str(),
                 nullptr, nullptr, nullptr);
    for (int i = 0; i < lignes; ++i)
        sqlite3_exec(db, (std::string("INSERT INTO ") + table + " (name, value) VALUES ('n', 'v')").c_str(), nullptr,
                     nullptr, nullptr);
    sqlite3_close(db);
}

inline int Lignes(const std::string& chemin, const char* table)
{
    sqlite3* db = nullptr;
    int n = -1;
    if (sqlite3_open_v2(chemin.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, (std::string("SELECT COUNT(*) FROM ") + table).c_str(), -1, &s, nullptr) == SQLITE_OK
            && sqlite3_step(s) == SQLITE_ROW)
            n = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return n;
}

// A child process of the test that holds a file open on descriptor 3 (or just lives, with no
// file), killed when the test leaves.
class Enfant {
public:
    explicit Enfant(const std::string& fichier = {})
    {
        if (fichier.empty())
            p_.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        else
            p_.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec 3<\"$1\"; exec sleep 60"),
                                            QStringLiteral("sh"), QString::fromStdString(fichier)});
        p_.waitForStarted(5000);
        // The descriptor must be there before the cleaner looks.
        const std::string fd3 = "/proc/" + std::to_string(p_.processId()) + "/fd/3";
        for (int i = 0; i < 200 && !fichier.empty(); ++i) {
            struct stat a {}, b {};
            if (::stat(fd3.c_str(), &a) == 0 && ::stat(fichier.c_str(), &b) == 0 && a.st_ino == b.st_ino)
                break;
            QThread::msleep(10);
        }
    }
    ~Enfant()
    {
        p_.kill();
        p_.waitForFinished(5000);
    }
    qint64 Pid() const { return p_.processId(); }

private:
    QProcess p_;
};

} // namespace test
