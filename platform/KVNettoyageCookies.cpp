// The browsers' cookie databases: their rows deleted in one transaction, never while the
// browser runs nor while another connection holds the database.
#include "platform/KVNavigateurs.h"
#include "platform/KVNettoyageMagasins.h"

#include <cstdint>
#include <utility>

#include <fcntl.h>
#include <sqlite3.h>

namespace kv::nettoyage {

namespace {

using navigateurs::Famille;
using navigateurs::Installation;

struct BaseCookies {
    std::string chemin;
    std::string table;
    std::string navigateur;
    std::string affiche;  // with its snap or Flatpak
    bool ouvert = false;
    bool lien = false;
};

void AjouterBase(std::vector<BaseCookies>& bases, int dossier, const std::string& chemin, const char* nom,
                 const char* table, const Installation& n, bool ouvert)
{
    struct stat st {};
    if (::fstatat(dossier, nom, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (st.st_uid != ::geteuid() || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
        return;
    bases.push_back({Joindre(chemin, nom), table, n.nom, navigateurs::NomAffiche(n), ouvert, S_ISLNK(st.st_mode)});
}

// Firefox profiles: every folder in the installation's folders of profiles (their configured
// root followed; the browser folders below it never are).
std::vector<std::pair<Descripteur, std::string>> ProfilsFirefox(const Racines& r, const Installation& n)
{
    std::vector<std::pair<Descripteur, std::string>> profils;
    for (const navigateurs::Emplacement& e : n.profils) {
        Descripteur dossier = navigateurs::OuvrirEmplacement(r, e);
        if (!dossier.valid())
            continue;
        const std::string chemin = navigateurs::CheminEmplacement(r, e);
        for (const Entree& p : parcours::Lire(dossier.get())) {
            if (!S_ISDIR(p.st.st_mode))
                continue;
            Descripteur fd = parcours::OuvrirDossierSous(dossier.get(), p.nom);
            if (fd.valid())
                profils.emplace_back(std::move(fd), Joindre(chemin, p.nom));
        }
    }
    return profils;
}

std::vector<BaseCookies> BasesCookies(const Racines& r)
{
    std::vector<BaseCookies> bases;
    // A snap or Flatpak browser seen running holds all its profiles, whatever its locks say.
    const navigateurs::PaquetsLances lances = navigateurs::LancesDepuis(r.proc);
    for (const Installation& n : navigateurs::Installations()) {
        if (n.famille != Famille::Firefox)
            continue;
        const bool lance = navigateurs::Lance(lances, n);
        for (auto& [fd, chemin] : ProfilsFirefox(r, n))
            AjouterBase(bases, fd.get(), chemin, "cookies.sqlite", "moz_cookies", n,
                        lance || navigateurs::FirefoxOuvert(fd.get(), n.isole));
    }
    for (const Installation& n : navigateurs::Installations()) {
        if (n.famille != Famille::Chromium)
            continue;
        Descripteur base = navigateurs::OuvrirEmplacement(r, n.profils[0]);
        if (!base.valid())
            continue;
        const std::string cheminBase = navigateurs::CheminEmplacement(r, n.profils[0]);
        const bool ouvert = navigateurs::Lance(lances, n) || navigateurs::ChromiumOuvert(base.get(), n.isole);
        for (const Entree& e : parcours::Lire(base.get())) {
            if (!S_ISDIR(e.st.st_mode))
                continue;
            Descripteur profil = parcours::OuvrirDossierSous(base.get(), e.nom);
            if (!profil.valid())
                continue;
            const std::string chemin = Joindre(cheminBase, e.nom);
            AjouterBase(bases, profil.get(), chemin, "Cookies", "cookies", n, ouvert);
            Descripteur reseau = parcours::OuvrirDossierSous(profil.get(), "Network");
            if (reseau.valid())
                AjouterBase(bases, reseau.get(), Joindre(chemin, "Network"), "Cookies", "cookies", n, ouvert);
        }
    }
    return bases;
}

// An existing database, never created, never reached through a link in its last name.
class Sqlite {
public:
    Sqlite(const std::string& chemin, bool ecriture)
    {
        const int drapeaux = (ecriture ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOFOLLOW;
        if (::sqlite3_open_v2(chemin.c_str(), &db_, drapeaux, nullptr) != SQLITE_OK) {
            ::sqlite3_close(db_);
            db_ = nullptr;
        }
        if (db_)
            ::sqlite3_busy_timeout(db_, 0);  // a lock is an answer, not something to wait for
    }
    ~Sqlite() { ::sqlite3_close(db_); }
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;
    explicit operator bool() const { return db_ != nullptr; }
    int Executer(const std::string& sql) { return ::sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    std::optional<std::int64_t> Nombre(const std::string& sql)
    {
        sqlite3_stmt* s = nullptr;
        std::optional<std::int64_t> n;
        if (::sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && ::sqlite3_step(s) == SQLITE_ROW)
            n = ::sqlite3_column_int64(s, 0);
        ::sqlite3_finalize(s);
        return n;
    }
    std::int64_t Changements() const { return ::sqlite3_changes64(db_); }

private:
    sqlite3* db_ = nullptr;
};

} // namespace

BilanMagasin Cookies(const ContexteNettoyeur& c, bool nettoyer, bool simuler)
{
    BilanMagasin bilan;
    for (const BaseCookies& b : BasesCookies(c.racines)) {
        bilan.dossiers.push_back(b.chemin);
        if (b.ouvert)
            AjouterNavigateur(bilan, b.navigateur);
        if (b.lien) {
            if (nettoyer)
                bilan.conserves.push_back({b.chemin, RaisonConservation::LienNonSuivi});
            continue;
        }
        std::optional<std::int64_t> lignes;
        {
            Sqlite lecture(b.chemin, false);
            if (lecture)
                lignes = lecture.Nombre("SELECT COUNT(*) FROM " + b.table);
        }
        bilan.nombre += lignes.value_or(0);
        if (!nettoyer)
            continue;
        bilan.gains.push_back({b.chemin, b.affiche, 0, 0});
        if (b.ouvert) {
            bilan.conserves.push_back({b.chemin, RaisonConservation::NavigateurOuvert});
            continue;
        }
        if (!lignes) {
            bilan.conserves.push_back({b.chemin, RaisonConservation::Verrouillee});
            continue;
        }
        if (simuler) {
            if (*lignes > 0)
                bilan.supprimes.push_back(b.chemin + " (" + std::to_string(*lignes) + " cookies)");
            bilan.gains.back().elements = *lignes;
            continue;
        }
        Sqlite db(b.chemin, true);
        if (!db || db.Executer("BEGIN IMMEDIATE") != SQLITE_OK) {
            bilan.conserves.push_back({b.chemin, RaisonConservation::Verrouillee});
            continue;
        }
        if (db.Executer("DELETE FROM " + b.table) != SQLITE_OK) {
            db.Executer("ROLLBACK");
            bilan.conserves.push_back({b.chemin, RaisonConservation::Verrouillee});
            continue;
        }
        const std::int64_t n = db.Changements();
        if (db.Executer("COMMIT") != SQLITE_OK) {
            db.Executer("ROLLBACK");
            bilan.conserves.push_back({b.chemin, RaisonConservation::Verrouillee});
            continue;
        }
        if (n > 0)
            bilan.supprimes.push_back(b.chemin + " (" + std::to_string(n) + " cookies)");
        bilan.gains.back().elements = n;
        if (c.avancer)
            c.avancer();
    }
    return bilan;
}

} // namespace kv::nettoyage
