#pragma once
// The user's answers and how they make the current requirement: the starting record, then the
// chosen Windows version, then every chosen application, each merged position by position. A
// ready-made profile replaces the answers. Shared by the expert page and the batch mode.
#include "programs/kv_expert_config/KV_ExpertConfigData.h"

#include <array>

namespace kv::config {

struct Reponses {
    int versionWindows = -1;                             // item of VersionWindows, -1: none chosen
    std::array<bool, NombreApplications> applications{}; // in the order of NomsApplications
};

// InitialiserConfig, then the Windows record if one is chosen, then each chosen application's record.
void AppliquerReponses(const Reponses& reponses);
// InitialiserConfig, then the record of profile `profil` (0..3).
void AppliquerProfil(int profil);

} // namespace kv::config
