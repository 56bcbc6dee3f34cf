// The program's fixed texts, each printed as it stands.
#pragma once

namespace trailmod::messages {

inline constexpr char Usage[] =
    "\nUsage:  TRAILMOD  +newpath\n"
    "            to Add newpath to the current path setting\n"
    "        TRAILMOD  -oldpath\n"
    "            to Remove oldpath from the current path setting\n\n"
    "    Where newpath & oldpath must be valid paths.\n\n";
inline constexpr char NoPath[] = "No path is set ...\n";
inline constexpr char NotEnoughMemory[] = "not enough memory\n";
inline constexpr char ReleaseFailure[] = "Release Memory Failure\n";
inline constexpr char TooLong[] = "Path too long ...\n";
inline constexpr char InvalidCharacter[] = "Invalid character in path ...\n";
inline constexpr char NotChanged[] = "Path not changed by the command interpreter ...\n";

}  // namespace trailmod::messages
