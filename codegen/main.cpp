// ir86: the linked, optimised LLVM module (bitcode or text) to one nasm
// source for the 8086, with what it takes from the libraries. See README.md.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "codegen/helper_routines.h"
#include "codegen/link.h"

namespace {

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// The output appears whole or not at all: the text goes to a new file
// beside it, which replaces the old one only once it is complete, so a
// failed run leaves what was there and never removes a file it did not
// write. A FIFO, a terminal or a device named as the output (an existing
// file that is not a regular one) is written to directly, as a compiler's
// user expects of a pipe or -o /dev/stdout, and never replaced.
bool WriteOutput(const std::string& path, const std::string& text) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        int fd = open(path.c_str(), O_WRONLY | O_NOCTTY);
        if (fd < 0) return false;
        bool ok = WriteAll(fd, text);
        return close(fd) == 0 && ok;
    }
    std::string temp = path + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    // mkstemp makes the file private; the output gets the mode a new file would
    mode_t mask = umask(0);
    umask(mask);
    bool ok = fchmod(fd, 0666 & ~mask) == 0 && WriteAll(fd, text);
    ok = close(fd) == 0 && ok;
    if (ok && rename(temp.c_str(), path.c_str()) == 0) return true;
    int error = errno;
    unlink(temp.c_str());
    errno = error;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::string input, output = "-";
    bool sizes = false;
    ir86::LinkRequest request;
    for (int i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "-o") && i + 1 < argc)
            output = argv[++i];
        else if (!strcmp(argv[i], "--sizes"))
            sizes = true;
        else if (!strcmp(argv[i], "--helpers")) {
            ir86::PrintHelperRoutines(std::cout);
            return 0;
        } else if (!strcmp(argv[i], "--library") && i + 1 < argc)
            request.libraries.push_back(argv[++i]);
        else if (!strcmp(argv[i], "--root") && i + 1 < argc)
            request.roots.push_back(argv[++i]);
        else
            input = argv[i];
    }
    if (input.empty() && request.roots.empty()) {
        std::cerr << "usage: ir86 [IN.bc|IN.ll] [-o OUT.asm] [--sizes] [--root SYM]... "
                     "[--library LIB.asm|LIB.bc]...\n"
                     "       ir86 --helpers\n";
        return 2;
    }
    request.program = input;
    request.sizes = sizes;
    std::ostringstream text;
    // a refused module writes nothing; the failing status tells the build
    // that an old output is not this module's translation
    if (!ir86::Link(request, text, std::cerr)) return 1;
    if (output == "-") {
        std::cout << text.str();
        return std::cout.flush() ? 0 : 1;
    }
    if (!WriteOutput(output, text.str())) {
        std::cerr << "ir86: cannot write " << output << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    return 0;
}
