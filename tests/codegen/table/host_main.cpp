// Checks the 8086 build's output of one table (the file named on the
// command line) against the host build of the same table.
#include <cstdio>
#include <string>

#include "tests/codegen/table/table.h"

extern "C" int TableMain();

// Usage: codegen_table_NAME [--excluded F,G] [--chosen F,G] OUTPUT-OF-THE-8086-BUILD
// (the same lists as the 8086 build was made with), or codegen_table_NAME
// --list for the names of the table's functions.
int main(int argc, char** argv) {
    const char* output = nullptr;
    if (argc == 2 && std::string(argv[1]) == "--list") {
        table::listing = true;
        TableMain();
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--excluded" && i + 1 < argc)
            table::excluded = argv[++i];
        else if (argument == "--chosen" && i + 1 < argc)
            table::chosen = argv[++i];
        else if (!output)
            output = argv[i];
        else
            output = nullptr, i = argc;
    }
    if (!output) {
        std::fprintf(stderr, "usage: %s [--excluded F,G] [--chosen F,G] OUTPUT\n", argv[0]);
        return 2;
    }
    table::hostRun.stream = std::fopen(output, "rb");
    if (!table::hostRun.stream) {
        std::fprintf(stderr, "cannot open %s\n", output);
        return 2;
    }
    TableMain();
    table::CloseFunction();
    bool extra = !table::hostRun.ended && std::fgetc(table::hostRun.stream) != EOF;
    if (extra) std::printf("the 8086 output goes on after the table's end\n");
    std::printf("%u cases compared, %u differ\n", table::hostRun.cases, table::hostRun.mismatches);
    return table::hostRun.mismatches || table::hostRun.ended || extra ? 1 : 0;
}
