#include "veru/write_text/character_map.h"

#include <algorithm>
#include <iterator>


namespace write_text
{


   namespace
   {


      unsigned int read16(const unsigned char * p)
      {

         return ((unsigned int) p[0] << 8) | p[1];

      }


      unsigned int read32(const unsigned char * p)
      {

         return (read16(p) << 16) | read16(p + 2);

      }


      // Where a table of the file begins, with its length cut to the file; null when absent.
      const unsigned char * find_table(const unsigned char * p, long long iSize, const char * pszTag, long long & iLength)
      {

         if (iSize < 12)
         {

            return nullptr;

         }

         const long long iCount = read16(p + 4);

         for (long long i = 0; i < iCount && 12 + (i + 1) * 16 <= iSize; i++)
         {

            auto pRecord = p + 12 + i * 16;

            if (!std::equal(pszTag, pszTag + 4, (const char *) pRecord))
            {

               continue;

            }

            const long long iOffset = read32(pRecord + 8);

            if (iOffset >= iSize)
            {

               return nullptr;

            }

            iLength = std::min < long long >(read32(pRecord + 12), iSize - iOffset);

            return p + iOffset;

         }

         return nullptr;

      }


   } // namespace


   bool character_map::load(const void * pdata, long long iSize)
   {

      m_rangea.clear();

      long long iLength = 0;

      auto pcmap = find_table((const unsigned char *) pdata, iSize, "cmap", iLength);

      if (!pcmap || iLength < 4)
      {

         return false;

      }

      // Unicode subtables: platform 0, or Windows (3) with the BMP (1) or full (10) encoding.
      // The full-range form holds everything the BMP form does, so it wins.
      const unsigned char * pSegments = nullptr;

      const unsigned char * pGroups = nullptr;

      const long long iCount = read16(pcmap + 2);

      for (long long i = 0; i < iCount && 4 + (i + 1) * 8 <= iLength; i++)
      {

         auto pRecord = pcmap + 4 + i * 8;

         const unsigned int uPlatform = read16(pRecord);

         const unsigned int uEncoding = read16(pRecord + 2);

         const long long iOffset = read32(pRecord + 4);

         if ((uPlatform != 0 && !(uPlatform == 3 && (uEncoding == 1 || uEncoding == 10))) || iOffset + 2 > iLength)
         {

            continue;

         }

         const unsigned int uFormat = read16(pcmap + iOffset);

         if (uFormat == 12 && !pGroups)
         {

            pGroups = pcmap + iOffset;

         }
         else if (uFormat == 4 && !pSegments)
         {

            pSegments = pcmap + iOffset;

         }

      }

      const bool bLoaded = pGroups ? load_groups(pGroups, iLength - (pGroups - pcmap)) : (pSegments && load_segments(pSegments, iLength - (pSegments - pcmap)));

      if (!bLoaded)
      {

         m_rangea.clear();

      }

      normalize();

      return bLoaded && !m_rangea.empty();

   }


   bool character_map::load_segments(const unsigned char * p, long long iSize)
   {

      if (iSize < 14)
      {

         return false;

      }

      const long long iSegments = read16(p + 6) / 2;

      const long long iArrays = 16 + iSegments * 8;

      if (iArrays > iSize)
      {

         return false;

      }

      auto pEnd = p + 14;

      auto pStart = pEnd + iSegments * 2 + 2;

      auto pDelta = pStart + iSegments * 2;

      auto pRangeOffset = pDelta + iSegments * 2;

      for (long long i = 0; i < iSegments; i++)
      {

         const unsigned int uFirst = read16(pStart + i * 2);

         const unsigned int uLast = read16(pEnd + i * 2);

         const unsigned int uDelta = read16(pDelta + i * 2);

         const unsigned int uRangeOffset = read16(pRangeOffset + i * 2);

         // 0xFFFF only closes the list.
         const unsigned int uTop = std::min(uLast, 0xFFFEu);

         if (uRangeOffset == 0)
         {

            // Every character maps by the delta; one of them may land on glyph 0, the
            // missing-glyph box.
            const unsigned int uMissing = (0x10000 - uDelta) & 0xFFFF;

            if (uMissing < uFirst || uMissing > uTop)
            {

               add(uFirst, uTop);

               continue;

            }

            if (uMissing > uFirst)
            {

               add(uFirst, uMissing - 1);

            }

            add(uMissing + 1, uTop);

            continue;

         }

         for (unsigned int u = uFirst; u <= uTop; u++)
         {

            // The offset counts from its own place in the offset array.
            const long long iAt = (pRangeOffset - p) + i * 2 + uRangeOffset + (long long) (u - uFirst) * 2;

            if (iAt + 2 > iSize)
            {

               break;

            }

            const unsigned int uGlyph = read16(p + iAt);

            if (uGlyph != 0 && ((uGlyph + uDelta) & 0xFFFF) != 0)
            {

               add(u, u);

            }

         }

      }

      return true;

   }


   bool character_map::load_groups(const unsigned char * p, long long iSize)
   {

      if (iSize < 16)
      {

         return false;

      }

      const long long iGroups = read32(p + 12);

      if (iGroups > (iSize - 16) / 12)
      {

         return false;

      }

      for (long long i = 0; i < iGroups; i++)
      {

         auto pGroup = p + 16 + i * 12;

         unsigned int uFirst = read32(pGroup);

         const unsigned int uLast = read32(pGroup + 4);

         // A group whose first character maps to glyph 0 has no glyph for that one.
         if (read32(pGroup + 8) == 0)
         {

            uFirst++;

         }

         if (uFirst <= uLast && uLast <= 0x10FFFF)
         {

            add(uFirst, uLast);

         }

      }

      return true;

   }


   void character_map::add(unsigned int uFirst, unsigned int uLast)
   {

      if (uFirst > uLast)
      {

         return;

      }

      if (!m_rangea.empty() && m_rangea.back().second + 1 == uFirst)
      {

         m_rangea.back().second = uLast;

         return;

      }

      m_rangea.emplace_back(uFirst, uLast);

   }


   void character_map::normalize()
   {

      std::sort(m_rangea.begin(), m_rangea.end());

      std::vector < std::pair < unsigned int, unsigned int > > rangea;

      for (auto & range : m_rangea)
      {

         if (!rangea.empty() && range.first <= rangea.back().second + 1)
         {

            rangea.back().second = std::max(rangea.back().second, range.second);

            continue;

         }

         rangea.push_back(range);

      }

      m_rangea.swap(rangea);

   }


   bool character_map::has(unsigned int uCode) const
   {

      auto iterator = std::upper_bound(m_rangea.begin(), m_rangea.end(), uCode, [](unsigned int u, const auto & range) { return u < range.first; });

      return iterator != m_rangea.begin() && uCode <= std::prev(iterator)->second;

   }


} // namespace write_text
