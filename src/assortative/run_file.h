#pragma once
// The saved text file of the last assortative run.
#include "assortative/assortative.h"
#include "common/print_zone.h"

namespace zelkor::assortative {

// "Group chosen", the number of generations, two empty lines, the column heads and
// one line per generation 0..n (generation n + 1 is not written).
void write_run_file(PrintZoneLayout& out, const Assortative& state);

}  // namespace zelkor::assortative
