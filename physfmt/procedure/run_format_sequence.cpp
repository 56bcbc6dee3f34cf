#include "physfmt/procedure/run_format_sequence.h"

#include "console/key_entry.h"
#include "console/positioned_text.h"
#include "physfmt/disk/disk_request.h"
#include "physfmt/procedure/busy_wait.h"
#include "physfmt/procedure/choose_drive.h"
#include "physfmt/procedure/format_sequence_screen.h"

namespace physfmt {

using namespace console;
using namespace format_sequence_screen;
using disk::diskRequest;
using disk::IssueDiskRequest;

static constexpr int16_t Recalibrate = 0x11;
static constexpr int16_t Seek = 0x0C;
static constexpr int16_t FormatDisk = 0x05;  // every track
static constexpr int16_t InitializationCylinder = 640;

static constexpr int16_t PauseBeforeRetry = 1000;
static constexpr int16_t PauseAfterSeek = 100;

// The operator's confirming key; any key goes on.
static KeyCode confirmingKey;

static void Request(int16_t command, int16_t cylinder) {
    diskRequest.command = command;
    diskRequest.cylinder = cylinder;
    IssueDiskRequest();
}

static void Confirm() {
    ClearToEnd(ConfirmationRowCleared);
    Show(Stars);
    HighlightSpan(StatusBarRow, StatusBarFirstColumn, StatusBarLastColumn);
    Show(PressAnyKey);
    ParkCursor();
    ReadKeyCode(confirmingKey);
    ClearToEnd(EchoRowCleared);  // removes the echo
    Show(Recalibration);
    ParkCursor();
}

// Exactly one retry, after a pause; a first failure alone is not reported.
static bool Recalibrated() {
    diskRequest.failed = 0;
    Request(Recalibrate, 0);
    if (diskRequest.failed == 1) {
        diskRequest.failed = 0;
        BusyWait(PauseBeforeRetry);
        Request(Recalibrate, 0);
    }
    return diskRequest.failed != 1;
}

static bool SeekedAndSettled(int16_t cylinder) {
    Request(Seek, cylinder);
    if (diskRequest.failed == 1) {
        return false;
    }
    diskRequest.cylinder = 0;
    BusyWait(PauseAfterSeek);
    return true;
}

void RunFormatSequence() {
    ChooseDrive();
    if (diskRequest.drive == ExitChoice) {
        return;
    }
    Confirm();

    if (!Recalibrated()) {
        Show(FailedRecalibration);
        return;
    }
    if (!SeekedAndSettled(InitializationCylinder)) {
        Show(FailedInitialization);
        return;
    }
    if (!SeekedAndSettled(0)) {
        Show(FailedRezero);
        return;
    }

    diskRequest.command = FormatDisk;
    diskRequest.cylinder = 0;
    Show(Formatting);
    Show(FiveMinutes);
    IssueDiskRequest();
    if (diskRequest.failed == 1) {
        ClearToEnd(FailedFormatRowCleared);
        Show(FailedFormat);
        return;
    }

    Request(Seek, 0);
    if (diskRequest.failed == 1) {
        Show(FailedSeekToZero);
        return;
    }

    Show(Completed);
    Show(AdviceLogical);
    Show(AdviceTools);
    Show(AdviceReady);
    Show(AdviceWhen);
}

}  // namespace physfmt
