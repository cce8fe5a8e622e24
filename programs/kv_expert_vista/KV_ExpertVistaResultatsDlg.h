#pragma once
// Results page of the Windows Vista readiness expert: a verdict word for the processor, the
// memory, the hard disk and the installed memory, and the conclusion (the upgrades needed, or the
// PC is ready). No figure, no chart. Closing it ends the program.
#include "programs/kv_expert_vista/ReglesVista.h"

#include "common/KVFenetreBandeau.h"
#include "platform/KVRacines.h"

#include <array>
#include <cstdint>
#include <optional>

class QLabel;

namespace kv::vista {

class TExpertVistaResultatsDlg : public kv::TKVFenetreBandeau {
    Q_OBJECT
public:
    // racines: where the installed memory is read when the page is activated.
    explicit TExpertVistaResultatsDlg(Racines racines = RacinesDuSysteme(), QWidget* parent = nullptr);

    // Set before the page is shown.
    std::int32_t FIndiceCPU = 0;
    std::int32_t FIndiceMem = 0;
    std::int32_t FIndiceHD = 0;

    // The installed memory read at the last activation, as compared (nothing when unreadable).
    std::optional<std::int32_t> Memoire() const { return memoire_; }

public slots:
    void xpButton2Click();  // "&Fermer"

protected:
    // Verdicts and conclusion from the three indices and the memory read now.
    virtual void FormActivate();

    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void AfficherVerdict(QLabel* l, std::optional<Verdict> v);

    Racines racines_;
    std::optional<std::int32_t> memoire_;
    std::array<QLabel*, NombreElements> verdicts_{};  // CPU, MEM, HD, QTERAM
    QLabel* Conclusion = nullptr;
};

} // namespace kv::vista
