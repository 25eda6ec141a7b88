#include "veru/image/pixel_coverage.h"

#include <emmintrin.h>

#include <cstring>


namespace image_pixel
{


   namespace
   {


      enum enum_clear
      {
         e_clear_blended,
         e_clear_premultiplied,
      };


      // Four coverage bytes, each repeated for the four bytes of its pixel.
      __m128i coverage_per_byte(int iCoverageOfFour)
      {

         const __m128i m = _mm_cvtsi32_si128(iCoverageOfFour);

         const __m128i m2 = _mm_unpacklo_epi8(m, m);

         return _mm_unpacklo_epi16(m2, m2);

      }


      // The step for each four pixels of which any is covered, given their first index and
      // their coverage per byte, while it answers true. The index of the pixels left after
      // the last four, or -1 when a step answered false.
      template < typename STEP >
      long long each_covered_four(const unsigned char * puchCoverage, long long iCount, STEP step)
      {

         long long i = 0;

         for (; i + 4 <= iCount; i += 4)
         {

            int iCoverageOfFour;

            std::memcpy(&iCoverageOfFour, puchCoverage + i, sizeof(iCoverageOfFour));

            if (iCoverageOfFour != 0 && !step(i, coverage_per_byte(iCoverageOfFour)))
            {

               return -1;

            }

         }

         return i;

      }


      // Two pixels' bytes as 16-bit lanes, each with its coverage: x / 255 for x up to
      // 255 × 255 is (x + 1 + (x >> 8)) >> 8, exactly.
      __m128i blend_two(__m128i below, __m128i coverage, __m128i colour)
      {

         const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), coverage);

         const __m128i x = _mm_add_epi16(_mm_mullo_epi16(colour, coverage), _mm_mullo_epi16(below, inverse));

         const __m128i x1 = _mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8));

         return _mm_srli_epi16(x1, 8);

      }


      unsigned int blended_pixel(unsigned int uColor, unsigned int uBelow, unsigned int m)
      {

         unsigned int u = 0;

         for (int iShift = 0; iShift < 32; iShift += 8)
         {

            u |= ((((uColor >> iShift) & 0xffu) * m + ((uBelow >> iShift) & 0xffu) * (255u - m)) / 255u) << iShift;

         }

         return u;

      }


      unsigned int premultiplied_pixel(unsigned int uColor, unsigned int m)
      {

         unsigned int u = 0;

         for (int iShift = 0; iShift < 32; iShift += 8)
         {

            u |= ((((uColor >> iShift) & 0xffu) * m + 127u) / 255u) << iShift;

         }

         return u;

      }


      unsigned int covered_pixel(unsigned int uColor, unsigned int uBelow, unsigned int m, enum_clear eclear)
      {

         if (m == 0)
         {

            return uBelow;

         }

         return eclear == e_clear_premultiplied && uBelow == 0 ? premultiplied_pixel(uColor, m) : blended_pixel(uColor, uBelow, m);

      }


   } // namespace


   bool covered_pixels_opaque(const unsigned int * p, const unsigned char * puchCoverage, long long iCount)
   {

      const __m128i alpha = _mm_set1_epi32((int) 0xff000000u);

      const __m128i zero = _mm_setzero_si128();

      const long long iRest = each_covered_four(puchCoverage, iCount, [&](long long i, __m128i coverage)
      {

         const __m128i uncovered = _mm_cmpeq_epi32(coverage, zero);

         const __m128i opaque = _mm_cmpeq_epi32(_mm_and_si128(_mm_loadu_si128((const __m128i *) (p + i)), alpha), alpha);

         return _mm_movemask_epi8(_mm_or_si128(uncovered, opaque)) == 0xffff;

      });

      if (iRest < 0)
      {

         return false;

      }

      for (long long i = iRest; i < iCount; i++)
      {

         if (puchCoverage[i] != 0 && (p[i] >> 24) != 255)
         {

            return false;

         }

      }

      return true;

   }


   bool covered_pixels_opaque_or_clear(const unsigned int * p, const unsigned char * puchCoverage, long long iCount)
   {

      const __m128i alpha = _mm_set1_epi32((int) 0xff000000u);

      const __m128i zero = _mm_setzero_si128();

      const long long iRest = each_covered_four(puchCoverage, iCount, [&](long long i, __m128i coverage)
      {

         const __m128i below = _mm_loadu_si128((const __m128i *) (p + i));

         const __m128i uncovered = _mm_cmpeq_epi32(coverage, zero);

         const __m128i opaque = _mm_cmpeq_epi32(_mm_and_si128(below, alpha), alpha);

         const __m128i clear = _mm_cmpeq_epi32(below, zero);

         return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(uncovered, opaque), clear)) == 0xffff;

      });

      if (iRest < 0)
      {

         return false;

      }

      for (long long i = iRest; i < iCount; i++)
      {

         if (puchCoverage[i] != 0 && (p[i] >> 24) != 255 && p[i] != 0)
         {

            return false;

         }

      }

      return true;

   }


   namespace
   {


      void blend_covered(unsigned int * p, const unsigned char * puchCoverage, long long iCount, unsigned int uColor, enum_clear eclear)
      {

         const __m128i zero = _mm_setzero_si128();

         const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32((int) uColor), zero);

         // Where nothing is covered the pixels stay: the formula gives them back unchanged.
         const long long iRest = each_covered_four(puchCoverage, iCount, [&](long long i, __m128i coverage)
         {

            const __m128i below = _mm_loadu_si128((const __m128i *) (p + i));

            if (eclear == e_clear_premultiplied && _mm_movemask_epi8(_mm_cmpeq_epi32(below, zero)) != 0)
            {

               for (long long j = i; j < i + 4; j++)
               {

                  p[j] = covered_pixel(uColor, p[j], puchCoverage[j], eclear);

               }

               return true;

            }

            const __m128i low = blend_two(_mm_unpacklo_epi8(below, zero), _mm_unpacklo_epi8(coverage, zero), colour);

            const __m128i high = blend_two(_mm_unpackhi_epi8(below, zero), _mm_unpackhi_epi8(coverage, zero), colour);

            _mm_storeu_si128((__m128i *) (p + i), _mm_packus_epi16(low, high));

            return true;

         });

         for (long long i = iRest; i < iCount; i++)
         {

            p[i] = covered_pixel(uColor, p[i], puchCoverage[i], eclear);

         }

      }


   } // namespace


   void blend_coverage_over_opaque_or_clear(unsigned int * p, const unsigned char * puchCoverage, long long iCount, unsigned int uColor)
   {

      blend_covered(p, puchCoverage, iCount, uColor, e_clear_premultiplied);

   }


   void blend_coverage(unsigned int * p, const unsigned char * puchCoverage, long long iCount, unsigned int uColor)
   {

      blend_covered(p, puchCoverage, iCount, uColor, e_clear_blended);

   }


} // namespace image_pixel
