// Calls and the two calling conventions (see README.md): the incoming
// arguments, the result, the arguments of a call, and the calls written in
// line instead.
#include "codegen/isel_internal.h"
#include "codegen/prepare_interrupts.h"

#include <llvm/IR/DerivedTypes.h>
#include <llvm/IR/Function.h>

namespace ir86 {

using namespace llvm;

int WordsOf(Type* t) {
    if (auto* st = dyn_cast<StructType>(t)) {
        int words = 0;
        for (Type* e : st->elements()) words += WordsOf(e);
        return words;
    }
    if (auto* at = dyn_cast<ArrayType>(t))
        return int(at->getNumElements()) * WordsOf(at->getElementType());
    if (auto* vt = dyn_cast<FixedVectorType>(t))
        return int(vt->getNumElements()) * WordsOf(vt->getElementType());
    if (t->isIntegerTy()) {
        unsigned w = t->getIntegerBitWidth();
        return w > 64 ? int((w + 15) / 16) : w > 32 ? 4 : w > 16 ? 2 : 1;
    }
    if (t->isFloatTy()) return 2;
    return 1;
}

// The internal convention: a function only this module calls, and only
// directly, takes its first argument words in AX DX BX CX; an argument that
// no longer fits, a byval one, and all after them go on the stack as in the
// external convention.
std::vector<std::vector<Reg>> ArgumentRegisters(const llvm::Function* f) {
    std::vector<std::vector<Reg>> plan;
    if (!f) return plan;
    plan.resize(f->arg_size());
    if (!f->hasLocalLinkage() || f->hasAddressTaken() || f->isVarArg() || f->isDeclaration())
        return plan;
    size_t next = 0;
    for (const auto& arg : f->args()) {
        if (arg.hasByValAttr()) break;
        size_t n = size_t(WordsOf(arg.getType()));
        if (next + n > ArgumentRegCount) break;
        for (size_t i = 0; i < n; ++i) plan[arg.getArgNo()].push_back(ArgumentRegs[next++]);
    }
    return plan;
}

void Selector::LowerEntry() {
    int offset = 4;
    auto plan = ArgumentRegisters(&f_);
    for (const auto& arg : f_.args()) {
        if (!Representable(arg.getType())) Refuse(arg);
        if (!plan[arg.getArgNo()].empty()) {
            const auto& regs = VRegs(&arg);
            for (size_t i = 0; i < regs.size(); ++i)
                if (!arg.use_empty()) Mov(Operand::V(regs[i]), Operand::P(plan[arg.getArgNo()][i]));
            continue;
        }
        FrameObject fo;
        fo.incoming = true;
        fo.offset = offset;
        int fi = int(mf_.frame.size());
        if (arg.hasByValAttr()) {
            int size = int(dl_.getTypeAllocSize(arg.getParamByValType()));
            size = (size + 1) & ~1;
            fo.size = size;
            fo.addressed = true;
            mf_.frame.push_back(fo);
            Memory m;
            m.frame = fi;
            Emit(Op::Lea, {Operand::V(VRegs(&arg)[0]), Operand::M(m)});
            offset += size;
            continue;
        }
        const auto& regs = VRegs(&arg);
        fo.size = 2 * int(regs.size());
        mf_.frame.push_back(fo);
        for (size_t i = 0; i < regs.size(); ++i) {
            Memory m;
            m.frame = fi;
            m.disp = int32_t(2 * i);
            if (!arg.use_empty()) Mov(Operand::V(regs[i]), Operand::M(m));
        }
        // an outside caller defines only the low byte of an i1
        if (Width(arg.getType()) == 1 && !arg.use_empty() && !f_.hasLocalLinkage())
            Emit(Op::And, {Operand::V(regs[0]), Operand::I(1)});
        offset += fo.size;
    }
}

void Selector::LowerRet(const ReturnInst& ret) {
    Instr r;
    r.op = Op::Ret;
    if (auto* v = ret.getReturnValue()) {
        auto parts = Get(v);
        if (parts.size() > 4) RefuseCurrent();  // clang returns such values through memory
        const Reg* result = ir86::ResultRegs(parts.size());
        std::vector<Reg> regs(result, result + parts.size());
        for (size_t i = 0; i < parts.size(); ++i) Mov(Operand::P(regs[i]), parts[i]);
        r.implicitUses = regs;
    }
    RestoreStackPointer();
    Emit(std::move(r));
}

void Selector::LoadRegisters(Instr& call) {
    for (auto& l : loads_) {
        Mov(Operand::P(l.reg), l.value);
        call.implicitUses.push_back(l.reg);
    }
    loads_.clear();
}

void Selector::PushArguments(const std::vector<const Value*>& args, const CallBase* call,
                             int& bytes) {
    std::vector<std::vector<Reg>> plan;
    if (call) plan = ArgumentRegisters(call->getCalledFunction());
    loads_.clear();
    for (size_t k = 0; k < plan.size() && k < args.size(); ++k) {
        if (plan[k].empty()) continue;
        auto parts = Get(args[k]);
        for (size_t i = 0; i < parts.size(); ++i) loads_.push_back({plan[k][i], parts[i]});
    }
    for (size_t k = args.size(); k-- > 0;) {
        const Value* a = args[k];
        if (k < plan.size() && !plan[k].empty()) continue;
        if (call && call->paramHasAttr(unsigned(k), Attribute::ByVal)) {
            int size = int(dl_.getTypeAllocSize(call->getParamByValType(unsigned(k))));
            size = (size + 1) & ~1;
            Emit(Op::AdjustSp, {Operand::I(-size)});
            Mov(Operand::P(Reg::SI), Get1(a));
            Emit(Op::CopySp, {Operand::P(Reg::DI)});
            Mov(Operand::P(Reg::CX), Operand::I(size / 2));
            Emit(Op::RepMovsw, {});
            bytes += size;
            continue;
        }
        PushWords(Get(a), bytes);
    }
}

// The words of one stack argument, the highest pushed first.
void Selector::PushWords(const std::vector<Operand>& words, int& bytes) {
    for (size_t i = words.size(); i-- > 0;) {
        Emit(Op::Push, {InReg(words[i])});
        bytes += 2;
    }
}

void Selector::TakeResult(const Value* v) {
    if (v->getType()->isVoidTy() || (v->use_empty() && !vals_.count(v))) return;
    const auto& d = VRegs(v);
    const Reg* regs = ir86::ResultRegs(d.size());
    for (size_t i = 0; i < d.size(); ++i) Mov(Operand::V(d[i]), Operand::P(regs[i]));
    // ir86's own functions return an i1 as a whole word; others in AL only
    auto* call = dyn_cast<CallBase>(v);
    bool own = call && call->getCalledFunction() && !call->getCalledFunction()->isDeclaration();
    if (Width(v->getType()) == 1 && !own) Emit(Op::And, {Operand::V(d[0]), Operand::I(1)});
}

void Selector::LowerCall(const CallInst& call) {
    if (call.isInlineAsm()) RefuseCurrent();
    if (LowerInLine(call)) return;
    for (const auto& a : call.args())
        if (!Representable(a->getType())) RefuseCurrent();
    if (!call.getType()->isVoidTy() && Parts(call.getType()) > 4) RefuseCurrent();
    std::vector<const Value*> args(call.arg_begin(), call.arg_end());
    // a variadic callee takes every argument on the stack, as C's convention
    // wants (isel_varargs.cpp)
    int bytes = 0;
    PushArguments(args, &call, bytes);
    if (auto* f = call.getCalledFunction()) {
        Instr in;
        in.op = Op::Call;
        in.ops = {Operand::S(names_.Of(f), 0)};
        LoadRegisters(in);
        Emit(std::move(in));
    } else {
        Operand target = Get1(call.getCalledOperand());
        Emit(Op::Call, {target.IsConst() ? target : InReg(target)});
    }
    if (bytes) Emit(Op::AdjustSp, {Operand::I(bytes)});
    TakeResult(&call);
}

// The calls written in line instead of called, each with its lowering
// (isel_intrinsics.cpp): LLVM's intrinsics by their ID, and ir86's own by the
// name of the function a program declares for them. Any other intrinsic is
// refused; any other function is called.
bool Selector::LowerInLine(const CallInst& call) {
    static const InLineCall calls[] = {
        {Intrinsic::lifetime_start, nullptr, &Selector::LowerLifetime},
        {Intrinsic::lifetime_end, nullptr, &Selector::LowerLifetime},
        {Intrinsic::memset, nullptr, &Selector::LowerMemory},
        {Intrinsic::memcpy, nullptr, &Selector::LowerMemory},
        {Intrinsic::memmove, nullptr, &Selector::LowerMemory},
        {Intrinsic::trap, nullptr, &Selector::LowerTrap},
        {Intrinsic::fshl, nullptr, &Selector::LowerFunnel},
        {Intrinsic::fshr, nullptr, &Selector::LowerFunnel},
        {Intrinsic::smax, nullptr, &Selector::LowerMinMax},
        {Intrinsic::smin, nullptr, &Selector::LowerMinMax},
        {Intrinsic::umax, nullptr, &Selector::LowerMinMax},
        {Intrinsic::umin, nullptr, &Selector::LowerMinMax},
        {Intrinsic::abs, nullptr, &Selector::LowerAbs},
        {Intrinsic::ctpop, nullptr, &Selector::LowerWordBits},
        {Intrinsic::ctlz, nullptr, &Selector::LowerWordBits},
        {Intrinsic::cttz, nullptr, &Selector::LowerWordBits},
        {Intrinsic::bitreverse, nullptr, &Selector::LowerWordBits},
        {Intrinsic::assume, nullptr, &Selector::LowerNothing},
        {Intrinsic::dbg_value, nullptr, &Selector::LowerNothing},
        {Intrinsic::dbg_declare, nullptr, &Selector::LowerNothing},
        {Intrinsic::dbg_label, nullptr, &Selector::LowerNothing},
        // the platform's interrupt, as PrepareInterrupts left it; the words
        // and the carry it leaves are taken at the INT. One whose number is
        // no constant is still the call itself, and INT cannot take it.
        {Intrinsic::not_intrinsic, interrupt::StandInName, &Selector::LowerInterrupt},
        {Intrinsic::not_intrinsic, interrupt::ResultName, &Selector::LowerNothing},
        {Intrinsic::not_intrinsic, interrupt::CarryName, &Selector::LowerNothing},
        {Intrinsic::not_intrinsic, interrupt::CallName, &Selector::RefuseCall},
        {Intrinsic::vastart, nullptr, &Selector::LowerVaStart},
        {Intrinsic::vaend, nullptr, &Selector::LowerNothing},
        {Intrinsic::vacopy, nullptr, &Selector::LowerVaCopy},
        {Intrinsic::stacksave, nullptr, &Selector::LowerStackSave},
        {Intrinsic::stackrestore, nullptr, &Selector::LowerStackRestore},
    };
    const llvm::Function* f = call.getCalledFunction();
    if (!f) return false;
    for (const auto& c : calls) {
        bool match =
            c.id != Intrinsic::not_intrinsic ? f->getIntrinsicID() == c.id : f->getName() == c.name;
        if (!match) continue;
        (this->*c.lower)(call);
        return true;
    }
    if (f->isIntrinsic()) RefuseCurrent();
    return false;
}

}  // namespace ir86
