// Formatting a track on a disk with an image: only that track is zero-filled,
// a failed request writes nothing, an image that cannot be written fails the
// request; and the refusals of an image file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "sim/model/fixed_disks.h"

namespace {

using sim::DiskGeometry;
using sim::DiskRegisters;
using sim::FixedDisks;

constexpr DiskGeometry Small{4, 3, 17};
constexpr size_t TrackBytes = 17 * 512;

bool Format(FixedDisks& disks, uint16_t cylinder, uint8_t head) {
    static uint8_t table[512] = {};
    DiskRegisters r;
    r.ah = 0x05;
    r.al = 5;
    r.ch = uint8_t(cylinder);
    r.cl = uint8_t(((cylinder >> 2) & 0xC0) | 17);
    r.dh = head;
    r.dl = 0x80;
    r.esBx = table;
    return disks.Request(r);
}

// The zeroed bytes of the image as [first, end) ranges.
std::vector<std::pair<size_t, size_t>> ZeroRuns(const std::vector<uint8_t>& bytes) {
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != 0) continue;
        size_t start = i;
        while (i < bytes.size() && bytes[i] == 0) ++i;
        runs.push_back({start, i});
    }
    return runs;
}

TEST(DiskImage, FormatZeroFillsExactlyThatTrack) {
    FixedDisks disks;
    auto image = std::make_unique<sim::MemoryImage>(Small.Bytes(), 0xE5);
    sim::MemoryImage* memory = image.get();
    disks.Install(Small, std::move(image));
    EXPECT_FALSE(Format(disks, 2, 1));
    const size_t track = 2 * 3 + 1;
    EXPECT_EQ(
        ZeroRuns(memory->bytes),
        (std::vector<std::pair<size_t, size_t>>{{track * TrackBytes, (track + 1) * TrackBytes}}));
}

TEST(DiskImage, FailedFormatWritesNothing) {
    struct Case {
        const char* name;
        uint16_t cylinder;
        uint8_t head;
        bool inject;
    };
    const Case cases[] = {{"injected fault", 1, 1, true},
                          {"cylinder past the end", 4, 0, false},
                          {"head past the last", 0, 3, false}};
    for (const Case& c : cases) {
        FixedDisks disks;
        auto image = std::make_unique<sim::MemoryImage>(Small.Bytes(), 0xE5);
        sim::MemoryImage* memory = image.get();
        disks.Install(Small, std::move(image));
        if (c.inject) {
            sim::DiskFault fault;
            fault.function = 0x05;
            disks.faults.push_back(fault);
        }
        EXPECT_TRUE(Format(disks, c.cylinder, c.head)) << c.name;
        EXPECT_TRUE(ZeroRuns(memory->bytes).empty()) << c.name;
    }
}

TEST(DiskImage, ImageWriteErrorFailsTheRequestAndIsKept) {
    struct Case {
        const char* name;
        uint64_t writesAllowed, capacity;
    };
    const Case cases[] = {{"full after two tracks", 2, UINT64_MAX},
                          {"short image", UINT64_MAX, 2 * TrackBytes + 100}};
    for (const Case& c : cases) {
        FixedDisks disks;
        auto failing =
            std::make_unique<sim::FailingImage>(std::make_unique<sim::MemoryImage>(Small.Bytes()));
        failing->writesAllowed = c.writesAllowed;
        failing->capacity = c.capacity;
        disks.Install(Small, std::move(failing));
        std::vector<bool> carries;
        for (uint8_t head = 0; head < 3; ++head) carries.push_back(Format(disks, 0, head));
        EXPECT_EQ(carries, (std::vector<bool>{false, false, true})) << c.name;
        EXPECT_EQ(disks.log.back().status, FixedDisks::WriteFault);
        EXPECT_EQ(disks.ioErrors.size(), 1u) << c.name;
        EXPECT_EQ(disks.Drive(0).tracksFormatted, 2u);
    }
}

TEST(DiskImage, FlushErrorIsReported) {
    FixedDisks disks;
    auto failing =
        std::make_unique<sim::FailingImage>(std::make_unique<sim::MemoryImage>(Small.Bytes()));
    failing->flushFails = true;
    disks.Install(Small, std::move(failing));
    std::string errors;
    EXPECT_FALSE(disks.FlushImages(errors));
    EXPECT_NE(errors.find("flush"), std::string::npos);
}

class ImageFileTest : public testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("model-image-" + std::to_string(getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Path(const char* name) const { return (dir / name).string(); }
    std::filesystem::path dir;
};

TEST_F(ImageFileTest, AbsentImageIsCreatedAtTheGeometrysSize) {
    std::string error;
    auto image = sim::OpenImageFile(Path("new.img"), Small.Bytes(), error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(std::filesystem::file_size(Path("new.img")), Small.Bytes());
}

TEST_F(ImageFileTest, FormatWritesThroughToTheFileAndNothingElse) {
    {
        std::ofstream out(Path("disk.img"), std::ios::binary);
        std::vector<char> fill(Small.Bytes(), char(0xF6));
        out.write(fill.data(), std::streamsize(fill.size()));
    }
    std::string error;
    FixedDisks disks;
    disks.Install(Small, sim::OpenImageFile(Path("disk.img"), Small.Bytes(), error));
    ASSERT_TRUE(disks.Drive(0).image) << error;
    EXPECT_FALSE(Format(disks, 3, 2));
    // Read the file behind the model's back: the write is there without a flush.
    std::ifstream in(Path("disk.img"), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    const size_t track = 3 * 3 + 2;
    EXPECT_EQ(ZeroRuns(bytes),
              (std::vector<std::pair<size_t, size_t>>{{track * TrackBytes, bytes.size()}}));
    EXPECT_TRUE(disks.FlushImages(error)) << error;
}

TEST_F(ImageFileTest, TrackOfNoSectorsFormatsWithoutTouchingTheFile) {
    const DiskGeometry empty{2, 1, 0};
    std::string error;
    FixedDisks disks;
    disks.Install(empty, sim::OpenImageFile(Path("empty.img"), empty.Bytes(), error));
    ASSERT_TRUE(disks.Drive(0).image) << error;
    EXPECT_FALSE(Format(disks, 1, 0)) << (disks.ioErrors.empty() ? "" : disks.ioErrors[0]);
    EXPECT_EQ(std::filesystem::file_size(Path("empty.img")), 0u);
}

TEST_F(ImageFileTest, RefusesWrongSizeNonRegularAndUnopenable) {
    { std::ofstream(Path("short.img"), std::ios::binary) << "abc"; }
    std::filesystem::create_directory(Path("dir.img"));
    struct Case {
        const char* name;
        std::string path;
        const char* says;
    };
    const Case cases[] = {
        {"size differs", Path("short.img"), "bytes"},
        {"a directory", Path("dir.img"), "not a regular file"},
        {"a device", "/dev/null", "not a regular file"},
        {"cannot be created", Path("missing/x.img"), "cannot create"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(sim::OpenImageFile(c.path, Small.Bytes(), error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
    EXPECT_EQ(std::filesystem::file_size(Path("short.img")), 3u);  // left as it was
}

TEST_F(ImageFileTest, RefusesAnImageThatCannotBeOpenedForWriting) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
    { std::ofstream(Path("ro.img"), std::ios::binary) << std::string(Small.Bytes(), '\0'); }
    chmod(Path("ro.img").c_str(), 0444);
    std::string error;
    EXPECT_FALSE(sim::OpenImageFile(Path("ro.img"), Small.Bytes(), error));
    EXPECT_NE(error.find("for writing"), std::string::npos) << error;
}

}  // namespace
