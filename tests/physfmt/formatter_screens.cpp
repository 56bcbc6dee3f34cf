#include "formatter_screens.h"

namespace physfmt_test::screens {

ExpectedScreen Title() {
    ExpectedScreen screen;
    screen.Text(4, 20, "###  Hard-Disk Low-Level Physical Format  ###")
        .Text(6, 20, "KORVENEX Computer International   KX-RB/40/60")
        .Text(10, 20, "T R A C K S M I T H   V E R S I O N   2 . 0 1")
        .Text(12, 15, std::string(53, '='))
        .Bar(12, 13, 69);
    return screen;
}

ExpectedScreen DrivePrompt(const std::string& echo) {
    const std::string edge(53, '*');
    const std::string side = "*" + std::string(51, ' ') + "*";
    ExpectedScreen screen = Title();
    screen.Text(14, 15, edge)
        .Text(15, 15, side)
        .Text(16, 15, "*    WARNING  :  ALL DISK DATA WILL BE DESTROYED    *")
        .Text(17, 15, side)
        .Text(18, 15, edge)
        .Text(21, 15, "Enter Drive Number to Proceed  :  ")
        .Text(23, 15, "  1 : First Drive     2 : Second Drive     E : Exit  ")
        .Bar(23, 15, 67)
        .Text(21, 49, echo)
        .Cursor(21, 49 + static_cast<int>(echo.size()));
    return screen;
}

ExpectedScreen Confirmed() {
    ExpectedScreen screen = Title();
    screen.Text(14, 15, "           *  *  *  *  *  *  *  *  *  *  *  *");
    return screen;
}

ExpectedScreen ConfirmationPrompt() {
    ExpectedScreen screen = Confirmed();
    screen.Bar(19, 15, 67).Text(19, 15, PressAnyKey).Cursor(24, 1);
    return screen;
}

ExpectedScreen StatusInBar(const std::string& text) {
    ExpectedScreen screen = Confirmed();
    screen.Bar(19, 15, 67).Text(19, 15, text).Cursor(19, 60);
    return screen;
}

ExpectedScreen FormatFailed() {
    ExpectedScreen screen = Confirmed();
    screen.Text(19, 15, FailedFormat).Cursor(19, 60);
    return screen;
}

ExpectedScreen SeekToZeroFailed() {
    ExpectedScreen screen = StatusInBar(FailedSeekToZero);
    screen.Text(21, 15, FiveMinutes);
    return screen;
}

ExpectedScreen Completion() {
    ExpectedScreen screen = StatusInBar(Completed);
    screen.Text(20, 15, "Now,  Proceed to a Logical Formatting        ")
        .Text(21, 15, "  By first running  FDISK  and then running  FORMAT.")
        .Text(22, 15, "The fixed disk will be ready to use,         ")
        .Text(23, 15, "  when the FORMAT completes successfully.    ")
        .Cursor(23, 60);
    return screen;
}

}  // namespace physfmt_test::screens
