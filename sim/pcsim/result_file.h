// The files a run leaves behind (the page, the requests, the printer's and
// the program's output): written whole, and a write that does not reach the
// file is reported rather than left as a short file nobody notices.
#pragma once
#include <string>
#include <string_view>

namespace pcsim {

// False, with `error`, when the file cannot be created or fully written.
bool WriteResultFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace pcsim
