// The fixture lacking.exe: one instruction a later processor added in each
// form, which its command tail's first letter picks, and where it lies.
#pragma once
#include <ostream>
#include <string>

namespace cpu_guard_test {

inline std::string Fixture(const std::string& name) {
    return std::string(FIXTURE_DIR) + "/" + name;
}

struct LackingForm {
    char letter;  // the fixture's form (the command tail's first letter)
    const char* name;
    const char* ip;   // where the instruction lies, prefixes included
    bool lacksOn186;  // else the 186 runs it and the form exits cleanly
    bool lacksOn286;  // the same for the 286
};

inline void PrintTo(const LackingForm& f, std::ostream* out) { *out << f.letter << " " << f.name; }

inline const LackingForm LackingForms[] = {
    {'a', "OperandSize", "0100", true, true},
    {'b', "AddressSize", "0120", true, true},
    {'c', "FsOverride", "0140", true, true},
    {'d', "GsMoved", "0160", true, true},
    {'e', "PushImmediateWord", "0180", false, false},
    {'f', "PushImmediateByte", "01A0", false, false},
    {'g', "ImulImmediateWord", "01C0", false, false},
    {'h', "ImulImmediateByte", "01E0", false, false},
    {'i', "ShiftByImmediate", "0200", false, false},
    {'j', "RotateByImmediateOne", "0220", false, false},
    {'k', "Enter", "0240", false, false},
    {'l', "Leave", "0263", false, false},
    {'m', "Pusha", "0280", false, false},
    {'n', "Popa", "02A8", false, false},
    {'o', "BoundBehindSegment", "02CA", false, false},
    {'p', "InsBehindRep", "02E2", false, false},
    {'q', "OutsBehindRepAndSegment", "0302", false, false},
    {'r', "Smsw", "0320", true, false},
    {'s', "Clts", "0340", true, false},
    {'t', "Movzx", "0360", true, true},
    {'u', "NearConditionalJump", "0380", true, true},
    {'v', "OperandSizeBehindRep", "03A2", true, true},
    {'w', "ExtendedBehindSegment", "03C0", true, true},
    {'x', "OperandSizeBehindLock", "03E0", true, true},
};

}  // namespace cpu_guard_test
