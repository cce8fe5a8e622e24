#pragma once
// Unpacks a ttar archive (a plain-text tree: "Path:", "Lines:", "Mode:", "Directory:",
// "SymlinkTo:" records) into a folder of the test. Nothing is written outside that folder: an
// entry whose path leaves it, a link whose target leaves it (absolute, or climbing out with ".."),
// and a file whose folder would be reached through such a link are refused and listed.
#include <string>
#include <vector>

namespace test {

struct ResultatTtar {
    bool ok = false;                 // false: the archive is malformed (erreur says where)
    std::string erreur;
    std::vector<std::string> refuses;  // paths inside the archive that were not written
    int fichiers = 0, dossiers = 0, liens = 0;
};

// `prefixe`, when given, is removed from the start of every path ("fixtures/").
ResultatTtar DeballerTtar(const std::string& archive, const std::string& destination, const std::string& prefixe = {});

} // namespace test
