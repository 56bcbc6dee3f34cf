// The usage text exactly as it reaches standard output.
#pragma once

namespace trailmod_test {

inline constexpr char UsageOutput[] =
    "\r\nUsage:  TRAILMOD  +newpath\r\n"
    "            to Add newpath to the current path setting\r\n"
    "        TRAILMOD  -oldpath\r\n"
    "            to Remove oldpath from the current path setting\r\n\r\n"
    "    Where newpath & oldpath must be valid paths.\r\n\r\n";

}  // namespace trailmod_test
