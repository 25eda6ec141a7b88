#include "veru/image/ico_file_sizes.h"

#include "veru/exception/exception.h"

#include <cstring>


namespace image
{


   namespace
   {


      constexpr long long ICO_HEADER_BYTES = 6;
      constexpr long long ICO_ENTRY_BYTES = 16;
      constexpr long long ICO_ENTRY_OFFSET_FIELD = 12;
      constexpr long long ICO_PNG_TEST_BYTES = 24;
      constexpr unsigned char ICO_PNG_SIGNATURE[] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };


      [[noreturn]] void throw_ico_file_sizes()
      {

         throw ::exception(::error_failed, "Could not get ico_file_sizes");

      }


      unsigned int ico_le(const unsigned char * p, int iBytes)
      {

         unsigned int u = 0;

         for (int i = iBytes - 1; i >= 0; i--)
         {

            u = (u << 8) | p[i];

         }

         return u;

      }


      unsigned int ico_be32(const unsigned char * p)
      {

         return ((unsigned int) p[0] << 24) | ((unsigned int) p[1] << 16) | ((unsigned int) p[2] << 8) | (unsigned int) p[3];

      }


      // True when iCount bytes from iOffset lie inside the data.
      bool ico_holds(long long iSize, long long iOffset, long long iCount)
      {

         return iOffset >= 0 && iOffset <= iSize && iCount <= iSize - iOffset;

      }


      ::size_type < int > ico_entry_size(const unsigned char * pData, long long iSize, long long iImageOffset)
      {

         // The PNG test reads more than a bitmap header's size fields, so it bounds both.
         if (!ico_holds(iSize, iImageOffset, ICO_PNG_TEST_BYTES))
         {

            throw_ico_file_sizes();

         }

         auto p = pData + iImageOffset;

         if (::memcmp(p, ICO_PNG_SIGNATURE, sizeof(ICO_PNG_SIGNATURE)) == 0)
         {

            return { (int) ico_be32(p + 16), (int) ico_be32(p + 20) };

         }

         return { (int) ico_le(p + 4, 4), ((int) ico_le(p + 8, 4)) >> 1 };

      }


   } // namespace


   ::array < ::size_type < int > > ico_file_sizes(const unsigned char * pData, long long iSize)
   {

      ::array < ::size_type < int > > sizea;

      if (!pData || !ico_holds(iSize, 0, ICO_HEADER_BYTES))
      {

         throw_ico_file_sizes();

      }

      if (ico_le(pData + 2, 2) != 1)
      {

         return sizea;

      }

      const long long iCount = ico_le(pData + 4, 2);

      for (long long i = 0; i < iCount; i++)
      {

         const long long iEntry = ICO_HEADER_BYTES + ICO_ENTRY_BYTES * i;

         if (!ico_holds(iSize, iEntry, ICO_ENTRY_BYTES))
         {

            throw_ico_file_sizes();

         }

         sizea.add(ico_entry_size(pData, iSize, ico_le(pData + iEntry + ICO_ENTRY_OFFSET_FIELD, 4)));

      }

      return sizea;

   }


} // namespace image
