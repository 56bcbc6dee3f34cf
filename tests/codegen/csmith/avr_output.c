/* The AVR reference's side of csmith.h: characters go to the UART, which
 * simavr copies to its standard error; the run ends when the program
 * sleeps with interrupts off, which simavr takes as the end. */
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>

void csmith_putchar(char c) {
    loop_until_bit_is_set(UCSR0A, UDRE0);
    UDR0 = c;
}

void exit(int code) {
    (void)code;
    cli();
    for (;;) sleep_cpu();
}
