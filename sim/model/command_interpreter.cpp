#include "sim/model/command_interpreter.h"

#include "sim/model/dos.h"
#include "sim/model/environment_block.h"

namespace sim {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

std::string UpperCase(std::string text) {
    for (char& c : text) c = Upper(c);
    return text;
}

// One stage of a pipeline with its redirections taken out.
struct Stage {
    std::string command;
    std::string outputFile;  // empty: to the next stage or standard output
    bool append = false;
};

std::string RedirectionName(const std::string& text, size_t& at) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    std::string name;
    while (at < text.size() && !IsBlank(text[at]) && text[at] != '<' && text[at] != '>' &&
           text[at] != '|')
        name += text[at++];
    return UpperCase(name);
}

Stage ParseStage(const std::string& text) {
    Stage stage;
    for (size_t at = 0; at < text.size();) {
        char c = text[at];
        if (c == '>') {
            ++at;
            stage.append = at < text.size() && text[at] == '>';
            if (stage.append) ++at;
            stage.outputFile = RedirectionName(text, at);
        } else if (c == '<') {
            ++at;
            RedirectionName(text, at);  // PATH reads no input
        } else {
            stage.command += c;
            ++at;
        }
    }
    return stage;
}

std::vector<std::string> SplitPipeline(const std::string& line) {
    std::vector<std::string> stages(1);
    for (char c : line) {
        if (c == '|')
            stages.emplace_back();
        else
            stages.back() += c;
    }
    return stages;
}

bool EndsCommandName(char c) { return IsBlank(c) || c == '=' || c == ',' || c == ';' || c == '/'; }
bool EndsPathValue(char c) { return IsBlank(c) || c == '=' || c == ','; }

}  // namespace

std::vector<std::string> CommandInterpreter::Environment(const Dos& dos) const {
    return ReadEnvironment(dos.memory, environment, environmentBytes);
}

bool CommandInterpreter::SetEnvironment(Dos& dos, const std::vector<std::string>& entries) {
    std::vector<uint8_t> bytes = EnvironmentBytes(entries);
    if (bytes.size() > environmentBytes) return false;
    for (uint16_t i = 0; i < environmentBytes; ++i)
        dos.memory.SetByte(environment, i, i < bytes.size() ? bytes[i] : 0);
    return true;
}

// The classic PATH command: no argument shows the setting, a leading ';'
// clears it, anything else up to the first blank, '=', ',' or tab becomes
// the new setting in upper case.
static std::string RunPath(CommandInterpreter& interpreter, Dos& dos, const std::string& argument) {
    size_t at = 0;
    while (at < argument.size() &&
           (IsBlank(argument[at]) || argument[at] == '=' || argument[at] == ','))
        ++at;
    std::vector<std::string> entries = interpreter.Environment(dos);
    if (at == argument.size()) {
        std::string value;
        return FindEntry(entries, "PATH", value) ? "PATH=" + value + "\r\n" : "No Path\r\n";
    }
    std::vector<std::string> kept;
    for (const std::string& entry : entries)
        if (entry.compare(0, 5, "PATH=") != 0) kept.push_back(entry);
    if (argument[at] != ';') {
        std::string value;
        while (at < argument.size() && !EndsPathValue(argument[at])) value += Upper(argument[at++]);
        kept.push_back("PATH=" + value);
    }
    if (!interpreter.SetEnvironment(dos, kept)) return "Out of environment space\r\n";
    return "";
}

static std::string RunCommand(CommandInterpreter& interpreter, Dos& dos,
                              const std::string& command) {
    size_t at = 0;
    while (at < command.size() && IsBlank(command[at])) ++at;
    size_t nameStart = at;
    while (at < command.size() && !EndsCommandName(command[at])) ++at;
    std::string name = UpperCase(command.substr(nameStart, at - nameStart));
    if (name.empty()) return "";
    if (name == "PATH") return RunPath(interpreter, dos, command.substr(at));
    return "Bad command or file name\r\n";
}

void CommandInterpreter::Execute(Dos& dos, const std::string& line) {
    std::vector<std::string> stages = SplitPipeline(line);
    for (size_t i = 0; i < stages.size(); ++i) {
        Stage stage = ParseStage(stages[i]);
        std::string output = RunCommand(*this, dos, stage.command);
        if (!stage.outputFile.empty()) {
            std::string& file = files[stage.outputFile];
            file = stage.append ? file + output : output;
        } else if (i + 1 == stages.size()) {
            dos.standardOutput.Write(output);
        }
        // Otherwise the output feeds the next stage, and no command here reads input.
    }
}

void CommandInterpreter::Interrupt2E(Dos& dos, CpuRegisters& registers, const uint8_t* countByte) {
    ++int2eCalls;
    if (!config.servesInt2e) return;

    uint8_t count = countByte[0];
    std::vector<uint8_t> block(countByte, countByte + count + 2);
    received.push_back(block);
    std::string line;
    for (uint8_t i = 1; i <= count && countByte[i] != 0x0D; ++i) line += char(countByte[i]);
    Execute(dos, line);

    if (!config.clobbersCaller) return;
    uint16_t code = uint16_t(psp + 0x10);
    WriteVector(dos.memory, 0x22, {code, 0x0522});
    WriteVector(dos.memory, 0x23, {code, 0x0523});
    WriteVector(dos.memory, 0x24, {code, 0x0524});
    uint16_t cs = registers.cs;  // IRET brings back the caller's CS:IP
    registers = CpuRegisters{0xA1A1, 0xB2B2, 0xC3C3, 0xD4D4, 0x5151, 0xD1D1, 0xB0B0,
                             0x0FFE, cs,     code,   code,   code,   true};
}

}  // namespace sim
