// The instruction selector's class, shared by the files that lower one
// concern each: isel.cpp (values, virtual registers, emission, the dispatch),
// isel_address.cpp, isel_calls.cpp, isel_integer.cpp, isel_control.cpp, isel_conditions.cpp,
// isel_switch.cpp, isel_intrinsics.cpp, isel_interrupt.cpp, isel_library.cpp, isel_traps.cpp,
// isel_composite.cpp, isel_varargs.cpp and isel_dynamic_alloca.cpp.
#pragma once
#include <llvm/Analysis/LoopInfo.h>
#include <llvm/IR/DataLayout.h>
#include <llvm/IR/Dominators.h>
#include <llvm/IR/Instructions.h>
#include <llvm/IR/Intrinsics.h>
#include <llvm/IR/Module.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "codegen/helper_routines.h"
#include "codegen/isel.h"
#include "codegen/mir.h"

namespace ir86 {

// An immediate as the word the 8086 sees, sign-extended.
constexpr int32_t Word(int64_t v) { return int32_t(int16_t(uint16_t(v))); }

// The words of a value of that type in the external convention.
int WordsOf(llvm::Type* t);

// Structures, arrays and vectors: values the selector holds as the words of
// their scalar elements, in order (isel_composite.cpp).
bool IsComposite(const llvm::Type* t);
// The scalar elements of a type, each with its byte offset in memory.
struct Leaf {
    llvm::Type* type;
    uint64_t offset;
};
void LeavesOf(llvm::Type* t, const llvm::DataLayout& dl, uint64_t offset, std::vector<Leaf>& out);

// The registers of each argument in the internal convention (empty for one on
// the stack, and for every argument of a function that takes the external one).
std::vector<std::vector<Reg>> ArgumentRegisters(const llvm::Function* f);

// What one GEP adds to its pointer: a constant displacement and the variable
// indices, each with the size it is scaled by.
struct GepIndex {
    const llvm::Value* value;
    uint64_t size;
};
struct GepTerms {
    int32_t disp = 0;
    std::vector<GepIndex> indices;
};

// A compare the selector translates: the 8086 condition that holds when it is
// true, and for a float compare the soft-float helper it calls. Null for any
// other predicate.
struct PredicateFacts {
    llvm::CmpInst::Predicate predicate;
    Cond cond;
    std::optional<Helper> helper;
};
const PredicateFacts* FactsOf(llvm::CmpInst::Predicate predicate);

class Selector {
  public:
    Selector(const llvm::Function& f, const SymbolNames& names, int number)
        : f_(f), dl_(f.getParent()->getDataLayout()), names_(names), number_(number) {}

    ir86::Function Run();

  private:
    // --- values and virtual registers (isel.cpp) ------------------------
    [[noreturn]] void Refuse(const llvm::Value& what);
    [[noreturn]] void RefuseCurrent();
    int Parts(llvm::Type* t);
    bool Representable(llvm::Type* t);
    unsigned Width(llvm::Type* t);
    const std::vector<int>& VRegs(const llvm::Value* v);
    std::vector<Operand> Get(const llvm::Value* v);
    Operand Get1(const llvm::Value* v) { return Get(v)[0]; }
    void Lower(const llvm::Instruction& in);
    void CheckInt(const llvm::Instruction& in);

    // --- emission (isel.cpp) ----------------------------------------------
    void Constrain(Instr& in, Operand& o, RegMask mask, bool read, bool written,
                   std::vector<Instr>& after, bool copy = false);
    void ConstrainMemory(Instr& in, Memory& m);
    void Emit(Instr in);
    void Emit(Op op, std::vector<Operand> ops, bool byte = false);
    void Mov(Operand d, Operand s, bool byte = false) { Emit(Op::Mov, {d, s}, byte); }
    Operand InReg(Operand o);
    Operand NewV() { return Operand::V(mf_.NewVReg()); }

    // --- addresses (isel_address.cpp) -------------------------------------
    struct Terms {
        int frame = -1;
        std::string sym;
        int32_t disp = 0;
        std::vector<RegRef> regs;
    };
    void PlanFrame();
    void PlanAddresses();
    bool SymbolOffset(const llvm::Constant* c, std::string& sym, int32_t& off);
    bool WalkGep(const llvm::GetElementPtrInst* gep, GepTerms& terms);
    bool ConstantOffset(const llvm::GetElementPtrInst* gep, int32_t& disp);
    bool StaticAddress(const llvm::Value* p, int& frame, std::string& sym, int32_t& disp);
    void AddValueTerm(const llvm::Value* p, Terms& t);
    void Decompose(const llvm::Value* p, Terms& t);
    bool ByteIndexed(const llvm::GetElementPtrInst* gep, const llvm::Value*& index, int32_t& disp,
                     unsigned* scale = nullptr);
    Memory Address(const llvm::Value* p);
    static Operand At(Memory m, int32_t extra) {
        m.disp += extra;
        return Operand::M(std::move(m));
    }
    void LowerLoad(const llvm::LoadInst& load);
    void LowerStore(const llvm::StoreInst& store);
    void LowerGep(const llvm::GetElementPtrInst& gep);

    // --- calls and the conventions (isel_calls.cpp) -----------------------
    struct RegisterLoad {
        Reg reg;
        Operand value;
    };
    // A call written in line: an LLVM intrinsic by its ID, or (id
    // not_intrinsic) a function of ir86's own by its name.
    struct InLineCall {
        llvm::Intrinsic::ID id;
        const char* name;
        void (Selector::*lower)(const llvm::CallInst&);
    };
    void LowerEntry();
    void LowerRet(const llvm::ReturnInst& ret);
    void LoadRegisters(Instr& call);
    void PushWords(const std::vector<Operand>& words, int& bytes);
    void PushArguments(const std::vector<const llvm::Value*>& args, const llvm::CallBase* call,
                       int& bytes);
    void TakeResult(const llvm::Value* v);
    void LowerCall(const llvm::CallInst& call);
    bool LowerInLine(const llvm::CallInst& call);

    // --- integers: arithmetic, widening, shifts, casts (isel_integer.cpp) --
    void LowerBitwiseOrAdd(const llvm::Instruction& in);
    void LowerMul(const llvm::Instruction& in);
    std::optional<int32_t> KnownHighWord(const llvm::Value* v);
    bool LowerMulInLine(const llvm::Instruction& in);
    void LowerDivision(const llvm::Instruction& in);
    bool LowerDivisionByWord(const llvm::Instruction& in);
    Operand Widen(Operand o, unsigned w, bool isSigned);
    void WidenAxIntoDx(bool isSigned);
    void SignWordInDx(Operand o);
    Operand SignWord(Operand o);
    Operand Negated(Operand o);
    void Repeat(Op op, std::vector<Operand> words, int count);
    void ShiftOnce(Op op, const std::vector<Operand>& words);
    void ShiftLoop(Op op, const std::vector<Operand>& words, bool countNonZero = false);
    void LowerShift(const llvm::Instruction& in);
    void LowerCopyCast(const llvm::Instruction& in);
    void LowerCast(const llvm::Instruction& in);

    // --- compares and control flow (isel_control.cpp) ---------------------
    void PlanCompares();
    void PlanComparedLoad(const llvm::ICmpInst& cmp, const llvm::Instruction& at);
    struct MaskTest {
        const llvm::TruncInst* trunc = nullptr;
        const llvm::BinaryOperator* mask = nullptr;
        int word = 0;
        int32_t bits = 0;
        bool byte = false;
    };
    bool MaskTested(const llvm::ICmpInst& cmp, MaskTest& test);
    void PlanMaskTest(const llvm::ICmpInst& cmp);
    Cond Compare(const llvm::ICmpInst& cmp);
    Cond Condition(const llvm::Value* v);
    void SetCc(Cond cond, int d);
    void LowerICmpValue(const llvm::ICmpInst& cmp);
    void LowerSelect(const llvm::SelectInst& s);
    void PhiCopies(const llvm::BasicBlock* from);
    void PhiCopies(const llvm::BasicBlock* from, const llvm::BasicBlock* to);
    bool CopiesOnEdge(const llvm::BasicBlock* from, const llvm::BasicBlock* to,
                      const llvm::BasicBlock* other);
    int EdgeBlock(const llvm::BasicBlock* from, const llvm::BasicBlock* to);
    const llvm::Loop* LoopHeadedBy(const llvm::BasicBlock* bb);
    bool Direct(const llvm::PHINode* phi);
    const std::vector<int>& PhiPass(const llvm::PHINode* phi);
    void PhiReceives(const llvm::BasicBlock* bb);
    void ReceiveAtSuccessors(const llvm::BasicBlock* bb);
    void Jump(const llvm::BasicBlock* to);
    void JumpIf(Cond c, int to);
    void LowerBr(const llvm::BranchInst& br);

    // --- conditions as flags and jumps (isel_conditions.cpp) --------------
    void PlanConditions();
    bool Chainable(const llvm::Value* v, const llvm::BasicBlock* bb, int sense, bool mark);
    int StepOf(const llvm::Instruction* ext);
    Cond CompareIntoCarry(const llvm::ICmpInst& cmp, bool zeroTests);
    void StepIf(const llvm::Value* c, Operand d, int step, bool byte);
    bool LowerConditionalStep(const llvm::Instruction& in);
    bool LowerSelectOfConstants(const llvm::SelectInst& s);
    void Defer(const llvm::Value* v, const llvm::BasicBlock* bb);
    void LowerDeferred(const llvm::Value* v);
    void JumpWhen(const llvm::Value* v, bool sense, int to);
    void BranchChain(const llvm::Value* v, int yes, int no);

    // --- switches (isel_switch.cpp) ---------------------------------------
    void LowerSwitch(const llvm::SwitchInst& sw);
    bool LowerSwitchTable(const llvm::SwitchInst& sw, Operand x, unsigned width);
    void PlaceSwitchCopies(const llvm::SwitchInst& sw);
    int CaseTarget(const llvm::BasicBlock* to) const;
    using SwitchCases = std::vector<std::pair<uint64_t, int>>;  // value, block
    void SwitchSearch(const SwitchCases& cases, size_t first, size_t last, Operand x, bool byte,
                      int fallback, int after);

    // --- intrinsics written in line (isel_intrinsics.cpp) -----------------
    void LowerNothing(const llvm::CallInst&) {}
    void LowerLifetime(const llvm::CallInst& call);
    void LowerMemory(const llvm::CallInst& call);
    void LowerFunnel(const llvm::CallInst& call);
    void LowerAbs(const llvm::CallInst& call);
    void LowerMinMax(const llvm::CallInst& call);
    void LowerWordBits(const llvm::CallInst& call);
    void RefuseCall(const llvm::CallInst&) { RefuseCurrent(); }

    // --- the platform's interrupt (isel_interrupt.cpp) --------------------
    void LowerInterrupt(const llvm::CallInst& call);

    // --- calls of the helper routines (isel_library.cpp) ------------------
    std::vector<Operand> HelperArguments(const std::vector<const llvm::Value*>& values);
    void CallHelper(Helper helper, const std::vector<Operand>& words);
    void LowerByHelper(Helper helper, const llvm::Instruction& in);
    void LowerFloatBinary(const llvm::Instruction& in);
    void LowerFCmp(const llvm::FCmpInst& cmp);
    void LowerFloatConvert(const llvm::Instruction& in);

    // --- traps (isel_traps.cpp) --------------------------------------------
    void LowerTrap(const llvm::CallInst& call);
    void LowerUnreachable(const llvm::UnreachableInst& in);

    // --- structures, arrays and vectors as values (isel_composite.cpp) ----
    int CompositeParts(llvm::Type* t);
    std::vector<Operand> GetComposite(const llvm::Constant* c);
    void CopyParts(const llvm::Value* whole, const std::vector<Operand>& inserted, int first);
    void LowerExtractValue(const llvm::ExtractValueInst& in);
    void LowerInsertValue(const llvm::InsertValueInst& in);
    void LowerExtractElement(const llvm::ExtractElementInst& in);
    void LowerInsertElement(const llvm::InsertElementInst& in);
    void LowerShuffleVector(const llvm::ShuffleVectorInst& in);
    void LowerCompositeLoad(const llvm::LoadInst& load);
    void LowerCompositeStore(const llvm::StoreInst& store);
    bool SameWords(llvm::Type* a, llvm::Type* b);

    // --- variadic definitions (isel_varargs.cpp) ---------------------------
    void LowerVaStart(const llvm::CallInst& call);
    void LowerVaCopy(const llvm::CallInst& call);
    void LowerVaArg(const llvm::VAArgInst& in);

    // --- allocas of a variable size or outside the entry (isel_dynamic_alloca.cpp)
    void SaveStackPointer();
    void RestoreStackPointer();
    void LowerDynamicAlloca(const llvm::AllocaInst& a);
    void LowerStackSave(const llvm::CallInst& call);
    void LowerStackRestore(const llvm::CallInst& call);

    const llvm::Function& f_;
    const llvm::DataLayout& dl_;
    const SymbolNames& names_;
    int number_;
    ir86::Function mf_;
    Block* cur_ = nullptr;
    const llvm::Instruction* inst_ = nullptr;
    std::map<const llvm::Value*, std::vector<int>> vals_;
    std::map<const llvm::BasicBlock*, int> blocks_;
    std::map<const llvm::PHINode*, std::vector<int>> phiPass_;
    std::map<const llvm::AllocaInst*, int> allocas_;
    std::set<const llvm::Instruction*> folded_, materialized_;
    // the ands and ors a branch jumps on part by part, each with whether its
    // second operand is tested first
    std::map<const llvm::Instruction*, bool> chains_;
    std::set<const llvm::Instruction*> deferred_;  // computed where a chain reaches its compare
    std::set<const llvm::BasicBlock*> received_;
    std::set<int> narrowable_;  // temporaries whose class may shrink freely
    std::map<const llvm::PHINode*, bool> direct_;
    std::vector<RegisterLoad> loads_;
    int savedSp_ = -1;  // SP after the prologue, when allocas move it
    std::unique_ptr<llvm::DominatorTree> dominators_;
    std::unique_ptr<llvm::LoopInfo> loops_;
    struct EdgeBlockAt {
        int block, before;
    };
    std::vector<EdgeBlockAt> edgeBlocks_;
    std::map<const llvm::BasicBlock*, int>
        caseTargets_;  // the switch's own edge blocks  // blocks of one edge's copies, each before
                       // its target
};

}  // namespace ir86
