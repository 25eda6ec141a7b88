#include "veru/xml/entities.h"

#include "veru/exception/parsing_exception.h"
#include "veru/string/utf_conversion.h"

#include <climits>
#include <cstdlib>
#include <cstring>


namespace
{


   // 0 and numbers past the last code point write nothing.
   int utf8_of_code_point(long long iCode, char * psz)
   {
      if (iCode <= 0 || iCode > 0x10FFFF)
      {
         return 0;
      }
      return ::unicode_to_utf8(psz, (unsigned int) iCode);
   }


} // namespace


namespace xml
{


   void entities::add_entity(char chCharacter, const ::scoped_string & scopedstrReference)
   {

      ::xml::entity entity;

      entity.m_chCharacter = chCharacter;

      const char * p = scopedstrReference.m_begin;

      long long iLength = scopedstrReference.length();

      if (iLength > 0 && *p == '&')
      {

         p++;

         iLength--;

      }

      entity.m_strReference = ::string(p, iLength);

      entity.m_iReferenceLength = (int) iLength;

      add(entity);

   }


   int entities::decode_entities(const char * pszSource, char * pszDestination, int iCapacity) const
   {

      int iWritten = 0;

      const char * p = pszSource;

      auto put = [&](const char * pBytes, int iCount)
      {
         if (iWritten + iCount > iCapacity)
         {
            return false;
         }
         std::memcpy(pszDestination + iWritten, pBytes, (size_t) iCount);
         iWritten += iCount;
         return true;
      };

      while (*p && iWritten < iCapacity)
      {

         if (*p != '&')
         {

            put(p, 1);

            p++;

            continue;

         }

         if (p[1] == '#')
         {

            const char * pDigits = p + 2;

            int iBase = 10;

            if (*pDigits == 'x' || *pDigits == 'X')
            {

               iBase = 16;

               pDigits++;

            }

            char * pEnd = nullptr;

            long long iCode = std::strtoll(pDigits, &pEnd, iBase);

            if (pEnd == pDigits)
            {

               iCode = 0;

            }

            char sz[4];

            int iCount = utf8_of_code_point(iCode, sz);

            if (!put(sz, iCount))
            {

               break;

            }

            p = pEnd;

            if (*p == ';')
            {

               p++;

            }

            continue;

         }

         const ::xml::entity * pentityFound = nullptr;

         for (auto & entity : *this)
         {

            if (std::strncmp(p + 1, entity.m_strReference.c_str(), (size_t) entity.m_iReferenceLength) == 0)
            {

               pentityFound = &entity;

               break;

            }

         }

         if (pentityFound)
         {

            put(&pentityFound->m_chCharacter, 1);

            p += 1 + pentityFound->m_iReferenceLength;

            continue;

         }

         put(p, 1);

         p++;

      }

      pszDestination[iWritten] = '\0';

      return iWritten;

   }


   ::string entities::decode_entities(const char * pszSource) const
   {

      if (!pszSource)
      {

         return {};

      }

      const auto iSourceLength = std::strlen(pszSource);

      // The buffer form counts in 32 bits: a longer text would come back cut or empty.
      if (iSourceLength > (size_t) INT_MAX)
      {

         throw ::parsing_exception("text too long to decode");

      }

      // A decoded text is never longer than its source.
      const auto iLength = (int) iSourceLength;

      ::string str;

      char * psz = str.get_buffer(iLength + 1);

      auto iWritten = decode_entities(pszSource, psz, iLength);

      str.set_length(iWritten);

      return str;

   }


} // namespace xml
