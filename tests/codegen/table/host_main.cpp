// Checks the 8086 build's output of one table (the file named on the
// command line) against the host build of the same table.
#include <cstdio>

#include "tests/codegen/table/table.h"

extern "C" int TableMain();

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-OF-THE-8086-BUILD\n", argv[0]);
        return 2;
    }
    table::hostRun.stream = std::fopen(argv[1], "rb");
    if (!table::hostRun.stream) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 2;
    }
    TableMain();
    table::CloseFunction();
    bool extra = !table::hostRun.ended && std::fgetc(table::hostRun.stream) != EOF;
    if (extra) std::printf("the 8086 output goes on after the table's end\n");
    std::printf("%u cases compared, %u differ\n", table::hostRun.cases, table::hostRun.mismatches);
    return table::hostRun.mismatches || table::hostRun.ended || extra ? 1 : 0;
}
