// The interactive path in a real terminal: tmux runs pcsim in an 80x26
// pane; keys go in with send-keys, the pane comes back with capture-pane.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "run_pcsim.h"

namespace {

using pcsim_test::Quote;

class TmuxSession {
  public:
    explicit TmuxSession(const std::string& command, int width = 80, int height = 26)
        : name("pcsim-test-" + std::to_string(getpid())) {
        Tmux("kill-session -t " + name + " 2>/dev/null");
        started = Tmux("new-session -d -s " + name + " -x " + std::to_string(width) + " -y " +
                       std::to_string(height) + " " +
                       Quote("LANG=C.UTF-8 " + command + "; echo EXIT=$?; sleep 60"));
    }
    ~TmuxSession() { Tmux("kill-server 2>/dev/null"); }
    bool Started() const { return started; }
    void Keys(const std::string& keys) { Tmux("send-keys -t " + name + " " + keys); }
    void Resize(int width, int height) {
        Tmux("resize-window -t " + name + " -x " + std::to_string(width) + " -y " +
             std::to_string(height));
    }
    // The pane's text; with `escapes`, with its colours as escape sequences.
    std::string Pane(bool escapes = false) {
        pcsim_test::Scratch dir;
        Tmux("capture-pane -p " + std::string(escapes ? "-e " : "") + "-t " + name + " > " +
             Quote(dir / "pane"));
        return pcsim_test::ReadAll(dir / "pane");
    }
    // Polls the pane until it holds `text`; the bound is for a pcsim that
    // hangs, far beyond what a loaded machine takes (a whole format).
    bool WaitFor(const std::string& text) {
        for (int i = 0; i < 1200; ++i) {
            if (Pane().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

  private:
    // A server of its own for each test process: tests that run at once
    // must not share one, or the last session one of them ends takes the
    // server, and the other's session, with it.
    bool Tmux(const std::string& args) const {
        return std::system(("LANG=C.UTF-8 tmux -L " + name + " " + args).c_str()) == 0;
    }
    std::string name;
    bool started = false;
};

bool HaveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// Both builds of the formatter: the host one and PHYSFMT.EXE on the emulated CPU.
TEST(PcsimTerminal, FormatsInAnInteractiveTerminal) {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    for (const std::string program :
         {std::string("physfmt"), "run " + Quote(DOS_DIR "/PHYSFMT.EXE")}) {
        SCOPED_TRACE(program);
        TmuxSession tmux(Quote(PCSIM_PATH) + " " + program);
        ASSERT_TRUE(tmux.Started());
        ASSERT_TRUE(tmux.WaitFor("Enter Drive Number to Proceed")) << tmux.Pane();
        EXPECT_NE(tmux.Pane().find("###  Hard-Disk Low-Level Physical Format  ###"),
                  std::string::npos);
        // The bar under the rule is reverse video: a light grey background.
        std::stringstream pane(tmux.Pane(true));
        std::string row;
        for (int i = 0; i < 12; ++i) std::getline(pane, row);
        EXPECT_TRUE(row.find("[47m") != std::string::npos ||
                    row.find("48;5;7m") != std::string::npos ||
                    row.find("[7m") != std::string::npos)
            << row;
        tmux.Keys("1");
        ASSERT_TRUE(tmux.WaitFor("PRESS ANY KEY TO PROCEED")) << tmux.Pane();
        tmux.Keys("Down");  // an extended key confirms as well
        ASSERT_TRUE(tmux.WaitFor("PHYSICAL FORMAT COMPLETED")) << tmux.Pane();
        EXPECT_NE(tmux.Pane().find("By first running  FDISK  and then running  FORMAT."),
                  std::string::npos);
        ASSERT_TRUE(tmux.WaitFor("Press any key to leave")) << tmux.Pane();
        tmux.Keys("q");
        EXPECT_TRUE(tmux.WaitFor("EXIT=0")) << tmux.Pane();
    }
}

TEST(PcsimTerminal, CtrlCIsTheBreakKey) {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxSession tmux(Quote(PCSIM_PATH) + " physfmt");
    ASSERT_TRUE(tmux.WaitFor("Enter Drive Number to Proceed")) << tmux.Pane();
    tmux.Keys("C-c");
    ASSERT_TRUE(tmux.WaitFor("Enter Drive Number to Proceed  :  ^C")) << tmux.Pane();
    tmux.Keys("q");
    EXPECT_TRUE(tmux.WaitFor("EXIT=0")) << tmux.Pane();
}

// Shrunk below the page at the confirmation, the terminal keeps every key
// from the formatter; grown back, it shows the whole page again, still
// waiting. The same holds at the end, where a key leaves pcsim.
TEST(PcsimTerminal, KeysWaitWhileTheTerminalIsTooSmall) {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxSession tmux(Quote(PCSIM_PATH) + " physfmt");
    ASSERT_TRUE(tmux.WaitFor("Enter Drive Number to Proceed")) << tmux.Pane();
    tmux.Keys("1");
    ASSERT_TRUE(tmux.WaitFor("PRESS ANY KEY TO PROCEED")) << tmux.Pane();

    tmux.Resize(70, 20);
    ASSERT_TRUE(tmux.WaitFor("The terminal is too small")) << tmux.Pane();
    tmux.Keys("Space");
    tmux.Keys("Enter");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(tmux.Pane().find("FORMATTING"), std::string::npos) << tmux.Pane();
    tmux.Resize(80, 26);
    ASSERT_TRUE(tmux.WaitFor("PRESS ANY KEY TO PROCEED")) << tmux.Pane();
    EXPECT_NE(tmux.Pane().find("###  Hard-Disk Low-Level Physical Format  ###"), std::string::npos)
        << tmux.Pane();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(tmux.Pane().find("COMPLETED"), std::string::npos) << tmux.Pane();

    tmux.Keys("Down");
    ASSERT_TRUE(tmux.WaitFor("Press any key to leave")) << tmux.Pane();
    tmux.Resize(70, 20);
    ASSERT_TRUE(tmux.WaitFor("The terminal is too small")) << tmux.Pane();
    tmux.Keys("q");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(tmux.Pane().find("EXIT="), std::string::npos) << tmux.Pane();
    tmux.Resize(80, 26);
    ASSERT_TRUE(tmux.WaitFor("Press any key to leave")) << tmux.Pane();
    EXPECT_NE(tmux.Pane().find("PHYSICAL FORMAT COMPLETED"), std::string::npos) << tmux.Pane();
    tmux.Keys("q");
    EXPECT_TRUE(tmux.WaitFor("EXIT=0")) << tmux.Pane();
}

TEST(PcsimTerminal, SmallTerminalGetsAClearMessage) {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    TmuxSession tmux(Quote(PCSIM_PATH) + " physfmt", 80, 24);
    ASSERT_TRUE(tmux.WaitFor("EXIT=64")) << tmux.Pane();
    EXPECT_NE(tmux.Pane().find("needs at least 80x26"), std::string::npos) << tmux.Pane();
}

}  // namespace
