// The title screen and the drive prompt.
#pragma once
#include <stdint.h>

namespace physfmt {

// Draws the title, the highlighted rule and the warning box, then prompts
// until the operator presses 1, 2 or E (either case), and leaves 0, 1 or 13
// in diskRequest.drive. Touches no disk.
void ChooseDrive();

// diskRequest.drive after ChooseDrive when the operator chose E.
inline constexpr int16_t ExitChoice = 13;

}  // namespace physfmt
