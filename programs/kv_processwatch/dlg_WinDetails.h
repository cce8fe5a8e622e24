#pragma once
// The details of one X11 window: general attributes, states and types as styles, its class.
#include "programs/kv_processwatch/DialogueDetails.h"
#include "sysinfo/processus/KVFenetresProcessus.h"

namespace kv::processwatch {

class Tdlg_WinDetails : public TDialogueDetails {
    Q_OBJECT
public:
    explicit Tdlg_WinDetails(const processus::DetailsFenetreX11& details, QWidget* parent = nullptr);
};

} // namespace kv::processwatch
