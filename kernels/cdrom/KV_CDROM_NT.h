#pragma once
// Raw reads of optical discs in 2 048-byte sectors. A drive is named by its letter: D, E, … are
// the machine's optical drives in order, or the devices or image files a program names instead
// (its --lecteur option, tests). Every read opens the device, reads and closes it again. Only
// reads.
#include "platform/KVBlocs.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv {

inline constexpr std::uint32_t OctetsParSecteurCD = 2048;

// --- the table of drives ---
// Replaces the machine's optical drives by these paths (letter D first), until
// UtiliserLecteursDeLaMachine.
void DefinirLecteursCD(std::vector<std::string> chemins);
// Back to the machine's optical drives, listed anew at the next use and kept from then on.
void UtiliserLecteursDeLaMachine();
// Letters of the drives in force, in order ('D', 'E', …).
std::vector<char> LettresLecteursCD();
// Path of the drive of this letter; empty when there is none.
std::string CheminLecteurCD(char lettre);

// Reads nombre sectors from sector premier (byte premier × 2 048) into the buffer; true when they
// were all read. No disc, an unreadable disc or a range past its end: false.
bool LireSecteursCD(char lettre, std::uint32_t premier, std::uint32_t nombre, TamponAligne& tampon);

// Why the drive itself cannot be used, in French: no such drive, or no right to open it. Empty
// when it opens (with or without a disc in it).
std::string DiagnostiquerLecteurCD(char lettre);

// The device side of the reads; a test puts its own in place. Empty function: the table above.
using LectureCD = std::function<bool(char lettre, std::uint32_t premier, std::uint32_t nombre, TamponAligne& tampon)>;
void DefinirLectureCD(LectureCD lecture);
LectureCD LectureCDReelle();

} // namespace kv
