#include "codegen/link.h"

#include <llvm/IR/Constants.h>
#include <llvm/IR/LLVMContext.h>
#include <llvm/IR/Module.h>
#include <llvm/IRReader/IRReader.h>
#include <llvm/Linker/Linker.h>
#include <llvm/Support/SourceMgr.h>
#include <llvm/Support/raw_ostream.h>

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "codegen/cleanup.h"
#include "codegen/coalesce.h"
#include "codegen/constructors.h"
#include "codegen/data.h"
#include "codegen/frame.h"
#include "codegen/isel.h"
#include "codegen/layout.h"
#include "codegen/link_library.h"
#include "codegen/printer.h"
#include "codegen/regalloc.h"
#include "codegen/sink_updates.h"

namespace ir86 {

namespace {

bool IsAssembly(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".asm") == 0;
}

std::string Unescaped(const std::string& label) {
    return !label.empty() && label[0] == '$' ? label.substr(1) : label;
}

// One function of the module through every pass, as nasm text.
struct Translated {
    std::string text;
    int bytes = 0, ownStack = 0;
    std::set<std::string> callees;
};

Translated Translate(const llvm::Function& f, const SymbolNames& names, int number) {
    ir86::Function mf = SelectFunction(f, names, number);
    RemoveDeadCode(mf);
    SinkUpdates(mf);
    AllocateWithCoalescing(mf);
    LayOutFrame(mf);
    LayOutBlocks(mf);
    SimplifyBranches(mf);
    Translated t;
    std::ostringstream text;
    t.bytes = PrintFunction(mf, text);
    t.text = text.str();
    t.ownStack = OwnStackBytes(mf);
    for (const auto& b : mf.blocks)
        for (const auto& in : b.instrs)
            if (in.op == Op::Call && in.ops[0].kind == Operand::Symbol)
                t.callees.insert(in.ops[0].symbol);
    return t;
}

// The symbols a global's initialiser holds the address of.
void AddressesIn(const llvm::Constant* c, const SymbolNames& names, std::set<std::string>& out) {
    if (auto* g = llvm::dyn_cast<llvm::GlobalValue>(c)) {
        out.insert(Unescaped(names.Of(g)));
        return;
    }
    for (const auto& op : c->operands())
        if (auto* inner = llvm::dyn_cast<llvm::Constant>(op.get())) AddressesIn(inner, names, out);
}

// Where a symbol of the link is defined.
struct Definition {
    const llvm::Function* function = nullptr;
    const llvm::GlobalVariable* global = nullptr;
    const LibraryRoutine* routine = nullptr;
    const LibraryRoutine* next = nullptr;  // the routine a running-on one runs into
    std::string source;
};

class Linker {
  public:
    Linker(const LinkRequest& request, std::ostream& messages)
        : request_(request), messages_(messages) {}

    bool Run(std::ostream& out) {
        if (!LoadModules() || !LoadLibraries()) return false;
        try {
            SymbolNames names(*module_);
            names_ = &names;
            if (!Define()) return false;
            Reach();
            if (failures_) return false;
            if (!Write(out)) return false;
        } catch (const CannotTranslate& e) {
            messages_ << "ir86: " << e.what() << "\n";
            return false;
        }
        return failures_ == 0;
    }

  private:
    std::unique_ptr<llvm::Module> Parse(const std::string& path) {
        llvm::SMDiagnostic diagnostic;
        auto m = llvm::parseIRFile(path, diagnostic, context_);
        if (!m) {
            std::string text;
            llvm::raw_string_ostream s(text);
            diagnostic.print("ir86", s);
            messages_ << s.str();
        }
        return m;
    }

    bool LoadModules() {
        if (!request_.program.empty()) {
            module_ = Parse(request_.program);
            if (!module_) return false;
            for (const auto& f : *module_)
                if (!f.isDeclaration() && !f.hasLocalLinkage()) programRoots_.push_back(&f);
            for (const auto& g : module_->globals())
                if (!g.isDeclaration() && !g.hasLocalLinkage() && !g.getName().startswith("llvm."))
                    programRoots_.push_back(&g);
        } else {
            module_ = std::make_unique<llvm::Module>("link", context_);
        }
        for (const auto& path : request_.libraries) {
            if (IsAssembly(path)) continue;
            auto library = Parse(path);
            if (!library) return false;
            // the library's functions are told apart by where they came from
            std::set<std::string> defined;
            for (const auto& f : *library)
                if (!f.isDeclaration()) defined.insert(f.getName().str());
            for (const auto& g : library->globals())
                if (!g.isDeclaration()) defined.insert(g.getName().str());
            if (module_->getDataLayout().isDefault())
                module_->setDataLayout(library->getDataLayout());
            if (llvm::Linker::linkModules(*module_, std::move(library))) {
                messages_ << "ir86: " << path << ": cannot link it into the program\n";
                return false;
            }
            for (const auto& name : defined)
                if (auto* g = module_->getNamedValue(name)) fromLibrary_[g] = path;
        }
        // the start-up calls the static constructors
        try {
            for (const auto* f : StaticConstructors(*module_)) programRoots_.push_back(f);
        } catch (const CannotTranslate& e) {
            messages_ << "ir86: " << e.what() << "\n";
            return false;
        }
        return true;
    }

    bool LoadLibraries() {
        try {
            for (const auto& path : request_.libraries)
                if (IsAssembly(path)) asm_.push_back(ReadAsmLibrary(path));
        } catch (const BadLibrary& e) {
            messages_ << "ir86: " << e.what() << "\n";
            return false;
        }
        return true;
    }

    std::string SourceOf(const llvm::GlobalValue* g) const {
        auto it = fromLibrary_.find(g);
        return it == fromLibrary_.end() ? std::string("program") : it->second;
    }

    bool Add(const std::string& name, Definition d) {
        auto [it, fresh] = defined_.emplace(name, d);
        if (!fresh) {
            messages_ << "ir86: " << name << " is defined twice: in " << it->second.source
                      << " and in " << d.source << "\n";
            return false;
        }
        order_.push_back(name);
        return true;
    }

    bool Define() {
        bool ok = true;
        int number = 0;
        for (const auto& f : *module_) {
            std::string name = Unescaped(names_->Of(&f));
            if (f.isDeclaration()) {
                declared_.insert(name);
                continue;
            }
            numbers_[&f] = number++;
            ok &= Add(name, {&f, nullptr, nullptr, nullptr, SourceOf(&f)});
        }
        for (const auto& g : module_->globals()) {
            if (g.getName().startswith("llvm.")) continue;
            std::string name = Unescaped(names_->Of(&g));
            if (g.isDeclaration()) {
                declared_.insert(name);
                continue;
            }
            ok &= Add(name, {nullptr, &g, nullptr, nullptr, SourceOf(&g)});
        }
        for (const auto& library : asm_)
            for (size_t i = 0; i < library.routines.size(); ++i) {
                const auto& r = library.routines[i];
                const LibraryRoutine* next = nullptr;
                if (r.runsOn && i + 1 < library.routines.size() &&
                    library.routines[i + 1].section == r.section)
                    next = &library.routines[i + 1];
                ok &= Add(r.name, {nullptr, nullptr, &r, next, library.path});
            }
        for (const auto& root : request_.roots)
            if (!defined_.count(root)) {
                messages_ << "ir86: the root " << root << " is defined nowhere in the link\n";
                ok = false;
            }
        return ok;
    }

    // From the roots, everything that something kept names, lowering first.
    void Reach() {
        std::deque<std::string> work;
        auto reach = [&](const std::string& name, const std::string& by) {
            auto it = defined_.find(name);
            if (it == defined_.end()) {
                if (declared_.count(name)) outside_[name].insert(by);
                return;
            }
            if (name == by) return;
            referrers_[name].insert(by);
            if (kept_.insert(name).second) work.push_back(name);
        };
        for (const auto* g : programRoots_) reach(Unescaped(names_->Of(g)), "root");
        for (const auto& root : request_.roots) reach(root, "root");
        while (!work.empty()) {
            std::string name = work.front();
            work.pop_front();
            const Definition& d = defined_.at(name);
            std::set<std::string> named;
            if (d.function) {
                try {
                    Translated t = Translate(*d.function, *names_, numbers_.at(d.function));
                    named = NamesIn(t.text);
                    translated_[name] = std::move(t);
                } catch (const CannotTranslate& e) {
                    messages_ << "ir86: " << e.what() << "\n";
                    ++failures_;
                } catch (const std::exception& e) {
                    messages_ << "ir86: " << d.function->getName().str()
                              << ": cannot translate: " << e.what() << "\n";
                    ++failures_;
                }
                // a refused function's IR still says what it uses, so that
                // every refusal of the module shows in one run
                if (!translated_.count(name))
                    for (const auto& b : *d.function)
                        for (const auto& in : b)
                            for (const auto& op : in.operands())
                                if (auto* c = llvm::dyn_cast<llvm::Constant>(op.get()))
                                    AddressesIn(c, *names_, named);
            } else if (d.global) {
                if (d.global->hasInitializer())
                    AddressesIn(d.global->getInitializer(), *names_, named);
            } else {
                named = d.routine->names;
                if (d.next) reach(d.next->name, "after:" + name);
            }
            for (const auto& n : named) reach(n, name);
        }
    }

    void WriteAccount(std::ostream& out) const {
        out << "; The link by ir86: each routine kept, where from, and what names it (root:\n"
               "; the start-up's or an external definition of the program; after:X, the\n"
               "; routine X runs into it); then what was left out and what the program\n"
               "; takes from outside the link.\n";
        for (const auto& name : order_) {
            if (!kept_.count(name)) continue;
            out << "; keep " << name << " from " << defined_.at(name).source << " <-";
            for (const auto& by : referrers_.at(name)) out << " " << by;
            out << "\n";
        }
        for (const auto& name : order_)
            if (!kept_.count(name))
                out << "; drop " << name << " from " << defined_.at(name).source << "\n";
        for (const auto& [name, by] : outside_) {
            out << "; outside " << name << " <-";
            for (const auto& b : by) out << " " << b;
            out << "\n";
        }
    }

    // The small model's two segments: nasm would only wrap the offsets of
    // what lies beyond 64 KB, so a module too large for either stops here.
    bool FitsSegments(int codeBytes, int dataBytes, int bssBytes) const {
        constexpr int segment = 65536;
        bool fits = true;
        if (codeBytes > segment) {
            messages_ << "ir86: the code segment cannot hold the program: " << codeBytes
                      << " bytes of code, at most " << segment << "\n";
            fits = false;
        }
        if (dataBytes + bssBytes > segment) {
            messages_ << "ir86: the data segment cannot hold the program: " << dataBytes
                      << " bytes of data and " << bssBytes << " of bss, at most " << segment
                      << " together\n";
            fits = false;
        }
        return fits;
    }

    bool Write(std::ostream& out) {
        WriteAccount(out);
        for (const auto& library : asm_) {
            out << "\n; " << library.path << "\n" << library.opening;
            for (const auto& r : library.routines)
                if (kept_.count(r.name)) out << "section " << r.section << "\n" << r.text;
        }
        out << "\nsection .text\n";
        int codeBytes = 0;
        std::map<std::string, int> ownStack;
        std::map<std::string, std::set<std::string>> callees;
        for (const auto& f : *module_) {
            if (f.isDeclaration()) continue;
            auto it = translated_.find(Unescaped(names_->Of(&f)));
            if (it == translated_.end()) continue;
            const Translated& t = it->second;
            out << t.text;
            codeBytes += t.bytes;
            ownStack[names_->Of(&f)] = t.ownStack;
            callees[names_->Of(&f)] = t.callees;
            if (request_.sizes)
                messages_ << "ir86: " << f.getName().str() << ": " << t.bytes
                          << " bytes at most, stack " << t.ownStack << "\n";
        }
        auto [dataBytes, bssBytes] =
            PrintGlobals(*module_, *names_, out, [&](const llvm::GlobalVariable& g) {
                return kept_.count(Unescaped(names_->Of(&g))) > 0;
            });
        if (!FitsSegments(codeBytes, dataBytes, bssBytes)) return false;
        if (!request_.sizes) return true;
        // deepest chain through the translated functions (no recursion
        // expected; a cycle counts once)
        std::map<std::string, int> deepest;
        std::function<int(const std::string&, int)> depth = [&](const std::string& f, int guard) {
            auto found = deepest.find(f);
            if (found != deepest.end()) return found->second;
            if (!ownStack.count(f) || guard > 64) return 0;
            int below = 0;
            for (const auto& c : callees[f])
                if (c != f) below = std::max(below, depth(c, guard + 1));
            return deepest[f] = ownStack[f] + below;
        };
        int most = 0;
        for (const auto& [f, own] : ownStack) most = std::max(most, depth(f, 0));
        messages_ << "ir86: deepest stack " << most
                  << " bytes at most, return addresses included (plus what outside callees use)\n"
                  << "ir86: code " << codeBytes << " bytes at most, data " << dataBytes << ", bss "
                  << bssBytes << "\n";
        return true;
    }

    const LinkRequest& request_;
    std::ostream& messages_;
    llvm::LLVMContext context_;
    std::unique_ptr<llvm::Module> module_;
    std::vector<const llvm::GlobalValue*> programRoots_;
    std::map<const llvm::GlobalValue*, std::string> fromLibrary_;
    std::vector<AsmLibrary> asm_;
    const SymbolNames* names_ = nullptr;
    std::map<std::string, Definition> defined_;
    std::vector<std::string> order_;  // of definition
    std::set<std::string> declared_;
    std::map<const llvm::Function*, int> numbers_;
    std::set<std::string> kept_;
    std::map<std::string, std::set<std::string>> referrers_, outside_;
    std::map<std::string, Translated> translated_;
    int failures_ = 0;
};

}  // namespace

bool Link(const LinkRequest& request, std::ostream& out, std::ostream& messages) {
    return Linker(request, messages).Run(out);
}

}  // namespace ir86
