/* Partly reduced from Csmith seed 106288616: ours and the AVR reference print
 * different checksums (in the unreduced program the difference is g_4: 0 on
 * the reference, -20 here). Which side is wrong is not settled: the host's
 * build of this case (32-bit int, x86) prints what ours prints, which points
 * at the reference; read the case before trusting either. */
#include "csmith.h"
 union U0 {
       uint8_t  f0;
       int8_t  f3;
    };
     union U1 {
       uint32_t  f0;
       int8_t  f1;
       const int16_t  f2;
    };
     static int64_t g_2[8][6] = {
   {
  0x4B13281D21F1EB32LL,0x801FC3EEE2FDE2BBLL,0x4B13281D21F1EB32LL,0x4B13281D21F1EB32LL,0x801FC3EEE2FDE2BBLL,0x4B13281D21F1EB32LL}
   ,{
  0x4B13281D21F1EB32LL,0x801FC3EEE2FDE2BBLL,0x4B13281D21F1EB32LL,0x4B13281D21F1EB32LL,0x801FC3EEE2FDE2BBLL,0x4B13281D21F1EB32LL}
   ,{
  0x4B13281D21F1EB32LL,0x801FC3EEE2FDE2BBLL,0x4B13281D21F1EB32LL,0x4B13281D21F1EB32LL,0x801FC3EEE2FDE2BBLL,0x4B13281D21F1EB32LL}
   ,{
  0x4B13281D21F1EB32LL,0x801FC3EEE2FDE2BBLL,0x4B13281D21F1EB32LL,0x4B13281D21F1EB32LL,0x801FC3EEE2FDE2BBLL,0x4B13281D21F1EB32LL}
   ,{
  0x4B13281D21F1EB32LL,0x801FC3EEE2FDE2BBLL,0x4B13281D21F1EB32LL,0x4B13281D21F1EB32LL,0x801FC3EEE2FDE2BBLL,0x4B13281D21F1EB32LL}
   ,{
  0x4B13281D21F1EB32LL,0x801FC3EEE2FDE2BBLL,0x4B13281D21F1EB32LL,0x4B13281D21F1EB32LL,0x801FC3EEE2FDE2BBLL,0x4B13281D21F1EB32LL}
   };
     static int32_t g_4 = (-1L);
     static int16_t g_71 = 8L;
     static int32_t g_74 = 0x7078C3FCL;
     static int64_t g_100[10][4] = {
   };
     static int32_t g_113 = 0x198232C3L;
     static int32_t *g_112 = &g_113;
     static uint64_t g_166[2] = {
   0x0C824337CDB5522DLL,0x0C824337CDB5522DLL};
     static int16_t *g_182 = &g_71;
     static uint16_t g_327 = 0x627DL;
     static union U1 g_336[6][9] = {
   };
     static union U0 g_372 = {
   0x25L};
     static int8_t g_384[3][1][3] = {
   };
     static int64_t g_386[9][8] = {
   };
     static uint32_t g_387[4] = {
   18446744073709551615UL,18446744073709551615UL,18446744073709551615UL,18446744073709551615UL};
     static uint32_t g_716 = 4294967293UL;
     static union U1 g_843 = {
   0x736E31AEL};
     static uint32_t *g_847 = &g_716;
     static uint32_t **g_846 = &g_847;
     static uint32_t g_966[10] = {
   };
     static int32_t * volatile *g_1056[9] = {
   &g_112,&g_112,&g_112,&g_112,&g_112,&g_112,&g_112,&g_112,&g_112};
     static int32_t * volatile * volatile *g_1055 = &g_1056[4];
     static int32_t * volatile * volatile **g_1054 = &g_1055;
     static volatile int64_t g_1471[2] = {
   0x7854B6B13377593CLL,0x7854B6B13377593CLL};
     static volatile int64_t *g_1470 = &g_1471[1];
     static uint16_t *g_1591 = &g_327;
     static uint16_t **g_1590 = &g_1591;
     static uint32_t *g_1670 = &g_387[2];
     static uint32_t **g_1669 = &g_1670;
     static uint32_t ***g_1668 = &g_1669;
     static uint32_t ****g_1667 = &g_1668;
     static uint8_t *g_2052[10] = {
   (void*)0,(void*)0,(void*)0,(void*)0,(void*)0,(void*)0,(void*)0,(void*)0,(void*)0,(void*)0};
     static uint32_t * const * volatile g_2398 = &g_847;
     static uint32_t * const * volatile *g_2397 = &g_2398;
     static uint32_t ***g_2478 = &g_846;
     static volatile uint8_t g_2662 = 0xCEL;
     static int32_t g_3210[1][2] = {
   };
     static int64_t g_3355 = 0x2BADCB862C4EE121LL;
     static union U1 g_3408[2][4] = {
   };
     static volatile uint8_t * volatile g_3452[8] = {
   &g_2662,&g_2662,&g_2662,&g_2662,&g_2662,&g_2662,&g_2662,&g_2662};
     static volatile uint8_t * volatile *g_3451 = &g_3452[5];
     static volatile uint8_t * volatile **g_3450 = &g_3451;
     static volatile uint8_t * volatile *** volatile g_3449 = &g_3450;
     static uint32_t g_3601[4] = {
   };
     static uint16_t  func_1(void) {
        union U1 l_49 = {
  0x1A16747BL};
        uint32_t l_3453 = 0xEC0234D1L;
        int32_t l_3454 = 2L;
        if (g_2[4][2])     {
           int32_t l_10[5];
           uint8_t l_3442 = 255UL;
           int16_t ***l_3494[9][9] = {
 };
           if (g_2[5][5])         {
               int32_t *l_3 = &g_4;
              int32_t *l_5 = &g_4;
              int64_t *l_3443 = &g_3355;
              int64_t *l_3444 = &g_386[1][4];
              if (((3L > (&g_2478 == (void*)0)) >= ((*l_3444) |= ((*l_3443) |= l_3442))))             {
                  int64_t l_3445[6];
                 int i;
                 for (i = 0;
 i < 6;
 i++)                     l_3445[i] = 0x5873B7488F41A2A3LL;
                 (*l_3) = ((*l_3) >= ((0UL < (((((((((l_3445[2] , (l_49.f2 ^ ((0x34A1D47026636206LL < ((*l_3) <= (((+0xCCF3A8B06A5BC6B8LL) > ((***g_2397) = (((safe_add_func_int32_t_s_s(((((*g_182) |= ((((void*)0 != g_3449) > 0UL) & (*l_5))) < l_3453) && 253UL), l_10[1])) == l_49.f0) != 0x0504405B9A6F340ELL))) && (*g_1470)))) > (*l_3)))) != g_3210[0][0]) & l_3445[2]) >= (*g_1591)) >= (*l_3)) , (void*)0) != (*g_1667)) != l_3445[0]) != l_3454)) <= 4UL));
             }
          }
       }
        return (**g_1590);
    }
     static uint32_t  func_17(int32_t  p_18, int32_t * p_19, int8_t  p_20, int32_t * p_21) {
        return p_20;
    }
     static int8_t  func_26(int8_t  p_27, union U1  p_28) {
        return p_28.f1;
    }
     static uint16_t  func_32(int32_t  p_33, int8_t  p_34) {
         union U0 l_1883 = {
  0UL};
        uint64_t * const **l_1888[2];
        if ((l_1883 , (p_34 | ((safe_sub_func_uint64_t_u_u(l_1883.f3, 0L)) || (safe_rshift_func_uint16_t_u_u(((void*)0 != (*g_1054)), (((*g_112) > (((0x200DL >= p_33) , l_1888[1]) == l_1888[1])) > p_33)))))))     {
            return p_34;
           if ((***g_1055))         {
          }
       }
    }
     static uint16_t  func_40(int32_t * p_41, const uint8_t  p_42, int32_t * p_43, int64_t  p_44, const int64_t  p_45) {
        int32_t **l_1738 = &g_112;
        int i, j;
        for (i = 0;
    i < 2;
    i++)     {
       }
        return (**l_1738);
    }
     static int32_t * func_46(const uint16_t  p_47, union U1  p_48) {
        return &g_74;
    }
     static int16_t  func_53(uint32_t  p_54, int8_t  p_55, uint32_t  p_56, int32_t * p_57) {
        for (g_372.f3 = 14;
    (g_372.f3 != 14);
    ++g_372.f3)     {
           return p_54;
       }
    }
     static int32_t  func_65(union U0  p_66) {
         int32_t l_84 = 0x577C8A60L;
        int8_t l_101 = (-1L);
        union U1 l_104 = {
  0x721FB129L};
        int32_t l_319[2];
        int i, j, k;
        for (i = 0;
    i < 2;
    i++)         l_319[i] = (-9L);
        if ((safe_div_func_uint8_t_u_u((safe_lshift_func_uint16_t_u_s((safe_sub_func_uint64_t_u_u((((safe_div_func_uint8_t_u_u(p_66.f3, ((g_74 >= (((l_84 = (l_84 | (((safe_lshift_func_uint8_t_u_u(((((~(~(safe_sub_func_uint8_t_u_u(1UL, 254UL)))) && (safe_lshift_func_int8_t_s_u(((safe_rshift_func_uint8_t_u_u(249UL, 5)) ^ (safe_div_func_uint32_t_u_u((safe_rshift_func_uint8_t_u_s(((g_100[7][0] = (&l_84 != (void*)0)) , ((l_101 , p_66.f0) < p_66.f3)), 6)), g_74))), g_74))) || g_100[1][1]) != 1UL), 5)) > 0x0BL) ^ 3UL))) == p_66.f0) & (-2L))) & l_101))) , l_104) , p_66.f3), 0xBAD2945289E610DALL)), 4)), 0x83L)))     {
           for (g_74 = 8;
   (g_74 == (-18));
   g_74 = safe_sub_func_uint16_t_u_u(g_74, 1))         {
              for (g_4 = 0;
  (g_4 > 22);
  g_4++)             {
                  int64_t l_174 = 0xC1848BC0DD118ECCLL;
                 for (g_71 = 0;
 (g_71 < 17);
 g_71 = safe_add_func_int64_t_s_s(g_71, 8))                 {                      uint32_t l_173 = 0x6A3B5EBDL;                     if (l_173)                     {                          return g_2[6][2];                     }                     else                     {                          l_174 ^= (*g_112);                         g_113 |= 0x02F2754EL;                     }                 }
             }
          }
       }
    }
     static union U0  func_67(uint32_t  p_68) {
        union U0 l_75 = {
  0x85L};
        return l_75;
    }
     int main (void) {
        int i, j, k;
        int print_hash_value = 0;
        crc32_gentab();
        func_1();
        transparent_crc(g_4, "g_4", print_hash_value);
        for (i = 0;
    i < 5;
    i++)     {
       }
        platform_main_end(crc32_context ^ 0xFFFFFFFFUL, print_hash_value);
    }
