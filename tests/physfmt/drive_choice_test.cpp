// The drive prompt seen while it waits: what each pass redraws, and the break
// key pressed while the prompt waits.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "physfmt/procedure/program_entry.h"
#include "sim/model/machine.h"

namespace {

std::string RowText(const sim::Machine& machine, int row) {
    std::string text;
    for (int column = 0; column < 80; ++column) {
        text += static_cast<char>(machine.screen.At(row - 1, column).character);
    }
    return text;
}

void Scribble(sim::Machine& machine, int row) {
    for (int column = 0; column < 80; ++column) {
        machine.screen.At(row - 1, column).character = '#';
    }
}

TEST(DriveChoice, AWrongKeyRedrawsOnlyThePromptRows) {
    sim::Machine machine;
    machine.disks.Install(sim::DiskGeometry{});
    // While the first prompt waits, mark the title, the box and the prompt
    // row, then press a wrong key; the next pass may draw only rows 21 on.
    int waits = 0;
    machine.keyboard.SetSource([&](bool wait) -> std::optional<sim::Key> {
        if (!wait) {
            return std::nullopt;  // the break check of console output
        }
        if (++waits == 1) {
            Scribble(machine, 4);
            Scribble(machine, 16);
            Scribble(machine, 21);
            return sim::Key::Ascii('3');
        }
        return sim::Key::Ascii('e');
    });
    const sim::RunOutcome outcome = sim::RunProgram(machine, physfmt::ProgramEntry);
    ASSERT_EQ(outcome.end, sim::RunEnd::Returned) << outcome.message;
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(RowText(machine, 4), std::string(80, '#'));
    EXPECT_EQ(RowText(machine, 16), std::string(80, '#'));
    EXPECT_EQ(RowText(machine, 21),
              std::string(14, ' ') + "Enter Drive Number to Proceed  :  E" + std::string(31, ' '));
    EXPECT_TRUE(machine.disks.log.empty());
}

TEST(DriveChoice, TheBreakKeyWhileThePromptWaitsEndsTheRunWithReturnCode0) {
    sim::Machine machine;
    machine.disks.Install(sim::DiskGeometry{});
    // The key comes only when a read waits for it, not to the break check of
    // console output.
    machine.keyboard.SetSource([](bool wait) -> std::optional<sim::Key> {
        return wait ? std::optional<sim::Key>(sim::Key::Break()) : std::nullopt;
    });
    const sim::RunOutcome outcome = sim::RunProgram(machine, physfmt::ProgramEntry);
    EXPECT_EQ(outcome.end, sim::RunEnd::Break);
    EXPECT_EQ(outcome.returnCode, 0);
    EXPECT_EQ(RowText(machine, 21).substr(14, 37), "Enter Drive Number to Proceed  :  ^C ");
    EXPECT_EQ(machine.screen.CursorRow(), 21);
    EXPECT_EQ(machine.screen.CursorColumn(), 0);
    EXPECT_TRUE(machine.disks.log.empty());
}

}  // namespace
