// The host build's side of table.h: each case's inputs and result, as the
// host computed them, against the next record of the 8086 build's output.
#pragma once
#include <stdint.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace table {

template <typename T>
concept HostRecord = T::IsRecord;

struct HostRun {
    std::FILE* stream = nullptr;
    bool ended = false;  // the 8086 output stopped before the table did
    unsigned cases = 0;
    unsigned mismatches = 0;
    const char* function = nullptr;
    unsigned functionMismatches = 0;
};
inline HostRun hostRun;

// How many differences of one function are shown in full; the rest are
// counted in its closing line.
constexpr unsigned ShownPerFunction = 8;

inline void CloseFunction() {
    if (hostRun.function && hostRun.functionMismatches > ShownPerFunction)
        std::printf("%s: %u cases differ in all\n", hostRun.function, hostRun.functionMismatches);
    hostRun.functionMismatches = 0;
}

inline std::string Format(bool v) { return v ? "true" : "false"; }
inline std::string Format(float v) {
    char text[48];
    std::snprintf(text, sizeof text, "%g (%08X)", double(v), __builtin_bit_cast(uint32_t, v));
    return text;
}
template <typename T>
std::string Format(T v) {
    char text[64];
    if (T(-1) < T(0))
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(v));
    else
        std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(v));
    std::string decimal = text;
    std::snprintf(text, sizeof text, "%0*llX", int(2 * sizeof(T)),
                  static_cast<unsigned long long>(v) &
                      (sizeof(T) == 8 ? ~0ull : (1ull << (8 * sizeof(T))) - 1));
    return decimal + " (" + text + "h)";
}

class Check {
  public:
    Check(const char* name, uint16_t index) : name_(name), index_(index) {
        if (hostRun.function != name) {
            CloseFunction();
            hostRun.function = name;
        }
    }

    template <typename T>
    void Take(const T& host) {
        Separate();
        Compare(host, hostArgs_, targetArgs_);
    }

    template <typename T>
    void Result(const T& host) {
        Compare(host, hostResult_, targetResult_);
        if (hostRun.ended) return;
        ++hostRun.cases;
        if (same_) return;
        ++hostRun.mismatches;
        if (++hostRun.functionMismatches > ShownPerFunction) return;
        if (hostArgs_ == targetArgs_)
            std::printf("%s(%s) [case %u]: host %s, 8086 %s\n", name_, hostArgs_.c_str(), index_,
                        hostResult_.c_str(), targetResult_.c_str());
        else
            std::printf("%s [case %u]: inputs differ: host (%s) -> %s, 8086 (%s) -> %s\n", name_,
                        index_, hostArgs_.c_str(), hostResult_.c_str(), targetArgs_.c_str(),
                        targetResult_.c_str());
    }

  private:
    void Separate() {
        if (!hostArgs_.empty()) {
            hostArgs_ += ", ";
            targetArgs_ += ", ";
        }
    }

    template <typename T, unsigned long N>
    void Compare(const T (&host)[N], std::string& h, std::string& t) {
        h += "[";
        t += "[";
        for (unsigned long i = 0; i < N; ++i) {
            if (i) {
                h += " ";
                t += " ";
            }
            Compare(host[i], h, t);
        }
        h += "]";
        t += "]";
    }

    template <typename T>
    void Compare(const T& host, std::string& h, std::string& t) {
        if constexpr (HostRecord<T>) {
            h += "{";
            t += "{";
            bool first = true;
            const_cast<T&>(host).Each([&](const auto& field) {
                if (!first) {
                    h += ", ";
                    t += ", ";
                }
                first = false;
                Compare(field, h, t);
            });
            h += "}";
            t += "}";
        } else {
            T target{};
            if (hostRun.ended) return;
            if (std::fread(&target, sizeof target, 1, hostRun.stream) != 1) {
                hostRun.ended = true;
                std::printf("the 8086 output ends at %s [case %u]\n", name_, index_);
                return;
            }
            if (std::memcmp(&target, &host, sizeof host) != 0) same_ = false;
            h += Format(host);
            t += Format(target);
        }
    }

    const char* name_;
    unsigned index_;
    bool same_ = true;
    std::string hostArgs_, targetArgs_, hostResult_, targetResult_;
};

}  // namespace table
