// Where a fixed disk's sectors live: a raw image, cylinder by cylinder, head
// by head, 512-byte sectors. The disk talks to it only through this small
// interface, so that tests can put an image in memory or one that fails.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

namespace sim {

class DiskImage {
  public:
    virtual ~DiskImage() = default;
    virtual uint64_t Size() const = 0;
    // Every byte reaches the image, or the call fails with a message.
    virtual bool Write(uint64_t offset, const uint8_t* data, size_t length, std::string& error) = 0;
    virtual bool Read(uint64_t offset, uint8_t* data, size_t length, std::string& error) = 0;
    // Zero-fills `length` bytes at `offset`, or fails with a message; by
    // default through Write, an image may do it more cheaply.
    virtual bool Zero(uint64_t offset, size_t length, std::string& error);
    // Makes everything written so far durable; reports what went wrong.
    virtual bool Flush(std::string& error) = 0;
};

// A raw image file. Created at `size` bytes when absent (and then `created`
// is set, so that the caller can take back a file nobody used); refused
// (nullptr and a message) when its size differs, when it is not a regular
// file, when it cannot be opened for reading and writing, or when another
// holder has it locked. It stays locked (an advisory lock on the open file)
// for as long as the image lives.
std::unique_ptr<DiskImage> OpenImageFile(const std::string& path, uint64_t size, std::string& error,
                                         bool* created = nullptr);

// An image held in memory, for tests.
class MemoryImage : public DiskImage {
  public:
    explicit MemoryImage(uint64_t size, uint8_t fill = 0) : bytes(size, fill) {}
    uint64_t Size() const override { return bytes.size(); }
    bool Write(uint64_t offset, const uint8_t* data, size_t length, std::string& error) override;
    bool Read(uint64_t offset, uint8_t* data, size_t length, std::string& error) override;
    bool Flush(std::string&) override { return true; }

    std::vector<uint8_t> bytes;
};

// Wraps an image and makes it fail as a real one can: writes after the first
// `writesAllowed` ones fail (a full filesystem, a failing medium), and
// nothing beyond `capacity` bytes can be written (a short image).
class FailingImage : public DiskImage {
  public:
    explicit FailingImage(std::unique_ptr<DiskImage> inner) : inner(std::move(inner)) {}
    uint64_t Size() const override { return inner->Size(); }
    bool Write(uint64_t offset, const uint8_t* data, size_t length, std::string& error) override;
    bool Read(uint64_t offset, uint8_t* data, size_t length, std::string& error) override {
        return inner->Read(offset, data, length, error);
    }
    bool Flush(std::string& error) override;

    uint64_t writesAllowed = UINT64_MAX;
    uint64_t capacity = UINT64_MAX;
    bool flushFails = false;
    uint64_t writesDone = 0;

  private:
    std::unique_ptr<DiskImage> inner;
};

}  // namespace sim
