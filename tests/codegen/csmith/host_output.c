/* The host's side of csmith.h, for the undefined-behaviour check of a
 * reduced program (built with the sanitizer). */
#include <stdio.h>

void csmith_putchar(char c) { putchar(c); }
