// The whole-disk format: the order of its track requests, where it ends, and
// the sector table it hands over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physfmt/disk/format_all_tracks.h"
#include "physfmt/disk/track_table.h"
#include "sim/model/machine.h"

namespace {

using namespace physfmt::disk;

struct FormatRun {
    sim::Machine machine;
    int16_t failed = -1;

    explicit FormatRun(std::vector<sim::DiskGeometry> drives,
                       std::vector<sim::DiskFault> faults = {}) {
        for (const sim::DiskGeometry& geometry : drives) {
            machine.disks.Install(geometry);
        }
        machine.disks.faults = std::move(faults);
    }
    void Format(int16_t drive, int16_t failedBefore) {
        failed = failedBefore;
        const sim::RunOutcome outcome =
            sim::RunProgram(machine, [&] { FormatAllTracks(drive, failed); });
        ASSERT_EQ(outcome.end, sim::RunEnd::Returned) << outcome.message;
    }
    const std::vector<sim::DiskRequestRecord>& Log() const { return machine.disks.log; }
};

struct TrackAt {
    int cylinder, head;
    bool operator==(const TrackAt&) const = default;
};

std::vector<TrackAt> FormattedTracks(const std::vector<sim::DiskRequestRecord>& log) {
    std::vector<TrackAt> tracks;
    for (const sim::DiskRequestRecord& record : log) {
        if (record.registers.ah == 0x05) {
            tracks.push_back({record.registers.Cylinder(), record.registers.dh});
        }
    }
    return tracks;
}

std::vector<TrackAt> AllTracks(int cylinders, int heads) {
    std::vector<TrackAt> tracks;
    for (int cylinder = 0; cylinder < cylinders; ++cylinder) {
        for (int head = 0; head < heads; ++head) {
            tracks.push_back({cylinder, head});
        }
    }
    return tracks;
}

TEST(FormatAllTracks, FormatsEveryTrackCylinderByCylinderHeadByHead) {
    struct Case {
        uint16_t cylinders;
        uint8_t heads;
    } const cases[] = {{615, 4}, {20, 1}, {1, 1}, {1024, 16}};
    for (const Case& c : cases) {
        FormatRun run({sim::DiskGeometry{c.cylinders, c.heads, 17}});
        run.Format(0, 1);
        EXPECT_EQ(run.failed, 0);
        ASSERT_EQ(run.Log().front().registers.ah, 0x08);
        EXPECT_EQ(run.Log().front().registers.dl, 0x80);
        EXPECT_TRUE(FormattedTracks(run.Log()) == AllTracks(c.cylinders, c.heads))
            << c.cylinders << " x " << int(c.heads);
        EXPECT_EQ(run.Log().size(), 1u + c.cylinders * c.heads);
    }
}

TEST(FormatAllTracks, SendsEachTrackWithItsPackedCylinderInterleaveAndTable) {
    FormatRun run({sim::DiskGeometry{1024, 1, 17}});
    run.Format(0, 0);
    ASSERT_EQ(run.failed, 0);
    struct Packed {
        int cylinder;
        uint8_t ch, cl;
    } const crossings[] = {{0, 0x00, 0x11},   {255, 0xFF, 0x11}, {256, 0x00, 0x51},
                           {511, 0xFF, 0x51}, {512, 0x00, 0x91}, {768, 0x00, 0xD1},
                           {1023, 0xFF, 0xD1}};
    for (const Packed& p : crossings) {
        const sim::DiskRegisters& r = run.Log()[1 + p.cylinder].registers;
        EXPECT_EQ(r.ch, p.ch) << "cylinder " << p.cylinder;
        EXPECT_EQ(r.cl, p.cl) << "cylinder " << p.cylinder;
    }
    const std::vector<uint8_t> table17 = {0, 1,  0, 8,  0, 15, 0, 5,  0, 12, 0, 2,
                                          0, 9,  0, 16, 0, 6,  0, 13, 0, 3,  0, 10,
                                          0, 17, 0, 7,  0, 14, 0, 4,  0, 11};
    for (size_t i = 1; i < run.Log().size(); ++i) {
        ASSERT_EQ(run.Log()[i].registers.al, Interleave);
        ASSERT_EQ(run.Log()[i].registers.dl, 0x80);
        ASSERT_EQ(run.Log()[i].table, table17) << "request " << i;
    }
}

TEST(FormatAllTracks, StopsAtTheFirstFailingTrack) {
    FormatRun run({sim::DiskGeometry{615, 4, 17}}, {sim::DiskFault{0x05, 100, 2, {}}});
    run.Format(0, 0);
    EXPECT_EQ(run.failed, 1);
    const std::vector<TrackAt> tracks = FormattedTracks(run.Log());
    ASSERT_EQ(tracks.size(), 100u * 4 + 3);
    EXPECT_TRUE((tracks.back() == TrackAt{100, 2}));
    EXPECT_TRUE(run.Log().back().carry);
}

TEST(FormatAllTracks, FailsWithoutFormattingWhenTheParametersCannotBeRead) {
    struct Case {
        const char* name;
        std::vector<sim::DiskGeometry> drives;
        int16_t drive;
        std::vector<sim::DiskFault> faults;
    } const cases[] = {
        {"second drive on a one-disk machine", {sim::DiskGeometry{}}, 1, {}},
        {"no disk", {}, 0, {}},
        {"08h fails", {sim::DiskGeometry{}}, 0, {sim::DiskFault{0x08, {}, {}, {}}}},
        {"no sectors per track", {sim::DiskGeometry{615, 4, 0}}, 0, {}},
    };
    for (const Case& c : cases) {
        FormatRun run(c.drives, c.faults);
        run.Format(c.drive, 0);
        EXPECT_EQ(run.failed, 1) << c.name;
        ASSERT_EQ(run.Log().size(), 1u) << c.name;
        EXPECT_EQ(run.Log().front().registers.ah, 0x08) << c.name;
    }
}

TEST(FormatAllTracks, UsesTheDrivesOwnSectorCountAndEndsOnItsLastCylinder) {
    struct Case {
        uint16_t cylinders;
        uint8_t heads, sectors;
    } const cases[] = {{615, 4, 26}, {667, 2, 31}, {3, 2, 63}, {5, 2, 1}, {300, 3, 10}, {2, 1, 16}};
    for (const Case& c : cases) {
        FormatRun run({sim::DiskGeometry{c.cylinders, c.heads, c.sectors}});
        run.Format(0, 1);
        SCOPED_TRACE(testing::Message()
                     << c.cylinders << " x " << int(c.heads) << " x " << int(c.sectors));
        EXPECT_EQ(run.failed, 0);
        EXPECT_TRUE(FormattedTracks(run.Log()) == AllTracks(c.cylinders, c.heads));
        const sim::DiskRegisters& last = run.Log().back().registers;
        EXPECT_EQ(last.cl & 0x3F, c.sectors);
        EXPECT_EQ(last.Cylinder(), c.cylinders - 1);
        EXPECT_EQ(run.Log().back().table.size(), 2u * c.sectors);
    }
}

TEST(FormatAllTracks, SecondDriveGetsItsOwnGeometry) {
    FormatRun run({sim::DiskGeometry{615, 4, 17}, sim::DiskGeometry{3, 2, 17}});
    run.Format(1, 1);
    EXPECT_EQ(run.failed, 0);
    EXPECT_TRUE(FormattedTracks(run.Log()) == AllTracks(3, 2));
    for (const sim::DiskRequestRecord& record : run.Log()) {
        EXPECT_EQ(record.registers.dl, 0x81);
    }
}

// The slots of each sector count, found by hand from the rule: each sector
// five slots after the previous one round the track, or the next free slot.
TEST(BuildTrackTable, PlacesSectorsFiveSlotsOnTakingTheNextFreeSlot) {
    struct Case {
        uint8_t sectors;
        std::vector<int> slots;
    } const cases[] = {
        {17, {1, 8, 15, 5, 12, 2, 9, 16, 6, 13, 3, 10, 17, 7, 14, 4, 11}},
        {26, {1,  22, 17, 12, 7,  2,  23, 18, 13, 8,  3,  24, 19,
              14, 9,  4,  25, 20, 15, 10, 5,  26, 21, 16, 11, 6}},
        {10, {1, 3, 5, 7, 9, 2, 4, 6, 8, 10}},
        {5, {1, 2, 3, 4, 5}},
        {15, {1, 4, 7, 10, 13, 2, 5, 8, 11, 14, 3, 6, 9, 12, 15}},
        {6, {1, 6, 5, 4, 3, 2}},
        {3, {1, 3, 2}},
        {2, {1, 2}},
        {1, {1}},
    };
    for (const Case& c : cases) {
        BuildTrackTable(63);  // leftovers of a larger table must not survive
        BuildTrackTable(c.sectors);
        std::vector<int> slots;
        for (int slot = 0; slot < c.sectors; ++slot) {
            EXPECT_EQ(trackTable.bytes[2 * slot], GoodSectorFlag);
            slots.push_back(trackTable.bytes[2 * slot + 1]);
        }
        EXPECT_EQ(slots, c.slots) << int(c.sectors) << " sectors";
        for (int i = 2 * c.sectors; i < TrackAreaSize; ++i) {
            ASSERT_EQ(trackTable.bytes[i], 0)
                << "byte " << i << " of the " << int(c.sectors) << "-sector table";
        }
    }
}

TEST(BuildTrackTable, PlacesEverySectorOnceForEveryCount) {
    for (int sectors = 1; sectors <= 63; ++sectors) {
        BuildTrackTable(static_cast<uint8_t>(sectors));
        std::vector<int> seen(sectors + 1, 0);
        for (int slot = 0; slot < sectors; ++slot) {
            const int sector = trackTable.bytes[2 * slot + 1];
            ASSERT_GE(sector, 1);
            ASSERT_LE(sector, sectors);
            ++seen[sector];
        }
        for (int sector = 1; sector <= sectors; ++sector) {
            EXPECT_EQ(seen[sector], 1) << "sector " << sector << " of " << sectors;
        }
    }
}

}  // namespace
