// ir86: the linked, optimised LLVM module (bitcode or text) to one nasm
// source for the 8086. See README.md.
#include <llvm/IR/LLVMContext.h>
#include <llvm/IR/Module.h>
#include <llvm/IRReader/IRReader.h>
#include <llvm/Support/SourceMgr.h>
#include <llvm/Support/raw_ostream.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "codegen/cleanup.h"
#include "codegen/data.h"
#include "codegen/frame.h"
#include "codegen/isel.h"
#include "codegen/printer.h"
#include "codegen/regalloc.h"

int main(int argc, char** argv) {
    std::string input, output = "-";
    bool sizes = false;
    for (int i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "-o") && i + 1 < argc)
            output = argv[++i];
        else if (!strcmp(argv[i], "--sizes"))
            sizes = true;
        else
            input = argv[i];
    }
    if (input.empty()) {
        std::cerr << "usage: ir86 IN.bc|IN.ll [-o OUT.asm] [--sizes]\n";
        return 2;
    }
    llvm::LLVMContext context;
    llvm::SMDiagnostic diagnostic;
    auto module = llvm::parseIRFile(input, diagnostic, context);
    if (!module) {
        diagnostic.print("ir86", llvm::errs());
        return 1;
    }
    std::ostringstream text;
    int failures = 0;
    int codeBytes = 0;
    try {
        ir86::SymbolNames names(*module);
        text << "section .text\n";
        int number = 0;
        for (const auto& f : *module) {
            if (f.isDeclaration()) continue;
            try {
                ir86::Function mf = ir86::SelectFunction(f, names, number++);
                ir86::RemoveDeadCode(mf);
                ir86::AllocateRegisters(mf);
                ir86::Peephole(mf);
                ir86::LayOutFrame(mf);
                ir86::SimplifyBranches(mf);
                int bytes = ir86::PrintFunction(mf, text);
                codeBytes += bytes;
                if (sizes) std::cerr << "ir86: " << mf.name << ": " << bytes << " bytes at most\n";
            } catch (const ir86::CannotTranslate& e) {
                std::cerr << "ir86: " << e.what() << "\n";
                ++failures;
            } catch (const std::exception& e) {
                std::cerr << "ir86: " << f.getName().str() << ": cannot translate: " << e.what()
                          << "\n";
                ++failures;
            }
        }
        auto [dataBytes, bssBytes] = ir86::PrintGlobals(*module, names, text);
        if (sizes)
            std::cerr << "ir86: code " << codeBytes << " bytes at most, data " << dataBytes
                      << ", bss " << bssBytes << "\n";
    } catch (const ir86::CannotTranslate& e) {
        std::cerr << "ir86: " << e.what() << "\n";
        ++failures;
    }
    if (failures) return 1;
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
