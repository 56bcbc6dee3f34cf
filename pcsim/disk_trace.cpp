#include "pcsim/disk_trace.h"

namespace pcsim {
namespace {

void Hex(std::string& out, uint8_t value) {
    static const char HexDigits[] = "0123456789ABCDEF";
    out += HexDigits[value >> 4];
    out += HexDigits[value & 15];
}

void Field(std::string& out, const char* name, uint8_t value) {
    out += name;
    out += '=';
    Hex(out, value);
    out += ' ';
}

}  // namespace

std::string TraceLine(const sim::DiskRequestRecord& record) {
    const sim::DiskRegisters& r = record.registers;
    bool parameters = r.ah == 0x08;
    std::string out;
    Field(out, "AH", r.ah);
    Field(out, "AL", parameters ? 0 : r.al);
    Field(out, "CH", parameters ? 0 : r.ch);
    Field(out, "CL", parameters ? 0 : r.cl);
    Field(out, "DH", parameters ? 0 : r.dh);
    Field(out, "DL", r.dl);
    out += record.carry ? "CF=1" : "CF=0";
    if (r.ah == 0x05) {
        out += " TABLE=";
        for (uint8_t b : record.table) Hex(out, b);
    }
    return out;
}

std::string DiskTrace(const std::vector<sim::DiskRequestRecord>& log) {
    std::string out;
    for (const auto& record : log) out += TraceLine(record) + "\n";
    return out;
}

}  // namespace pcsim
