#include "veru/image/exif_orientation.h"

#include <cstring>


namespace image
{


   namespace
   {


      constexpr int c_iOrientationTag = 0x0112;
      constexpr int c_iTypeShort = 3;


      // A TIFF structure inside the APP1 segment, read in its own byte order.
      class tiff_block
      {
      public:


         const unsigned char * m_p;
         long long m_iSize;
         bool m_bBigEndian = false;


         tiff_block(const unsigned char * p, long long iSize) : m_p(p), m_iSize(iSize) {}


         bool has(long long iOffset, long long iCount) const { return iOffset >= 0 && iCount >= 0 && iOffset <= m_iSize - iCount; }


         unsigned int u16(long long i) const
         {
            return m_bBigEndian ? (m_p[i] << 8) | m_p[i + 1] : m_p[i] | (m_p[i + 1] << 8);
         }


         unsigned long long u32(long long i) const
         {
            return m_bBigEndian
               ? ((unsigned long long) m_p[i] << 24) | (m_p[i + 1] << 16) | (m_p[i + 2] << 8) | m_p[i + 3]
               : m_p[i] | (m_p[i + 1] << 8) | (m_p[i + 2] << 16) | ((unsigned long long) m_p[i + 3] << 24);
         }


         int orientation()
         {

            if (!has(0, 8))
            {

               return -1;

            }

            if (std::memcmp(m_p, "MM", 2) == 0)
            {

               m_bBigEndian = true;

            }
            else if (std::memcmp(m_p, "II", 2) != 0)
            {

               return -1;

            }

            if (u16(2) != 42)
            {

               return -1;

            }

            const long long iDirectory = (long long) u32(4);

            if (!has(iDirectory, 2))
            {

               return -1;

            }

            const unsigned int uCount = u16(iDirectory);

            for (unsigned int u = 0; u < uCount; u++)
            {

               const long long iEntry = iDirectory + 2 + 12LL * u;

               if (!has(iEntry, 12))
               {

                  return -1;

               }

               if (u16(iEntry) != c_iOrientationTag)
               {

                  continue;

               }

               if (u16(iEntry + 2) != c_iTypeShort || u32(iEntry + 4) < 1)
               {

                  return -1;

               }

               const int iValue = (int) u16(iEntry + 8);

               return iValue >= 1 && iValue <= 8 ? iValue : -1;

            }

            return -1;

         }


      };


   } // namespace


   int jpeg_exif_orientation(const unsigned char * pdata, long long iSize)
   {

      if (!pdata || iSize < 4 || pdata[0] != 0xFF || pdata[1] != 0xD8)
      {

         return -1;

      }

      long long i = 2;

      while (i + 4 <= iSize)
      {

         if (pdata[i] != 0xFF)
         {

            return -1;

         }

         const unsigned char uchMarker = pdata[i + 1];

         if (uchMarker == 0xFF)
         {

            i++;

            continue;

         }

         // The scan (or the end) comes after every segment that could hold the block.
         if (uchMarker == 0xDA || uchMarker == 0xD9)
         {

            return -1;

         }

         if (uchMarker == 0x01 || (uchMarker >= 0xD0 && uchMarker <= 0xD7))
         {

            i += 2;

            continue;

         }

         const long long iLength = (pdata[i + 2] << 8) | pdata[i + 3];

         if (iLength < 2 || iLength > iSize - i - 2)
         {

            return -1;

         }

         if (uchMarker == 0xE1 && iLength >= 8 && std::memcmp(pdata + i + 4, "Exif\0\0", 6) == 0)
         {

            return tiff_block(pdata + i + 10, iLength - 8).orientation();

         }

         i += 2 + iLength;

      }

      return -1;

   }


} // namespace image
