#include "veru/image/fastblur.h"

#include "veru/exception/exception.h"
#include "veru/exception/no_memory.h"
#include "veru/image/image.h"
#include "veru/memory/memory.h"

#include <climits>
#include <utility>
#include <vector>


namespace image
{


   fastblur::fastblur() = default;


   fastblur::~fastblur() = default;


   void fastblur::initialize(int iWidth, int iHeight, int iRadius)
   {

      if (iWidth <= 0 || iHeight <= 0 || iRadius <= 0)
      {

         throw ::exception(::e_status(-2), "fastblur::initialize: width, height and radius must be positive");

      }

      if (iWidth == m_cx && iHeight == m_cy && iRadius == m_iRadius)
      {

         return;

      }

      // Checked before the multiplication: a width times a height past what a block can hold
      // would wrap to a small size.
      if ((long long) iWidth > LLONG_MAX / 4 / iHeight)
      {

         throw ::no_memory();

      }

      // Everything is made aside and taken only when every allocation succeeded: a failure
      // leaves the previous set-up whole, and the same values asked again are not taken as done.
      const long long iWindow = 2ll * iRadius + 1;

      ::memory memoryDivision;

      memoryDivision.set_size((::memsize) (iWindow * 256));

      auto pbDivision = memoryDivision.data();

      // i < 256 (2r + 1): the quotient never exceeds 255.
      for (long long i = 0; i < iWindow * 256; i++)
      {

         pbDivision[i] = (unsigned char) (i / iWindow);

      }

      ::memory memoryBuffer;

      memoryBuffer.set_size((::memsize) iWidth * (::memsize) iHeight * 4);

      const int iLongest = iWidth > iHeight ? iWidth : iHeight;

      std::vector < unsigned char > uchaLine((size_t) iLongest * 4, 0);

      m_memoryDivision = std::move(memoryDivision);

      m_memoryBuffer = std::move(memoryBuffer);

      m_uchaLine.swap(uchaLine);

      m_iRadius = iRadius;

      m_cx = iWidth;

      m_cy = iHeight;

   }


   void fastblur::blur(::image::image * pimage)
   {

      if (!pimage || m_iRadius <= 0 || pimage->m_size.cx != m_cx || pimage->m_size.cy != m_cy)
      {

         return;

      }

      pimage->map();

      auto pBytes = (unsigned char *) pimage->m_pimage32;

      if (!pBytes)
      {

         return;

      }

      const long long iScan = pimage->m_iScan;

      for (int y = 0; y < m_cy; y++)
      {

         blur_line(pBytes + y * iScan, m_cx, 4);

      }

      for (int x = 0; x < m_cx; x++)
      {

         blur_line(pBytes + (long long) x * 4, m_cy, iScan);

      }

   }


   void fastblur::blur_line(unsigned char * pLine, int iCount, long long iStep)
   {

      auto pCopy = m_uchaLine.data();

      for (int i = 0; i < iCount; i++)
      {

         for (int b = 0; b < 4; b++)
         {

            pCopy[i * 4 + b] = pLine[i * iStep + b];

         }

      }

      const int r = m_iRadius;

      auto pbDivision = m_memoryDivision.data();

      unsigned int uaSum[4] = {};

      int iInWindow = 0;

      for (int i = 0; i < r && i < iCount; i++)
      {

         for (int b = 0; b < 4; b++)
         {

            uaSum[b] += pCopy[i * 4 + b];

         }

         iInWindow++;

      }

      for (int i = 0; i < iCount; i++)
      {

         const int iEnter = i + r;

         if (iEnter < iCount)
         {

            for (int b = 0; b < 4; b++)
            {

               uaSum[b] += pCopy[iEnter * 4 + b];

            }

            iInWindow++;

         }

         const int iLeave = i - r - 1;

         if (iLeave >= 0)
         {

            for (int b = 0; b < 4; b++)
            {

               uaSum[b] -= pCopy[iLeave * 4 + b];

            }

            iInWindow--;

         }

         for (int b = 0; b < 4; b++)
         {

            // A full window averages through the table; one clipped at an edge divides by what it holds.
            pLine[i * iStep + b] = iInWindow == 2 * r + 1 ? pbDivision[uaSum[b]] : (unsigned char) (uaSum[b] / (unsigned int) iInWindow);

         }

      }

   }


} // namespace image
