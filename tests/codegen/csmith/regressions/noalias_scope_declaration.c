/* Reduced from Csmith seed 102863192: the optimizer leaves
 * llvm.experimental.noalias.scope.decl where it inlines a function returning
 * a struct, and ir86 refuses it (it has no code of its own to become). */
#include "csmith.h"
struct a {
  volatile uint32_t b;
} f, h;
int32_t c[7][4];
int32_t d[1][0][1];
int16_t e, i;
int *g;
struct a j(int16_t *, int16_t *, uint8_t);
int32_t k() {
  struct a *l = &f;
  uint32_t m = 0;
  for (; c[4][1]; c[4][1]--)
    for (; d[0][9][3]; d[0][9][3]--) {
      int16_t *n = &e;
      int16_t *o = &i;
      *l = j(n, o, 0);
    }
  return m;
}
struct a j(int16_t *p, int16_t *q, uint8_t r) {
  int s;
  g = &s;
  return h;
}
int main() {
  k();
  platform_main_end(5, 0);
}
