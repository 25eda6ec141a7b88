#include "veru/image/pixel_blend.h"

#include <emmintrin.h>


namespace image_pixel
{


   namespace
   {


      // x / 255 rounded to the nearest, exact for every product of two bytes.
      inline unsigned int rounded_by_255(unsigned int x)
      {

         x += 128;

         return (x + (x >> 8)) >> 8;

      }


      // The same on eight 16-bit lanes.
      inline __m128i rounded_by_255(__m128i x)
      {

         x = _mm_add_epi16(x, _mm_set1_epi16(128));

         return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);

      }


      inline unsigned int source_over_pixel(unsigned int uTarget, unsigned int uSource, unsigned int uOpacity)
      {

         unsigned int uScaled = 0;

         for (int iShift = 0; iShift < 32; iShift += 8)
         {

            const unsigned int uChannel = (uSource >> iShift) & 0xff;

            uScaled |= (uOpacity == 255 ? uChannel : rounded_by_255(uChannel * uOpacity)) << iShift;

         }

         const unsigned int uInverse = 255 - (uScaled >> 24);

         if (uInverse == 255)
         {

            return uTarget;

         }

         unsigned int uResult = 0;

         for (int iShift = 0; iShift < 32; iShift += 8)
         {

            const unsigned int uChannel = ((uScaled >> iShift) & 0xff) + rounded_by_255(((uTarget >> iShift) & 0xff) * uInverse);

            uResult |= (uChannel > 255 ? 255 : uChannel) << iShift;

         }

         return uResult;

      }


      // Two pixels of source and target as 16-bit channels.
      inline __m128i source_over_two(__m128i source, __m128i target)
      {

         const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xFF), 0xFF);

         const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), alpha);

         return _mm_add_epi16(source, rounded_by_255(_mm_mullo_epi16(target, inverse)));

      }


   } // namespace


   void blend_pixels(unsigned int * pTarget, const unsigned int * pSource, long long iCount, unsigned int uOpacity)
   {

      const __m128i alphaMask = _mm_set1_epi32((int) 0xff000000u);

      const __m128i zero = _mm_setzero_si128();

      const __m128i opacity = _mm_set1_epi16((short) uOpacity);

      long long i = 0;

      for (; i + 4 <= iCount; i += 4)
      {

         __m128i source = _mm_loadu_si128((const __m128i *) (pSource + i));

         // Four opaque pixels at full opacity simply replace.
         if (uOpacity == 255 && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(source, alphaMask), alphaMask)) == 0xFFFF)
         {

            _mm_storeu_si128((__m128i *) (pTarget + i), source);

            continue;

         }

         __m128i sourceLow = _mm_unpacklo_epi8(source, zero);

         __m128i sourceHigh = _mm_unpackhi_epi8(source, zero);

         if (uOpacity != 255)
         {

            sourceLow = rounded_by_255(_mm_mullo_epi16(sourceLow, opacity));

            sourceHigh = rounded_by_255(_mm_mullo_epi16(sourceHigh, opacity));

            source = _mm_packus_epi16(sourceLow, sourceHigh);

         }

         const __m128i target = _mm_loadu_si128((const __m128i *) (pTarget + i));

         const __m128i blended = _mm_packus_epi16(source_over_two(sourceLow, _mm_unpacklo_epi8(target, zero)), source_over_two(sourceHigh, _mm_unpackhi_epi8(target, zero)));

         const __m128i clear = _mm_cmpeq_epi32(_mm_and_si128(source, alphaMask), zero);

         _mm_storeu_si128((__m128i *) (pTarget + i), _mm_or_si128(_mm_and_si128(clear, target), _mm_andnot_si128(clear, blended)));

      }

      for (; i < iCount; i++)
      {

         pTarget[i] = source_over_pixel(pTarget[i], pSource[i], uOpacity);

      }

   }


} // namespace image_pixel
