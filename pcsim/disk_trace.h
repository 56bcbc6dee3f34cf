// The fixed-disk requests of a run, one line each: the registers as the
// program set them and the carry it got, e.g.
//   AH=11 AL=01 CH=00 CL=01 DH=00 DL=80 CF=0
// 05h adds " TABLE=" and its table bytes; 08h, whose only inputs are AH and
// DL, shows AL, CH, CL and DH as 00 so that traces of different builds agree.
#pragma once
#include <string>
#include <vector>

#include "sim/model/fixed_disks.h"

namespace pcsim {

std::string TraceLine(const sim::DiskRequestRecord& record);
std::string DiskTrace(const std::vector<sim::DiskRequestRecord>& log);

}  // namespace pcsim
