// The whole run of the formatter, from the drive choice to the last message.
#pragma once

namespace physfmt {

// Lets the operator choose the drive, waits for a confirming key, then
// recalibrates (one retry after a pause), seeks to cylinder 640 and back to
// 0, formats every track and seeks to 0 again. The first step that fails puts
// its message on row 19 and ends the run; after the last step the completion
// advice fills rows 19 to 23.
void RunFormatSequence();

}  // namespace physfmt
