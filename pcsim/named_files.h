// The files a run names, looked at before anything is touched: each must be
// of a kind the run can use (a regular file, or one that can be created
// beside its directory's other files), and no file may be written through
// two names, an output over an image or another output, or one image under
// both drives. Two names are the same file when they reach the same device
// and inode after links are followed; a file still to be created is known
// by its directory's identity and its own name.
#pragma once
#include <string>
#include <vector>

#include "pcsim/session.h"

namespace pcsim {

// Fine, or the first refusal: 64 for names that clash, 66 for a file the
// run cannot use (as for an image that cannot be opened).
StepResult CheckNamedFiles(const std::vector<NamedFile>& files);

// The whole of a file that must be a regular one; opened without waiting,
// so that a FIFO found in its place is refused rather than waited on.
bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& error);

}  // namespace pcsim
