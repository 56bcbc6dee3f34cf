// ir86: the linked, optimised LLVM module (bitcode or text) to one nasm
// source for the 8086, with what it takes from the libraries. See README.md.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "codegen/helper_routines.h"
#include "codegen/link.h"

int main(int argc, char** argv) {
    std::string input, output = "-";
    bool sizes = false;
    ir86::LinkRequest request;
    for (int i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "-o") && i + 1 < argc)
            output = argv[++i];
        else if (!strcmp(argv[i], "--sizes"))
            sizes = true;
        else if (!strcmp(argv[i], "--helpers")) {
            ir86::PrintHelperRoutines(std::cout);
            return 0;
        } else if (!strcmp(argv[i], "--library") && i + 1 < argc)
            request.libraries.push_back(argv[++i]);
        else if (!strcmp(argv[i], "--root") && i + 1 < argc)
            request.roots.push_back(argv[++i]);
        else
            input = argv[i];
    }
    if (input.empty() && request.roots.empty()) {
        std::cerr << "usage: ir86 [IN.bc|IN.ll] [-o OUT.asm] [--sizes] [--root SYM]... "
                     "[--library LIB.asm|LIB.bc]...\n"
                     "       ir86 --helpers\n";
        return 2;
    }
    request.program = input;
    request.sizes = sizes;
    std::ostringstream text;
    if (!ir86::Link(request, text, std::cerr)) {
        // no output, not even an old one a build could take for this one
        if (output != "-") std::remove(output.c_str());
        return 1;
    }
    if (output == "-") {
        std::cout << text.str();
    } else {
        std::ofstream out(output);
        out << text.str();
        if (!out) {
            std::cerr << "ir86: cannot write " << output << "\n";
            return 1;
        }
    }
    return 0;
}
