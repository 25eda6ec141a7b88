#include "veru/draw2d/task_tool_item.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>


namespace draw2d
{


   namespace
   {


      // Pixels blended together between the checks for a clear source.
      constexpr int s_iStretch = 64;


      // One row of one item; every run, skip and copy stays inside the row's width.
      class row_blend
      {
      public:


         const ::draw2d::task_tool_item & m_item;
         unsigned char * m_pDestination;
         const unsigned char * m_pSource;
         const unsigned char * m_pOpaqueRun = nullptr;
         const unsigned char * m_pTransparentRun = nullptr;
         int m_iAlphaByte;
         int m_iWidth;
         int m_iPendingStart = -1;


         row_blend(const ::draw2d::task_tool_item & item, int y) :
            m_item(item),
            m_pDestination(item.m_pDestination + (long long) y * item.m_iDestinationStride),
            m_pSource(item.m_pSource + (long long) y * item.m_iSourceStride),
            m_iAlphaByte(item.m_uchaChannel[3] & 3),
            m_iWidth(item.m_iRowWidth)
         {

            const long long iMap = (long long) y * item.m_iRunMapStride;

            if (item.m_pOpaqueRunMap)
            {

               m_pOpaqueRun = item.m_pOpaqueRunMap + iMap;

            }

            if (item.m_pTransparentRunMap)
            {

               m_pTransparentRun = item.m_pTransparentRunMap + iMap;

            }

         }


         int run_at(const unsigned char * pRun, int x) const
         {

            return std::min((int) pRun[x], m_iWidth - x);

         }


         void join_copy(int x)
         {

            if (m_iPendingStart < 0)
            {

               m_iPendingStart = x;

            }

         }


         void flush_copy(int xEnd)
         {

            if (m_iPendingStart < 0)
            {

               return;

            }

            std::memcpy(m_pDestination + (long long) m_iPendingStart * 4, m_pSource + (long long) m_iPendingStart * 4, (size_t) (xEnd - m_iPendingStart) * 4);

            m_iPendingStart = -1;

         }


         void blend_opaque_pixel(int x)
         {

            auto pD = m_pDestination + (long long) x * 4;

            auto pS = m_pSource + (long long) x * 4;

            const unsigned int uKeep = 255u - pS[m_iAlphaByte];

            for (int b = 0; b < 4; b++)
            {

               pD[b] = (unsigned char) (pD[b] * uKeep / 256u + pS[b]);

            }

         }


         void opaque_with_maps()
         {

            for (int x = 0; x < m_iWidth;)
            {

               if (int iClear = run_at(m_pTransparentRun, x); iClear > 0)
               {

                  flush_copy(x);

                  x += iClear;

                  continue;

               }

               if (int iOpaque = run_at(m_pOpaqueRun, x); iOpaque > 0)
               {

                  join_copy(x);

                  x += iOpaque;

                  continue;

               }

               if (m_pDestination[(long long) x * 4 + m_iAlphaByte] != 0)
               {

                  flush_copy(x);

                  blend_opaque_pixel(x);

               }
               else
               {

                  join_copy(x);

               }

               x++;

            }

            flush_copy(m_iWidth);

         }


         // Every pixel by the same rule: copied where the source is opaque or the destination
         // clear, kept where the source is clear, blended elsewhere; four pixels at a time (the
         // Windows lane's exceptions from any instruction keep the compiler from vectorising the
         // plain loop). A stretch whose source is clear throughout is passed over without writing.
         void opaque_without_maps()
         {

            const int iShift = m_iAlphaByte * 8;

            const __m128i shift = _mm_cvtsi32_si128(iShift);

            for (int x0 = 0; x0 < m_iWidth; x0 += s_iStretch)
            {

               const int xEnd = std::min(m_iWidth, x0 + s_iStretch);

               if (clear_stretch(x0, xEnd, shift))
               {

                  continue;

               }

               int x = x0;

               for (; x + 4 <= xEnd; x += 4)
               {

                  const __m128i s = _mm_loadu_si128((const __m128i *) (m_pSource + (long long) x * 4));

                  const __m128i d = _mm_loadu_si128((const __m128i *) (m_pDestination + (long long) x * 4));

                  _mm_storeu_si128((__m128i *) (m_pDestination + (long long) x * 4), blended_four(s, d, shift));

               }

               for (; x < xEnd; x++)
               {

                  unsigned int uS;

                  unsigned int uD;

                  std::memcpy(&uS, m_pSource + (long long) x * 4, 4);

                  std::memcpy(&uD, m_pDestination + (long long) x * 4, 4);

                  const unsigned int u = blended_pixel(uS, uD, iShift);

                  std::memcpy(m_pDestination + (long long) x * 4, &u, 4);

               }

            }

         }


         static __m128i select(__m128i mask, __m128i a, __m128i b)
         {

            return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));

         }


         // The rule of blended_pixel for four pixels: (d × keep) / 256 per byte in 16-bit lanes,
         // each pixel's keep repeated over its four bytes, then the source added byte by byte.
         static __m128i blended_four(__m128i s, __m128i d, __m128i shift)
         {

            const __m128i zero = _mm_setzero_si128();

            const __m128i byte = _mm_set1_epi32(0xff);

            const __m128i a = _mm_and_si128(_mm_srl_epi32(s, shift), byte);

            const __m128i keep = _mm_sub_epi32(byte, a);

            const __m128i keep16 = _mm_or_si128(keep, _mm_slli_epi32(keep, 16));

            const __m128i low = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(keep16, keep16)), 8);

            const __m128i high = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(keep16, keep16)), 8);

            const __m128i blended = _mm_add_epi8(_mm_packus_epi16(low, high), s);

            const __m128i copy = _mm_or_si128(_mm_cmpeq_epi32(a, byte), _mm_cmpeq_epi32(_mm_and_si128(_mm_srl_epi32(d, shift), byte), zero));

            return select(copy, s, select(_mm_cmpeq_epi32(a, zero), d, blended));

         }


         static unsigned int blended_pixel(unsigned int uS, unsigned int uD, int iShift)
         {

            const unsigned int a = (uS >> iShift) & 0xffu;

            const unsigned int uKeep = 255u - a;

            // (d × keep) / 256 per byte, two bytes to a product: each fits its 16 bits.
            const unsigned int rb = ((((uD & 0x00ff00ffu) * uKeep) >> 8) & 0x00ff00ffu) + (uS & 0x00ff00ffu);

            const unsigned int ag = (((((uD >> 8) & 0x00ff00ffu) * uKeep) >> 8) & 0x00ff00ffu) + ((uS >> 8) & 0x00ff00ffu);

            const unsigned int uBlended = (rb & 0x00ff00ffu) | ((ag & 0x00ff00ffu) << 8);

            const bool bCopy = a == 255u || ((uD >> iShift) & 0xffu) == 0u;

            return bCopy ? uS : (a == 0u ? uD : uBlended);

         }


         bool clear_stretch(int x0, int xEnd, __m128i shift) const
         {

            __m128i any = _mm_setzero_si128();

            int x = x0;

            for (; x + 4 <= xEnd; x += 4)
            {

               any = _mm_or_si128(any, _mm_loadu_si128((const __m128i *) (m_pSource + (long long) x * 4)));

            }

            for (; x < xEnd; x++)
            {

               int iPixel;

               std::memcpy(&iPixel, m_pSource + (long long) x * 4, 4);

               any = _mm_or_si128(any, _mm_cvtsi32_si128(iPixel));

            }

            const __m128i alpha = _mm_and_si128(_mm_srl_epi32(any, shift), _mm_set1_epi32(0xff));

            return _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xffff;

         }


         // At an opacity below full, by the fourth byte's alpha, in the same branch-free way;
         // with a map of transparent runs, the runs are passed over.
         void faded()
         {

            for (int x = 0; x < m_iWidth;)
            {

               int xEnd = m_iWidth;

               if (m_pTransparentRun)
               {

                  if (int iClear = run_at(m_pTransparentRun, x); iClear > 0)
                  {

                     x += iClear;

                     continue;

                  }

                  xEnd = x + 1;

                  while (xEnd < m_iWidth && m_pTransparentRun[xEnd] == 0)
                  {

                     xEnd++;

                  }

               }

               faded_stretch(x, xEnd);

               x = xEnd;

            }

         }


         void faded_stretch(int x0, int xEnd)
         {

            const unsigned int c = m_item.m_uchOpacity;

            for (int x = x0; x < xEnd; x++)
            {

               unsigned int uS;

               unsigned int uD;

               std::memcpy(&uS, m_pSource + (long long) x * 4, 4);

               std::memcpy(&uD, m_pDestination + (long long) x * 4, 4);

               const unsigned int sa = uS >> 24;

               const unsigned int u = 255u - ((c * sa) >> 8);

               unsigned int uOver = 0;

               unsigned int uClear = 0;

               for (int iShift = 0; iShift < 32; iShift += 8)
               {

                  const unsigned int sb = (uS >> iShift) & 0xffu;

                  const unsigned int db = (uD >> iShift) & 0xffu;

                  uOver |= (((db * u + sb * c) >> 8) & 0xffu) << iShift;

                  uClear |= (((sb * c) >> 8) & 0xffu) << iShift;

               }

               const unsigned int uResult = sa == 0u ? uD : ((uD >> 24) == 0u ? uClear : uOver);

               std::memcpy(m_pDestination + (long long) x * 4, &uResult, 4);

            }

         }


      };


   } // namespace


   namespace
   {


      // The item's first row that is not above the block: a negative first row keeps its
      // place in the interleave (first -3, step 4 starts at row 1).
      int first_row_at_or_below_zero(int iFirstRow, int iRowStep)
      {

         if (iFirstRow >= 0)
         {

            return iFirstRow;

         }

         const long long iSteps = (-(long long) iFirstRow + iRowStep - 1) / iRowStep;

         return (int) (iFirstRow + iSteps * iRowStep);

      }


   } // namespace


   task_tool_item::task_tool_item() = default;


   task_tool_item::~task_tool_item() = default;


   bool task_tool_item::run()
   {

      blend_task_rows(this);

      return true;

   }


   void blend_task_rows(::draw2d::task_tool_item * pitem)
   {

      if (pitem->m_iSkip != 0 || pitem->m_uchOpacity == 0 || pitem->m_iRowStep <= 0 || !pitem->m_pSource || !pitem->m_pDestination || pitem->m_iRowWidth <= 0)
      {

         return;

      }

      const bool bBothMaps = pitem->m_pOpaqueRunMap && pitem->m_pTransparentRunMap;

      for (int y = first_row_at_or_below_zero(pitem->m_iFirstRow, pitem->m_iRowStep); y < pitem->m_iEndRow; y += pitem->m_iRowStep)
      {

         row_blend row(*pitem, y);

         if (pitem->m_uchOpacity != 255)
         {

            row.faded();

         }
         else if (bBothMaps)
         {

            row.opaque_with_maps();

         }
         else
         {

            row.opaque_without_maps();

         }

      }

   }


} // namespace draw2d
