#include "pcsim/command_line.h"

#include "pcsim/features.h"
#include "pcsim/option_values.h"

namespace pcsim {
namespace {

const Option* FindOption(const std::vector<Feature>& features, const std::string& name) {
    for (const Feature& feature : features)
        for (const Option& option : feature.options)
            if (option.name == name) return &option;
    return nullptr;
}

// `text` wrapped at word boundaries, each line indented by `indent` blanks.
std::string Wrapped(std::string_view text, size_t indent, size_t width = 100) {
    std::string out, line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view word = text.substr(start, end - start);
        if (!line.empty() && indent + line.size() + 1 + word.size() > width) {
            out += std::string(indent, ' ') + line + "\n";
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
        start = end + 1;
    }
    if (!line.empty()) out += std::string(indent, ' ') + line + "\n";
    return out;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& words,
                             std::vector<Feature>& features) {
    CommandLine line;
    std::vector<const Option*> given;
    size_t i = 0;
    for (; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word.empty() || word[0] != '-') break;
        if (word == "--help") {
            line.help = true;
            return line;
        }
        const Option* option = FindOption(features, word);
        if (!option) {
            line.error = "unknown option " + QuoteInput(word);
            return line;
        }
        // A second value would silently win over the first.
        for (const Option* earlier : given)
            if (earlier == option && !option->repeatable) {
                line.error = word + " is given twice; it takes one value";
                if (option->valueName.empty()) line.error = word + " is given twice";
                return line;
            }
        given.push_back(option);
        std::string value;
        if (!option->valueName.empty()) {
            if (i + 1 >= words.size()) {
                line.error = word + " needs a value: " + std::string(option->valueName);
                return line;
            }
            value = words[++i];
        }
        std::string error = option->apply(value);
        if (!error.empty()) {
            line.error = word + ": " + error;
            return line;
        }
    }
    if (i == words.size()) {
        line.error = "no program named";
        return line;
    }
    for (const Program& program : Programs())
        if (program.name == words[i]) line.program = &program;
    if (!line.program) {
        line.error = "unknown program " + QuoteInput(words[i]);
        return line;
    }
    // pcsim's options after the name would go to the program unnoticed.
    for (size_t j = i + 1; j < words.size(); ++j)
        if (words[j] == "--help" || FindOption(features, words[j])) {
            line.error =
                words[j] + " after the program's name: options go before the program's name";
            line.program = nullptr;
            return line;
        }
    for (const Option* option : given)
        if (!option->onlyFor.empty() && option->onlyFor != line.program->name) {
            line.error =
                std::string(option->name) + " applies only to " + std::string(option->onlyFor);
            line.program = nullptr;
            return line;
        }
    line.arguments.assign(words.begin() + long(i) + 1, words.end());
    return line;
}

std::string UsageText(const std::vector<Feature>& features) {
    std::string text =
        "usage: pcsim [OPTION...] PROGRAM [ARGUMENT...]\n"
        "Runs a program of the kit on a simulated IBM PC/AT. Options come before the program's "
        "name;\n"
        "everything after the name is the program's own and is passed on as it stands.\n"
        "Without --keys the program runs full-screen in this terminal (at least 80x26).\n"
        "\nPrograms:\n";
    for (const Program& program : Programs())
        text += "  " + std::string(program.synopsis) + "\n" + Wrapped(program.summary, 6);
    for (const Feature& feature : features) {
        if (feature.options.empty()) continue;
        text += "\n" + std::string(feature.title) + ":\n";
        for (const Option& option : feature.options) {
            text += "  " + std::string(option.name);
            if (!option.valueName.empty()) text += " " + std::string(option.valueName);
            text += "\n" + Wrapped(option.help, 6);
        }
    }
    text +=
        "\n  --help\n      this text\n"
        "\nExit status: the program's return code; 64 usage error, 65 the program wanted a key "
        "after the\n"
        "--keys list was used up, 66 a machine fault (image refused, image I/O error).\n"
        "Quote arguments holding ';' or a backslash in the shell.\n";
    return text;
}

}  // namespace pcsim
