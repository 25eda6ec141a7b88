#include "veru/image/two_pass_scale.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>


namespace image
{


   namespace
   {


      // One output pixel. The weighted sum is rounded once: truncating every term would
      // darken the colour and, now that alpha is resampled too, make opaque pixels translucent.
      unsigned int weighted_pixel(const ::image::line_weight & entry, const unsigned int * pimage32, long long iStep)
      {

         double sum[4] = {};

         for (int k = entry.m_iLeft; k <= entry.m_iRight; k++)
         {

            auto p = (const unsigned char *) (pimage32 + k * iStep);

            double w = entry.m_daWeight[(size_t) (k - entry.m_iLeft)];

            for (int c = 0; c < 4; c++)
            {

               sum[c] += p[c] * w;

            }

         }

         unsigned int u = 0;

         for (int c = 0; c < 4; c++)
         {

            u |= (unsigned int) std::clamp((int) std::lround(sum[c]), 0, 255) << (c * 8);

         }

         return u;

      }


   } // namespace


   ::image::line_weights C2PassScale::build_weights(int n, int m) const
   {

      double x = (double) n / m;

      ::image::CBlackmanFilter filter(m_dWidth > 0.0 ? m_dWidth : 0.5);

      double dWidth = filter.m_dHalfWidth;

      double dFactor = 1.0;

      if (x < 1.0)
      {

         dFactor = x;

         dWidth = filter.m_dHalfWidth / x;

      }

      int iWindow = 2 * (int) std::ceil(dWidth) + 1;

      ::image::line_weights table;

      table.m_iWindow = iWindow;

      table.m_weighta.resize((size_t) n);

      for (int i = 0; i < n; i++)
      {

         double c = i / x;

         int iLeft = std::max(0, (int) std::floor(c - dWidth));

         int iRight = std::min(m - 1, (int) std::ceil(c + dWidth));

         if (iRight - iLeft + 1 > iWindow)
         {

            if (iLeft < m)
            {

               iLeft++;

            }
            else
            {

               iRight--;

            }

         }

         auto & entry = table.m_weighta[(size_t) i];

         entry.m_iLeft = iLeft;

         entry.m_iRight = iRight;

         if (iRight < iLeft)
         {

            continue;

         }

         double dSum = 0.0;

         for (int k = iLeft; k <= iRight; k++)
         {

            double w = filter.weight((c - k) * dFactor) * dFactor;

            entry.m_daWeight.push_back(w);

            dSum += w;

         }

         // A centre exactly between two pixels (every odd pixel of a 2× enlargement) has
         // only weights of about −1e−17: it takes its nearest source pixel instead of black.
         if (dSum <= 1e-9)
         {

            int iNearest = std::clamp((int) std::floor(c + 0.5), iLeft, iRight);

            std::fill(entry.m_daWeight.begin(), entry.m_daWeight.end(), 0.0);

            entry.m_daWeight[(size_t) (iNearest - iLeft)] = 1.0;

            continue;

         }

         for (auto & w : entry.m_daWeight)
         {

            w /= dSum;

         }

      }

      return table;

   }


   double CBlackmanFilter::weight(double x) const
   {

      if (std::fabs(x) > m_dHalfWidth)
      {

         return 0.0;

      }

      double n = 2.0 * m_dHalfWidth;

      return 0.42 + 0.5 * std::cos(6.283185307179586 * x / n) + 0.08 * std::cos(12.566370614359172 * x / n);

   }


   unsigned int * C2PassScale::resample(unsigned int * pimage32Dst, unsigned int, int cxDst, int cyDst, int iScanDst, const unsigned int * pimage32Src, int cxSrc, int cySrc, int iScanSrc)
   {

      m_bAborted = false;

      if (!pimage32Dst || !pimage32Src || cxDst <= 0 || cyDst <= 0 || cxSrc <= 0 || cySrc <= 0)
      {

         return nullptr;

      }

      // The four channels are treated alike, so the channel map does not change the result.
      std::vector < unsigned int > source((size_t) cxSrc * cySrc);

      for (int y = 0; y < cySrc; y++)
      {

         std::memcpy(source.data() + (size_t) y * cxSrc, (const unsigned char *) pimage32Src + (long long) y * iScanSrc, (size_t) cxSrc * 4);

      }

      std::vector < unsigned int > rows((size_t) cxDst * cySrc);

      auto tableX = build_weights(cxDst, cxSrc);

      for (int y = 0; y < cySrc; y++)
      {

         if (m_pfnProgress && !m_pfnProgress((int) ((double) y / cySrc * 50.0), (double) y / cySrc * 50.0))
         {

            m_bAborted = true;

            return nullptr;

         }

         for (int j = 0; j < cxDst; j++)
         {

            rows[(size_t) y * cxDst + j] = weighted_pixel(tableX.m_weighta[(size_t) j], source.data() + (size_t) y * cxSrc, 1);

         }

      }

      source = {};

      std::vector < unsigned int > columns((size_t) cxDst * cyDst);

      auto tableY = build_weights(cyDst, cySrc);

      for (int x = 0; x < cxDst; x++)
      {

         if (m_pfnProgress && !m_pfnProgress((int) ((double) x / cxDst * 50.0) + 50, (double) x / cxDst * 50.0 + 50.0))
         {

            m_bAborted = true;

            return nullptr;

         }

         for (int j = 0; j < cyDst; j++)
         {

            columns[(size_t) j * cxDst + x] = weighted_pixel(tableY.m_weighta[(size_t) j], rows.data() + x, cxDst);

         }

      }

      for (int y = 0; y < cyDst; y++)
      {

         std::memcpy((unsigned char *) pimage32Dst + (long long) y * iScanDst, columns.data() + (size_t) y * cxDst, (size_t) cxDst * 4);

      }

      return pimage32Dst;

   }


} // namespace image
