// The value forms of pcsim's options. Each parser returns an error text,
// empty when the value is well formed; the option makers build an option of
// a common form that checks its value and hands it on only when it is good.
#pragma once
#include <stdint.h>

#include <functional>
#include <string>
#include <string_view>

#include "pcsim/session.h"
#include "sim/model/fixed_disks.h"

namespace pcsim {

// Text a user gave, quoted for a message: in single quotes, a control
// character shown as ^X (^? for DEL), and cut to a readable length with
// "..." when longer.
std::string QuoteInput(std::string_view text);

// An option whose value names a file: any text but the empty one.
Option FileNameOption(std::string_view name, std::string_view valueName, std::string_view help,
                      std::function<void(std::string_view)> keep);
// An option whose value is a decimal number within [low, high].
Option DecimalOption(std::string_view name, std::string_view valueName, std::string_view help,
                     uint32_t low, uint32_t high, std::function<void(uint32_t)> keep);

// Decimal digits only, within [low, high].
std::string ParseDecimal(std::string_view text, uint32_t low, uint32_t high, uint32_t& value);
// One to `digits` hex digits (either case), at most 8.
std::string ParseHex(std::string_view text, size_t digits, uint32_t& value);
// C,H,S: cylinders 1-1024, heads 1-16, sectors per track 0-63.
std::string ParseGeometry(std::string_view text, sim::DiskGeometry& geometry);
// FN[@CYL[,HEAD]][#N]: FN hex (05, 08, 0C or 11), the rest decimal.
std::string ParseFault(std::string_view text, sim::DiskFault& fault);

}  // namespace pcsim
