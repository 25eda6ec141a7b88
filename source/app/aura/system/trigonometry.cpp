#include "aura/system/trigonometry.h"

#include <cmath>


namespace aura
{


   double pi = 0.0;
   float cos_float[360] = {};
   float sin_float[360] = {};
   long long cos_fixed31[360] = {};
   long long sin_fixed31[360] = {};
   long long cos_fixed34[10] = {};
   long long sin_fixed34[10] = {};


   void fill_trigonometric_tables()
   {

      pi = 4.0 * std::atan(1.0);

      for (int iDegree = 0; iDegree < 360; iDegree++)
      {

         double dAngle = (double) iDegree / 180.0 * pi;

         double dCos = std::cos(dAngle);

         double dSin = std::sin(dAngle);

         cos_float[iDegree] = (float) dCos;

         sin_float[iDegree] = (float) dSin;

         cos_fixed31[iDegree] = (long long) (dCos * 2147483648.0);

         sin_fixed31[iDegree] = (long long) (dSin * 2147483648.0);

         if (iDegree < 10)
         {

            cos_fixed34[iDegree] = (long long) (dCos * 17179869184.0);

            sin_fixed34[iDegree] = (long long) (dSin * 17179869184.0);

         }

      }

   }


} // namespace aura
