#include "codegen/link_library.h"

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

namespace ir86 {

namespace {

bool NameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '?' || c == '.' ||
           c == '@' || c == '$';
}
bool NameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '?' || c == '.' ||
           c == '@' || c == '$' || c == '#' || c == '~';
}

// The line without its comment (a ';' outside a string).
std::string Code(const std::string& line) {
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"' || c == '`') {
            quote = c;
        } else if (c == ';') {
            return line.substr(0, i);
        }
    }
    return line;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::string Lower(std::string s) {
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string FirstWord(const std::string& code) {
    std::istringstream in(code);
    std::string w;
    in >> w;
    return w;
}

// The label a line defines at its start that begins a routine, or "".
std::string RoutineLabel(const std::string& code) {
    if (code.empty() || !NameStart(code[0]) || code[0] == '.') return "";
    size_t i = 1;
    while (i < code.size() && NameChar(code[i])) ++i;
    if (i >= code.size() || code[i] != ':') return "";
    std::string name = code.substr(0, i);
    return name[0] == '$' ? name.substr(1) : name;
}

// "section .x" or "[section .x]": the section named, or "".
std::string SectionOf(const std::string& code) {
    std::string t = Trim(code);
    if (!t.empty() && t[0] == '[') t = Trim(t.substr(1));
    std::istringstream in(t);
    std::string word, name;
    in >> word >> name;
    word = Lower(word);
    if (word != "section" && word != "segment") return "";
    if (!name.empty() && name.back() == ']') name.pop_back();
    return name;
}

bool IsConstant(const std::string& code) {
    std::istringstream in(code);
    std::string name, word;
    in >> name >> word;
    if (!name.empty() && name.back() == ':') name.pop_back();
    return Lower(word) == "equ";
}

}  // namespace

std::set<std::string> NamesIn(const std::string& text) {
    std::set<std::string> names;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::string code = Code(line);
        char quote = 0;
        for (size_t i = 0; i < code.size();) {
            char c = code[i];
            if (quote) {
                if (c == quote) quote = 0;
                ++i;
            } else if (c == '\'' || c == '"' || c == '`') {
                quote = c;
                ++i;
            } else if (std::isdigit(static_cast<unsigned char>(c))) {
                while (i < code.size() && NameChar(code[i])) ++i;  // 0FFh, 1234
            } else if (c == '%') {
                // %%local, %1, %define: the preprocessor's, not symbols
                ++i;
                while (i < code.size() && (NameChar(code[i]) || code[i] == '%')) ++i;
            } else if (NameStart(c)) {
                size_t b = i;
                while (i < code.size() && NameChar(code[i])) ++i;
                std::string name = code.substr(b, i - b);
                if (name[0] == '$') name = name.substr(1);
                if (!name.empty() && name[0] != '.') names.insert(name);
            } else {
                ++i;
            }
        }
    }
    return names;
}

AsmLibrary ParseAsmLibrary(const std::string& path, const std::string& text) {
    AsmLibrary library;
    library.path = path;
    std::vector<std::string> lines;
    {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) lines.push_back(line);
    }
    auto fail = [&](size_t index, const std::string& why) {
        throw BadLibrary(path + ":" + std::to_string(index + 1) + ": " + why);
    };
    // single-line and multi-line macros of the opening, with what they name
    std::map<std::string, std::set<std::string>> macros;
    std::string section = ".text";
    std::string pending;  // comment lines waiting for the next label
    std::string macro;    // the macro being defined, or ""
    std::set<std::string> macroNames;
    LibraryRoutine* current = nullptr;
    auto append = [&](const std::string& line) {
        if (current)
            current->text += line + "\n";
        else
            library.opening += line + "\n";
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::string code = Code(line);
        std::string word = Lower(FirstWord(code));
        if (!macro.empty()) {
            append(line);
            if (word == "%endmacro") {
                macros[macro] = macroNames;
                macro.clear();
            } else {
                auto names = NamesIn(line);
                macroNames.insert(names.begin(), names.end());
            }
            continue;
        }
        bool isMacro = word == "%macro" || word == "%imacro";
        bool isDefine =
            word == "%define" || word == "%xdefine" || word == "%idefine" || word == "%assign";
        if (current && (isMacro || isDefine || IsConstant(code)))
            fail(i, "macros, defines and constants go before the file's first routine");
        if (current && (word.rfind("%if", 0) == 0 || word == "%elif" || word == "%else" ||
                        word == "%endif" || word == "%rep"))
            fail(i, "conditional assembly would hide where a routine ends");
        if (word == "%include") fail(i, "a library includes nothing: each file is read as it is");
        if (isMacro) {
            std::istringstream in(code);
            std::string w;
            in >> w >> macro;
            macroNames.clear();
            library.opening += pending + line + "\n";
            pending.clear();
            continue;
        }
        if (isDefine) {
            std::istringstream in(code);
            std::string w, name, body;
            in >> w >> name;
            std::getline(in, body);
            macros[name.substr(0, name.find('('))] = NamesIn(body);
        }
        std::string label = RoutineLabel(code);
        if (!label.empty() && !IsConstant(code)) {
            library.routines.push_back({label, section, pending, {}, false, int(i + 1)});
            current = &library.routines.back();
            pending.clear();
            current->text += line + "\n";
            continue;
        }
        std::string t = Trim(line);
        if (t.empty() && !current) {
            library.opening += pending + line + "\n";
            pending.clear();
            continue;
        }
        if (t.empty() || t[0] == ';') {
            // a comment above the next label belongs to that routine
            pending += line + "\n";
            continue;
        }
        if (!pending.empty()) {
            append(pending.substr(0, pending.size() - 1));
            pending.clear();
        }
        append(line);
        std::string named = SectionOf(code);
        if (!named.empty()) section = named;
    }
    if (!macro.empty()) fail(lines.size() - 1, "the macro " + macro + " has no %endmacro");
    if (current && !pending.empty()) current->text += pending;

    for (auto& r : library.routines) {
        std::set<std::string> names = NamesIn(r.text);
        names.erase(r.name);
        for (const auto& n : std::set<std::string>(names)) {
            auto m = macros.find(n);
            if (m == macros.end()) continue;
            names.erase(n);
            names.insert(m->second.begin(), m->second.end());
        }
        r.names = names;
        // the last instruction: an unconditional transfer ends the routine
        std::string last;
        std::istringstream in(r.text);
        std::string line;
        while (std::getline(in, line)) {
            std::string code = Trim(Code(line));
            if (code.empty() || !SectionOf(code).empty()) continue;
            std::string label = RoutineLabel(code);
            size_t colon = code.find(':');
            if ((!label.empty() || code[0] == '.') && colon != std::string::npos)
                code = Trim(code.substr(colon + 1));
            if (!code.empty()) last = Lower(FirstWord(code));
        }
        static const std::set<std::string> ends = {"ret", "retn", "retf", "iret", "jmp"};
        r.runsOn = !ends.count(last) && (r.section == ".text" || r.section == "code");
    }
    return library;
}

AsmLibrary ReadAsmLibrary(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw BadLibrary(path + ": cannot read it");
    std::stringstream text;
    text << in.rdbuf();
    return ParseAsmLibrary(path, text.str());
}

}  // namespace ir86
