/* The AVR reference's side of csmith.h: characters go to the UART, which
 * simavr copies to its standard error; the run ends when the program
 * sleeps with interrupts off, which simavr takes as the end.
 * Nothing on the AVR stops a stack that grows down into .bss, and a program
 * whose globals leave only a few hundred bytes of the 16 KB for its stack
 * computes garbage there that simavr does not notice. So the free memory
 * between the data and the stack is painted at the start, and a run whose
 * stack has reached the lowest of it prints no checksum: the reference has
 * no result for it. */
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>
#include <stdint.h>

enum { paint = 0xC5, margin = 32 };
extern uint8_t __heap_start;

/* After the start-up has set SP, before anything uses the stack; naked, so
 * that it runs into the next start-up section. */
__attribute__((naked, used, section(".init3"))) static void paint_free_memory(void) {
    for (uint8_t* p = &__heap_start; p < (uint8_t*)SP; p++) *p = paint;
}

static void put(char c) {
    loop_until_bit_is_set(UCSR0A, UDRE0);
    UDR0 = c;
}

void exit(int code) {
    (void)code;
    cli();
    for (;;) sleep_cpu();
}

void csmith_putchar(char c) {
    const volatile uint8_t* lowest = &__heap_start;
    for (uint8_t i = 0; i < margin; i++) {
        if (lowest[i] != paint) {
            for (const char* p = "\nthe stack reached the data\n"; *p; p++) put(*p);
            exit(1);
        }
    }
    put(c);
}
