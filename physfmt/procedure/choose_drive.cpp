#include "physfmt/procedure/choose_drive.h"

#include "console/key_entry.h"
#include "console/positioned_text.h"
#include "physfmt/disk/disk_request.h"
#include "physfmt/procedure/drive_choice_screen.h"

namespace physfmt {

using namespace console;
using namespace drive_choice_screen;
using disk::diskRequest;

// KeyCodes of the keys that end the prompt.
static constexpr KeyCode FirstDriveKey = 1;
static constexpr KeyCode SecondDriveKey = 2;
static constexpr KeyCode ExitKey = 14;  // E or e

void ChooseDrive() {
    ClearToEnd(FirstRowCleared);
    Show(Title);
    Show(Maker);
    Show(Version);
    Show(Rule);
    HighlightSpan(RuleBarRow, RuleBarFirstColumn, RuleBarLastColumn);
    Show(BoxTop);
    Show(BoxUpperSide);
    Show(BoxWarning);
    Show(BoxLowerSide);
    Show(BoxBottom);

    // Each pass clears the previous prompt and its echoed key; the title and
    // the box stay.
    do {
        ClearToEnd(PromptRowCleared);
        Show(Prompt);
        Show(Choices);
        HighlightSpan(ChoicesBarRow, ChoicesBarFirstColumn, ChoicesBarLastColumn);
        MoveCursor(AnswerRow, AnswerColumn);
        ReadKeyCode(diskRequest.drive);
    } while (diskRequest.drive != FirstDriveKey && diskRequest.drive != SecondDriveKey &&
             diskRequest.drive != ExitKey);

    diskRequest.drive = static_cast<int16_t>(diskRequest.drive - 1);
    ParkCursor();
}

}  // namespace physfmt
