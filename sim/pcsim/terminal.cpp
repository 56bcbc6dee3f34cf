#include "sim/pcsim/terminal.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>

#include "sim/pcsim/cp437.h"
#include "sim/pcsim/terminal_keys.h"

namespace pcsim {
namespace {

constexpr int kNeededColumns = sim::TextPage::kColumns;
constexpr int kNeededLines = sim::TextPage::kRows + 1;  // the page and the activity line

// The PC's colour numbers (blue is 1, red 4) in curses' order.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

std::string TooSmall(int columns, int lines) {
    return "the terminal is " + std::to_string(columns) + "x" + std::to_string(lines) +
           "; the PC's screen needs at least " + std::to_string(kNeededColumns) + "x" +
           std::to_string(kNeededLines) + " (80 columns, 25 rows and a status line)";
}

class Terminal {
  public:
    explicit Terminal(const sim::Machine& machine) : machine_(machine) {}
    bool Open(std::string& error);
    void Close();
    void Draw();
    void Status(const std::string& text) { status_ = text; }
    std::optional<sim::Key> NextKey(bool wait);
    void WaitAnyKey();
    // Drawing at most every 50 ms keeps a fast format fast.
    bool DueForDrawing();

  private:
    bool Fits() const { return LINES >= kNeededLines && COLS >= kNeededColumns; }
    // curses learns of a new size only when it reads a key; a format reads
    // none, so the size is asked for before each drawing.
    void FollowSize();
    // The next key typed, or a resize; nothing when none came without waiting.
    int ReadKey(bool wait, wint_t& code);
    void DrawCell(int row, int column, const sim::Cell& cell);
    short PairOf(uint8_t foreground, uint8_t background) const;

    const sim::Machine& machine_;
    SCREEN* screen_ = nullptr;
    bool shown_ = false;           // the page, not the too-small note, is on the terminal
    bool bright_colours_ = false;  // 16 colours: intensity is its own colour
    bool colour_ = false;
    std::string status_;
    std::chrono::steady_clock::time_point last_draw_{};
};

bool Terminal::Open(std::string& error) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "no terminal to run in: give --keys for a run without one";
        return false;
    }
    std::setlocale(LC_ALL, "");
    screen_ = newterm(nullptr, stdout, stdin);
    if (!screen_) {
        error = "this terminal cannot be driven (check TERM)";
        return false;
    }
    if (!Fits()) {
        int lines = LINES, columns = COLS;
        Close();
        error = TooSmall(columns, lines);
        return false;
    }
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(25);
    if (has_colors()) {
        start_color();
        colour_ = true;
        bright_colours_ = COLORS >= 16 && COLOR_PAIRS >= 129;
        for (int background = 0; background < 8; ++background)
            for (int foreground = 0; foreground < (bright_colours_ ? 16 : 8); ++foreground) {
                short fg = short(kCursesColour[foreground & 7] + (foreground & 8 ? 8 : 0));
                init_pair(PairOf(uint8_t(foreground), uint8_t(background)), fg,
                          kCursesColour[background]);
            }
    }
    return true;
}

void Terminal::Close() {
    if (!screen_) return;
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
}

short Terminal::PairOf(uint8_t foreground, uint8_t background) const {
    int columns = bright_colours_ ? 16 : 8;
    if (!bright_colours_) foreground &= 7;
    return short(1 + background * columns + foreground);
}

void Terminal::DrawCell(int row, int column, const sim::Cell& cell) {
    uint8_t a = cell.attribute;
    uint8_t foreground = a & 0x0F, background = (a >> 4) & 7;
    attr_t attributes = A_NORMAL;
    short pair = 0;
    if (colour_) {
        pair = PairOf(foreground, background);
        if ((a & 0x08) && !bright_colours_) attributes |= A_BOLD;
    } else {
        if (background != 0) attributes |= A_REVERSE;
        if (a & 0x08) attributes |= A_BOLD;
    }
    if (a & 0x80) attributes |= A_BLINK;
    wchar_t glyph[2] = {wchar_t(Cp437Glyph(cell.character)), 0};
    cchar_t c;
    setcchar(&c, glyph, attributes, pair, nullptr);
    mvadd_wch(row, column, &c);
}

void Terminal::FollowSize() {
    struct winsize size;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
        return;
    if (size.ws_row != LINES || size.ws_col != COLS) resize_term(size.ws_row, size.ws_col);
}

void Terminal::Draw() {
    last_draw_ = std::chrono::steady_clock::now();
    FollowSize();
    if (!Fits()) {
        erase();
        mvaddstr(0, 0, "The terminal is too small: the PC's screen needs 80x26.");
        refresh();
        shown_ = false;
        return;
    }
    // Coming back from the note: every cell again, not just what changed.
    if (!shown_) clearok(curscr, TRUE);
    shown_ = true;
    const sim::TextPage& page = machine_.screen;
    for (int row = 0; row < sim::TextPage::kRows; ++row)
        for (int column = 0; column < sim::TextPage::kColumns; ++column)
            DrawCell(row, column, page.At(row, column));
    attrset(A_NORMAL);
    move(sim::TextPage::kRows, 0);
    clrtoeol();
    mvaddnstr(sim::TextPage::kRows, 0, status_.c_str(), kNeededColumns);
    if (page.CursorOnPage()) {
        curs_set(1);
        move(page.CursorRow(), page.CursorColumn());
    } else {
        curs_set(0);
    }
    refresh();
}

bool Terminal::DueForDrawing() {
    return std::chrono::steady_clock::now() - last_draw_ > std::chrono::milliseconds(50);
}

int Terminal::ReadKey(bool wait, wint_t& code) {
    timeout(wait ? -1 : 0);
    for (;;) {
        int kind = get_wch(&code);
        if (kind == ERR && wait) continue;
        if (kind == KEY_CODE_YES && code == KEY_RESIZE) {
            Draw();
            continue;
        }
        if (kind == ERR) return ERR;
        FollowSize();
        if (!shown_ || !Fits()) {
            // Typed while the page was hidden: not the program's.
            Draw();
            if (wait) continue;
            return ERR;
        }
        return kind;
    }
}

std::optional<sim::Key> Terminal::NextKey(bool wait) {
    if (wait) Draw();
    for (;;) {
        wint_t code = 0;
        int kind = ReadKey(wait, code);
        if (kind == ERR) return std::nullopt;
        if (std::optional<sim::Key> key = TerminalKey(int(code), kind == KEY_CODE_YES)) return key;
        if (!wait) return std::nullopt;
    }
}

void Terminal::WaitAnyKey() {
    wint_t code = 0;
    ReadKey(true, code);
}

std::string EndText(const Session& session, const sim::RunOutcome& outcome) {
    std::string text = session.program + " ended";
    switch (outcome.end) {
        case sim::RunEnd::Returned:
        case sim::RunEnd::Exited:
            text += " with return code " + std::to_string(outcome.return_code);
            break;
        case sim::RunEnd::Break:
            text += " by the break key, return code 0";
            break;
        case sim::RunEnd::KeysUsedUp:
            text += ": no keys left";
            break;
        case sim::RunEnd::MachineFault:
            text += ": machine fault";
            break;
    }
    return text + ". Press any key to leave.";
}

}  // namespace

bool HaveTerminal() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

bool TerminalCanShowThePage(std::string& error) {
    if (!HaveTerminal()) {
        error = "no terminal to run in: give --keys for a run without one";
        return false;
    }
    struct winsize size;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
        (size.ws_row < kNeededLines || size.ws_col < kNeededColumns)) {
        error = TooSmall(size.ws_col, size.ws_row);
        return false;
    }
    return true;
}

bool RunInTerminal(Session& session, const std::function<void()>& entry, sim::RunOutcome& outcome,
                   std::string& error) {
    sim::Machine& machine = session.machine;
    Terminal terminal(machine);
    if (!terminal.Open(error)) return false;
    terminal.Draw();
    std::string idle = "pcsim " + session.program + "   (Ctrl+C is the break key)";
    terminal.Status(idle);
    machine.keyboard.SetSource([&](bool wait) { return terminal.NextKey(wait); });
    machine.disks.observer = [&](const sim::DiskActivity& a) {
        if (!terminal.DueForDrawing() && a.tracks_done != a.tracks_total) return;
        terminal.Status("disk " + std::to_string(a.drive + 1) + "  cylinder " +
                        std::to_string(a.cylinder) + "  head " + std::to_string(a.head) +
                        "   track " + std::to_string(a.tracks_done) + " of " +
                        std::to_string(a.tracks_total));
        terminal.Draw();
    };
    outcome = sim::RunProgram(machine, entry);
    machine.keyboard.SetSource(nullptr);
    machine.disks.observer = nullptr;
    terminal.Status(EndText(session, outcome));
    terminal.Draw();
    terminal.WaitAnyKey();
    terminal.Close();
    return true;
}

}  // namespace pcsim
