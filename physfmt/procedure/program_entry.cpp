#include "physfmt/procedure/program_entry.h"

#include "physfmt/procedure/run_format_sequence.h"

namespace physfmt {

void ProgramEntry() { RunFormatSequence(); }

}  // namespace physfmt
