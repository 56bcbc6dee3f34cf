// The trace lines that pcsim writes for the formatter's disk requests:
// `AH=11 AL=01 CH=00 CL=01 DH=00 DL=80 CF=0`, and for 05h the sector table.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

namespace physfmt_test {

using Trace = std::vector<std::string>;

// The table of a 17-sector track in interleave 5, slot by slot, as the
// (flag, sector) pairs the trace shows.
inline const std::string Table17 =
    "0001"
    "0008"
    "000F"
    "0005"
    "000C"
    "0002"
    "0009"
    "0010"
    "0006"
    "000D"
    "0003"
    "000A"
    "0011"
    "0007"
    "000E"
    "0004"
    "000B";

// A table from its sector numbers, slot by slot, all flagged good.
std::string TableOf(const std::vector<int>& sectors);

std::string RequestLine(uint8_t ah, uint8_t al, uint8_t ch, uint8_t cl, uint8_t dh, uint8_t dl,
                        bool carry);

// `drive` is the BIOS drive number, 80h or 81h.
std::string Recalibrate(uint8_t drive, bool carry = false);
std::string Seek(int cylinder, uint8_t drive, bool carry = false);
std::string Parameters(uint8_t drive, bool carry = false);

struct Track {
    int cylinder;
    int head;
};

// The 05h requests of a whole-disk format of `cylinders` x `heads` tracks of
// `sectors` sectors, in order; with `failing` the list ends at that track,
// whose request comes back with the carry.
Trace FormatRequests(uint8_t drive, int cylinders, int heads, int sectors, const std::string& table,
                     const Track* failing = nullptr);

// The requests of a run that succeeds on a drive of this geometry.
Trace WholeRun(uint8_t drive, int cylinders, int heads, int sectors, const std::string& table);

// Joins several pieces of a trace.
Trace Concat(std::initializer_list<Trace> pieces);

// The first line where two traces differ, or an empty text when they agree.
std::string DescribeTraceDifference(const Trace& expected, const Trace& actual);

}  // namespace physfmt_test
