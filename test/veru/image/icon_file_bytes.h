#pragma once


#include <string>
#include <vector>


namespace icon_file_test
{


   // One square 32-bit picture of an icon file, of one straight ARGB colour.
   struct picture
   {
      int m_iSide;
      unsigned int m_uArgb;
   };


   inline void put_le(std::string & str, unsigned int u, int iBytes)
   {
      for (int i = 0; i < iBytes; i++)
      {
         str.push_back((char) ((u >> (8 * i)) & 0xff));
      }
   }


   // An icon file: its directory, then each picture with its all-clear mask.
   inline std::string icon_file_bytes(const std::vector < picture > & picturea)
   {
      std::string strDirectory;
      std::string strImages;
      put_le(strDirectory, 0, 2);
      put_le(strDirectory, 1, 2);
      put_le(strDirectory, (unsigned int) picturea.size(), 2);
      auto uOffset = 6 + 16 * (unsigned int) picturea.size();
      for (const auto & p : picturea)
      {
         const int n = p.m_iSide;
         const int iMaskBytes = (n + 31) / 32 * 4 * n;
         std::string strImage;
         put_le(strImage, 40, 4);
         put_le(strImage, (unsigned int) n, 4);
         // The height counts the colour rows and the mask rows.
         put_le(strImage, (unsigned int) n * 2, 4);
         put_le(strImage, 1, 2);
         put_le(strImage, 32, 2);
         strImage.append(24, '\0');
         for (int i = 0; i < n * n; i++)
         {
            put_le(strImage, p.m_uArgb, 4);
         }
         strImage.append((size_t) iMaskBytes, '\0');
         put_le(strDirectory, (unsigned int) n, 1);
         put_le(strDirectory, (unsigned int) n, 1);
         put_le(strDirectory, 0, 2);
         put_le(strDirectory, 1, 2);
         put_le(strDirectory, 32, 2);
         put_le(strDirectory, (unsigned int) strImage.size(), 4);
         put_le(strDirectory, uOffset + (unsigned int) strImages.size(), 4);
         strImages += strImage;
      }
      return strDirectory + strImages;
   }


} // namespace icon_file_test
