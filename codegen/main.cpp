// ir86: the linked, optimised LLVM module (bitcode or text) to one nasm
// source for the 8086. See README.md.
#include <llvm/IR/LLVMContext.h>
#include <llvm/IR/Module.h>
#include <llvm/IRReader/IRReader.h>
#include <llvm/Support/SourceMgr.h>
#include <llvm/Support/raw_ostream.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "codegen/cleanup.h"
#include "codegen/data.h"
#include "codegen/frame.h"
#include "codegen/helper_routines.h"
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
        else if (!strcmp(argv[i], "--helpers")) {
            ir86::PrintHelperRoutines(std::cout);
            return 0;
        } else
            input = argv[i];
    }
    if (input.empty()) {
        std::cerr << "usage: ir86 IN.bc|IN.ll [-o OUT.asm] [--sizes]\n"
                     "       ir86 --helpers\n";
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
    std::set<std::string> helpers;  // helper routines the code calls
    // for the stack figure: each function's own bytes and what it calls
    std::map<std::string, int> ownStack;
    std::map<std::string, std::set<std::string>> callees;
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
                for (const auto& b : mf.blocks)
                    for (const auto& in : b.instrs)
                        if (in.op == ir86::Op::Call && in.ops[0].kind == ir86::Operand::Symbol &&
                            ir86::FindHelperRoutine(in.ops[0].symbol))
                            helpers.insert(in.ops[0].symbol);
                ir86::AllocateRegisters(mf);
                ir86::Peephole(mf);
                ir86::LayOutFrame(mf);
                ir86::SimplifyBranches(mf);
                int bytes = ir86::PrintFunction(mf, text);
                ownStack[mf.label] = ir86::OwnStackBytes(mf);
                for (const auto& b : mf.blocks)
                    for (const auto& in : b.instrs)
                        if (in.op == ir86::Op::Call && in.ops[0].kind == ir86::Operand::Symbol)
                            callees[mf.label].insert(in.ops[0].symbol);
                codeBytes += bytes;
                if (sizes)
                    std::cerr << "ir86: " << mf.name << ": " << bytes << " bytes at most, stack "
                              << ir86::OwnStackBytes(mf) << "\n";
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
        if (sizes) {
            // deepest chain through this module's functions (no recursion
            // expected; a cycle counts once)
            std::map<std::string, int> deepest;
            std::function<int(const std::string&, int)> depth = [&](const std::string& f,
                                                                    int guard) {
                auto it = deepest.find(f);
                if (it != deepest.end()) return it->second;
                if (!ownStack.count(f) || guard > 64) return 0;
                int below = 0;
                for (const auto& c : callees[f])
                    if (c != f) below = std::max(below, depth(c, guard + 1));
                return deepest[f] = ownStack[f] + below;
            };
            int most = 0;
            for (const auto& [f, own] : ownStack) most = std::max(most, depth(f, 0));
            std::cerr
                << "ir86: deepest stack " << most
                << " bytes at most, return addresses included (plus what outside callees use)\n";
        }
        if (sizes)
            std::cerr << "ir86: code " << codeBytes << " bytes at most, data " << dataBytes
                      << ", bss " << bssBytes << "\n";
    } catch (const ir86::CannotTranslate& e) {
        std::cerr << "ir86: " << e.what() << "\n";
        ++failures;
    }
    if (failures) {
        // no output, not even an old one a build could take for this one
        if (output != "-") std::remove(output.c_str());
        return 1;
    }
    // the runtime files, included after this source, assemble only these
    std::string header = "%define IR86_RUNTIME_SELECTED\n";
    for (const auto& h : helpers) header += "%define IR86_USES_" + h + "\n";
    std::string all = header + text.str();
    if (output == "-") {
        std::cout << all;
    } else {
        std::ofstream out(output);
        out << all;
        if (!out) {
            std::cerr << "ir86: cannot write " << output << "\n";
            return 1;
        }
    }
    return 0;
}
