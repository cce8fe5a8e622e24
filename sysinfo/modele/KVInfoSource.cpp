/*
 * Provides the two kinds of source behind the pages. One gathers the running machine on demand,
 * and the other holds a finished snapshot model. Both hand their model to SourceModele::Lignes,
 * which formats every page through LignesDuModele, so live and stored data are shown the same way.
 */
#include "sysinfo/modele/KVInfoLignes.h"
#include "sysinfo/modele/KVInfoSources.h"

namespace kv::sysinfo {

namespace {

class SourceMachine final : public SourceModele {
public:
    SourceMachine(const Racines& racines, const SondesVivantes& sondes) : racines_(racines), sondes_(sondes) {}
    bool DejaRassemble() const override { return rassemble_; }
    void Rassembler() override
    {
        // Replaces the whole model. Until the first call, Modele() returns a default, empty model.
        modele_ = RassemblerMachine(racines_, sondes_);
        rassemble_ = true;
    }
    const ModeleMachine& Modele() const override { return modele_; }

private:
    Racines racines_;
    SondesVivantes sondes_;
    ModeleMachine modele_;
    bool rassemble_ = false;
};

class SourceInstantane final : public SourceModele {
public:
    explicit SourceInstantane(ModeleMachine modele) : modele_(std::move(modele)) {}
    bool DejaRassemble() const override { return true; }
    void Rassembler() override {}
    const ModeleMachine& Modele() const override { return modele_; }

private:
    ModeleMachine modele_;
};

} // namespace

LignesPage SourceModele::Lignes(Page page) const
{
    return LignesDuModele(Modele(), page);
}

std::unique_ptr<SourceModele> CreerSourceMachine(const Racines& racines, const SondesVivantes& sondes)
{
    return std::make_unique<SourceMachine>(racines, sondes);
}

std::unique_ptr<SourceModele> CreerSourceInstantane(ModeleMachine modele)
{
    return std::make_unique<SourceInstantane>(std::move(modele));
}

std::unique_ptr<SourceInfos> CreerSourceMachine(const Racines& racines)
{
    // The public overload uses the system's own probes.
    return CreerSourceMachine(racines, SondesDuSysteme());
}

Racines RacinesSous(const QString& dossier)
{
    // Each root is a fixed subfolder of the given folder: "/x" gives proc "/x/proc" and dpkg
    // "/x/var/lib/dpkg".
    const std::string d = dossier.toStdString();
    Racines r;
    r.proc = d + "/proc";
    r.sys = d + "/sys";
    r.dev = d + "/dev";
    r.run = d + "/run";
    r.etc = d + "/etc";
    r.dpkg = d + "/var/lib/dpkg";
    r.var = d + "/var";
    r.modules = d + "/lib/modules";
    r.tmpdir = d + "/tmp";
    return r;
}

} // namespace kv::sysinfo
