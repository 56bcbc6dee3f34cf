// Before selection: a select whose arms are computed only for it becomes a
// branch on its condition, each arm computed on its own side, so that
// neither arm is computed in vain and the operands of the compare need not
// outlive the arms' two-address steps (crc = crc < 0 ? crc << 1 ^ K : crc << 1).
#pragma once

namespace llvm {
class Function;
}

namespace ir86 {

void SinkSelectArms(llvm::Function& f);

}  // namespace ir86
