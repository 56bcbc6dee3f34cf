/* Reduced from Csmith seed 102863303: ir86 crashes (in LowerCast) on a store
 * of a constant expression, trunc (urem (zext (icmp ne of two addresses))).
 * Passes once it builds and prints the reference's checksum. */
#include "csmith.h"
struct a {};
struct c {
  int16_t d;
} ;
struct a f;
struct a g[6];
uint32_t i;
uint32_t *g_1419 = &i;
struct c j;
int k ;
int32_t l() {
  for (; k < 1; k++) {
    uint16_t m = 5;
    struct a *n = &f;
    for (; j.d <= 0; j.d++) {
      struct a *o = &g[5];
      *g_1419 = safe_mod_func_uint64_t_u_u(n != o, m);
    }
  }
  g_1419--;
  return 0;
}
int main() {
  int p = l();
  platform_main_end(15, p);
}
