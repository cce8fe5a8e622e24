#pragma once
// Raw reads of optical discs in 2 048-byte sectors. A drive is named by its letter in the table the
// caller hands in: D, E, … are the machine's optical drives in order, or the devices or image files
// a program names instead (its --lecteur option, tests). Every read opens the device, reads and
// closes it again. Only reads.
#include "platform/KVBlocs.h"
#include "platform/KVDisques.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv {

inline constexpr std::uint32_t OctetsParSecteurCD = 2048;

// How a table reads its drives; a test puts its own in place. Empty: the real reads of the
// table's paths.
using LectureCD = std::function<bool(char lettre, std::uint32_t premier, std::uint32_t nombre, TamponAligne& tampon)>;

// The optical drives a program measures, letter D first (at most as many as there are letters up
// to Z). Listed once when the table is made. Cheap to copy (paths, models and one function).
class TableLecteursCD {
public:
    // These devices or disc images (the --lecteur option, tests); those beyond Z are dropped.
    // Models, when given, go with the paths of the same rank.
    explicit TableLecteursCD(std::vector<std::string> chemins, LectureCD lecture = {},
                             std::vector<std::string> modeles = {});
    // <dev>/srN of the machine's optical drives under these roots, in LecteursOptiques' order.
    static TableLecteursCD DeLaMachine(const Racines& racines, LectureCD lecture = {});

    const std::vector<std::string>& Chemins() const { return chemins_; }
    const LectureCD& Lecture() const { return lecture_; }

private:
    std::vector<std::string> chemins_;
    std::vector<std::string> modeles_;
    LectureCD lecture_;

    friend DescriptionPeripherique DescriptionLecteurCD(const TableLecteursCD& lecteurs, char lettre);
};

// Letters of the drives, in order ('D', 'E', …).
std::vector<char> LettresLecteursCD(const TableLecteursCD& lecteurs);
// Path of the drive of this letter; empty when there is none.
std::string CheminLecteurCD(const TableLecteursCD& lecteurs, char lettre);
// Path and model of the drive of this letter (the model empty when unknown); both empty when
// there is none.
DescriptionPeripherique DescriptionLecteurCD(const TableLecteursCD& lecteurs, char lettre);

// Reads nombre sectors from sector premier (byte premier × 2 048) into the buffer; true when they
// were all read. No disc, an unreadable disc or a range past its end: false.
bool LireSecteursCD(const TableLecteursCD& lecteurs, char lettre, std::uint32_t premier, std::uint32_t nombre,
                    TamponAligne& tampon);

// Why the drive itself cannot be used, in French: no such drive, or no right to open it. Empty
// when it opens (with or without a disc in it).
std::string DiagnostiquerLecteurCD(const TableLecteursCD& lecteurs, char lettre);

// The real read of one device or disc image, for a reading function that wraps it.
bool LireSecteursCDReels(const std::string& chemin, std::uint32_t premier, std::uint32_t nombre, TamponAligne& tampon);

} // namespace kv
