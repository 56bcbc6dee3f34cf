/* A mix in the manner of ordinary systems code, one iteration after
   another: small calls with arguments by value and by pointer, records
   copied and linked, an enumeration through a switch, fixed strings copied
   and compared, one- and two-dimensional arrays, and 16-bit arithmetic
   with a multiply and a divide. BENCH_RUNS says how many iterations; the
   instructions of one are the difference of two runs over the difference
   of their counts. */
#include "bench/bench.h"

#ifndef BENCH_RUNS
#define BENCH_RUNS 200
#endif

enum Colour { Red, Green, Blue, Grey };

struct Record {
    struct Record *link;
    enum Colour colour;
    i16 count;
    i16 weight;
    char label[24];
};

static struct Record head, tail, spare;
static i16 row[40];
static i16 grid[20][20];
static char mine[24], theirs[24];
static char letter;
static u8 flag;

static void CopyText(char *to, const char *from) {
    while ((*to++ = *from++) != 0) {
    }
}

static i16 CompareText(const char *a, const char *b) {
    while (*a == *b && *a) {
        ++a;
        ++b;
    }
    return (i16)(*a - *b);
}

static enum Colour Following(enum Colour colour) {
    switch (colour) {
        case Red:
            return Green;
        case Green:
            return flag ? Blue : Red;
        case Blue:
            return Grey;
        default:
            return Red;
    }
}

static i16 Scale(i16 a, i16 b) { return (i16)(a * 3 + b / 2); }

static u8 SameLetter(char c, char d) { return c == d; }

static void Update(struct Record *r, i16 amount) {
    r->count = (i16)(r->count + amount);
    r->weight = Scale(r->count, amount);
    if (r->link) {
        r->link->count = r->count;
        r->link->colour = Following(r->colour);
    }
}

static void Spread(i16 first, i16 value) {
    i16 i;
    row[first] = value;
    row[first + 1] = row[first];
    row[first + 20] = (i16)first;
    for (i = first; i <= first + 1; ++i) grid[first][i] = (i16)first;
    grid[first][first - 1] = (i16)(grid[first][first - 1] + 1);
    grid[first + 10][first] = row[first];
}

static i16 Step(u16 iteration, u32 *check) {
    i16 a = 2, b = 3, c = 0;
    char ch;
    CopyText(theirs, (iteration & 1) ? "SAMPLE RECORD, ODD TURN" : "SAMPLE RECORD, EVEN TURN");
    flag = CompareText(mine, theirs) > 0;
    while (a < b) {
        c = (i16)(5 * a - b);
        b = (i16)(b + 1);
        a = (i16)(a + 2);
        c = Scale(c, b);
    }
    Spread((i16)(iteration % 8 + 1), c);
    spare = head;
    spare.link = &tail;
    Update(&spare, (i16)(iteration & 7));
    head.colour = Following(head.colour);
    for (ch = 'A'; ch <= letter; ++ch)
        if (SameLetter(ch, 'C')) c = (i16)(c + Scale(a, ch));
    a = (i16)(b * c);
    b = (i16)(a / (c | 1));
    c = (i16)(7 * (a - b) - c);
    *check = *check * 33 + (u16)a + (u16)b + (u16)c + (u16)spare.weight + (u16)tail.count +
             (u16)tail.colour + flag;
    return c;
}

int main(void) {
    u16 i;
    u32 check = bench_seed();
    head.link = &tail;
    head.colour = Blue;
    head.count = 40;
    CopyText(head.label, "HEAD RECORD");
    CopyText(mine, "SAMPLE RECORD, FIRST TURN");
    letter = 'E';
    for (i = 0; i < BENCH_RUNS; ++i) check ^= (u16)Step(i, &check);
    check += (u16)row[8] + (u16)grid[8][7];
    bench_checksum("mix", check);
    return 0;
}
