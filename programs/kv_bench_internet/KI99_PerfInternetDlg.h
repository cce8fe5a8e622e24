#pragma once
// Test page of the internet benchmark: the warm-up request, the timed downloads with their two
// progress bars, then the results page. A failed request ends the program after its message.
#include "common/KVPageTestProgression.h"
#include "kernels/internet/MesureInternet.h"

#include <optional>
#include <string>

namespace kv::internet {

class TPerfInternetDlg : public kv::TKVPageTestProgression {
    Q_OBJECT
public:
    // `serveur`: the download server's address; `env`: its clock and time-outs (the page adds its
    // own event pump and progress bars).
    explicit TPerfInternetDlg(std::string serveur = kv::ServeurTestHttp(), kv::EnvironnementInternet env = {},
                              QWidget* parent = nullptr);

    void LancerTests() override;

    const kv::MesuresInternet& Mesures() const { return mesures_; }
    const std::optional<kv::EchecInternet>& Echec() const { return echec_; }
    bool Reussi() const { return reussi_; }

protected:
    void FormActivate() override;

private:
    std::string serveur_;
    kv::EnvironnementInternet env_;
    kv::MesuresInternet mesures_;
    std::optional<kv::EchecInternet> echec_;
    bool reussi_ = false;
};

} // namespace kv::internet
