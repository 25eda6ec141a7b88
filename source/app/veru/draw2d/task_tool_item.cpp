#include "veru/draw2d/task_tool_item.h"

#include <algorithm>
#include <cstring>


namespace draw2d
{


   namespace
   {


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


         // Past a transparent stretch: to a 256-byte boundary one by one, then zero blocks of
         // 64 pixels up to a 1024-byte boundary, then of 256 pixels, then one by one again.
         int skip_transparent(int x, const unsigned char * pZero)
         {

            auto transparent = [&](int i) { return m_pSource[(long long) i * 4 + m_iAlphaByte] == 0; };

            auto boundary = [&](int i, int iBytes) { return ((unsigned long long) (m_pSource + (long long) i * 4) % (unsigned long long) iBytes) == 0; };

            while (x < m_iWidth && transparent(x) && !boundary(x, 256))
            {

               x++;

            }

            while (x + 64 <= m_iWidth && !boundary(x, 1024) && std::memcmp(m_pSource + (long long) x * 4, pZero, 256) == 0)
            {

               x += 64;

            }

            while (x + 256 <= m_iWidth && std::memcmp(m_pSource + (long long) x * 4, pZero, 1024) == 0)
            {

               x += 256;

            }

            while (x < m_iWidth && transparent(x))
            {

               x++;

            }

            return x;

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


         void opaque_without_maps(const unsigned char * pZero)
         {

            for (int x = 0; x < m_iWidth;)
            {

               const unsigned int a = m_pSource[(long long) x * 4 + m_iAlphaByte];

               if (a == 255 || m_pDestination[(long long) x * 4 + m_iAlphaByte] == 0)
               {

                  join_copy(x);

                  x++;

                  continue;

               }

               flush_copy(x);

               if (a == 0)
               {

                  x = skip_transparent(x, pZero);

                  continue;

               }

               blend_opaque_pixel(x);

               x++;

            }

            flush_copy(m_iWidth);

         }


         void faded()
         {

            const unsigned int c = m_item.m_uchOpacity;

            for (int x = 0; x < m_iWidth;)
            {

               if (m_pTransparentRun)
               {

                  if (int iClear = run_at(m_pTransparentRun, x); iClear > 0)
                  {

                     x += iClear;

                     continue;

                  }

               }

               auto pD = m_pDestination + (long long) x * 4;

               auto pS = m_pSource + (long long) x * 4;

               x++;

               if (pS[3] == 0)
               {

                  continue;

               }

               if (pD[3] == 0)
               {

                  for (int b = 0; b < 4; b++)
                  {

                     pD[b] = (unsigned char) ((pS[b] * c) >> 8);

                  }

                  continue;

               }

               const unsigned int u = 255u - ((c * pS[3]) >> 8);

               for (int b = 0; b < 4; b++)
               {

                  pD[b] = (unsigned char) ((pD[b] * u + pS[b] * c) >> 8);

               }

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

      // Cleared once per run; the transparent skips compare source blocks against it.
      unsigned char uchaZero[1024] = {};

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

            row.opaque_without_maps(uchaZero);

         }

      }

   }


} // namespace draw2d
