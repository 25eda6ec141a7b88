#include "veru/payload_text/parsed_url.h"
#include "veru/property/property_set.h"
#include "veru/scan/number_parse.h"

#include <cstring>


namespace url
{


   namespace
   {


      constexpr long long DRIVE_LIKE_SCHEME_LENGTH = 2;


      bool is_url_scheme_character(char ch)
      {

         return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')
            || ch == '-' || ch == '.' || ch == '_';

      }


      const char * url_find_character(const char * p, const char * pEnd, char ch)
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

         while (p < pszEnd && is_url_scheme_character(*p))
         {

            p++;

         }

         return p;

      }


      bool is_scheme(const ::url::text_range & rangeScheme, const char * pszScheme)
      {

         return ::string::equals_ci_c_string(rangeScheme, pszScheme);

      }


      void move_range(::url::text_range & range, long long iOffset)
      {

         if (range.has_valid_pointers())
         {

            range.m_begin += iOffset;

            range.m_end += iOffset;

         }

      }


      ::string url_text_of(const ::url::text_range & range)
      {

         return ::string(range.m_begin, range.length());

      }


      constexpr int MAXIMUM_PORT = 65535;


      // An empty port text gives 0, so the scheme's default port applies. A port past 16 bits
      // would become another one at the socket's cast: refused.
      int port_of(const ::url::text_range & rangePortText)
      {

         auto iPort = ::parse_int32(::scoped_string(rangePortText.m_begin, rangePortText.length()));

         if (iPort < 0 || iPort > MAXIMUM_PORT)
         {

            throw "url port out of range 0 to 65535";

         }

         return iPort;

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

      auto bSecureOption = m_bSecureOption;

      auto bHasSecureOption = m_bHasSecureOption;

      *this = {};

      m_bSecureOption = bSecureOption;

      m_bHasSecureOption = bHasSecureOption;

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

      auto pSlash = url_find_character(pHost, pEnd, '/');

      auto pHostEnd = pSlash ? pSlash : pEnd;

      // A user part ends at the last "@" before the path; its colon is no port's.
      if (auto pAt = find_last_character(pHost, pHostEnd, '@'))
      {

         auto pPasswordColon = url_find_character(pHost, pAt, ':');

         m_rangeUser = range_of(pHost, pPasswordColon ? pPasswordColon : pAt);

         if (pPasswordColon)
         {

            m_rangePassword = range_of(pPasswordColon + 1, pAt);

         }

         pHost = pAt + 1;

      }

      // The colons of a bracketed address ("[::1]") are no port's either.
      auto pPortSearch = pHost;

      if (pHost < pHostEnd && *pHost == '[')
      {

         if (auto pBracket = url_find_character(pHost, pHostEnd, ']'))
         {

            pPortSearch = pBracket;

         }

      }

      auto pColon = url_find_character(pPortSearch, pHostEnd, ':');

      m_rangeHost = range_of(pHost, pColon ? pColon : pHostEnd);

      if (pColon)
      {

         m_rangePortText = range_of(pColon + 1, pHostEnd);

      }

      m_rangeRoot = range_of(pBegin, pHostEnd);

      if (pSlash)
      {

         m_rangeRequest = range_of(pSlash, pEnd);

      }

      // Converted also before a path, so "http://host:8080/a" answers 8080, not the default.
      if (pColon)
      {

         m_iPort = port_of(m_rangePortText);

      }

   }


   bool url_parts::is_secure() const
   {

      if (is_scheme(m_rangeScheme, "https") || is_scheme(m_rangeScheme, "wss"))
      {

         return true;

      }

      if (is_scheme(m_rangeScheme, "http"))
      {

         return false;

      }

      return m_bHasSecureOption && m_bSecureOption;

   }


   // The scheme is compared without case, as is_secure compares it, so "HTTPS://h" answers 443.
   int url_parts::port() const
   {

      if (m_iPort > 0)
      {

         return m_iPort;

      }

      if (is_scheme(m_rangeScheme, "https") || is_scheme(m_rangeScheme, "wss"))
      {

         return 443;

      }

      if (is_scheme(m_rangeScheme, "http"))
      {

         return 80;

      }

      return -1;

   }


   void url_parts::move_ranges(long long iOffset)
   {

      for (auto prange : { &m_rangeRoot, &m_rangeScheme, &m_rangeUser, &m_rangePassword, &m_rangeHost, &m_rangePortText, &m_rangeRequest })
      {

         move_range(*prange, iOffset);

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

      auto pQuestion = url_find_character(pBegin, pEnd, '?');

      auto pHash = url_find_character(pQuestion ? pQuestion : pBegin, pEnd, '#');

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


   ::property_set & request_parts::arguments()
   {

      if (!m_ppropertysetArguments)
      {

         m_ppropertysetArguments = ::pointer < ::property_set >::adopt(new ::property_set());

      }

      return *m_ppropertysetArguments;

   }


   void request_parts::move_ranges(long long iOffset)
   {

      for (auto prange : { &m_rangeWhole, &m_rangePath, &m_rangeName, &m_rangeQuery, &m_rangeFragment })
      {

         move_range(*prange, iOffset);

      }

   }


   parsed_url::parsed_url(const ::scoped_string & scopedstr) :
      m_str(scopedstr)
   {

      parse();

   }


   parsed_url::parsed_url(const ::scoped_string & scopedstrBase, const ::url::text_range & rangeRequest) :
      m_str(::string::concatenate(scopedstrBase, ::scoped_string(rangeRequest.m_begin, rangeRequest.length())))
   {

      parse();

   }


   void parsed_url::parse()
   {

      m_urlparts.parse(::url::text_range(m_str.begin(), m_str.end(), 0));

      m_requestparts.parse(m_urlparts.m_rangeRequest);

   }


   // The ranges are moved onto this copy's text, so they hold whether or not the copy
   // shares the block.
   parsed_url & parsed_url::assign(const parsed_url & parsedurl)
   {

      if (this == &parsedurl)
      {

         return *this;

      }

      m_str = parsedurl.m_str;

      auto bHasSecureOption = parsedurl.m_urlparts.m_bHasSecureOption;

      m_urlparts = parsedurl.m_urlparts;

      m_urlparts.m_bSecureOption = bHasSecureOption && parsedurl.m_urlparts.m_bSecureOption;

      m_requestparts = parsedurl.m_requestparts;

      auto iOffset = (long long) (m_str.begin() - parsedurl.m_str.begin());

      m_urlparts.move_ranges(iOffset);

      m_requestparts.move_ranges(iOffset);

      return *this;

   }


   owned_url & owned_url::assign(const ::url::parsed_url & parsedurl)
   {

      set_root(parsedurl.m_urlparts);

      set_request(::scoped_string(parsedurl.m_urlparts.m_rangeRequest.m_begin, parsedurl.m_urlparts.m_rangeRequest.length()));

      m_requestparts.m_ppropertysetArguments = parsedurl.m_requestparts.m_ppropertysetArguments;

      return *this;

   }


   void owned_url::set_root(const ::url::url_parts & urlparts)
   {

      m_strRoot = url_text_of(urlparts.m_rangeRoot);

      m_urlparts.parse(::url::text_range(m_strRoot.begin(), m_strRoot.end(), 0));

   }


   void owned_url::set_request(const ::scoped_string & scopedstrRequest)
   {

      m_strRequest = scopedstrRequest;

      m_requestparts.parse(::url::text_range(m_strRequest.begin(), m_strRequest.end(), 0));

   }


   ::url::parsed_url owned_url::as_parsed_url() const
   {

      return ::url::parsed_url(::scoped_string(m_urlparts.m_rangeRoot.m_begin, m_urlparts.m_rangeRoot.length()), m_requestparts.m_rangeWhole);

   }


   ::string appmatter_url(const ::scoped_string & scopedstr)
   {

      return ::string::concatenate(::scoped_string("appmatter://"), scopedstr);

   }


   ::string with_scheme_separator(const ::scoped_string & scopedstr)
   {

      return ::string::concatenate(scopedstr, ::scoped_string("://"));

   }


} // namespace url
