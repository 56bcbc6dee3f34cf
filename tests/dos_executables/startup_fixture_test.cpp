// The startup code's work for the program, shown by a fixture program built
// with the DOS toolchain: constructors run and uninitialised data cleared,
// even where DOS left the memory dirty.
#include <gtest/gtest.h>

#include "sim/emulator/cpu_run.h"
#include "sim/emulator/dos_loader.h"
#include "sim/emulator/mz_executable.h"
#include "executable_files.h"
#include "tests/pcsim/run_pcsim.h"

namespace dos_test {
namespace {

TEST(StartupCode, RunsConstructorsAndClearsUninitialisedData) {
    pcsim_test::Scratch scratch;
    const std::string build = std::string(SOURCE_DIR) + "/tools/build_dos.sh " + SOURCE_DIR + " " + scratch / "out" +
                              " START " + SOURCE_DIR + "/tests/dos_executables/fixtures/start_checks.cpp";
    ASSERT_EQ(std::system(build.c_str()), 0);

    sim::Machine machine;
    sim::StartPrimaryInterpreter(machine.dos, {"COMSPEC=C:\\COMMAND.COM"});
    sim::emulator::MzExecutable exe;
    std::string error;
    ASSERT_TRUE(sim::emulator::ParseMzExecutable(ReadFile(scratch / "out/START.EXE"), exe, error)) << error;
    sim::emulator::EntryState entry;
    ASSERT_TRUE(sim::emulator::LoadExecutable(machine.dos, exe, "C:\\START.EXE", "", std::nullopt, entry, error));
    // What an earlier program left above the load module, where the
    // uninitialised data and the stack go.
    const uint32_t module_end = (uint32_t(machine.dos.program.psp) + 0x10) * 16 + uint32_t(exe.load_module.size());
    for (uint32_t at = module_end; at < 0x90000; ++at) machine.dos.memory.bytes[at] = 0xE5;
    const sim::RunOutcome outcome =
        sim::RunProgram(machine, [&] { sim::emulator::RunOnCpu(machine, entry, {}); });
    EXPECT_EQ(outcome.end, sim::RunEnd::Exited) << outcome.message;
    EXPECT_EQ(outcome.return_code, 7);
}

}  // namespace
}  // namespace dos_test
