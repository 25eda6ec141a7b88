#include "veru/domain/url_domain.h"

#include "veru/nano/nano.h"
#include "veru/platform/system.h"
#include "veru/veru/veru.h"


namespace
{


   // The system's host-name component; none without a system.
   ::nano::idn::idn * system_idn()
   {

      auto psystem = dynamic_cast < ::platform::system * >(::process_platform);

      return psystem ? psystem->nano()->idn(psystem) : nullptr;

   }


   // Letters, digits, "-", "_" and "." only: anything else has no place in an ASCII host name.
   bool is_ascii_host_text(const ::scoped_string & scopedstr)
   {

      for (auto p = scopedstr.m_begin; p < scopedstr.m_end; p++)
      {

         auto ch = (unsigned char) *p;

         bool bAllowed = (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '_' || ch == '.';

         if (!bAllowed)
         {

            return false;

         }

      }

      return true;

   }


   ::string part_text(const char * psz, long long iLen)
   {

      return ::string(psz, iLen);

   }


} // namespace


url_domain::url_domain() = default;


url_domain::~url_domain() = default;


void url_domain::clear_strings()
{

   m_strName.clear();
   m_strSuffix.clear();
   m_strDomain.clear();
   m_strPrefix.clear();
   m_strTopLevelDomain.clear();
   m_strHost.clear();
   m_strUnicodeName.clear();

}


void url_domain::analyse_host(const ::scoped_string & scopedstrHost)
{

   clear_strings();

   ::url_domain_base::analyse_host(scopedstrHost);

   if (m_pszName)
   {

      m_strName = part_text(m_pszName, m_iNameLen);

   }

   if (m_pszSuffix)
   {

      m_strSuffix = part_text(m_pszSuffix, m_iSuffixLen);

   }

   if (m_pszDomain)
   {

      m_strDomain = part_text(m_pszDomain, m_iDomainLen);

   }

   if (m_pszPrefix)
   {

      m_strPrefix = part_text(m_pszPrefix, m_iPrefixLen);

   }

   if (m_pszTopLevelDomain)
   {

      m_strTopLevelDomain = part_text(m_pszTopLevelDomain, m_iTopLevelDomainLen);

   }

   if (m_pszHost)
   {

      m_strHost = part_text(m_pszHost, m_iHostLen);

   }

   if (m_pszName)
   {

      auto pidn = system_idn();

      m_strUnicodeName = pidn ? pidn->to_unicode(m_strName) : m_strName;

   }

}


::string url_domain::normalized_host(const ::scoped_string & scopedstrHost)
{

   auto pidn = system_idn();

   ::string strHost = pidn ? pidn->to_ascii(scopedstrHost) : ::string(scopedstrHost);

   strHost.make_lower();

   if (strHost.length() > 0 && strHost.m_end[-1] == '.')
   {

      strHost = ::string(strHost.m_begin, strHost.length() - 1);

   }

   return strHost;

}


bool url_domain::is_same_registrable_domain(const ::scoped_string & scopedstrHost, const ::scoped_string & scopedstrServiceHost)
{

   ::string straHost[2] = { normalized_host(scopedstrHost), normalized_host(scopedstrServiceHost) };

   ::url_domain domaina[2];

   for (int i = 0; i < 2; i++)
   {

      if (straHost[i].is_empty() || !is_ascii_host_text(straHost[i]))
      {

         return false;

      }

      domaina[i].analyse_host(straHost[i]);

      if (domaina[i].m_strName.is_empty() || domaina[i].m_strSuffix.is_empty())
      {

         return false;

      }

   }

   return domaina[0].m_strDomain == domaina[1].m_strDomain;

}
