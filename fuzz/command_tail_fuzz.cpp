// The command tail's splitting on any bytes that DOS may leave in the PSP
// from 80h on: the words are the runs of characters other than blank, tab,
// CR and LF before the first CR or LF (at most up to FEh, since FFh is made
// a CR first), in order, after the empty program-name slot; it reads the
// PSP from 81h only, and writes nothing but FFh.
//
// Input: up to 128 bytes for PSP offsets 80h to FFh.
#include <stddef.h>
#include <stdint.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/far_access_watch.h"
#include "sim/model/machine.h"
#include "trailmod/command_tail.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

constexpr uint16_t Psp = 0x1000;

std::vector<std::string> ReferenceWords(const uint8_t* psp) {
    std::vector<std::string> words;
    std::string word;
    for (int at = 0x81; at < 0xFF && psp[at] != '\r' && psp[at] != '\n'; ++at) {
        if (psp[at] == ' ' || psp[at] == '\t') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += char(psp[at]);
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 128) return 0;
    static sim::Machine machine;
    uint8_t* psp = machine.dos.memory.At(Psp, 0);
    for (int i = 0; i < 0x100; ++i) psp[i] = uint8_t(0x5A ^ i);
    for (size_t i = 0; i < size; ++i) psp[0x80 + i] = data[i];
    machine.dos.registers.cs = Psp + 0x10;
    uint8_t before[0x100];
    std::memcpy(before, psp, sizeof before);
    const std::vector<std::string> expected = ReferenceWords(psp);

    trailmod::ArgumentWords words;
    std::memset(&words, 0x77, sizeof words);
    fuzz::WatchFarAccess({fuzz::FarBytes(Psp, 0x81, 0x7F)}, {fuzz::FarBytes(Psp, 0xFF, 1)});
    sim::RunProgram(machine, [&words] { trailmod::SplitCommandTail(words); });
    fuzz::StopWatching();

    if (psp[0xFF] != '\r') Fail("FFh is not CR after the split");
    if (std::memcmp(before, psp, 0xFF) != 0) Fail("the PSP changed below FFh");
    if (words.count < 1 || words.count > trailmod::ArgumentWords::Slots)
        Fail("word count out of range");
    if (size_t(words.count) != expected.size() + 1) Fail("word count differs");
    if (words.Word(0)[0] != '\0') Fail("program-name slot is not empty");
    const char* textEnd = words.text + sizeof words.text;
    for (int16_t i = 1; i < words.count; ++i) {
        const char* w = words.Word(i);
        if (w < words.text || w >= textEnd) Fail("word outside the text area");
        const void* nul = std::memchr(w, 0, size_t(textEnd - w));
        if (nul == nullptr) Fail("word not ended within the text area");
        // A NUL typed into the tail ends the word's copy there.
        const std::string& e = expected[size_t(i - 1)];
        if (e.substr(0, e.find('\0')) != w) Fail("word differs");
    }
    return 0;
}
