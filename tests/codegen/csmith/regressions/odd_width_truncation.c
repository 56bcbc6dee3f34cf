/* Reduced from Csmith seed 105337877: the optimizer narrows a value to i31
 * (a trunc i32 to i31), an integer width that ir86 refuses. */
#include "csmith.h"
union U0 {
  uint8_t f2;
};
uint64_t g_2 = 0x94F37831E42A43D9LL;
static uint32_t g_10 ;
int32_t g_29 ;
int32_t g_34[9][4][1];
int8_t g_115 ;
int32_t *volatile g_118 = &g_34[7][1][2];
union U0 g_119;
;
;
static const union U0 *func_8();
static int32_t func_12();
int64_t func_1() {
  {
    int i;
    for (i = 0; i < 6; i++)
      for (g_2 = 0; (g_2 <= 3); g_2 += 1) {
        union l_2761;
        func_8();
      }
    for (0; (g_29 ); 1) {
      union U0 ;
      for (0; 8; )
        ;
      for (0; 0; 1)
        ;
    }
  }
  return 0;
}
const union U0 *func_8() {
  int p_9 ;
  int32_t l_11[] = {0L, 0L, 1L, 0L, 0L, 1L, 0L, 0L};
  0xA5AEC817L;
  for (g_10 = 0; (g_10 <= 7); g_10 += 1) {
    for (p_9 = 7; (p_9 ); p_9 -= 1) {
      func_12();
      if (l_11[g_10])
        break;
    }
    for (0; (g_115 ); safe_sub_func_uint32_t_u_u) {
      uint32_t l_2682[1];
      int i;
      for (i = 0; i ; )
        l_2682;
      for (0; 0; p_9)
        ;
      for (0; ;
             safe_add_func_int16_t_s_s(g_119.f2, 4))
          l_11[0] &= 0x10529FD7L;
    }
  }
  return 0;
}
int32_t func_12() {
  int p_13 ;
  for (p_13 = 0; (p_13 < 1); p_13++)
    (*g_118) ;
  return 0;
}
int main() {
  func_1();
  platform_main_end(0xFFFFFFFFUL, 0);
}
