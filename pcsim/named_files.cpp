#include "pcsim/named_files.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "pcsim/option_values.h"

namespace pcsim {
namespace {

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    std::string name;  // for a file still to be created: its name in that directory
    bool operator==(const Identity&) const = default;
};

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

bool Writes(FileUse use) { return use != FileUse::Read; }

// The file's identity, or a refusal of it.
StepResult Inspect(const NamedFile& file, Identity& identity) {
    const std::string what = file.option + ": " + QuoteInput(file.path);
    // Image refusals keep the words the image's own checks use.
    auto refuse = [&](const std::string& why) {
        if (file.use == FileUse::Image)
            return StepResult::Fault("image refused: " + what + ": " + why);
        if (file.use == FileUse::Read) return StepResult::Usage(what + ": " + why);
        return StepResult::Fault(what + ": " + why);
    };
    if (!file.path.empty() && file.path.back() == '/') return refuse("names a directory");
    struct stat st;
    if (stat(file.path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return refuse("is " + KindOf(st.st_mode) + ", not a regular file");
        if (access(file.path.c_str(), R_OK) != 0)
            return refuse(std::string("cannot be read: ") + std::strerror(errno));
        if (Writes(file.use) && access(file.path.c_str(), W_OK) != 0)
            return refuse(std::string(file.use == FileUse::Image
                                          ? "cannot open the image for writing: "
                                          : "cannot be written: ") +
                          std::strerror(errno));
        identity = {st.st_dev, st.st_ino, ""};
    } else {
        const int missing = errno;
        struct stat link;
        if (lstat(file.path.c_str(), &link) == 0) return refuse("is a link to nothing");
        if (file.use == FileUse::Read)
            return refuse(std::string("cannot be read: ") + std::strerror(missing));
        if (missing != ENOENT)
            return refuse(std::string("cannot be created: ") + std::strerror(missing));
        const std::string directory = DirectoryOf(file.path);
        struct stat dir;
        if (stat(directory.c_str(), &dir) != 0)
            return refuse(std::string("cannot be created: ") + std::strerror(errno));
        if (!S_ISDIR(dir.st_mode))
            return refuse("cannot be created: " + QuoteInput(directory) + " is not a directory");
        identity = {dir.st_dev, dir.st_ino, file.path.substr(file.path.find_last_of('/') + 1)};
    }
    // A result is written beside the file it names, links followed, and
    // renamed into place.
    if (Writes(file.use) && file.use != FileUse::Image) {
        char resolved[PATH_MAX];
        const bool exists = identity.name.empty() && realpath(file.path.c_str(), resolved);
        const std::string directory = DirectoryOf(exists ? std::string(resolved) : file.path);
        if (access(directory.c_str(), W_OK | X_OK) != 0)
            return refuse("cannot be written in " + QuoteInput(directory) + ": " +
                          std::strerror(errno));
    }
    return StepResult::Ok();
}

std::string Clash(const NamedFile& a, const NamedFile& b) {
    const std::string both = a.option + " (" + QuoteInput(a.path) + ") and " + b.option + " (" +
                             QuoteInput(b.path) + ")";
    if (a.use == FileUse::Image && b.use == FileUse::Image)
        return both + " name the same image: each drive needs its own";
    if ((a.use == FileUse::Image && b.use == FileUse::Read) ||
        (b.use == FileUse::Image && a.use == FileUse::Read))
        return both + " name the same file: the run would read the image it formats";
    if (a.use == FileUse::Image || b.use == FileUse::Image)
        return both + " name the same file: the output would overwrite the image";
    return both + " name the same file";
}

}  // namespace

StepResult CheckNamedFiles(const std::vector<NamedFile>& files) {
    std::vector<Identity> identities(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        StepResult result = Inspect(files[i], identities[i]);
        if (result.status != 0) return result;
    }
    for (size_t i = 0; i < files.size(); ++i)
        for (size_t j = i + 1; j < files.size(); ++j)
            if (identities[i] == identities[j] && (Writes(files[i].use) || Writes(files[j].use)))
                return StepResult::Usage(Clash(files[i], files[j]));
    return StepResult::Ok();
}

bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& error) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok) error = "not a regular file";
    char buffer[65536];
    while (ok) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            ok = false;
        }
        if (n <= 0) break;
        bytes.append(buffer, size_t(n));
    }
    close(fd);
    return ok;
}

}  // namespace pcsim
