#include "veru/domain/url_domain_base.h"

#include "veru/domain/url_domain.h"
#include "veru/exception/exception.h"

#include <cstring>


namespace
{


   bool label_is(const char * psz, long long iLen, const char * pszLabel)
   {

      return iLen == (long long) ::strlen(pszLabel) && ::memcmp(psz, pszLabel, (size_t) iLen) == 0;

   }


   bool label_is_one_of(const char * psz, long long iLen, std::initializer_list < const char * > labels)
   {

      for (auto pszLabel : labels)
      {

         if (label_is(psz, iLen, pszLabel))
         {

            return true;

         }

      }

      return false;

   }


   // The last "." in [pszStart, pszEnd), scanning backward; raises when there is none.
   const char * dot_before(const char * pszStart, const char * pszEnd)
   {

      for (auto p = pszEnd - 1; p >= pszStart; p--)
      {

         if (*p == '.')
         {

            return p;

         }

      }

      throw ::exception(::error_failed, "not_expected");

   }


   struct second_level_list
   {

      const char * m_pszTop;
      std::initializer_list < const char * > m_labels;

   };


   const second_level_list g_secondlevellista[] =
   {
      { "at", { "or" } },
      { "br", { "eco", "emp", "eng", "etc", "flog", "ind", "med", "mus", "net", "nom", "pro", "radio", "srv", "tv", "wiki" } },
      { "cc", { "cc" } },
      { "cn", { "net", "org" } },
      { "co", { "net", "nom", "org" } },
      { "es", { "net", "nom", "org" } },
      { "il", { "org" } },
      { "in", { "firm", "gen", "ind", "net", "org" } },
      { "jp", { "gr", "ne", "or" } },
      { "lv", { "net", "org" } },
      { "pl", { "biz", "info", "net", "org", "waw" } },
      { "ru", { "msk", "net", "nov", "org", "pp", "spb" } },
      { "so", { "net", "org" } },
      { "su", { "msk", "net", "nov", "org", "pp", "spb" } },
      { "tr", { "tv", "web" } },
      { "uk", { "me", "org" } },
   };


} // namespace


bool is_public_second_level(const char * pszTop, long long iTopLen, const char * pszSecond, long long iSecondLen)
{

   if (label_is_one_of(pszSecond, iSecondLen, { "co", "com" }))
   {

      return true;

   }

   if (label_is(pszTop, iTopLen, "com"))
   {

      return iSecondLen == 2 || label_is(pszSecond, iSecondLen, "asia");

   }

   if (label_is(pszTop, iTopLen, "xn--fiqs8s"))
   {

      return true;

   }

   for (auto & list : g_secondlevellista)
   {

      if (label_is(pszTop, iTopLen, list.m_pszTop))
      {

         return label_is_one_of(pszSecond, iSecondLen, list.m_labels);

      }

   }

   return false;

}


url_domain_base::url_domain_base() = default;


url_domain_base::~url_domain_base() = default;


::string url_domain_base::get_host_without_www(const ::scoped_string & scopedstrHost)
{

   ::url_domain domain;

   domain.analyse_host(scopedstrHost);

   return domain.m_strHost;

}


void url_domain_base::reset_parts()
{

   m_pszName = nullptr;
   m_iNameLen = 0;
   m_pszSuffix = nullptr;
   m_iSuffixLen = 0;
   m_pszDomain = nullptr;
   m_iDomainLen = 0;
   m_pszPrefix = nullptr;
   m_iPrefixLen = 0;
   m_pszTopLevelDomain = nullptr;
   m_iTopLevelDomainLen = 0;
   m_pszHost = nullptr;
   m_iHostLen = 0;
   m_iLabelCount = 0;
   m_bWww = false;

}


void url_domain_base::set_prefix_and_name(const char * pszStart, const char * pszNameStart, const char * pszNameEnd)
{

   m_pszName = pszNameStart;

   m_iNameLen = pszNameEnd - pszNameStart;

   if (pszNameStart > pszStart)
   {

      // The prefix ends at the dot before the name.
      m_pszPrefix = pszStart;

      m_iPrefixLen = pszNameStart - 1 - pszStart;

   }

}


void url_domain_base::analyse_host(const ::scoped_string & scopedstrHost)
{

   reset_parts();

   m_strOriginalName = scopedstrHost;

   if (m_strOriginalName.is_empty())
   {

      return;

   }

   const char * pszBegin = m_strOriginalName.m_begin;

   const char * pszEnd = m_strOriginalName.m_end;

   m_iLabelCount = 1;

   for (auto p = pszBegin; p < pszEnd; p++)
   {

      if (*p == '.')
      {

         m_iLabelCount++;

      }

   }

   const char * pszStart = pszBegin;

   m_bWww = ::string::begins_ci(m_strOriginalName, ::scoped_string("www."));

   if (m_bWww)
   {

      pszStart += 4;

      m_iLabelCount--;

   }

   const char * pszDotTop = nullptr;

   for (auto p = pszEnd - 1; p >= pszStart; p--)
   {

      if (*p == '.')
      {

         pszDotTop = p;

         break;

      }

   }

   if (!pszDotTop)
   {

      m_pszName = m_pszDomain = m_pszHost = pszStart;

      m_iNameLen = m_iDomainLen = m_iHostLen = pszEnd - pszStart;

      return;

   }

   m_pszTopLevelDomain = pszDotTop + 1;

   m_iTopLevelDomainLen = pszEnd - m_pszTopLevelDomain;

   if (m_iLabelCount == 2)
   {

      m_pszSuffix = m_pszTopLevelDomain;

      m_iSuffixLen = m_iTopLevelDomainLen;

      m_pszName = pszStart;

      m_iNameLen = pszDotTop - pszStart;

      m_pszDomain = m_pszHost = pszStart;

      m_iDomainLen = m_iHostLen = pszEnd - pszStart;

      return;

   }

   const char * pszDotSecond = dot_before(pszStart, pszDotTop);

   const char * pszSecond = pszDotSecond + 1;

   long long iSecondLen = pszDotTop - pszSecond;

   const char * pszDotThird = m_iLabelCount > 3 ? dot_before(pszStart, pszDotSecond) : nullptr;

   const char * pszDotFourth = m_iLabelCount >= 5 ? dot_before(pszStart, pszDotThird) : nullptr;

   const char * pszTop = m_pszTopLevelDomain;

   long long iTopLen = m_iTopLevelDomainLen;

   if (label_is(pszTop, iTopLen, "am") && label_is_one_of(pszSecond, iSecondLen, { "north", "south" }))
   {

      m_pszSuffix = m_pszTopLevelDomain = pszSecond;

      m_iSuffixLen = m_iTopLevelDomainLen = pszEnd - pszSecond;

      set_prefix_and_name(pszStart, pszDotThird ? pszDotThird + 1 : pszStart, pszDotSecond);

   }
   else if (label_is(pszTop, iTopLen, "br") && label_is(pszSecond, iSecondLen, "nom"))
   {

      m_pszSuffix = pszSecond;

      m_iSuffixLen = pszEnd - pszSecond;

      set_prefix_and_name(pszStart, m_iLabelCount > 4 ? pszDotFourth + 1 : pszStart, pszDotSecond);

   }
   else if (::is_public_second_level(pszTop, iTopLen, pszSecond, iSecondLen))
   {

      m_pszSuffix = pszSecond;

      m_iSuffixLen = pszEnd - pszSecond;

      set_prefix_and_name(pszStart, pszDotThird ? pszDotThird + 1 : pszStart, pszDotSecond);

   }
   else
   {

      m_pszSuffix = m_pszTopLevelDomain;

      m_iSuffixLen = m_iTopLevelDomainLen;

      set_prefix_and_name(pszStart, pszSecond, pszDotTop);

   }

   m_pszDomain = m_pszName;

   m_iDomainLen = pszEnd - m_pszName;

   m_pszHost = m_pszPrefix ? m_pszPrefix : m_pszDomain;

   m_iHostLen = pszEnd - m_pszHost;

}
