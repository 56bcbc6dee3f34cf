// Image files on filesystems that fail as real ones do: a filesystem that
// fills up during the format, and one mounted read-only. Root writes through
// any file permission, so the tests mount a small tmpfs of their own (and
// are skipped where mounting is not allowed). Both builds of the formatter
// run: the host build and, when it was built, PHYSFMT.EXE on the emulator.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr size_t TrackBytes = 17 * 512;
constexpr size_t ImageBytes = 3 * 2 * TrackBytes;  // --geometry 3,2,17
constexpr char OldContent = char(0xE5);
const std::string FailedFormat = "           FAILED FORMAT                     ";

std::string Quote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::vector<std::string> Lines(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, size_t bytes, char fill) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string data(bytes, fill);
    out.write(data.data(), std::streamsize(data.size()));
}

std::vector<std::vector<std::string>> Targets() {
    std::vector<std::vector<std::string>> targets{{"physfmt"}};
    const fs::path exe = fs::path(PCSIM_PATH).parent_path() / "dos" / "PHYSFMT.EXE";
    if (fs::exists(exe)) targets.push_back({"--cpu", "8086", "run", exe.string()});
    targets.push_back({"run", std::string(DOS386_DIR) + "/PHYSFMT.EXE"});
    return targets;
}

struct PcsimRun {
    int status = -1;
    std::vector<std::string> screen;  // the 25 rows
    std::vector<std::string> trace;
    std::string errors;
};

class ImageFileFaults : public testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/image_faults_XXXXXX";
        dir = mkdtemp(pattern);
        small = dir / "small";
        fs::create_directory(small);
        if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here";
        mounted = true;
    }
    void TearDown() override {
        if (mounted) umount2(small.c_str(), MNT_DETACH);
        fs::remove_all(dir);
    }

    PcsimRun Pcsim(const std::vector<std::string>& options,
                   const std::vector<std::string>& target) {
        const fs::path screen = dir / "screen.txt", trace = dir / "trace.txt",
                       errors = dir / "errors.txt";
        fs::remove(screen);
        fs::remove(trace);
        std::string command =
            Quote(PCSIM_PATH) + " --screen " + Quote(screen) + " --trace " + Quote(trace);
        for (const std::string& o : options) command += " " + Quote(o);
        for (const std::string& t : target) command += " " + Quote(t);
        command += " 2>" + Quote(errors);
        PcsimRun run;
        const int status = std::system(command.c_str());
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.screen = Lines(screen);
        if (run.screen.size() > 25) run.screen.resize(25);
        run.trace = Lines(trace);
        run.errors = Contents(errors);
        return run;
    }

    fs::path dir, small;
    bool mounted = false;
};

// Drive 2's image lies on a filesystem with room for a little over two
// tracks; drive 1's image lies elsewhere and must stay as it was.
TEST_F(ImageFileFaults, FullFilesystemFailsTheFormatAtTheTrackThatFindsNoRoom) {
    for (const std::vector<std::string>& target : Targets()) {
        SCOPED_TRACE(target.back());
        const fs::path first = dir / "first.img", second = small / "second.img";
        WriteFile(first, ImageBytes, OldContent);
        fs::remove(second);
        fs::remove(small / "filler");
        WriteFile(small / "filler", 40000, 'x');
        struct statvfs room;
        ASSERT_EQ(statvfs(small.c_str(), &room), 0);
        const size_t tracksWithRoom = size_t(room.f_bavail) * room.f_frsize / TrackBytes;
        ASSERT_LT(tracksWithRoom, 6u);

        const PcsimRun run =
            Pcsim({"--geometry1", "3,2,17", "--image1", first.string(), "--geometry2", "3,2,17",
                   "--image2", second.string(), "--keys", "2,Enter"},
                  target);

        EXPECT_EQ(run.status, 66) << run.errors;  // the image I/O error is a machine fault
        EXPECT_NE(run.errors.find("No space left on device"), std::string::npos) << run.errors;
        ASSERT_EQ(run.screen.size(), 25u);
        EXPECT_EQ(run.screen[18].substr(14, 45), FailedFormat);
        for (const std::string& row : run.screen)
            EXPECT_EQ(row.find("COMPLETED"), std::string::npos) << row;

        std::vector<std::string> formats;
        for (const std::string& line : run.trace) {
            EXPECT_NE(line.find("DL=81"), std::string::npos) << line;
            if (line.rfind("AH=05", 0) == 0) formats.push_back(line);
        }
        ASSERT_EQ(formats.size(), tracksWithRoom + 1);
        EXPECT_NE(formats.back().find("CF=1"), std::string::npos);
        EXPECT_EQ(run.trace.back(), formats.back()) << "a request after the failed format";
        EXPECT_EQ(Contents(first), std::string(ImageBytes, OldContent));
    }
}

TEST_F(ImageFileFaults, ImageOnReadOnlyFilesystemIsRefusedBeforeTheRun) {
    const fs::path image = small / "disk.img";
    WriteFile(image, ImageBytes, OldContent);
    ASSERT_EQ(mount("tmpfs", small.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
    for (const std::vector<std::string>& target : Targets()) {
        SCOPED_TRACE(target.back());
        const PcsimRun run = Pcsim(
            {"--geometry1", "3,2,17", "--image1", image.string(), "--keys", "1,Enter"}, target);
        EXPECT_EQ(run.status, 66);
        EXPECT_NE(run.errors.find("cannot open the image for writing"), std::string::npos)
            << run.errors;
        EXPECT_TRUE(run.trace.empty());
        EXPECT_EQ(Contents(image), std::string(ImageBytes, OldContent));
    }
}

}  // namespace
