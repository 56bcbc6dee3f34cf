// The fixed disks of the machine (BIOS drives 80h and 81h) and the BIOS
// fixed-disk services (int 13h) the formatter uses: 05h format track, 08h
// get drive parameters, 0Ch seek and 11h recalibrate. Every request is
// logged; requests can be made to fail; a drive may keep its sectors in a
// raw image, which formatting a track zero-fills.
#pragma once
#include <stdint.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/fixed_disk_registers.h"
#include "sim/model/disk_image.h"

namespace sim {

struct DiskGeometry {
    uint16_t cylinders = 615;  // 1 to 1024
    uint8_t heads = 4;         // 1 to 16
    uint8_t sectors = 17;      // per track, 0 to 63
    uint32_t Tracks() const { return uint32_t(cylinders) * heads; }
    uint64_t Bytes() const { return uint64_t(Tracks()) * sectors * 512; }
};

// The registers of one int 13h request: the platform's own structure, so
// that the host build hands the program's request to the model as it is.
// The handlers write back what each function returns (AH always; CH, CL,
// DH, DL for 08h).
using DiskRegisters = platform::fixed_disk::Registers;

// One request as the program made it, and what it got back.
struct DiskRequestRecord {
    DiskRegisters registers;  // as set by the program (esBx not kept valid)
    bool carry = false;
    uint8_t status = 0;          // AH returned
    std::vector<uint8_t> table;  // 05h: the first 2 x sectors bytes at ES:BX
};

// A request that fails on purpose: function `function`, when the request's
// cylinder (and head) are these; with `nth`, only the nth matching request.
struct DiskFault {
    uint8_t function = 0;
    std::optional<uint16_t> cylinder;
    std::optional<uint8_t> head;
    std::optional<uint32_t> nth;
    uint32_t matched = 0;  // matching requests seen so far
};

// Reported after each track formatted, for front ends that show progress.
struct DiskActivity {
    int drive = 0;  // 0 or 1
    uint16_t cylinder = 0;
    uint8_t head = 0;
    uint32_t tracksDone = 0;
    uint32_t tracksTotal = 0;
};

struct FixedDisk {
    DiskGeometry geometry;
    std::unique_ptr<DiskImage> image;  // none: the sectors are not kept
    uint32_t tracksFormatted = 0;
};

class FixedDisks {
  public:
    // BIOS status codes the model returns.
    static constexpr uint8_t BadCommand = 0x01;
    static constexpr uint8_t SectorNotFound = 0x04;
    static constexpr uint8_t DriveParametersError = 0x07;
    static constexpr uint8_t ControllerFailure = 0x20;
    static constexpr uint8_t WriteFault = 0xCC;

    // Adds the next drive (at most two).
    FixedDisk& Install(DiskGeometry geometry, std::unique_ptr<DiskImage> image = nullptr);
    int Count() const { return int(drives.size()); }
    FixedDisk& Drive(int index) { return *drives[index]; }
    // The drive a BIOS drive number names, or none.
    FixedDisk* Find(uint8_t dl);

    // int 13h: serves the request, logs it, returns the carry.
    bool Request(DiskRegisters& registers);

    // Flushes every image; false with the messages when one fails.
    bool FlushImages(std::string& errors);

    std::vector<DiskFault> faults;
    std::vector<DiskRequestRecord> log;
    std::function<void(const DiskActivity&)> observer;
    // Image I/O errors met while serving requests (each also failed its request).
    std::vector<std::string> ioErrors;

  private:
    bool Injected(const DiskRegisters& registers);
    std::vector<std::unique_ptr<FixedDisk>> drives;
};

// The handlers, one per function; each returns the carry.
bool disk_1305(FixedDisks& disks, DiskRegisters& registers);
bool disk_1308(FixedDisks& disks, DiskRegisters& registers);
bool disk_130c(FixedDisks& disks, DiskRegisters& registers);
bool disk_1311(FixedDisks& disks, DiskRegisters& registers);

}  // namespace sim
