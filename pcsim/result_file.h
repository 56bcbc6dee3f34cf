// The files a run leaves behind (the page, the requests, the printer's and
// the program's output, the session): each is written whole to a temporary
// file beside it and renamed into place, so that a full filesystem or a
// crash leaves the old file as it was, and a write that does not reach the
// file is reported rather than left as a short file nobody notices.
#pragma once
#include <sys/types.h>

#include <string>
#include <string_view>

namespace pcsim {

// How the bytes go into the temporary file: write(2), or in tests one that
// fails as a full filesystem does.
using WriteCall = ssize_t (*)(int fd, const void* data, size_t length);

// False, with `error`, when the file cannot be created or fully written;
// the old file is then kept and no temporary file is left. A link is
// followed: the file it names is replaced, the link stays.
bool WriteResultFile(const std::string& path, std::string_view bytes, std::string& error,
                     WriteCall writeCall = nullptr);

}  // namespace pcsim
