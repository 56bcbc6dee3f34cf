// Operations done by calls of the helper routines (helper_routines.h): float
// arithmetic, compares and conversions, and the wide multiplications and
// divisions that isel_integer.cpp hands over.
#include "codegen/isel_internal.h"

#include <llvm/IR/Constants.h>

#include <stdexcept>
#include <string>

namespace ir86 {

using namespace llvm;

// A helper's arguments as the words it takes, each value's lowest first; the
// values are read last first, as a call reads its arguments.
std::vector<Operand> Selector::HelperArguments(const std::vector<const Value*>& values) {
    std::vector<std::vector<Operand>> parts(values.size());
    for (size_t k = values.size(); k-- > 0;) parts[k] = Get(values[k]);
    std::vector<Operand> words;
    for (const auto& p : parts) words.insert(words.end(), p.begin(), p.end());
    return words;
}

// Every call of a helper: its argument words pushed in the external
// convention, the call, and the words removed; the result is left in the
// convention's registers for the caller to take.
void Selector::CallHelper(Helper helper, const std::vector<Operand>& words) {
    const HelperRoutine& routine = RoutineOf(helper);
    if (int(words.size()) != routine.argumentWords)
        throw std::logic_error(std::string(routine.symbol) + " takes " +
                               std::to_string(routine.argumentWords) + " words, not " +
                               std::to_string(words.size()));
    int bytes = 0;
    PushWords(words, bytes);
    Emit(Op::Call, {Operand::S(std::string(routine.symbol), 0)});
    if (bytes) Emit(Op::AdjustSp, {Operand::I(bytes)});
}

// An instruction whose operands are the helper's arguments and whose value
// its result.
void Selector::LowerByHelper(Helper helper, const Instruction& in) {
    std::vector<const Value*> operands(in.op_begin(), in.op_end());
    CallHelper(helper, HelperArguments(operands));
    TakeResult(&in);
}

void Selector::LowerFloatBinary(const Instruction& in) {
    if (!in.getType()->isFloatTy()) RefuseCurrent();
    Helper helper = in.getOpcode() == Instruction::FAdd   ? Helper::AddSf3
                    : in.getOpcode() == Instruction::FSub ? Helper::SubSf3
                    : in.getOpcode() == Instruction::FMul ? Helper::MulSf3
                                                          : Helper::DivSf3;
    LowerByHelper(helper, in);
}

// Each predicate but four is one helper's answer; "unordered or equal" and
// "ordered and unequal" take two (no helper tells both), and true and false
// none.
void Selector::LowerFCmp(const FCmpInst& cmp) {
    if (!cmp.getOperand(0)->getType()->isFloatTy()) RefuseCurrent();
    int d = VRegs(&cmp)[0];
    CmpInst::Predicate predicate = cmp.getPredicate();
    if (predicate == CmpInst::FCMP_TRUE || predicate == CmpInst::FCMP_FALSE) {
        Mov(Operand::V(d), Operand::I(predicate == CmpInst::FCMP_TRUE));
        return;
    }
    auto answer = [&](CmpInst::Predicate p, int into) {
        const PredicateFacts* facts = FactsOf(p);
        if (!facts || !facts->helper) RefuseCurrent();
        CallHelper(*facts->helper, HelperArguments({cmp.getOperand(0), cmp.getOperand(1)}));
        Emit(Op::Test, {Operand::P(Reg::AX), Operand::P(Reg::AX)});
        SetCc(facts->cond, into);
    };
    if (predicate != CmpInst::FCMP_UEQ && predicate != CmpInst::FCMP_ONE) {
        answer(predicate, d);
        return;
    }
    bool unorderedOrEqual = predicate == CmpInst::FCMP_UEQ;
    Operand first = NewV();
    answer(unorderedOrEqual ? CmpInst::FCMP_OEQ : CmpInst::FCMP_UNE, first.reg.v);
    answer(unorderedOrEqual ? CmpInst::FCMP_UNO : CmpInst::FCMP_ORD, d);
    Emit(unorderedOrEqual ? Op::Or : Op::And, {Operand::V(d), first});
}

void Selector::LowerFloatConvert(const Instruction& in) {
    const Value* src = in.getOperand(0);
    switch (in.getOpcode()) {
        case Instruction::SIToFP:
        case Instruction::UIToFP: {
            if (!in.getType()->isFloatTy()) RefuseCurrent();
            bool isSigned = in.getOpcode() == Instruction::SIToFP;
            unsigned w = Width(src->getType());
            if (w == 64) {
                LowerByHelper(isSigned ? Helper::FloatDiSf : Helper::FloatUnDiSf, in);
                return;
            }
            if (w > 32) RefuseCurrent();
            auto parts = Get(src);
            Operand lo, hi;
            if (w == 32) {
                lo = parts[0];
                hi = parts[1];
            } else {
                lo = Widen(parts[0], w, isSigned);
                if (w == 1) lo = isSigned ? Negated(lo) : lo;
                if (isSigned && w > 1) {
                    SignWordInDx(lo);
                    lo = NewV();
                    Mov(lo, Operand::P(Reg::AX));
                    hi = NewV();
                    Mov(hi, Operand::P(Reg::DX));
                } else if (isSigned) {
                    hi = NewV();
                    Mov(hi, lo);
                } else {
                    hi = Operand::I(0);
                }
            }
            CallHelper(isSigned ? Helper::FloatSiSf : Helper::FloatUnSiSf, {lo, hi});
            TakeResult(&in);
            return;
        }
        default: {
            unsigned w = Width(in.getType());
            if (!src->getType()->isFloatTy() || (w > 32 && w != 64)) RefuseCurrent();
            bool isSigned = in.getOpcode() == Instruction::FPToSI;
            if (w == 64)
                LowerByHelper(isSigned ? Helper::FixSfDi : Helper::FixUnsSfDi, in);
            else
                LowerByHelper(isSigned ? Helper::FixSfSi : Helper::FixUnsSfSi, in);
            return;
        }
    }
}

}  // namespace ir86
