// Result files when the filesystem fails under the write: the old file must
// stay whole and no temporary file may be left behind. The writer is given
// failing writes directly; through pcsim, the session file lies on a small
// tmpfs that fills during the write (skipped where mounting is not allowed).
#include <errno.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pcsim/result_file.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Folder {
  public:
    Folder() {
        char pattern[] = "/tmp/result_faults_XXXXXX";
        dir = mkdtemp(pattern);
    }
    ~Folder() { fs::remove_all(dir); }
    const fs::path& Dir() const { return dir; }

  private:
    fs::path dir;
};

// Write calls that fail as a filling filesystem does: part of the bytes,
// then no room; nothing at all; a medium error.
ssize_t HalfThenFull(int fd, const void* data, size_t length) {
    static bool first = true;
    if (first && length > 1) {
        first = false;
        return write(fd, data, length / 2);
    }
    first = true;
    errno = ENOSPC;
    return -1;
}
ssize_t NothingWritten(int, const void*, size_t) { return 0; }
ssize_t MediumError(int, const void*, size_t) {
    errno = EIO;
    return -1;
}

TEST(ResultFileFaults, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    const std::vector<std::pair<pcsim::WriteCall, std::string>> faults = {
        {HalfThenFull, "No space left on device"},
        {NothingWritten, "No space left on device"},
        {MediumError, "Input/output error"},
    };
    for (const auto& [call, reason] : faults) {
        SCOPED_TRACE(reason);
        Folder folder;
        const fs::path session = folder.Dir() / "session";
        std::ofstream(session) << "COMSPEC=C:\\COMMAND.COM\nPATH=C:\\DOS;C:\\UTIL\n";
        std::string error;
        EXPECT_FALSE(pcsim::WriteResultFile(
            session.string(), "COMSPEC=C:\\COMMAND.COM\nPATH=C:\\DOS;C:\\UTIL;C:\\BIN\n", error,
            call));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
        EXPECT_NE(error.find("the old file is kept"), std::string::npos) << error;
        EXPECT_EQ(Contents(session), "COMSPEC=C:\\COMMAND.COM\nPATH=C:\\DOS;C:\\UTIL\n");
        EXPECT_EQ(Names(folder.Dir()), std::vector<std::string>{"session"});
    }
}

// Written through a link, the file it names is replaced and keeps its mode;
// the link stays a link.
TEST(ResultFileFaults, AWriteThroughALinkReplacesTheFileItNames) {
    Folder folder;
    const fs::path file = folder.Dir() / "screen.txt", link = folder.Dir() / "link";
    std::ofstream(file) << "old";
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    fs::create_symlink(file, link);
    std::string error;
    ASSERT_TRUE(pcsim::WriteResultFile(link.string(), "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Contents(file), "new");
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(folder.Dir()), (std::vector<std::string>{"link", "screen.txt"}));
}

std::string Quote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The session file of a PATH change lies on a filesystem with room for less
// than the new environment: the run reports the failed write, and the next
// run still finds the whole old PATH.
TEST(ResultFileFaults, SessionOnAFilesystemThatFillsKeepsTheOldPath) {
    Folder folder;
    const fs::path small = folder.Dir() / "small";
    fs::create_directory(small);
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    const fs::path session = small / "session";
    const std::string oldSession = "COMSPEC=C:\\COMMAND.COM\nPATH=C:\\DOS;C:\\UTIL\n";
    std::ofstream(session) << oldSession;
    struct statvfs room;
    ASSERT_EQ(statvfs(small.c_str(), &room), 0);
    const size_t freeBytes = size_t(room.f_bavail) * room.f_frsize;
    ASSERT_GT(freeBytes, 16384u);
    std::ofstream(small / "filler") << std::string(freeBytes - 8192, 'x');

    // An entry of 20000 characters makes the new file larger than the room left.
    const std::string command = Quote(PCSIM_PATH) + " --session " + Quote(session) + " --env " +
                                Quote("DATA=" + std::string(20000, 'D')) +
                                " trailmod +C:\\\\BIN 2>" + Quote(folder.Dir() / "errors") +
                                " >/dev/null";
    const int raw = std::system(command.c_str());
    const std::string errors = Contents(folder.Dir() / "errors");
    const std::vector<std::string> names = Names(small);
    const std::string after = Contents(session);
    umount2(small.c_str(), MNT_DETACH);

    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 66) << errors;
    EXPECT_NE(errors.find("No space left on device"), std::string::npos) << errors;
    EXPECT_EQ(after, oldSession);
    EXPECT_EQ(names, (std::vector<std::string>{"filler", "session"}));
}

}  // namespace
