#pragma once


namespace user
{


   // Key codes in the low 32 bits; each modifier key above them as a pair of bits, one for the
   // left and one for the right key, so that the pair means either.
   enum enum_key : long long
   {

      e_key_none = 0,
      e_key_0 = 2,
      e_key_1 = 3,
      e_key_2 = 4,
      e_key_3 = 5,
      e_key_4 = 6,
      e_key_5 = 7,
      e_key_6 = 8,
      e_key_7 = 9,
      e_key_8 = 10,
      e_key_9 = 11,
      e_key_a = 12,
      e_key_b = 13,
      e_key_c = 14,
      e_key_d = 15,
      e_key_e = 16,
      e_key_f = 17,
      e_key_g = 18,
      e_key_h = 19,
      e_key_i = 20,
      e_key_j = 21,
      e_key_k = 22,
      e_key_l = 23,
      e_key_m = 24,
      e_key_n = 25,
      e_key_o = 26,
      e_key_p = 27,
      e_key_q = 28,
      e_key_r = 29,
      e_key_s = 30,
      e_key_t = 31,
      e_key_u = 32,
      e_key_v = 33,
      e_key_w = 34,
      e_key_x = 35,
      e_key_y = 36,
      e_key_z = 37,
      e_key_space = 43,
      e_key_f1 = 77,
      e_key_f2 = 78,
      e_key_f3 = 79,
      e_key_f4 = 80,
      e_key_f5 = 81,
      e_key_f6 = 82,
      e_key_f7 = 83,
      e_key_f8 = 84,
      e_key_f9 = 85,
      e_key_f10 = 86,
      e_key_f11 = 87,
      e_key_f12 = 88,
      e_key_f13 = 89,
      e_key_f14 = 90,
      e_key_f15 = 91,
      e_key_f16 = 92,
      e_key_f17 = 93,
      e_key_f18 = 94,
      e_key_f19 = 95,
      e_key_f20 = 96,
      e_key_f21 = 97,
      e_key_f22 = 98,
      e_key_f23 = 99,
      e_key_f24 = 100,
      e_key_plus = 101,
      e_key_minus = 102,
      e_key_second_plus = 103,
      e_key_second_minus = 104,
      e_key_shift = 0x300000000,
      e_key_control = 0xC00000000,
      e_key_alt = 0x3000000000,
      e_key_command = 0xC000000000,

   };


} // namespace user
