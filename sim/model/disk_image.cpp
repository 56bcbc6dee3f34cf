#include "sim/model/disk_image.h"

namespace sim {

bool DiskImage::Zero(uint64_t offset, size_t length, std::string& error) {
    static const uint8_t Zeros[64 * 1024] = {};
    while (length > 0) {
        size_t part = length < sizeof Zeros ? length : sizeof Zeros;
        if (!Write(offset, Zeros, part, error)) return false;
        offset += part;
        length -= part;
    }
    return true;
}

bool MemoryImage::Write(uint64_t offset, const uint8_t* data, size_t length, std::string& error) {
    if (offset > bytes.size() || length > bytes.size() - offset) {
        error = "write beyond the end of the image";
        return false;
    }
    for (size_t i = 0; i < length; ++i) bytes[offset + i] = data[i];
    return true;
}

bool MemoryImage::Read(uint64_t offset, uint8_t* data, size_t length, std::string& error) {
    if (offset > bytes.size() || length > bytes.size() - offset) {
        error = "read beyond the end of the image";
        return false;
    }
    for (size_t i = 0; i < length; ++i) data[i] = bytes[offset + i];
    return true;
}

bool FailingImage::Write(uint64_t offset, const uint8_t* data, size_t length, std::string& error) {
    if (writesDone >= writesAllowed) {
        error = "no space left on the image's device";
        return false;
    }
    if (offset > capacity || length > capacity - offset) {
        error = "the image is shorter than the disk";
        return false;
    }
    ++writesDone;
    return inner->Write(offset, data, length, error);
}

bool FailingImage::Flush(std::string& error) {
    if (flushFails) {
        error = "flushing the image failed";
        return false;
    }
    return inner->Flush(error);
}

}  // namespace sim
