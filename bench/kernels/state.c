/* A state machine over text: a scanner that tells numbers, names, quoted
   strings, comments and punctuation apart, one character at a time
   (a switch on the state, character classes, counters). */
#include "bench/bench.h"

static const char *const pieces[] = {
    "count = 12 + total;", " /* a note */ ", "name\"quoted text\"", "x1 = y2*37;",
    "if (a<b) b = 0;",     "\n// line\n",    "9876 543 21",       "  {tab}\t",
};
#define PIECE_COUNT 8

static char text[2400];

enum State { Space, Number, Name, Quoted, Slash, Comment, CommentStar, LineComment };

struct Tally {
    u16 numbers, names, strings, comments, punctuation;
    u32 numberSum;
};

static u8 IsDigit(char c) { return c >= '0' && c <= '9'; }
static u8 IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

static void Scan(const char *p, struct Tally *t) {
    enum State state = Space;
    u16 value = 0;
    char c;
    do {
        c = *p++;
        switch (state) {
            case Number:
                if (IsDigit(c)) {
                    value = (u16)(value * 10 + (c - '0'));
                    continue;
                }
                t->numberSum += value;
                ++t->numbers;
                break;
            case Name:
                if (IsLetter(c) || IsDigit(c)) continue;
                ++t->names;
                break;
            case Quoted:
                if (c == '"') {
                    ++t->strings;
                    state = Space;
                }
                continue;
            case Slash:
                if (c == '*') {
                    state = Comment;
                    continue;
                }
                if (c == '/') {
                    state = LineComment;
                    continue;
                }
                ++t->punctuation;
                break;
            case Comment:
                if (c == '*') state = CommentStar;
                continue;
            case CommentStar:
                if (c == '/') {
                    ++t->comments;
                    state = Space;
                } else if (c != '*') {
                    state = Comment;
                }
                continue;
            case LineComment:
                if (c == '\n') {
                    ++t->comments;
                    state = Space;
                }
                continue;
            case Space:
                break;
        }
        /* The character after a token, or between tokens, starts the next. */
        if (IsDigit(c)) {
            state = Number;
            value = (u16)(c - '0');
        } else if (IsLetter(c)) {
            state = Name;
        } else if (c == '"') {
            state = Quoted;
        } else if (c == '/') {
            state = Slash;
        } else {
            state = Space;
            if (c > ' ') ++t->punctuation;
        }
    } while (c);
}

int main(void) {
    u16 i, x = bench_seed();
    char *end = text;
    struct Tally t;
    const char *from;
    for (i = 0; i < 120; ++i) {
        x = (u16)(x * 25173u + 13849u);
        for (from = pieces[(x >> 8) % PIECE_COUNT]; *from;) *end++ = *from++;
    }
    *end = 0;
    t.numbers = t.names = t.strings = t.comments = t.punctuation = 0;
    t.numberSum = 0;
    for (i = 0; i < 3; ++i) Scan(text + i, &t);
    bench_checksum("state", t.numberSum ^ ((u32)t.numbers << 20) ^ ((u32)t.names << 10) ^
                                ((u32)t.strings << 5) ^ ((u32)t.comments << 15) ^
                                ((u32)t.punctuation << 24));
    return 0;
}
