// The value forms of pcsim's machine options. Each parser returns an error
// text, empty when the value is well formed.
#pragma once
#include <stdint.h>

#include <string>
#include <string_view>

#include "sim/model/fixed_disks.h"

namespace pcsim {

// Decimal digits only, within [low, high].
std::string ParseDecimal(std::string_view text, uint32_t low, uint32_t high, uint32_t& value);
// C,H,S: cylinders 1-1024, heads 1-16, sectors per track 0-63.
std::string ParseGeometry(std::string_view text, sim::DiskGeometry& geometry);
// FN[@CYL[,HEAD]][#N]: FN hex (05, 08, 0C or 11), the rest decimal.
std::string ParseFault(std::string_view text, sim::DiskFault& fault);

}  // namespace pcsim
