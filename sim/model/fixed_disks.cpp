#include "sim/model/fixed_disks.h"

namespace sim {
namespace {

bool Fail(DiskRegisters& registers, uint8_t status) {
    registers.ah = status;
    return true;
}

bool Succeed(DiskRegisters& registers) {
    registers.ah = 0;
    return false;
}

}  // namespace

FixedDisk& FixedDisks::Install(DiskGeometry geometry, std::unique_ptr<DiskImage> image) {
    drives.push_back(std::make_unique<FixedDisk>());
    FixedDisk& disk = *drives.back();
    disk.geometry = geometry;
    disk.image = std::move(image);
    return disk;
}

FixedDisk* FixedDisks::Find(uint8_t dl) {
    if (dl < 0x80 || dl - 0x80 >= Count()) return nullptr;
    return drives[dl - 0x80].get();
}

bool disk_1305(FixedDisks& disks, DiskRegisters& registers) {
    FixedDisk* disk = disks.Find(registers.dl);
    if (!disk) return Fail(registers, FixedDisks::BadCommand);
    const DiskGeometry& g = disk->geometry;
    uint16_t cylinder = registers.Cylinder();
    if (cylinder >= g.cylinders || registers.dh >= g.heads)
        return Fail(registers, FixedDisks::SectorNotFound);
    if (disk->image && g.sectors > 0) {
        uint64_t track = uint64_t(cylinder) * g.heads + registers.dh;
        size_t length = size_t(g.sectors) * 512;
        std::string error;
        if (!disk->image->Zero(track * length, length, error)) {
            disks.ioErrors.push_back(error);
            return Fail(registers, FixedDisks::WriteFault);
        }
    }
    ++disk->tracksFormatted;
    if (disks.observer) {
        int drive = registers.dl - 0x80;
        disks.observer(
            DiskActivity{drive, cylinder, registers.dh, disk->tracksFormatted, g.Tracks()});
    }
    return Succeed(registers);
}

bool disk_1308(FixedDisks& disks, DiskRegisters& registers) {
    FixedDisk* disk = disks.Find(registers.dl);
    if (!disk) return Fail(registers, FixedDisks::DriveParametersError);
    const DiskGeometry& g = disk->geometry;
    uint16_t highest = uint16_t(g.cylinders - 1);
    registers.ch = uint8_t(highest & 0xFF);
    registers.cl = uint8_t(((highest >> 2) & 0xC0) | (g.sectors & 0x3F));
    registers.dh = uint8_t(g.heads - 1);
    registers.dl = uint8_t(disks.Count());
    return Succeed(registers);
}

bool disk_130c(FixedDisks& disks, DiskRegisters& registers) {
    // Any cylinder the packed form can name is reachable by the heads.
    if (!disks.Find(registers.dl)) return Fail(registers, FixedDisks::BadCommand);
    return Succeed(registers);
}

bool disk_1311(FixedDisks& disks, DiskRegisters& registers) {
    if (!disks.Find(registers.dl)) return Fail(registers, FixedDisks::BadCommand);
    return Succeed(registers);
}

bool FixedDisks::Injected(const DiskRegisters& registers) {
    bool fails = false;
    for (DiskFault& fault : faults) {
        if (fault.function != registers.ah) continue;
        if (fault.cylinder && *fault.cylinder != registers.Cylinder()) continue;
        if (fault.head && *fault.head != registers.dh) continue;
        ++fault.matched;
        if (!fault.nth || *fault.nth == fault.matched) fails = true;
    }
    return fails;
}

bool FixedDisks::Request(DiskRegisters& registers) {
    DiskRequestRecord record;
    record.registers = registers;
    record.registers.esBx = nullptr;
    if (registers.ah == 0x05 && registers.esBx) {
        FixedDisk* disk = Find(registers.dl);
        size_t length = disk ? size_t(disk->geometry.sectors) * 2 : 0;
        record.table.assign(registers.esBx, registers.esBx + length);
    }

    bool carry;
    if (Injected(registers)) {
        carry = Fail(registers, registers.ah == 0x08 ? DriveParametersError : ControllerFailure);
    } else {
        switch (registers.ah) {
            case 0x05:
                carry = disk_1305(*this, registers);
                break;
            case 0x08:
                carry = disk_1308(*this, registers);
                break;
            case 0x0C:
                carry = disk_130c(*this, registers);
                break;
            case 0x11:
                carry = disk_1311(*this, registers);
                break;
            default:
                carry = Fail(registers, BadCommand);
                break;
        }
    }
    record.carry = carry;
    record.status = registers.ah;
    log.push_back(std::move(record));
    return carry;
}

bool FixedDisks::FlushImages(std::string& errors) {
    bool ok = true;
    for (auto& disk : drives) {
        std::string error;
        if (disk->image && !disk->image->Flush(error)) {
            ok = false;
            errors += error + "\n";
        }
    }
    return ok;
}

}  // namespace sim
