// Runs the pcsim binary with arguments and collects its status and output.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace pcsim_test {

struct Result {
    int status = -1;
    std::string out, err;
};

inline std::string Quote(const std::string& word) {
    std::string q = "'";
    for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What a folder holds: each entry's kind and bytes (a link's target).
inline std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> entries;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::recursive_directory_iterator(dir)) {
        const std::string name = std::filesystem::relative(entry.path(), dir).string();
        const std::filesystem::file_status status = entry.symlink_status();
        if (std::filesystem::is_symlink(status))
            entries[name] = "link " + std::filesystem::read_symlink(entry.path()).string();
        else if (std::filesystem::is_regular_file(status))
            entries[name] = "file " + ReadAll(entry.path());
        else
            entries[name] = "other";
    }
    return entries;
}

// A scratch folder of its own for each test.
class Scratch {
  public:
    Scratch() {
        dir = std::filesystem::temp_directory_path() /
              ("pcsim-test-" + std::to_string(getpid()) + "-" + std::to_string(Counter()++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~Scratch() { std::filesystem::remove_all(dir); }
    std::string operator/(const std::string& name) const { return (dir / name).string(); }

  private:
    static int& Counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path dir;
};

// `prefix` is shell text run before pcsim (for example a ulimit).
inline Result RunPcsim(const std::vector<std::string>& args, const std::string& prefix = "") {
    Scratch scratch;
    std::string command = prefix + " " + Quote(PCSIM_PATH);
    for (const std::string& a : args) command += " " + Quote(a);
    command += " </dev/null >" + Quote(scratch / "out") + " 2>" + Quote(scratch / "err");
    int raw = std::system(("sh -c " + Quote(command)).c_str());
    Result r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadAll(scratch / "out");
    r.err = ReadAll(scratch / "err");
    return r;
}

}  // namespace pcsim_test
