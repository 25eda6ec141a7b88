#include "veru/text/multibyte_to_wide.h"

#include "veru/text/utf8_to_utf16.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <vector>


namespace
{


   // Writes or counts the converted units; false when the destination is too small.
   class unit_sink
   {
   public:

      wd16_character *  m_pDestination;
      int               m_iRoom;
      int               m_iCount = 0;

      bool add(const wd16_character * p, int iUnits)
      {

         if (m_pDestination)
         {

            if (m_iCount + iUnits > m_iRoom)
            {

               return false;

            }

            ::memcpy(m_pDestination + m_iCount, p, sizeof(wd16_character) * (std::size_t) iUnits);

         }

         m_iCount += iUnits;

         return true;

      }

   };


   // The Windows converter keeps NUL bytes of a counted text; the UTF-8
   // converter of the layer stops at them, so it is given one segment at a time.
   int utf8_to_wide(const char * p, int iByteCount, unit_sink & sink)
   {

      const char * pEnd = p + iByteCount;

      while (p < pEnd)
      {

         auto iSegment = (long long) ::strnlen(p, (std::size_t) (pEnd - p));

         if (iSegment > 0)
         {

            std::vector < wd16_character > units((std::size_t) utf8_to_utf16_length(p, iSegment) + 1);

            utf8_to_utf16(units.data(), p, iSegment);

            if (!sink.add(units.data(), (int) units.size() - 1))
            {

               return 0;

            }

            p += iSegment;

         }

         if (p < pEnd)
         {

            const wd16_character wchNul = 0;

            if (!sink.add(&wchNul, 1))
            {

               return 0;

            }

            p++;

         }

      }

      return sink.m_iCount;

   }


   // Bytes the code page does not define keep their own value, as the
   // Windows converter does for the holes of code page 1252.
   int iconv_to_wide(unsigned int uCodePage, const char * p, int iByteCount, unit_sink & sink)
   {

      char szName[32];

      ::snprintf(szName, sizeof(szName), "CP%u", uCodePage);

      iconv_t descriptor = ::iconv_open("UTF-16LE", szName);

      if (descriptor == (iconv_t) -1)
      {

         return 0;

      }

      auto pIn = (char *) p;

      auto iInLeft = (std::size_t) iByteCount;

      int iResult = 0;

      while (iInLeft > 0)
      {

         wd16_character wchaScratch[256];

         auto pOut = (char *) wchaScratch;

         std::size_t iOutLeft = sizeof(wchaScratch);

         std::size_t iReturn = ::iconv(descriptor, &pIn, &iInLeft, &pOut, &iOutLeft);

         int iErrno = errno;

         auto iUnits = (int) ((wd16_character *) pOut - wchaScratch);

         if (!sink.add(wchaScratch, iUnits))
         {

            iResult = -1;

            break;

         }

         if (iReturn == (std::size_t) -1 && iErrno != E2BIG)
         {

            auto wchByte = (wd16_character) (unsigned char) *pIn;

            if (!sink.add(&wchByte, 1))
            {

               iResult = -1;

               break;

            }

            pIn++;

            iInLeft--;

         }

      }

      ::iconv_close(descriptor);

      return iResult < 0 ? 0 : sink.m_iCount;

   }


} // namespace


namespace operating_system
{


   int multibyte_to_wide(unsigned int uCodePage, const char * p, int iByteCount, wd16_character * pDestination, int iDestinationUnits)
   {

      if (iByteCount <= 0)
      {

         return 0;

      }

      unit_sink sink{ iDestinationUnits > 0 ? pDestination : nullptr, iDestinationUnits };

      if (uCodePage == 65001)
      {

         return utf8_to_wide(p, iByteCount, sink);

      }

      return iconv_to_wide(uCodePage, p, iByteCount, sink);

   }


} // namespace operating_system
