// Code that must never be reached, reached: each way (WAY, given when it is
// compiled) prints "a", then reaches it, and would print "b" after.
#include <stdint.h>

extern "C" void TestWrite(const void* bytes, uint16_t count);

namespace {

volatile int16_t choice = 3;

// It promises a value and returns none: its body is only `unreachable`.
#pragma clang diagnostic ignored "-Wreturn-type"
int16_t Missing(int16_t) {}
// called through a pointer, so that the optimiser cannot drop the call
int16_t (*volatile missing)(int16_t) = Missing;

struct Base {
    Base() { Call(); }
    [[gnu::noinline]] void Call() { Hook(); }
    virtual void Hook() = 0;
};
struct Derived : Base {
    void Hook() override {}
};

}  // namespace

int main() {
    TestWrite("a", 1);
#if WAY == 1
    __builtin_trap();
#elif WAY == 2
    choice = missing(choice);
#else
    Derived d;  // the base's constructor calls the pure virtual function
#endif
    TestWrite("b", 1);
    return 0;
}
