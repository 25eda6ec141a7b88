#include "veru/image/two_pass_scale.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif


namespace image
{


   namespace
   {


      // Columns of the second pass computed together: their sums and the window's rows made
      // doubles stay in the second level cache, and each intermediate row is read in runs long
      // enough for the processor to fetch ahead.
      constexpr int s_iColumnStrip = 1024;


      // The sum's byte: rounded once, half away from zero as lround rounds, then clamped.
      // Truncating every term would darken the colour and, now that alpha is resampled too,
      // make opaque pixels translucent.
      unsigned char rounded_byte(double d)
      {

         const int iWhole = (int) d;

         const double dFraction = d - (double) iWhole;

         return (unsigned char) std::clamp(iWhole + (dFraction >= 0.5 ? 1 : 0) - (dFraction <= -0.5 ? 1 : 0), 0, 255);

      }


      // The bytes of a run of sums, sixteen at a time where SSE2 is there: the whole part,
      // raised by one where the fraction reaches a half, and the two saturating packs clamp to
      // a byte (a window of bytes gives sums far inside 16 bits). A negative sum's byte is 0
      // however it rounds, so only the upward half is looked at.
      void round_sums(unsigned char * pOut, const double * pSum, int iCount)
      {

         int i = 0;

#if defined(__SSE2__)

         const __m128d half = _mm_set1_pd(0.5);

         auto rounded_pair = [&](const double * p)
         {

            const __m128d d = _mm_loadu_pd(p);

            const __m128i whole = _mm_cvttpd_epi32(d);

            const __m128d fraction = _mm_sub_pd(d, _mm_cvtepi32_pd(whole));

            const __m128i up = _mm_shuffle_epi32(_mm_castpd_si128(_mm_cmpge_pd(fraction, half)), _MM_SHUFFLE(3, 3, 2, 0));

            return _mm_sub_epi32(whole, up);

         };

         auto rounded_four = [&](const double * p)
         {

            return _mm_unpacklo_epi64(rounded_pair(p), rounded_pair(p + 2));

         };

         for (; i + 16 <= iCount; i += 16)
         {

            const __m128i low = _mm_packs_epi32(rounded_four(pSum + i), rounded_four(pSum + i + 4));

            const __m128i high = _mm_packs_epi32(rounded_four(pSum + i + 8), rounded_four(pSum + i + 12));

            _mm_storeu_si128((__m128i *) (pOut + i), _mm_packus_epi16(low, high));

         }

#endif

         for (; i < iCount; i++)
         {

            pOut[i] = rounded_byte(pSum[i]);

         }

      }


      // Four sums of products of the taps' four values with their weights, each sum taken in
      // tap order; the taps' values lie where the function says.
      template < typename TAP >
      void four_sums(double * pSum, int iTaps, const double * pWeight, TAP && tap)
      {

#if defined(__SSE2__)

         __m128d low = _mm_setzero_pd();

         __m128d high = _mm_setzero_pd();

         for (int t = 0; t < iTaps; t++)
         {

            const __m128d w = _mm_set1_pd(pWeight[t]);

            const double * p = tap(t);

            low = _mm_add_pd(low, _mm_mul_pd(_mm_loadu_pd(p), w));

            high = _mm_add_pd(high, _mm_mul_pd(_mm_loadu_pd(p + 2), w));

         }

         _mm_storeu_pd(pSum, low);

         _mm_storeu_pd(pSum + 2, high);

#else

         double sum[4] = {};

         for (int t = 0; t < iTaps; t++)
         {

            const double * p = tap(t);

            for (int c = 0; c < 4; c++)
            {

               sum[c] += p[c] * pWeight[t];

            }

         }

         std::copy(sum, sum + 4, pSum);

#endif

      }


      // Two neighbouring pixels of the first pass with windows of one length: their two
      // chains of sums run side by side.
      void eight_sums(double * pSum, int iTaps, const double * pWeight, const double * pWeightNext, const double * pFirst, const double * pFirstNext)
      {

#if defined(__SSE2__)

         __m128d a = _mm_setzero_pd();

         __m128d b = _mm_setzero_pd();

         __m128d c = _mm_setzero_pd();

         __m128d d = _mm_setzero_pd();

         for (int t = 0; t < iTaps; t++)
         {

            const __m128d w = _mm_set1_pd(pWeight[t]);

            const __m128d wNext = _mm_set1_pd(pWeightNext[t]);

            a = _mm_add_pd(a, _mm_mul_pd(_mm_loadu_pd(pFirst + t * 4), w));

            b = _mm_add_pd(b, _mm_mul_pd(_mm_loadu_pd(pFirst + t * 4 + 2), w));

            c = _mm_add_pd(c, _mm_mul_pd(_mm_loadu_pd(pFirstNext + t * 4), wNext));

            d = _mm_add_pd(d, _mm_mul_pd(_mm_loadu_pd(pFirstNext + t * 4 + 2), wNext));

         }

         _mm_storeu_pd(pSum, a);

         _mm_storeu_pd(pSum + 2, b);

         _mm_storeu_pd(pSum + 4, c);

         _mm_storeu_pd(pSum + 6, d);

#else

         four_sums(pSum, iTaps, pWeight, [pFirst](int t) { return pFirst + t * 4; });

         four_sums(pSum + 4, iTaps, pWeightNext, [pFirstNext](int t) { return pFirstNext + t * 4; });

#endif

      }


      // One row of the first pass: the row's bytes as doubles once, then each output pixel's
      // four channel sums over its window, each taken in window order.
      void scale_row(unsigned int * puOut, const unsigned char * pSource, int cxSource, const ::image::line_weights & table, std::vector < double > & daRow, std::vector < double > & daSum)
      {

         for (int i = 0; i < cxSource * 4; i++)
         {

            daRow[(size_t) i] = (double) pSource[i];

         }

         const int cxOut = (int) table.m_weighta.size();

         for (int j = 0; j < cxOut; j++)
         {

            const auto & entry = table.m_weighta[(size_t) j];

            const double * pFirst = daRow.data() + (size_t) entry.m_iLeft * 4;

            const int iTaps = entry.m_iRight - entry.m_iLeft + 1;

            if (j + 1 < cxOut)
            {

               const auto & entryNext = table.m_weighta[(size_t) j + 1];

               if (entryNext.m_iRight - entryNext.m_iLeft + 1 == iTaps)
               {

                  const double * pFirstNext = daRow.data() + (size_t) entryNext.m_iLeft * 4;

                  eight_sums(daSum.data() + (size_t) j * 4, iTaps, entry.m_daWeight.data(), entryNext.m_daWeight.data(), pFirst, pFirstNext);

                  j++;

                  continue;

               }

            }

            four_sums(daSum.data() + (size_t) j * 4, iTaps, entry.m_daWeight.data(), [pFirst](int t) { return pFirst + t * 4; });

         }

         round_sums((unsigned char *) puOut, daSum.data(), cxOut * 4);

      }


      // Columns x0 … x0 + n of the second pass, every output row: each channel's sum over the
      // window's rows, in window order, for the strip's columns side by side. The strip's part
      // of each intermediate row is made doubles once, as the window first reaches it, and kept
      // while windows still use it.
      void scale_column_strip(unsigned char * pOut, long long iScanOut, const unsigned int * puRows, int cxRows, int x0, int n, const ::image::line_weights & table, std::vector < double > & daRing, std::vector < double > & daStripSum)
      {

         constexpr int iStride = s_iColumnStrip * 4;

         const int iRing = table.m_iWindow + 1;

         daRing.resize((size_t) iRing * iStride);

         daStripSum.resize(iStride);

         double * daSum = daStripSum.data();

         std::vector < const double * > ppTap((size_t) iRing);

         const int iCount = n * 4;

         const int cyOut = (int) table.m_weighta.size();

         int iConverted = 0;

         for (int y = 0; y < cyOut; y++)
         {

            const auto & entry = table.m_weighta[(size_t) y];

            for (iConverted = std::max(iConverted, entry.m_iLeft); iConverted <= entry.m_iRight; iConverted++)
            {

               const auto p = (const unsigned char *) (puRows + (size_t) iConverted * cxRows + x0);

               double * pd = daRing.data() + (size_t) (iConverted % iRing) * iStride;

               for (int i = 0; i < iCount; i++)
               {

                  pd[i] = (double) p[i];

               }

            }

            const int iTaps = entry.m_iRight - entry.m_iLeft + 1;

            for (int t = 0; t < iTaps; t++)
            {

               ppTap[(size_t) t] = daRing.data() + (size_t) ((entry.m_iLeft + t) % iRing) * iStride;

            }

            for (int i = 0; i < iCount; i += 4)
            {

               four_sums(daSum + i, iTaps, entry.m_daWeight.data(), [&ppTap, i](int t) { return ppTap[(size_t) t] + i; });

            }

            round_sums(pOut + y * iScanOut + x0 * 4LL, daSum, iCount);

         }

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
      // The source rows are read where they are: a packed copy would give the same sums.
      // Every pixel is written before it is read.
      std::unique_ptr < unsigned int[] > rows(new unsigned int[(size_t) cxDst * cySrc]);

      {

         auto tableX = build_weights(cxDst, cxSrc);

         std::vector < double > daRow((size_t) cxSrc * 4);

         std::vector < double > daSum((size_t) cxDst * 4);

         for (int y = 0; y < cySrc; y++)
         {

            if (m_pfnProgress && !m_pfnProgress((int) ((double) y / cySrc * 50.0), (double) y / cySrc * 50.0))
            {

               m_bAborted = true;

               return nullptr;

            }

            scale_row(rows.get() + (size_t) y * cxDst, (const unsigned char *) pimage32Src + (long long) y * iScanSrc, cxSrc, tableX, daRow, daSum);

         }

      }

      // Written straight into the destination unless a progress answer may still stop the
      // pass, which must leave the destination untouched.
      std::unique_ptr < unsigned int[] > columns(m_pfnProgress ? new unsigned int[(size_t) cxDst * cyDst] : nullptr);

      auto pOut = columns ? (unsigned char *) columns.get() : (unsigned char *) pimage32Dst;

      const long long iScanOut = columns ? cxDst * 4LL : iScanDst;

      auto tableY = build_weights(cyDst, cySrc);

      std::vector < double > daRing;

      std::vector < double > daStripSum;

      for (int x0 = 0; x0 < cxDst; x0 += s_iColumnStrip)
      {

         const int n = std::min(s_iColumnStrip, cxDst - x0);

         for (int x = x0; x < x0 + n; x++)
         {

            if (m_pfnProgress && !m_pfnProgress((int) ((double) x / cxDst * 50.0) + 50, (double) x / cxDst * 50.0 + 50.0))
            {

               m_bAborted = true;

               return nullptr;

            }

         }

         scale_column_strip(pOut, iScanOut, rows.get(), cxDst, x0, n, tableY, daRing, daStripSum);

      }

      for (int y = 0; columns && y < cyDst; y++)
      {

         std::memcpy((unsigned char *) pimage32Dst + (long long) y * iScanDst, columns.get() + (size_t) y * cxDst, (size_t) cxDst * 4);

      }

      return pimage32Dst;

   }


} // namespace image
