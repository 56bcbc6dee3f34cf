// pcsim's own parsing on arbitrary text: the key list of --keys, the values
// of --geometry and --fail, and the whole command line. A list is taken
// exactly when every item is one printable character or a key name; a
// geometry or fault that is taken lies within its ranges; and everything
// after the program's name is handed on verbatim. With file paths, the
// checks a run makes before any work (kinds of file, names that clash, the
// session's entries) run in a scratch folder of files of every kind, FIFO
// included: they end with a usage or machine status and a readable message,
// and leave the folder as it was.
//
// Input: a mode byte, then the text; for the command line, words separated
// by NUL. Mode byte 3 is the command line with file paths; a word's '/'
// becomes '_', so that every path names a file of the scratch folder.
#include <stddef.h>
#include <stdint.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pcsim/command_line.h"
#include "pcsim/features.h"
#include "pcsim/key_names.h"
#include "pcsim/option_values.h"
#include "pcsim/pcsim.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "%s: \"%.*s\"\n", what, int(text.size()), text.data());
    std::abort();
}

const std::set<std::string_view> KeyNames = {
    "Enter", "Space", "Esc", "Backspace", "Tab",  "Up",   "Down", "Left",  "Right",
    "Home",  "End",   "Ins", "Del",       "PgUp", "PgDn", "F1",   "F2",    "F3",
    "F4",    "F5",    "F6",  "F7",        "F8",   "F9",   "F10",  "Break", "Comma"};

void CheckKeyList(std::string_view text) {
    std::vector<std::string_view> items;
    for (size_t start = 0;;) {
        size_t comma = text.find(',', start);
        items.push_back(text.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    bool allowed = true;
    for (std::string_view item : items) {
        bool printable = item.size() == 1 && item[0] >= 0x21 && item[0] <= 0x7E;
        allowed = allowed && (printable || KeyNames.count(item) > 0);
    }
    std::vector<sim::Key> keys;
    const std::string error = pcsim::ParseKeyList(text, keys);
    if (error.empty() != allowed) Fail(allowed ? "key list refused" : "key list taken", text);
    if (allowed && keys.size() != items.size())
        Fail("key list gives a different number of keys", text);
    if (allowed)
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].size() == 1 && !(keys[i] == sim::Key::Ascii(uint8_t(items[i][0]))))
                Fail("character item is not its own key", text);
}

void CheckValues(std::string_view text) {
    sim::DiskGeometry g;
    if (pcsim::ParseGeometry(text, g).empty()) {
        if (g.cylinders < 1 || g.cylinders > 1024 || g.heads < 1 || g.heads > 16 || g.sectors > 63)
            Fail("geometry out of range taken", text);
        for (char c : text)
            if (c != ',' && (c < '0' || c > '9')) Fail("geometry with a non-digit taken", text);
    }
    sim::DiskFault fault;
    if (pcsim::ParseFault(text, fault).empty()) {
        if (fault.function != 0x05 && fault.function != 0x08 && fault.function != 0x0C &&
            fault.function != 0x11)
            Fail("fault of another function taken", text);
        if (fault.head && !fault.cylinder) Fail("fault head without cylinder", text);
    }
    uint32_t value = 0;
    if (pcsim::ParseDecimal(text, 3, 1000, value).empty()) {
        if (value < 3 || value > 1000) Fail("decimal out of range taken", text);
        if (text.empty()) Fail("empty decimal taken", text);
        for (char c : text)
            if (c < '0' || c > '9') Fail("decimal with a non-digit taken", text);
    }
}

void CheckCommandLine(std::string_view text) {
    std::vector<std::string> words;
    for (size_t start = 0;;) {
        size_t nul = text.find('\0', start);
        words.emplace_back(text.substr(
            start, nul == std::string_view::npos ? std::string_view::npos : nul - start));
        if (nul == std::string_view::npos) break;
        start = nul + 1;
    }
    std::vector<pcsim::Feature> features = pcsim::Features();
    const pcsim::CommandLine line = pcsim::ParseCommandLine(words, features);
    if (!line.error.empty() || line.help || !line.program) return;
    // The arguments are the last words as given, right behind the program's
    // name (an option's value may spell a program's name as well).
    if (line.arguments.size() >= words.size()) Fail("more arguments than words", text);
    const size_t at = words.size() - line.arguments.size() - 1;
    if (words[at] != line.program->name)
        Fail("the word before the arguments is not the program's name", text);
    const std::vector<std::string> rest(words.begin() + long(at) + 1, words.end());
    if (line.arguments != rest)
        Fail("the program's arguments are not the words after its name", text);
    for (size_t i = 0; i < at; ++i)
        if (words[i].empty() || words[i][0] != '-') {
            // Before the name, only options and their values: a word that is
            // neither would have been the name.
            if (i == 0 || words[i - 1].empty() || words[i - 1][0] != '-')
                Fail("a non-option before the name", text);
        }
}

// The scratch folder: an image of the 1,1,1 disk with a link and a hard link
// to it, a session, a session with a bad line, a FIFO, a directory, a file.
std::string scratch;
int scratchFd = -1;

void RemoveScratch() {
    if (!scratch.empty()) std::filesystem::remove_all(scratch);
}

void MakeScratch() {
    char pattern[] = "/tmp/pcsim-options-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    scratch = pattern;
    std::atexit(RemoveScratch);
    const std::string dir = scratch + "/";
    std::ofstream(dir + "disk.img", std::ios::binary) << std::string(512, 'U');
    std::filesystem::create_symlink("disk.img", dir + "soft.img");
    std::filesystem::create_hard_link(dir + "disk.img", dir + "hard.img");
    std::ofstream(dir + "session") << "COMSPEC=C:\\COMMAND.COM\nPATH=C:\\DOS\n";
    std::ofstream(dir + "bad") << "PATH=C:\\DOS\nA\x01=x\n";
    if (mkfifo((dir + "fifo").c_str(), 0666) != 0) std::abort();
    std::filesystem::create_directory(dir + "dir");
    std::ofstream(dir + "file") << "abc";
    scratchFd = open(scratch.c_str(), O_RDONLY | O_DIRECTORY);
    if (scratchFd < 0) std::abort();
}

// Names, kinds, sizes and change times of what the folder holds.
std::map<std::string, std::string> ScratchState() {
    std::map<std::string, std::string> state;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch)) {
        struct stat st;
        if (lstat(entry.path().c_str(), &st) != 0) std::abort();
        state[entry.path().string()] =
            std::to_string(st.st_mode) + " " + std::to_string(st.st_size) + " " +
            std::to_string(st.st_mtim.tv_nsec) + " " + std::to_string(st.st_mtim.tv_sec);
    }
    return state;
}

void CheckFilePaths(std::string_view text) {
    if (scratch.empty()) MakeScratch();
    std::vector<std::string> words;
    for (size_t start = 0;;) {
        size_t nul = text.find('\0', start);
        std::string word(text.substr(
            start, nul == std::string_view::npos ? std::string_view::npos : nul - start));
        for (char& c : word)
            if (c == '/') c = '_';
        if (word == "..") word = "_.";
        words.push_back(word);
        if (nul == std::string_view::npos) break;
        start = nul + 1;
    }
    static const std::map<std::string, std::string> Before = ScratchState();
    const int here = open(".", O_RDONLY | O_DIRECTORY);
    if (here < 0 || fchdir(scratchFd) != 0) std::abort();
    std::string message;
    const int status = pcsim::CheckOnly(words, message);
    if (fchdir(here) != 0) std::abort();
    close(here);
    if (status != 0 && status != pcsim::StatusUsage && status != pcsim::StatusMachineFault)
        Fail("a check ended with another status", text);
    if (status != 0 && message.empty()) Fail("a refusal without a message", text);
    // Two quoted paths and the words around them, never a whole long input.
    if (message.size() > 600) Fail("a message too long to read", text);
    if (ScratchState() != Before) Fail("the checks changed the scratch folder", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 2048) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] == 3) {
        CheckFilePaths(text);
        return 0;
    }
    switch (data[0] % 3) {
        case 0:
            CheckKeyList(text);
            break;
        case 1:
            CheckValues(text);
            break;
        default:
            CheckCommandLine(text);
            break;
    }
    return 0;
}
