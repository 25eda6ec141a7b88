#include "veru/image/two_pass_scale.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <emmintrin.h>


namespace image
{


   namespace
   {


      // The sum's byte: rounded once, half away from zero as lround rounds, then clamped.
      // Truncating every term would darken the colour and, now that alpha is resampled too,
      // make opaque pixels translucent.
      unsigned char rounded_byte(double d)
      {

         const int iWhole = (int) d;

         const double dFraction = d - (double) iWhole;

         return (unsigned char) std::clamp(iWhole + (dFraction >= 0.5 ? 1 : 0) - (dFraction <= -0.5 ? 1 : 0), 0, 255);

      }


      // The byte of one channel as the double sum over the whole window gives it, each term
      // taken in window order; the function gives the address of a tap's byte.
      template < typename TAP >
      int exact_byte(const ::image::line_weight & entry, TAP && tap)
      {

         double dSum = 0.0;

         for (int k = 0; k <= entry.m_iRight - entry.m_iLeft; k++)
         {

            dSum += (double) *tap(k) * entry.m_daWeight[(size_t) k];

         }

         return rounded_byte(dSum);

      }


      // One destination index's window for the sums in single precision: the taps whose weights
      // are not all but zero, as floats, and how near a rounding boundary (x.5) a float sum may
      // lie before its byte could differ from the double sum's. Such sums, and only they, are
      // taken again in doubles, so every byte is the one the double sums give.
      struct float_window
      {

         int m_iFirst = 0;
         int m_iTaps = 0;
         long long m_iWeight = 0;
         float m_fMargin = 1.0f;

      };


      struct float_weights
      {

         std::vector < ::image::float_window > m_windowa;
         std::vector < float > m_faWeight;

      };


      // Below this a weight's term cannot move a sum by more than the margin counts for it.
      constexpr double s_dNegligibleWeight = 1e-9;


      ::image::float_weights float_weights_of(const ::image::line_weights & table)
      {

         ::image::float_weights weights;

         weights.m_windowa.resize(table.m_weighta.size());

         for (size_t i = 0; i < table.m_weighta.size(); i++)
         {

            const auto & daWeight = table.m_weighta[i].m_daWeight;

            auto & window = weights.m_windowa[i];

            int iFirst = 0;

            int iLast = (int) daWeight.size() - 1;

            while (iFirst <= iLast && std::fabs(daWeight[(size_t) iFirst]) < s_dNegligibleWeight)
            {

               iFirst++;

            }

            while (iLast >= iFirst && std::fabs(daWeight[(size_t) iLast]) < s_dNegligibleWeight)
            {

               iLast--;

            }

            double dKept = 0.0;

            double dLeftOut = 0.0;

            for (int k = 0; k < (int) daWeight.size(); k++)
            {

               (k >= iFirst && k <= iLast ? dKept : dLeftOut) += std::fabs(daWeight[(size_t) k]);

            }

            window.m_iFirst = iFirst;

            window.m_iTaps = iLast - iFirst + 1;

            window.m_iWeight = (long long) weights.m_faWeight.size();

            for (int k = iFirst; k <= iLast; k++)
            {

               weights.m_faWeight.push_back((float) daWeight[(size_t) k]);

            }

            // A float sum of n products of bytes and rounded weights lies within
            // (n + 1) 2^-24 of the sum of the terms' sizes from the exact sum, the double sum
            // far nearer; adding the half rounds once more. Twice that, and what the left-out
            // taps could add, is the margin.
            const double dTerms = 255.0 * (dKept + dLeftOut);

            const double dMargin = dTerms * (window.m_iTaps + 2) * 0x1p-23 + 255.0 * dLeftOut * 2.0 + 256.0 * 0x1p-23 + 1e-9;

            window.m_fMargin = (float) (dMargin * 1.01);

         }

         return weights;

      }


      // The bytes of four float sums as 32-bit numbers; false when one of them lies too near a
      // rounding boundary to be sure (or below zero, where the byte is 0 but the test is not
      // worth making).
      bool certain_bytes(__m128 sum, float fMargin, __m128i & bytes)
      {

         const __m128 margin = _mm_set1_ps(fMargin);

         const __m128 t = _mm_add_ps(sum, _mm_set1_ps(0.5f));

         const __m128i whole = _mm_cvttps_epi32(t);

         const __m128 fraction = _mm_sub_ps(t, _mm_cvtepi32_ps(whole));

         const __m128 near = _mm_or_ps(_mm_cmplt_ps(fraction, margin), _mm_cmpgt_ps(fraction, _mm_sub_ps(_mm_set1_ps(1.0f), margin)));

         bytes = whole;

         return _mm_movemask_ps(near) == 0;

      }


      // The four channels' bytes of one pixel taken again in doubles; the function gives the
      // address of a tap's first byte.
      template < typename TAP >
      __m128i exact_bytes(const ::image::line_weight & entry, TAP && tap)
      {

         return _mm_setr_epi32(
            exact_byte(entry, [&tap](int k) { return tap(k); }),
            exact_byte(entry, [&tap](int k) { return tap(k) + 1; }),
            exact_byte(entry, [&tap](int k) { return tap(k) + 2; }),
            exact_byte(entry, [&tap](int k) { return tap(k) + 3; }));

      }


      // Bytes of 32-bit numbers already in 0 … 255 (the saturating packs keep them).
      void pack_bytes(unsigned char * pOut, const int * pi, int iCount)
      {

         int i = 0;

         for (; i + 16 <= iCount; i += 16)
         {

            const __m128i low = _mm_packs_epi32(_mm_loadu_si128((const __m128i *) (pi + i)), _mm_loadu_si128((const __m128i *) (pi + i + 4)));

            const __m128i high = _mm_packs_epi32(_mm_loadu_si128((const __m128i *) (pi + i + 8)), _mm_loadu_si128((const __m128i *) (pi + i + 12)));

            _mm_storeu_si128((__m128i *) (pOut + i), _mm_packus_epi16(low, high));

         }

         for (; i < iCount; i++)
         {

            pOut[i] = (unsigned char) std::clamp(pi[i], 0, 255);

         }

      }


      // Bytes as floats, sixteen at a time. The loops that touch floats are written in vectors
      // by hand: with exceptions from any instruction the compiler keeps them scalar.
      void bytes_to_floats(float * pf, const unsigned char * p, long long iCount)
      {

         const __m128i zero = _mm_setzero_si128();

         long long i = 0;

         for (; i + 16 <= iCount; i += 16)
         {

            const __m128i bytes = _mm_loadu_si128((const __m128i *) (p + i));

            const __m128i low = _mm_unpacklo_epi8(bytes, zero);

            const __m128i high = _mm_unpackhi_epi8(bytes, zero);

            _mm_storeu_ps(pf + i, _mm_cvtepi32_ps(_mm_unpacklo_epi16(low, zero)));

            _mm_storeu_ps(pf + i + 4, _mm_cvtepi32_ps(_mm_unpackhi_epi16(low, zero)));

            _mm_storeu_ps(pf + i + 8, _mm_cvtepi32_ps(_mm_unpacklo_epi16(high, zero)));

            _mm_storeu_ps(pf + i + 12, _mm_cvtepi32_ps(_mm_unpackhi_epi16(high, zero)));

         }

         for (; i < iCount; i++)
         {

            pf[i] = (float) p[i];

         }

      }


      // One row of the first pass: the row's bytes as floats once, then each output pixel's
      // four channels together over its window's taps.
      void scale_row(unsigned char * pOut, const unsigned char * pSource, int cxSource, const ::image::line_weights & table, const ::image::float_weights & weights, std::vector < float > & faRow, std::vector < int > & iaByte)
      {

         bytes_to_floats(faRow.data(), pSource, cxSource * 4LL);

         const int cxOut = (int) table.m_weighta.size();

         for (int j = 0; j < cxOut; j++)
         {

            const auto & entry = table.m_weighta[(size_t) j];

            const auto & window = weights.m_windowa[(size_t) j];

            const float * pFirst = faRow.data() + (size_t) (entry.m_iLeft + window.m_iFirst) * 4;

            const float * pWeight = weights.m_faWeight.data() + window.m_iWeight;

            __m128 sum = _mm_setzero_ps();

            for (int t = 0; t < window.m_iTaps; t++)
            {

               sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(pFirst + t * 4), _mm_set1_ps(pWeight[t])));

            }

            __m128i bytes;

            if (!certain_bytes(sum, window.m_fMargin, bytes))
            {

               const unsigned char * pFirstByte = pSource + (size_t) entry.m_iLeft * 4;

               bytes = exact_bytes(entry, [pFirstByte](int k) { return pFirstByte + k * 4; });

            }

            _mm_storeu_si128((__m128i *) (iaByte.data() + (size_t) j * 4), bytes);

         }

         pack_bytes(pOut, iaByte.data(), cxOut * 4);

      }


      // The rows of the first pass that the second pass's windows still use, each as bytes
      // and as floats; row r lies in slot r modulo the ring's length, one more than the
      // longest window, so a window's rows are all there when its last one is.
      struct row_ring
      {

         int m_iRows = 0;
         long long m_iCount = 0;
         std::vector < unsigned char > m_uchaByte;
         std::vector < float > m_faRow;

         unsigned char * bytes(int iRow) { return m_uchaByte.data() + (size_t) (iRow % m_iRows) * (size_t) m_iCount; }
         const float * floats(int iRow) const { return m_faRow.data() + (size_t) (iRow % m_iRows) * (size_t) m_iCount; }

         void make_floats(int iRow)
         {
            bytes_to_floats(m_faRow.data() + (size_t) (iRow % m_iRows) * (size_t) m_iCount, bytes(iRow), m_iCount);
         }

      };


      // One output row of the second pass over the first pass's rows in the ring, every
      // column side by side, tap by tap.
      void scale_output_row(unsigned char * pOut, ::image::row_ring & ring, const ::image::line_weight & entry, const ::image::float_window & window, const float * pWeight, std::vector < float > & faSum, std::vector < int > & iaByte)
      {

         const long long iCount = ring.m_iCount;

         float * pSum = faSum.data();

         std::fill(pSum, pSum + iCount, 0.0f);

         for (int t = 0; t < window.m_iTaps; t++)
         {

            const float * pTap = ring.floats(entry.m_iLeft + window.m_iFirst + t);

            const __m128 weight = _mm_set1_ps(pWeight[t]);

            for (long long i = 0; i < iCount; i += 4)
            {

               _mm_storeu_ps(pSum + i, _mm_add_ps(_mm_loadu_ps(pSum + i), _mm_mul_ps(_mm_loadu_ps(pTap + i), weight)));

            }

         }

         for (long long i = 0; i < iCount; i += 4)
         {

            __m128i bytes;

            if (!certain_bytes(_mm_loadu_ps(pSum + i), window.m_fMargin, bytes))
            {

               bytes = exact_bytes(entry, [&ring, &entry, i](int k) { return ring.bytes(entry.m_iLeft + k) + i; });

            }

            _mm_storeu_si128((__m128i *) (iaByte.data() + i), bytes);

         }

         pack_bytes(pOut, iaByte.data(), (int) iCount);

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
      // The source rows are read where they are: a packed copy would give the same sums. The
      // first pass makes each row as the second pass's windows reach it, into a ring of a few
      // rows that stays in the cache, instead of a whole intermediate picture; the progress
      // function is still asked for every row and then for every column, in that order.
      auto tableX = build_weights(cxDst, cxSrc);

      const auto weightsX = float_weights_of(tableX);

      auto tableY = build_weights(cyDst, cySrc);

      const auto weightsY = float_weights_of(tableY);

      ::image::row_ring ring;

      ring.m_iRows = tableY.m_iWindow + 1;

      ring.m_iCount = cxDst * 4LL;

      ring.m_uchaByte.resize((size_t) ring.m_iRows * (size_t) ring.m_iCount);

      ring.m_faRow.resize(ring.m_uchaByte.size());

      std::vector < float > faRow((size_t) cxSrc * 4);

      std::vector < float > faSum((size_t) ring.m_iCount);

      std::vector < int > iaByte((size_t) ring.m_iCount);

      // Written straight into the destination unless a progress answer may still stop the
      // work, which must leave the destination untouched.
      std::unique_ptr < unsigned int[] > columns(m_pfnProgress ? new unsigned int[(size_t) cxDst * cyDst] : nullptr);

      auto pOut = columns ? (unsigned char *) columns.get() : (unsigned char *) pimage32Dst;

      const long long iScanOut = columns ? cxDst * 4LL : iScanDst;

      auto go_on = [this](double dPercent)
      {
         if (m_pfnProgress && !m_pfnProgress((int) dPercent, dPercent))
         {
            m_bAborted = true;
         }
         return !m_bAborted;
      };

      int iMade = 0;

      for (int y = 0; y < cyDst; y++)
      {

         const auto & entry = tableY.m_weighta[(size_t) y];

         for (; iMade <= entry.m_iRight; iMade++)
         {

            if (!go_on((double) iMade / cySrc * 50.0))
            {

               return nullptr;

            }

            scale_row(ring.bytes(iMade), (const unsigned char *) pimage32Src + (long long) iMade * iScanSrc, cxSrc, tableX, weightsX, faRow, iaByte);

            ring.make_floats(iMade);

         }

         const auto & window = weightsY.m_windowa[(size_t) y];

         scale_output_row(pOut + y * iScanOut, ring, entry, window, weightsY.m_faWeight.data() + window.m_iWeight, faSum, iaByte);

      }

      // Rows below every window: asked about, not made.
      for (; iMade < cySrc; iMade++)
      {

         if (!go_on((double) iMade / cySrc * 50.0))
         {

            return nullptr;

         }

      }

      for (int x = 0; x < cxDst; x++)
      {

         if (!go_on((double) x / cxDst * 50.0 + 50.0))
         {

            return nullptr;

         }

      }

      for (int y = 0; columns && y < cyDst; y++)
      {

         std::memcpy((unsigned char *) pimage32Dst + (long long) y * iScanDst, columns.get() + (size_t) y * cxDst, (size_t) cxDst * 4);

      }

      return pimage32Dst;

   }


} // namespace image
