#include "sim/pcsim/result_file.h"

#include <cstdio>

namespace pcsim {

bool WriteResultFile(const std::string& path, std::string_view bytes, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    // An empty result may have no storage behind it, which fwrite must not get.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fclose(file) == 0 && ok;
    if (!ok) error = "writing " + path + " failed";
    return ok;
}

}  // namespace pcsim
