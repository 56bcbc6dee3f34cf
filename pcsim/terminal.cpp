#include "pcsim/terminal.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>

#include "pcsim/cp437.h"
#include "pcsim/terminal_keys.h"

namespace pcsim {
namespace {

constexpr int NeededColumns = sim::TextPage::Columns;
constexpr int NeededLines = sim::TextPage::Rows + 1;  // the page and the activity line

// The PC's colour numbers (blue is 1, red 4) in curses' order.
constexpr short CursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

std::string TooSmall(int columns, int lines) {
    return "the terminal is " + std::to_string(columns) + "x" + std::to_string(lines) +
           "; the PC's screen needs at least " + std::to_string(NeededColumns) + "x" +
           std::to_string(NeededLines) + " (80 columns, 25 rows and a status line)";
}

class Terminal {
  public:
    explicit Terminal(const sim::Machine& machine) : machine(machine) {}
    bool Open(std::string& error);
    void Close();
    void Draw();
    void Status(const std::string& text) { status = text; }
    std::optional<sim::Key> NextKey(bool wait);
    void WaitAnyKey();
    // Drawing at most every 50 ms keeps a fast format fast.
    bool DueForDrawing();

  private:
    bool Fits() const { return LINES >= NeededLines && COLS >= NeededColumns; }
    // curses learns of a new size only when it reads a key; a format reads
    // none, so the size is asked for before each drawing.
    void FollowSize();
    // The next key typed, or a resize; nothing when none came without waiting.
    int ReadKey(bool wait, wint_t& code);
    void DrawCell(int row, int column, const sim::Cell& cell);
    short PairOf(uint8_t foreground, uint8_t background) const;

    const sim::Machine& machine;
    SCREEN* screen = nullptr;
    bool shown = false;          // the page, not the too-small note, is on the terminal
    bool brightColours = false;  // 16 colours: intensity is its own colour
    bool colour = false;
    std::string status;
    std::chrono::steady_clock::time_point lastDraw{};
};

bool Terminal::Open(std::string& error) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "no terminal to run in: give --keys for a run without one";
        return false;
    }
    std::setlocale(LC_ALL, "");
    screen = newterm(nullptr, stdout, stdin);
    if (!screen) {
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
        colour = true;
        brightColours = COLORS >= 16 && COLOR_PAIRS >= 129;
        for (int background = 0; background < 8; ++background)
            for (int foreground = 0; foreground < (brightColours ? 16 : 8); ++foreground) {
                short fg = short(CursesColour[foreground & 7] + (foreground & 8 ? 8 : 0));
                init_pair(PairOf(uint8_t(foreground), uint8_t(background)), fg,
                          CursesColour[background]);
            }
    }
    return true;
}

void Terminal::Close() {
    if (!screen) return;
    endwin();
    delscreen(screen);
    screen = nullptr;
}

short Terminal::PairOf(uint8_t foreground, uint8_t background) const {
    int columns = brightColours ? 16 : 8;
    if (!brightColours) foreground &= 7;
    return short(1 + background * columns + foreground);
}

void Terminal::DrawCell(int row, int column, const sim::Cell& cell) {
    uint8_t a = cell.attribute;
    uint8_t foreground = a & 0x0F, background = (a >> 4) & 7;
    attr_t attributes = A_NORMAL;
    short pair = 0;
    if (colour) {
        pair = PairOf(foreground, background);
        if ((a & 0x08) && !brightColours) attributes |= A_BOLD;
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
    lastDraw = std::chrono::steady_clock::now();
    FollowSize();
    if (!Fits()) {
        erase();
        mvaddstr(0, 0, "The terminal is too small: the PC's screen needs 80x26.");
        refresh();
        shown = false;
        return;
    }
    // Coming back from the note: every cell again, not just what changed.
    if (!shown) clearok(curscr, TRUE);
    shown = true;
    const sim::TextPage& page = machine.screen;
    for (int row = 0; row < sim::TextPage::Rows; ++row)
        for (int column = 0; column < sim::TextPage::Columns; ++column)
            DrawCell(row, column, page.At(row, column));
    attrset(A_NORMAL);
    move(sim::TextPage::Rows, 0);
    clrtoeol();
    mvaddnstr(sim::TextPage::Rows, 0, status.c_str(), NeededColumns);
    if (page.CursorOnPage()) {
        curs_set(1);
        move(page.CursorRow(), page.CursorColumn());
    } else {
        curs_set(0);
    }
    refresh();
}

bool Terminal::DueForDrawing() {
    return std::chrono::steady_clock::now() - lastDraw > std::chrono::milliseconds(50);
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
        if (!shown || !Fits()) {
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
            text += " with return code " + std::to_string(outcome.returnCode);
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
        (size.ws_row < NeededLines || size.ws_col < NeededColumns)) {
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
        if (!terminal.DueForDrawing() && a.tracksDone != a.tracksTotal) return;
        terminal.Status("disk " + std::to_string(a.drive + 1) + "  cylinder " +
                        std::to_string(a.cylinder) + "  head " + std::to_string(a.head) +
                        "   track " + std::to_string(a.tracksDone) + " of " +
                        std::to_string(a.tracksTotal));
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
