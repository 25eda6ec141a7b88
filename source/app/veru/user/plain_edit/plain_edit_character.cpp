#include "veru/user/plain_edit/plain_edit_character.h"
#include "veru/text/utf8_sequence.h"


namespace user
{


   namespace
   {


      bool plain_edit_is_continuation(unsigned char uch)
      {

         return uch >= 0x80 && uch <= 0xBF;

      }


   } // namespace


   long long plain_edit_character_length(const char * p, long long iRemaining)
   {

      auto uchLead = (unsigned char) p[0];

      if (uchLead < 0xC0)
      {

         return 1;

      }

      long long iContinuation = ::utf8_continuation_count(uchLead);

      if (iContinuation >= iRemaining)
      {

         return 1;

      }

      for (long long i = 1; i <= iContinuation; i++)
      {

         if (!plain_edit_is_continuation((unsigned char) p[i]))
         {

            return 1;

         }

      }

      return iContinuation + 1;

   }


   long long plain_edit_next_character_length(const char * p, long long iRemaining)
   {

      if (p[0] == '\r' && iRemaining >= 2 && p[1] == '\n')
      {

         return 2;

      }

      return plain_edit_character_length(p, iRemaining);

   }


   long long plain_edit_previous_character_length(const char * pBegin, const char * pEnd)
   {

      long long iSize = pEnd - pBegin;

      if (iSize >= 2 && pEnd[-1] == '\n' && pEnd[-2] == '\r')
      {

         return 2;

      }

      return plain_edit_previous_code_point_length(pBegin, pEnd);

   }


   long long plain_edit_utf16_units_to_bytes(const std::string & str, long long iUnits)
   {

      const auto iSize = (long long) str.size();

      long long iByte = 0;

      while (iUnits > 0 && iByte < iSize)
      {

         const auto iLength = plain_edit_character_length(str.data() + iByte, iSize - iByte);

         iUnits -= iLength == 4 ? 2 : 1;

         iByte += iLength;

      }

      return iByte;

   }


   long long plain_edit_previous_code_point_length(const char * pBegin, const char * pEnd)
   {

      long long iSize = pEnd - pBegin;

      if (iSize <= 0)
      {

         return 0;

      }

      auto uchLast = (unsigned char) pEnd[-1];

      if (!plain_edit_is_continuation(uchLast))
      {

         return 1;

      }

      for (long long iBack = 2; iBack <= 6 && iBack <= iSize; iBack++)
      {

         auto uch = (unsigned char) pEnd[-iBack];

         if (plain_edit_is_continuation(uch))
         {

            continue;

         }

         return plain_edit_character_length(pEnd - iBack, iBack) == iBack ? iBack : 1;

      }

      return 1;

   }


} // namespace user
