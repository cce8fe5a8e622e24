#pragma once
// The 3D results chart: its command line, with windows and without.
//   kv_3dchart RESULTAT                              the results page
//   kv_3dchart --batch [--json] [--rapport] [--publier …] RESULTAT
// RESULTAT is the 3D measurement's result; its fractional part (after "." or ",") is ignored.
// A bad RESULTAT in batch mode: the conversion message on stderr and exit code 2.
#include "common/noyau/KVBatch.h"

#include <string>
#include <vector>

namespace kv::video3d {

ProgrammeBatch ProgrammeBatch3D(const std::string& resultat = {});

// The result argument and the other arguments apart. Batch mode: the first argument that is
// neither an option nor an option's value; with windows: argument 1 unless it is an option
// ("--help"; a result never starts with "--", a negative one with a single "-" is kept).
struct LigneCommande3D {
    std::string resultat;
    std::vector<char*> reste;  // argv[0] and the other arguments, for the usual parsing
};
LigneCommande3D SeparerResultat(int argc, char** argv, bool batch);

// The whole batch run. Returns the exit code.
int ExecuterBatch3D(int argc, char** argv);

} // namespace kv::video3d
