#include "bench/profile_8086.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace bench {

namespace {

void Add(Counts& into, const Counts& from) {
    into.instructions += from.instructions;
    into.cycles += from.cycles;
    into.registerMoves += from.registerMoves;
    into.untimed += from.untimed;
}

}  // namespace

Profile::Profile() : at_(0x10000) {}

void Profile::Step(uint16_t ip, const uint8_t* bytes, size_t count, uint16_t cx) {
    if (pending_.active) {
        // The emulator reports a REP instruction again for every iteration.
        if (pending_.cost.timing == Timing::Repeated && ip == pending_.ip) return;
        Settle(ip, cx);
    }
    InstructionCost cost = CostOf(bytes, count);
    Counts& here = at_[ip];
    ++here.instructions;
    if (cost.registerMove) ++here.registerMoves;
    if (!cost.known) {
        ++here.untimed;
        return;
    }
    switch (cost.timing) {
        case Timing::Fixed:
            here.cycles += cost.cycles;
            break;
        case Timing::ShiftByCl:
            here.cycles += cost.cycles + uint64_t(cost.perCount) * (cx & 0xFF);
            break;
        case Timing::Repeated:
        case Timing::Branch:
            // The emulator's length, not the table's, says where the next one starts.
            pending_ = {true, ip, cx, count, cost};
            break;
    }
}

void Profile::Settle(uint16_t nextIp, uint16_t cx) {
    pending_.active = false;
    Counts& here = at_[pending_.ip];
    const InstructionCost& cost = pending_.cost;
    if (cost.timing == Timing::Branch) {
        bool taken = nextIp != uint16_t(pending_.ip + pending_.length);
        here.cycles += taken ? cost.taken : cost.cycles;
    } else {
        uint16_t iterations = uint16_t(pending_.cx - cx);
        here.cycles += cost.cycles + uint64_t(cost.perCount) * iterations;
    }
}

void Profile::Finish(uint16_t cx) {
    // Whatever follows the last instruction is not a jump's target.
    if (pending_.active) Settle(uint16_t(pending_.ip + pending_.length), cx);
}

Counts Profile::Total() const {
    Counts total;
    for (const Counts& c : at_) Add(total, c);
    return total;
}

std::vector<Profile::Function> Profile::ByFunction(const std::string& symbolText) const {
    std::map<uint16_t, std::string> symbols;
    std::istringstream lines(symbolText);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string address, name;
        if (!(fields >> address >> name)) continue;
        char* end = nullptr;
        unsigned long value = std::strtoul(address.c_str(), &end, 16);
        if (*end != '\0' || value > 0xFFFF) continue;
        symbols.emplace(uint16_t(value), name);
    }
    std::map<std::string, Counts> byName;
    for (size_t ip = 0; ip < at_.size(); ++ip) {
        if (at_[ip].instructions == 0) continue;
        auto after = symbols.upper_bound(uint16_t(ip));
        const std::string& name = after == symbols.begin() ? std::string("(before every symbol)")
                                                           : std::prev(after)->second;
        Add(byName[name], at_[ip]);
    }
    std::vector<Function> functions;
    for (const auto& [name, counts] : byName) functions.push_back({name, counts});
    std::stable_sort(functions.begin(), functions.end(), [](const Function& a, const Function& b) {
        return a.counts.cycles > b.counts.cycles;
    });
    return functions;
}

std::string Report(const Counts& total, const std::vector<Profile::Function>& functions) {
    std::ostringstream out;
    out << "instructions " << total.instructions << "\n"
        << "cycles " << total.cycles << "\n"
        << "register_moves " << total.registerMoves << "\n"
        << "untimed " << total.untimed << "\n";
    if (!functions.empty()) out << "# function instructions cycles register_moves\n";
    for (const Profile::Function& f : functions) {
        out << "function " << f.name << " " << f.counts.instructions << " " << f.counts.cycles
            << " " << f.counts.registerMoves << "\n";
    }
    return out.str();
}

bool ProfileOption::Take(int argc, char** argv, int& i) {
    bool profile = std::strcmp(argv[i], "--profile") == 0;
    bool symbols = std::strcmp(argv[i], "--symbols") == 0;
    if (!(profile || symbols) || i + 1 >= argc) return false;
    (profile ? output_ : symbols_) = argv[++i];
    enabled_ = enabled_ || profile;
    return true;
}

bool ProfileOption::Finish(uint16_t cx) {
    if (!enabled_) return true;
    profile_.Finish(cx);
    std::string symbolText;
    if (!symbols_.empty()) {
        std::ifstream in(symbols_);
        if (!in) {
            std::fprintf(stderr, "run86: cannot read the symbols %s\n", symbols_.c_str());
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        symbolText = text.str();
    }
    std::vector<Profile::Function> functions;
    if (!symbols_.empty()) functions = profile_.ByFunction(symbolText);
    std::ofstream out(output_);
    out << Report(profile_.Total(), functions);
    if (!out.flush()) {
        std::fprintf(stderr, "run86: cannot write the profile %s\n", output_.c_str());
        return false;
    }
    return true;
}

}  // namespace bench
