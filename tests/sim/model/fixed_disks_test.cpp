// The BIOS fixed-disk services of the model: parameters, the reach of seek,
// recalibrate and format, absent drives, the request log and injected faults.
#include <gtest/gtest.h>

#include "sim/model/fixed_disks.h"

namespace {

using sim::DiskFault;
using sim::DiskGeometry;
using sim::DiskRegisters;
using sim::FixedDisks;

DiskRegisters Request(uint8_t ah, uint8_t dl, uint16_t cylinder = 0, uint8_t head = 0,
                      uint8_t* table = nullptr) {
    DiskRegisters r;
    r.ah = ah;
    r.al = ah == 0x05 ? 5 : 1;
    r.ch = uint8_t(cylinder & 0xFF);
    r.cl = uint8_t(((cylinder >> 2) & 0xC0) | 0x11);
    r.dh = head;
    r.dl = dl;
    r.esBx = table;
    return r;
}

TEST(FixedDisks, ParametersReportHighestCylinderAsCountMinusOne) {
    struct Case {
        DiskGeometry geometry;
        uint8_t ch, cl, dh;
    };
    const Case cases[] = {
        {{615, 4, 17}, 0x66, 0x91, 3},  // 614 = 266h
        {{1024, 16, 17}, 0xFF, 0xD1, 15}, {{1, 1, 63}, 0x00, 0x3F, 0},
        {{306, 4, 0}, 0x31, 0x40, 3},  // 305 = 131h; a count of 0 stays 0
        {{257, 2, 26}, 0x00, 0x5A, 1},
    };
    for (const Case& c : cases) {
        FixedDisks disks;
        disks.Install(c.geometry);
        disks.Install(DiskGeometry{});
        DiskRegisters r = Request(0x08, 0x80);
        EXPECT_FALSE(disks.Request(r));
        EXPECT_EQ(r.ah, 0);
        EXPECT_EQ(r.ch, c.ch) << c.geometry.cylinders;
        EXPECT_EQ(r.cl, c.cl) << c.geometry.cylinders;
        EXPECT_EQ(r.dh, c.dh);
        EXPECT_EQ(r.dl, 2);  // fixed disks installed
    }
}

TEST(FixedDisks, EveryRequestToAnAbsentDriveFails) {
    for (int installed = 0; installed <= 2; ++installed) {
        FixedDisks disks;
        for (int d = 0; d < installed; ++d) disks.Install(DiskGeometry{});
        uint8_t table[512] = {};
        for (uint8_t dl :
             {uint8_t(0x80 + installed), uint8_t(0x82), uint8_t(0x00), uint8_t(0x7F)}) {
            if (dl < 0x80 + installed && dl >= 0x80) continue;
            for (uint8_t fn : {0x05, 0x08, 0x0C, 0x11}) {
                DiskRegisters r = Request(fn, dl, 0, 0, table);
                EXPECT_TRUE(disks.Request(r))
                    << installed << " drives, DL " << int(dl) << " AH " << int(fn);
                EXPECT_NE(r.ah, 0);
                if (fn == 0x08) {
                    EXPECT_EQ(r.ah, 0x07);
                }
            }
        }
    }
}

TEST(FixedDisks, SeekAndRecalibrateReachEveryCylinderThePackedFormNames) {
    FixedDisks disks;
    disks.Install(DiskGeometry{615, 4, 17});
    for (uint16_t cylinder : {0, 614, 615, 640, 1023}) {
        for (uint8_t fn : {0x0C, 0x11}) {
            DiskRegisters r = Request(fn, 0x80, cylinder);
            EXPECT_FALSE(disks.Request(r)) << int(fn) << " at " << cylinder;
        }
    }
}

TEST(FixedDisks, FormatOutsideTheGeometryFails) {
    struct Case {
        uint16_t cylinder;
        uint8_t head;
        bool carry;
    };
    const Case cases[] = {{0, 0, false}, {614, 3, false}, {615, 0, true},
                          {0, 4, true},  {1023, 0, true}, {0, 16, true}};
    for (const Case& c : cases) {
        FixedDisks disks;
        disks.Install(DiskGeometry{615, 4, 17});
        uint8_t table[512] = {};
        DiskRegisters r = Request(0x05, 0x80, c.cylinder, c.head, table);
        EXPECT_EQ(disks.Request(r), c.carry) << c.cylinder << "/" << int(c.head);
        EXPECT_EQ(r.ah != 0, c.carry);
        EXPECT_EQ(disks.Drive(0).tracksFormatted, c.carry ? 0u : 1u);
    }
}

TEST(FixedDisks, LogKeepsRegistersAsSetAndTheTableOfFormatRequests) {
    FixedDisks disks;
    disks.Install(DiskGeometry{615, 4, 26});
    uint8_t table[512];
    for (int i = 0; i < 512; ++i) table[i] = uint8_t(i);
    DiskRegisters format = Request(0x05, 0x80, 300, 2, table);
    DiskRegisters parameters = Request(0x08, 0x80);
    disks.Request(format);
    disks.Request(parameters);
    ASSERT_EQ(disks.log.size(), 2u);
    const sim::DiskRequestRecord& f = disks.log[0];
    EXPECT_EQ(f.registers.ah, 0x05);
    EXPECT_EQ(f.registers.al, 5);
    EXPECT_EQ(f.registers.ch, 300 & 0xFF);
    EXPECT_EQ(f.registers.cl, 0x51);
    EXPECT_EQ(f.registers.dh, 2);
    EXPECT_FALSE(f.carry);
    ASSERT_EQ(f.table.size(), 52u);  // 2 x 26 sectors
    EXPECT_EQ(f.table[51], 51);
    // 08h is logged with its inputs, not with what it returned.
    EXPECT_EQ(disks.log[1].registers.ch, 0x00);
    EXPECT_EQ(disks.log[1].registers.cl, 0x11);
    EXPECT_TRUE(disks.log[1].table.empty());
}

TEST(FixedDisks, InjectedFaultsMatchFunctionPlaceAndCount) {
    struct Step {
        uint8_t fn;
        uint16_t cylinder;
        uint8_t head;
    };
    // Requests in order, then which of them fail, for each fault.
    const Step steps[] = {{0x11, 0, 0},   {0x11, 0, 0},   {0x0C, 640, 0}, {0x0C, 0, 0},
                          {0x05, 100, 1}, {0x05, 100, 2}, {0x05, 100, 2}, {0x0C, 0, 0}};
    struct Case {
        const char* name;
        DiskFault fault;
        std::vector<bool> carries;
    };
    auto fault = [](uint8_t fn, std::optional<uint16_t> cyl, std::optional<uint8_t> head,
                    std::optional<uint32_t> nth) {
        DiskFault f;
        f.function = fn;
        f.cylinder = cyl;
        f.head = head;
        f.nth = nth;
        return f;
    };
    const Case cases[] = {
        {"every recalibration", fault(0x11, {}, {}, {}), {1, 1, 0, 0, 0, 0, 0, 0}},
        {"first recalibration", fault(0x11, {}, {}, 1), {1, 0, 0, 0, 0, 0, 0, 0}},
        {"second seek to 0", fault(0x0C, 0, {}, 2), {0, 0, 0, 0, 0, 0, 0, 1}},
        {"seek to 640", fault(0x0C, 640, {}, {}), {0, 0, 1, 0, 0, 0, 0, 0}},
        {"format at 100,2", fault(0x05, 100, 2, {}), {0, 0, 0, 0, 0, 1, 1, 0}},
        {"format at 100", fault(0x05, 100, {}, 2), {0, 0, 0, 0, 0, 1, 0, 0}},
        {"no such request", fault(0x05, 101, {}, {}), {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        FixedDisks disks;
        disks.Install(DiskGeometry{615, 4, 17});
        disks.faults.push_back(c.fault);
        uint8_t table[512] = {};
        std::vector<bool> carries;
        for (const Step& s : steps) {
            DiskRegisters r = Request(s.fn, 0x80, s.cylinder, s.head, table);
            carries.push_back(disks.Request(r));
        }
        EXPECT_EQ(carries, c.carries) << c.name;
    }
}

TEST(FixedDisks, SeveralFaultsCountIndependently) {
    FixedDisks disks;
    disks.Install(DiskGeometry{});
    DiskFault first, second;
    first.function = second.function = 0x11;
    first.nth = 1;
    second.nth = 3;
    disks.faults = {first, second};
    std::vector<bool> carries;
    for (int i = 0; i < 4; ++i) {
        DiskRegisters r = Request(0x11, 0x80);
        carries.push_back(disks.Request(r));
    }
    EXPECT_EQ(carries, (std::vector<bool>{true, false, true, false}));
}

TEST(FixedDisks, ObserverSeesEachTrackFormatted) {
    FixedDisks disks;
    disks.Install(DiskGeometry{2, 2, 17});
    std::vector<sim::DiskActivity> seen;
    disks.observer = [&](const sim::DiskActivity& a) {
        seen.push_back(a);
    };
    uint8_t table[512] = {};
    for (uint16_t c = 0; c < 2; ++c)
        for (uint8_t h = 0; h < 2; ++h) {
            DiskRegisters r = Request(0x05, 0x80, c, h, table);
            disks.Request(r);
        }
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3].cylinder, 1);
    EXPECT_EQ(seen[3].head, 1);
    EXPECT_EQ(seen[3].tracksDone, 4u);
    EXPECT_EQ(seen[3].tracksTotal, 4u);
}

}  // namespace
