#pragma once
// The --disque CHEMIN option of the programs that measure the hard disk (the benchmark and the
// programs that chain several tests), and the drives it gives, in batch mode as with windows.
// CHEMIN is a block device or an image file standing for one; by default the machine's drives.
#include "common/KVBatch.h"
#include "kernels/disk/KV_disk_nt.h"
#include "platform/KVRacines.h"

#include <QMap>
#include <QString>

namespace kv::disques {

OptionBatch OptionDisque();
// That drive, else the machine's.
TableDisques DisquesDeLaLigne(const QMap<QString, QString>& options, const Racines& racines = RacinesDuSysteme());

} // namespace kv::disques
