#pragma once


namespace aura
{


   // Whole-degree sine and cosine, filled once when the aura system initializes and only read
   // afterwards: floats, 2^31 fixed point for every degree, 2^34 fixed point for 0 to 9 degrees
   // (each truncated toward zero).
   extern double pi;
   extern float cos_float[360];
   extern float sin_float[360];
   extern long long cos_fixed31[360];
   extern long long sin_fixed31[360];
   extern long long cos_fixed34[10];
   extern long long sin_fixed34[10];


   void fill_trigonometric_tables();


} // namespace aura
