#pragma once

#include <vector>


// Icon files as the tests write them.
namespace icon_file_test
{


   inline void put16(std::vector < unsigned char > & bytes, unsigned int u) { bytes.push_back((unsigned char) u); bytes.push_back((unsigned char) (u >> 8)); }
   inline void put32(std::vector < unsigned char > & bytes, unsigned int u) { put16(bytes, u & 0xFFFF); put16(bytes, u >> 16); }


   // One 24-bit bitmap entry: the left half transparent by its mask, the right half red.
   inline std::vector < unsigned char > icon_entry_bitmap(int iSize)
   {

      std::vector < unsigned char > bytes;

      put32(bytes, 40); put32(bytes, (unsigned int) iSize); put32(bytes, (unsigned int) iSize * 2);
      put16(bytes, 1); put16(bytes, 24); put32(bytes, 0); put32(bytes, 0);
      put32(bytes, 0); put32(bytes, 0); put32(bytes, 0); put32(bytes, 0);

      const int iColourStride = (iSize * 3 + 3) / 4 * 4;

      for (int y = 0; y < iSize; y++)
      {

         for (int x = 0; x < iSize; x++)
         {

            const bool bOpaque = x >= iSize / 2;

            bytes.push_back(0); bytes.push_back(0); bytes.push_back(bOpaque ? 255 : 0);

         }

         bytes.resize(bytes.size() + (size_t) (iColourStride - iSize * 3));

      }

      const int iMaskStride = (iSize + 31) / 32 * 4;

      for (int y = 0; y < iSize; y++)
      {

         std::vector < unsigned char > row((size_t) iMaskStride, 0);

         for (int x = 0; x < iSize / 2; x++)
         {

            row[(size_t) x / 8] |= (unsigned char) (0x80 >> (x % 8));

         }

         bytes.insert(bytes.end(), row.begin(), row.end());

      }

      return bytes;

   }


   inline std::vector < unsigned char > icon_file(const std::vector < int > & sizes)
   {

      std::vector < unsigned char > bytes;

      put16(bytes, 0); put16(bytes, 1); put16(bytes, (unsigned int) sizes.size());

      std::vector < std::vector < unsigned char > > entries;

      for (int iSize : sizes)
      {

         entries.push_back(icon_entry_bitmap(iSize));

      }

      unsigned int uOffset = (unsigned int) (6 + 16 * sizes.size());

      for (size_t i = 0; i < sizes.size(); i++)
      {

         bytes.push_back((unsigned char) sizes[i]); bytes.push_back((unsigned char) sizes[i]);
         bytes.push_back(0); bytes.push_back(0);
         put16(bytes, 1); put16(bytes, 24);
         put32(bytes, (unsigned int) entries[i].size()); put32(bytes, uOffset);

         uOffset += (unsigned int) entries[i].size();

      }

      for (auto & entry : entries)
      {

         bytes.insert(bytes.end(), entry.begin(), entry.end());

      }

      return bytes;

   }


} // namespace icon_file_test
