#pragma once
// Reads under one /proc/PID folder held open: every read names the same process, and a process
// that ended answers with nothing. Only regular files are read (never a FIFO), each up to a bound.
#include "platform/KVDescripteur.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kv::processus {

class DossierProc {
public:
    // Opens chemin as a folder; Valide() tells whether that worked.
    explicit DossierProc(const std::string& chemin);
    DossierProc(int parent, const char* nom);

    bool Valide() const { return fd_.valid(); }
    int Fd() const { return fd_.get(); }

    // Content of a regular file, at most maximum bytes; nullopt when it cannot be read.
    std::optional<std::string> Lire(const char* nom, std::size_t maximum = 64 * 1024) const;
    // Target of a link as written; empty when it is none or cannot be read.
    std::string Lien(const char* nom) const;

private:
    kv::Descripteur fd_;
};

// Names of the entries of a folder (without "." and ".."), in directory order; nullopt when it cannot be listed.
std::optional<std::vector<std::string>> ListerDossier(int fd);
// Number of entries; nullopt when the folder cannot be listed.
std::optional<int> CompterEntrees(int parent, const char* nom);

// Value of a "Clé:\tvaleur" line of a status-like text; empty when absent.
std::string_view ValeurStatut(std::string_view texte, std::string_view cle);

// Names by number from a passwd- or group-like file ("nom:x:1000:..."); empty when unreadable.
std::unordered_map<unsigned, std::string> LireNoms(const std::string& dossier, const char* fichier);

} // namespace kv::processus
