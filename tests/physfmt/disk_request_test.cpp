// A request packed from the shared DiskRequest into the BIOS registers, and
// its outcome in `failed`.
#include <gtest/gtest.h>

#include "physfmt/disk/disk_command_block.h"
#include "physfmt/disk/disk_request.h"
#include "sim/model/machine.h"

namespace {

using namespace physfmt::disk;

struct PackingCase {
    int16_t drive, command, cylinder;
    uint8_t ah, ch, cl, dl;
};

// `registers` of the one request a DiskRequest makes on a two-disk machine.
sim::DiskRequestRecord IssueOnce(int16_t drive, int16_t command, int16_t cylinder) {
    sim::Machine machine;
    machine.disks.Install(sim::DiskGeometry{});
    machine.disks.Install(sim::DiskGeometry{});
    diskRequest = DiskRequest{drive, cylinder, command, 1};
    const sim::RunOutcome outcome = sim::RunProgram(machine, [] { IssueDiskRequest(); });
    EXPECT_EQ(outcome.end, sim::RunEnd::Returned);
    EXPECT_EQ(machine.disks.log.size(), 1u);
    EXPECT_EQ(diskRequest.failed, 0);
    return machine.disks.log.empty() ? sim::DiskRequestRecord{} : machine.disks.log.front();
}

TEST(IssueDiskRequest, PacksTheCylinderIntoChAndClWithSector1) {
    const PackingCase cases[] = {
        {0, 17, 0, 0x11, 0x00, 0x01, 0x80},    {1, 17, 0, 0x11, 0x00, 0x01, 0x81},
        {0, 12, 640, 0x0C, 0x80, 0x81, 0x80},  {0, 12, 0, 0x0C, 0x00, 0x01, 0x80},
        {0, 12, 1023, 0x0C, 0xFF, 0xC1, 0x80}, {0, 12, 255, 0x0C, 0xFF, 0x01, 0x80},
        {0, 12, 256, 0x0C, 0x00, 0x41, 0x80},  {1, 12, 512, 0x0C, 0x00, 0x81, 0x81},
        {0, 12, 768, 0x0C, 0x00, 0xC1, 0x80},  {0, 12, 614, 0x0C, 0x66, 0x81, 0x80},
    };
    for (const PackingCase& c : cases) {
        const sim::DiskRequestRecord record = IssueOnce(c.drive, c.command, c.cylinder);
        const sim::DiskRegisters& r = record.registers;
        SCOPED_TRACE(testing::Message() << "drive " << c.drive << " command " << c.command
                                        << " cylinder " << c.cylinder);
        EXPECT_EQ(r.ah, c.ah);
        EXPECT_EQ(r.al, 0x01);
        EXPECT_EQ(r.ch, c.ch);
        EXPECT_EQ(r.cl, c.cl);
        EXPECT_EQ(r.dh, 0x00);
        EXPECT_EQ(r.dl, c.dl);
    }
}

TEST(IssueDiskRequest, FillsTheBlockPositionByPosition) {
    IssueOnce(1, 12, 640);
    const uint8_t expected[7] = {0x0C, 0x01, 0x00, 0x80, 0x02, 0x01, 0x01};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(diskCommandArea.block.bytes[i], expected[i]) << "position " << i + 1;
    }
}

TEST(IssueDiskRequest, FailedFollowsTheCarryOfEachRequest) {
    sim::Machine machine;
    machine.disks.Install(sim::DiskGeometry{});
    machine.disks.faults.push_back(sim::DiskFault{0x11, {}, {}, 1});
    std::vector<int16_t> outcomes;
    const sim::RunOutcome outcome = sim::RunProgram(machine, [&] {
        for (int i = 0; i < 3; ++i) {
            diskRequest = DiskRequest{0, 0, 17, static_cast<int16_t>(i == 0 ? 0 : 1)};
            IssueDiskRequest();
            outcomes.push_back(diskRequest.failed);
        }
        // A drive the BIOS does not serve comes back with the carry.
        diskRequest = DiskRequest{1, 0, 12, 0};
        IssueDiskRequest();
        outcomes.push_back(diskRequest.failed);
    });
    ASSERT_EQ(outcome.end, sim::RunEnd::Returned);
    EXPECT_EQ(outcomes, (std::vector<int16_t>{1, 0, 0, 1}));
}

TEST(IssueDiskRequest, TheFormatCommandGoesToTheWholeDiskFormat) {
    sim::Machine machine;
    machine.disks.Install(sim::DiskGeometry{2, 1, 17});
    StoreBlockByte(diskCommandArea.block, block_position::count, 0x5A);
    diskRequest = DiskRequest{0, 0, 5, 1};
    const sim::RunOutcome outcome = sim::RunProgram(machine, [] { IssueDiskRequest(); });
    ASSERT_EQ(outcome.end, sim::RunEnd::Returned);
    ASSERT_EQ(machine.disks.log.size(), 3u);
    EXPECT_EQ(machine.disks.log[0].registers.ah, 0x08);
    EXPECT_EQ(machine.disks.log[1].registers.ah, 0x05);
    EXPECT_EQ(machine.disks.log[2].registers.ah, 0x05);
    EXPECT_EQ(diskRequest.failed, 0);
    // The block was packed but not used, so its count kept what it held.
    EXPECT_EQ(diskCommandArea.block.bytes[0], 0x05);
    EXPECT_EQ(diskCommandArea.block.bytes[6], 0x5A);
}

}  // namespace
