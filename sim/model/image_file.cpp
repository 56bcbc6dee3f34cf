// The raw image file behind a fixed disk: positioned reads and writes on one
// descriptor, nothing cached in between, so every write is checked where it
// happens. Zero-filling asks the filesystem to zero the range in place
// (blocks stay allocated, so a full filesystem shows at once), and writes
// zeros where the filesystem cannot.
#include <errno.h>
#include <fcntl.h>
#include <linux/falloc.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "sim/model/disk_image.h"

namespace sim {
namespace {

std::string Reason(const std::string& path, const char* what) {
    return path + ": " + what + ": " + std::strerror(errno);
}

// Moves all `length` bytes at `offset` with pread or pwrite, which may move
// fewer than asked or be interrupted. False with errno set when it cannot go
// on; a transfer that moves nothing sets `stalled` (no room left to write,
// nothing left to read).
template <typename Byte, typename Transfer>
bool TransferAll(Transfer transfer, Byte* data, size_t length, uint64_t offset, int stalled) {
    while (length > 0) {
        ssize_t n = transfer(data, length, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = stalled;
            return false;
        }
        data += n;
        offset += static_cast<uint64_t>(n);
        length -= static_cast<size_t>(n);
    }
    return true;
}

class ImageFile : public DiskImage {
  public:
    ImageFile(std::string path, int fd, uint64_t size)
        : path(std::move(path)), fd(fd), size(size) {}
    ~ImageFile() override {
        if (fd >= 0) close(fd);
    }
    uint64_t Size() const override { return size; }

    bool Write(uint64_t offset, const uint8_t* data, size_t length, std::string& error) override {
        auto write = [this](const uint8_t* d, size_t l, off_t o) {
            return pwrite(fd, d, l, o);
        };
        if (TransferAll(write, data, length, offset, ENOSPC)) return true;
        error = Reason(path, "write failed");
        return false;
    }

    bool Read(uint64_t offset, uint8_t* data, size_t length, std::string& error) override {
        auto read = [this](uint8_t* d, size_t l, off_t o) {
            return pread(fd, d, l, o);
        };
        if (TransferAll(read, data, length, offset, EIO)) return true;
        error = Reason(path, "read failed");
        return false;
    }

    bool Zero(uint64_t offset, size_t length, std::string& error) override {
        if (zeroRange) {
            int result;
            do
                result = fallocate(fd, FALLOC_FL_ZERO_RANGE, static_cast<off_t>(offset),
                                   static_cast<off_t>(length));
            while (result != 0 && errno == EINTR);
            if (result == 0) return true;
            if (errno != EOPNOTSUPP && errno != ENOSYS) {
                error = Reason(path, "zero-filling failed");
                return false;
            }
            zeroRange = false;
        }
        return DiskImage::Zero(offset, length, error);
    }

    bool Flush(std::string& error) override {
        if (fsync(fd) != 0) {
            error = Reason(path, "flush failed");
            return false;
        }
        return true;
    }

  private:
    std::string path;
    int fd;
    uint64_t size;
    bool zeroRange = true;
};

}  // namespace

std::unique_ptr<DiskImage> OpenImageFile(const std::string& path, uint64_t size, std::string& error,
                                         bool* created) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    const bool newFile = fd >= 0;
    auto refuse = [&](const std::string& why) -> std::unique_ptr<DiskImage> {
        error = why;
        if (fd >= 0) close(fd);
        if (newFile) unlink(path.c_str());
        return nullptr;
    };
    if (!newFile) {
        if (errno != EEXIST) return refuse(Reason(path, "cannot create the image"));
        struct stat existing;
        if (stat(path.c_str(), &existing) != 0)
            return refuse(Reason(path, "cannot look at the image"));
        if (!S_ISREG(existing.st_mode)) return refuse(path + ": not a regular file");
        // Without waiting: what lies there may have changed into a FIFO since.
        fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return refuse(Reason(path, "cannot open the image for writing"));
    }
    // One run at a time on an image: a second one waits for nothing and is
    // refused, whatever name it reaches the file by.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return refuse(path + ": in use by another run (the image is locked)");
        return refuse(Reason(path, "cannot lock the image"));
    }
    struct stat opened;
    if (fstat(fd, &opened) != 0) return refuse(Reason(path, "cannot look at the image"));
    if (!S_ISREG(opened.st_mode)) return refuse(path + ": not a regular file");
    if (newFile) {
        if (ftruncate(fd, static_cast<off_t>(size)) != 0)
            return refuse(Reason(path, "cannot give the new image its size"));
    } else if (static_cast<uint64_t>(opened.st_size) != size) {
        return refuse(path + ": holds " + std::to_string(opened.st_size) +
                      " bytes, the disk needs " + std::to_string(size));
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (created) *created = newFile;
    return std::make_unique<ImageFile>(path, fd, size);
}

}  // namespace sim
