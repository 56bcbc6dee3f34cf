// random_ir: random scalar LLVM IR for the 16-bit data layout ir86 takes,
// and the reading of ir86's refusals for the tally of tools/random_ir.sh.
//   random_ir [--defined] SEED            the module of SEED on standard output
//   random_ir --cause                     the cause of each refusal line read
//                                         from standard input, one a line, with
//                                         "internal<TAB>" before a fault of ir86's
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/random_ir/module_writer.h"
#include "tools/random_ir/refusal_cause.h"

namespace {

int Usage() {
    std::cerr << "usage: random_ir [--defined] SEED | random_ir --cause\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    random_ir::Options options;
    bool cause = false;
    std::string seedText;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--defined")
            options.defined = true;
        else if (a == "--cause")
            cause = true;
        else if (seedText.empty() && !a.empty() && a[0] != '-')
            seedText = a;
        else
            return Usage();
    }
    if (cause) {
        if (!seedText.empty() || options.defined) return Usage();
        for (std::string line; std::getline(std::cin, line);) {
            if (line.empty()) continue;
            random_ir::Cause c = random_ir::RefusalCause(line);
            std::cout << (c.internal ? "internal\t" : "") << c.text << "\n";
        }
        return 0;
    }
    if (seedText.empty()) return Usage();
    char* end = nullptr;
    uint64_t seed = std::strtoull(seedText.c_str(), &end, 10);
    if (*end != '\0') {
        std::cerr << "random_ir: the seed must be a decimal number, not '" << seedText << "'\n";
        return 2;
    }
    std::string module = random_ir::WriteModule(seed, options);
    std::cout << module;
    if (!std::cout.flush()) {
        std::cerr << "random_ir: cannot write the module\n";
        return 1;
    }
    return 0;
}
