#include "expected_trace.h"

#include <cstdio>
#include <sstream>

namespace physfmt_test {

std::string TableOf(const std::vector<int>& sectors) {
    std::string table;
    for (int sector : sectors) {
        char pair[5];
        std::snprintf(pair, sizeof pair, "00%02X", sector);
        table += pair;
    }
    return table;
}

std::string RequestLine(uint8_t ah, uint8_t al, uint8_t ch, uint8_t cl, uint8_t dh, uint8_t dl,
                        bool carry) {
    char line[64];
    std::snprintf(line, sizeof line, "AH=%02X AL=%02X CH=%02X CL=%02X DH=%02X DL=%02X CF=%d", ah,
                  al, ch, cl, dh, dl, carry ? 1 : 0);
    return line;
}

static uint8_t CylinderLow(int cylinder) { return static_cast<uint8_t>(cylinder & 0xFF); }
static uint8_t CylinderSector(int cylinder, int sector) {
    return static_cast<uint8_t>(((cylinder >> 8) << 6) | sector);
}

std::string Recalibrate(uint8_t drive, bool carry) {
    return RequestLine(0x11, 0x01, 0x00, 0x01, 0x00, drive, carry);
}

std::string Seek(int cylinder, uint8_t drive, bool carry) {
    return RequestLine(0x0C, 0x01, CylinderLow(cylinder), CylinderSector(cylinder, 1), 0x00, drive,
                       carry);
}

std::string Parameters(uint8_t drive, bool carry) {
    return RequestLine(0x08, 0x00, 0x00, 0x00, 0x00, drive, carry);
}

Trace FormatRequests(uint8_t drive, int cylinders, int heads, int sectors, const std::string& table,
                     const Track* failing) {
    Trace trace;
    for (int cylinder = 0; cylinder < cylinders; ++cylinder) {
        for (int head = 0; head < heads; ++head) {
            const bool fails =
                failing != nullptr && failing->cylinder == cylinder && failing->head == head;
            trace.push_back(RequestLine(0x05, 0x05, CylinderLow(cylinder),
                                        CylinderSector(cylinder, sectors),
                                        static_cast<uint8_t>(head), drive, fails) +
                            " TABLE=" + table);
            if (fails) {
                return trace;
            }
        }
    }
    return trace;
}

Trace WholeRun(uint8_t drive, int cylinders, int heads, int sectors, const std::string& table) {
    return Concat({{Recalibrate(drive), Seek(640, drive), Seek(0, drive), Parameters(drive)},
                   FormatRequests(drive, cylinders, heads, sectors, table),
                   {Seek(0, drive)}});
}

Trace Concat(std::initializer_list<Trace> pieces) {
    Trace all;
    for (const Trace& piece : pieces) {
        all.insert(all.end(), piece.begin(), piece.end());
    }
    return all;
}

std::string DescribeTraceDifference(const Trace& expected, const Trace& actual) {
    const size_t common = expected.size() < actual.size() ? expected.size() : actual.size();
    std::ostringstream out;
    for (size_t i = 0; i < common; ++i) {
        if (expected[i] != actual[i]) {
            out << "request " << i + 1 << "\n  expected " << expected[i] << "\n  actual   "
                << actual[i] << "\n";
            return out.str();
        }
    }
    if (expected.size() != actual.size()) {
        out << expected.size() << " requests expected, " << actual.size() << " traced";
        if (common < actual.size()) {
            out << "; the first extra one: " << actual[common];
        } else {
            out << "; the first missing one: " << expected[common];
        }
        out << "\n";
    }
    return out.str();
}

}  // namespace physfmt_test
