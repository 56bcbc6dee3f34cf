/* CRCs over a buffer: CRC-16/CCITT bit by bit (16-bit shifts and a
   conditional XOR), CRC-32 through a table built first (32-bit shifts,
   XORs and table loads). */
#include "bench/bench.h"

#define BUFFER_SIZE 768

static u8 buffer[BUFFER_SIZE];
static u32 table[256];

static u16 Crc16(const u8 *p, u16 n) {
    u16 crc = 0xFFFF;
    u8 bit;
    while (n--) {
        crc ^= (u16)(*p++ << 8);
        for (bit = 0; bit < 8; ++bit) {
            if (crc & 0x8000)
                crc = (u16)((crc << 1) ^ 0x1021);
            else
                crc = (u16)(crc << 1);
        }
    }
    return crc;
}

static void BuildTable(void) {
    u16 i;
    u8 bit;
    for (i = 0; i < 256; ++i) {
        u32 c = i;
        for (bit = 0; bit < 8; ++bit) c = (c & 1) ? (c >> 1) ^ 0xEDB88320UL : c >> 1;
        table[i] = c;
    }
}

static u32 Crc32(const u8 *p, u16 n) {
    u32 crc = 0xFFFFFFFFUL;
    while (n--) crc = table[(u8)(crc ^ *p++)] ^ (crc >> 8);
    return ~crc;
}

int main(void) {
    u16 i, x = bench_seed();
    u16 crc16 = 0;
    u32 crc32 = 0;
    for (i = 0; i < BUFFER_SIZE; ++i) {
        x = (u16)(x * 25173u + 13849u);
        buffer[i] = (u8)(x >> 8);
    }
    BuildTable();
    for (i = 0; i < 4; ++i) {
        crc16 = (u16)(crc16 ^ Crc16(buffer + i, (u16)(BUFFER_SIZE - i)));
        crc32 ^= Crc32(buffer + i, (u16)(BUFFER_SIZE - 3 * i));
    }
    bench_checksum("crc", ((u32)crc16 << 16) ^ crc32);
    return 0;
}
