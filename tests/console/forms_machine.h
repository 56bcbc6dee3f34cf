// A machine for the form services' tests: keys typed ahead from a --keys
// style list, the calls run as a program, and the page read back in
// 1-based rows and columns.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pcsim/key_names.h"
#include "sim/model/machine.h"

namespace forms_test {

struct FormsMachine {
    sim::Machine machine;

    // Keys as pcsim --keys takes them: "1,2,Backspace,Enter".
    void Type(const std::string& keys) {
        std::vector<sim::Key> parsed;
        const std::string error = pcsim::ParseKeyList(keys, parsed);
        ASSERT_EQ(error, "") << keys;
        for (const sim::Key& key : parsed) machine.keyboard.Type(key);
    }
    sim::RunOutcome Run(const std::function<void()>& calls) {
        return sim::RunProgram(machine, calls);
    }
    // Runs calls that must come back by themselves.
    void RunCalls(const std::function<void()>& calls) {
        const sim::RunOutcome outcome = Run(calls);
        ASSERT_EQ(outcome.end, sim::RunEnd::Returned) << outcome.message;
    }
    void Fill(uint8_t character, uint8_t attribute) {
        for (int row = 0; row < 25; ++row)
            for (int column = 0; column < 80; ++column)
                machine.screen.At(row, column) = {character, attribute};
    }
    const sim::Cell& At(int row, int column) const {
        return machine.screen.At(row - 1, column - 1);
    }
    // The characters of `row` from `first` to `last`, both included.
    std::string Text(int row, int first, int last) const {
        std::string text;
        for (int column = first; column <= last; ++column) text += char(At(row, column).character);
        return text;
    }
    std::string Printed() const {
        return std::string(machine.printer.printed.begin(), machine.printer.printed.end());
    }
};

}  // namespace forms_test
