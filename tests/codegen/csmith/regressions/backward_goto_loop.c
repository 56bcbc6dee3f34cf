/* Reduced from Csmith seed 103379802: the loop a backward goto makes ends
 * in an unconditional branch that ir86 refuses ("br label"). */
#include "csmith.h"
union a {
  uint64_t b;
  int16_t c;
  uint64_t d;
};
int main() {
  union a e = {4073709551608};
f : 
  if (safe_mod_func_int32_t_s_s(e.b || e.c, 2)) {
    e.d = 0;
    goto f;
  }

  platform_main_end(5, 0);
}
