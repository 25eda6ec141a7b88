#include "veru/payload_text/parsed_url.h"
#include "veru/scan/number_parse.h"

#include <cstring>


namespace url
{


   namespace
   {


      constexpr long long DRIVE_LIKE_SCHEME_LENGTH = 2;


      bool is_scheme_character(char ch)
      {

         return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')
            || ch == '-' || ch == '.' || ch == '_';

      }


      const char * find_character(const char * p, const char * pEnd, char ch)
      {

         auto pFound = (const char *) ::memchr(p, ch, (size_t) (pEnd - p));

         return pFound ? pFound : nullptr;

      }


      const char * find_last_character(const char * p, const char * pEnd, char ch)
      {

         while (pEnd > p)
         {

            if (*--pEnd == ch)
            {

               return pEnd;

            }

         }

         return nullptr;

      }


      ::url::text_range range_of(const char * pBegin, const char * pEnd)
      {

         return ::url::text_range(pBegin, pEnd, 0);

      }


      const char * scheme_end(const char * pszBegin, const char * pszEnd)
      {

         auto p = pszBegin;

         while (p < pszEnd && is_scheme_character(*p))
         {

            p++;

         }

         return p;

      }


      // The number scan reads an empty port text as 0, so the scheme's default port applies.
      int port_of(const ::url::text_range & rangePortText)
      {

         return ::parse_int32(::scoped_string(rangePortText.m_begin, rangePortText.length()));

      }


   } // namespace


   const char * url_host_start(const char * pszBegin, const char * pszEnd)
   {

      if (::is_null_address(pszBegin) || pszEnd <= pszBegin)
      {

         return nullptr;

      }

      auto pColon = scheme_end(pszBegin, pszEnd);

      if (pszEnd - pColon < 2 || pColon[0] != ':' || pColon[1] != '/')
      {

         return nullptr;

      }

      if (pszEnd - pColon > 2 && pColon[2] == '/')
      {

         return pColon + 3;

      }

      if (pColon - pszBegin <= DRIVE_LIKE_SCHEME_LENGTH)
      {

         return nullptr;

      }

      return pColon + 2;

   }


   void url_parts::parse(const ::url::text_range & range)
   {

      *this = {};

      auto pBegin = range.m_begin;

      auto pEnd = pBegin + range.length();

      auto pHost = url_host_start(pBegin, pEnd);

      if (!pHost)
      {

         m_rangeRequest = range_of(pBegin, pEnd);

         return;

      }

      m_bUrl = true;

      m_rangeScheme = range_of(pBegin, scheme_end(pBegin, pEnd));

      auto pSlash = find_character(pHost, pEnd, '/');

      auto pHostEnd = pSlash ? pSlash : pEnd;

      auto pColon = find_character(pHost, pHostEnd, ':');

      m_rangeHost = range_of(pHost, pColon ? pColon : pHostEnd);

      if (pColon)
      {

         m_rangePortText = range_of(pColon + 1, pHostEnd);

      }

      m_rangeRoot = range_of(pBegin, pHostEnd);

      if (pSlash)
      {

         m_rangeRequest = range_of(pSlash, pEnd);

         return;

      }

      if (pColon)
      {

         m_iPort = port_of(m_rangePortText);

      }

   }


   void request_parts::parse(const ::url::text_range & range)
   {

      *this = {};

      if (range.length() <= 0)
      {

         return;

      }

      auto pBegin = range.m_begin;

      auto pEnd = pBegin + range.length();

      auto pQuestion = find_character(pBegin, pEnd, '?');

      auto pHash = find_character(pQuestion ? pQuestion : pBegin, pEnd, '#');

      auto pPathEnd = pQuestion ? pQuestion : (pHash ? pHash : pEnd);

      auto pSlash = find_last_character(pBegin, pEnd, '/');

      m_rangeWhole = range_of(pBegin, pEnd);

      m_rangePath = range_of(pBegin, pPathEnd);

      if (!pSlash)
      {

         m_rangeName = range_of(pBegin, pPathEnd);

      }
      else if (pSlash < pPathEnd)
      {

         m_rangeName = range_of(pSlash + 1, pPathEnd);

      }
      else
      {

         m_rangeName = range_of(pBegin + 1, pPathEnd);

      }

      if (pQuestion)
      {

         m_rangeQuery = range_of(pQuestion + 1, pHash ? pHash : pEnd);

      }

      if (pHash)
      {

         m_rangeFragment = range_of(pHash + 1, pEnd);

      }

   }


   parsed_url::parsed_url(const ::scoped_string & scopedstr) :
      m_str(scopedstr)
   {

      m_urlparts.parse(::url::text_range(m_str.begin(), m_str.end(), 0));

      m_requestparts.parse(m_urlparts.m_rangeRequest);

   }


} // namespace url
