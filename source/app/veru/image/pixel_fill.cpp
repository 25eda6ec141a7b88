#include "veru/image/pixel_fill.h"

#include <emmintrin.h>


namespace image_pixel
{


   void fill_pixels(unsigned int * p, long long iCount, unsigned int uPixel)
   {

      const __m128i four = _mm_set1_epi32((int) uPixel);

      long long i = 0;

      for (; i + 16 <= iCount; i += 16)
      {

         _mm_storeu_si128((__m128i *) (p + i), four);

         _mm_storeu_si128((__m128i *) (p + i + 4), four);

         _mm_storeu_si128((__m128i *) (p + i + 8), four);

         _mm_storeu_si128((__m128i *) (p + i + 12), four);

      }

      for (; i + 4 <= iCount; i += 4)
      {

         _mm_storeu_si128((__m128i *) (p + i), four);

      }

      for (; i < iCount; i++)
      {

         p[i] = uPixel;

      }

   }


   void copy_opaque_pixels(unsigned int * pTarget, const unsigned int * pSource, long long iCount)
   {

      const __m128i alpha = _mm_set1_epi32((int) 0xff000000u);

      const __m128i zero = _mm_setzero_si128();

      long long i = 0;

      for (; i + 4 <= iCount; i += 4)
      {

         const __m128i source = _mm_loadu_si128((const __m128i *) (pSource + i));

         const __m128i target = _mm_loadu_si128((const __m128i *) (pTarget + i));

         const __m128i clear = _mm_cmpeq_epi32(_mm_and_si128(source, alpha), zero);

         _mm_storeu_si128((__m128i *) (pTarget + i), _mm_or_si128(_mm_and_si128(clear, target), _mm_andnot_si128(clear, source)));

      }

      for (; i < iCount; i++)
      {

         if (pSource[i] >> 24)
         {

            pTarget[i] = pSource[i];

         }

      }

   }


} // namespace image_pixel
