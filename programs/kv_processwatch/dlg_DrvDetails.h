#pragma once
// The details of one loaded kernel module.
#include "programs/kv_processwatch/DialogueDetails.h"
#include "programs/kv_processwatch/SourcesProcessWatch.h"

namespace kv::processwatch {

class Tdlg_DrvDetails : public TDialogueDetails {
    Q_OBJECT
public:
    Tdlg_DrvDetails(const SourcesProcessWatch& sources, const composants::Driver& driver, sysinfo::TEtatTri* tri,
                    QWidget* parent = nullptr);
};

} // namespace kv::processwatch
