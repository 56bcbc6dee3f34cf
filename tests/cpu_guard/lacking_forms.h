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
    bool lacksOn286;  // else the 286 runs it and the form exits cleanly
};

inline void PrintTo(const LackingForm& f, std::ostream* out) { *out << f.letter << " " << f.name; }

inline const LackingForm LackingForms[] = {
    {'a', "OperandSize", "0100", true},
    {'b', "AddressSize", "0120", true},
    {'c', "FsOverride", "0140", true},
    {'d', "GsMoved", "0160", true},
    {'e', "PushImmediateWord", "0180", false},
    {'f', "PushImmediateByte", "01A0", false},
    {'g', "ImulImmediateWord", "01C0", false},
    {'h', "ImulImmediateByte", "01E0", false},
    {'i', "ShiftByImmediate", "0200", false},
    {'j', "RotateByImmediateOne", "0220", false},
    {'k', "Enter", "0240", false},
    {'l', "Leave", "0263", false},
    {'m', "Pusha", "0280", false},
    {'n', "Popa", "02A8", false},
    {'o', "BoundBehindSegment", "02CA", false},
    {'p', "InsBehindRep", "02E2", false},
    {'q', "OutsBehindRepAndSegment", "0302", false},
    {'r', "Smsw", "0320", false},
    {'s', "Clts", "0340", false},
    {'t', "Movzx", "0360", true},
    {'u', "NearConditionalJump", "0380", true},
    {'v', "OperandSizeBehindRep", "03A2", true},
    {'w', "ExtendedBehindSegment", "03C0", true},
    {'x', "OperandSizeBehindLock", "03E0", true},
};

}  // namespace cpu_guard_test
