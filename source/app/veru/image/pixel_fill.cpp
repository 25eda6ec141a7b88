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


} // namespace image_pixel
