#include "veru/internet/internet.h"

#include "veru/atom/atom.h"
#include "veru/heap/critical_section.h"
#include "veru/http/http_text.h"
#include "veru/nano/nano.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/platform/system.h"

#include <initializer_list>
#include <string_view>


namespace
{


   // Only a text atom can be a code; an integer, null or empty atom matches none.
   bool is_code_of(const ::atom & atom, std::initializer_list < const char * > codes)
   {

      if (!atom.is_text())
      {

         return false;

      }

      auto str = atom.as_string();

      std::string_view strv(str.c_str(), (size_t) str.length());

      for (auto pszCode : codes)
      {

         if (strv == pszCode)
         {

            return true;

         }

      }

      return false;

   }


   char internet_lower_ascii(char ch)
   {

      return ch >= 'A' && ch <= 'Z' ? (char) (ch - 'A' + 'a') : ch;

   }


   // Compared from the last character backwards; an empty extension ends every name.
   bool ends_with_extension_ci(std::string_view strvName, const ::string & strExtension)
   {

      auto iLength = (size_t) strExtension.length();

      if (strvName.size() < iLength)
      {

         return false;

      }

      for (size_t i = 1; i <= iLength; i++)
      {

         if (internet_lower_ascii(strvName[strvName.size() - i]) != internet_lower_ascii(strExtension.c_str()[iLength - i]))
         {

            return false;

         }

      }

      return true;

   }


   ::nano::idn::idn * internet_idn()
   {

      auto psystem = ::platform::current_system();

      return psystem ? psystem->nano()->idn(psystem) : nullptr;

   }


   bool scheme_is_one_of(const ::scoped_string & scopedstrUrl, const char * pszFirst, const char * pszSecond)
   {

      ::url::parsed_url url(scopedstrUrl);

      auto & range = url.m_urlparts.m_rangeScheme;

      std::string_view strvScheme(range.m_begin, (size_t) range.length());

      return ::http::http_equals_ci(strvScheme, pszFirst) || ::http::http_equals_ci(strvScheme, pszSecond);

   }


} // namespace


namespace internet
{


   internet::internet()
   {

      ::new_critical_section(&m_pcriticalsection);

   }


   internet::~internet()
   {

      ::delete_critical_section(m_pcriticalsection);

   }


   bool internet::is_europe(const ::atom & atom)
   {

      return is_code_of(atom, { "eu", "se", "at", "dk", "en_uk", "uk", "fi", "gr", "de", "nl", "be", "fr", "it", "pt", "cz", "lu", "ie",
         "no", "cy", "su", "lv", "li", "hn", "es", "sk", "si", "ro", "kz", "ru", "pl", "tr", "ee" });

   }


   bool internet::is_asia(const ::atom & atom)
   {

      return is_code_of(atom, { "asia", "cn", "tw", "vn", "in", "kg", "kz", "kr", "my", "ph", "sg", "su", "ru", "zh", "hk", "ja", "jp", "tr" });

   }


   bool internet::is_africa(const ::atom & atom)
   {

      return is_code_of(atom, { "ug", "sc", "cm", "za", "africa" });

   }


   bool internet::is_america(const ::atom & atom)
   {

      return is_code_of(atom, { "america" }) || is_central_america(atom) || is_caribbean(atom) || is_south_america(atom) || is_north_america(atom);

   }


   bool internet::is_caribbean(const ::atom & atom)
   {

      return is_code_of(atom, { "caribe", "ht", "cu", "tc" });

   }


   bool internet::is_middle_east(const ::atom & atom)
   {

      return is_code_of(atom, { "sy", "tr", "il", "ps" });

   }


   bool internet::is_south_america(const ::atom & atom)
   {

      return is_code_of(atom, { "ar", "bo", "br", "cl", "co", "ec", "gs", "pe", "py", "uy", "ve", "amdesur" });

   }


   bool internet::is_latin_america(const ::atom & atom)
   {

      return is_code_of(atom, { "mx" }) || is_caribbean(atom) || is_central_america(atom) || is_south_america(atom);

   }


   bool internet::is_north_america(const ::atom & atom)
   {

      return is_code_of(atom, { "mx", "us", "ca" });

   }


   // "central_america" is compared by the atom's text form, whatever its kind.
   bool internet::is_central_america(const ::atom & atom)
   {

      auto str = atom.as_string();

      return std::string_view(str.c_str(), (size_t) str.length()) == "central_america" || is_code_of(atom, { "centralam", "bz" });

   }


   bool internet::is_oceania(const ::atom & atom)
   {

      return is_code_of(atom, { "au", "oceania", "nz", "tl" });

   }


   bool internet::is_public_domain_extension(const ::scoped_string & scopedstr)
   {

      ::heap::critical_section_guard guard(m_pcriticalsection);

      if (m_straExtension.is_empty())
      {

         if (auto psystem = ::platform::current_system())
         {

            psystem->get_public_internet_domain_extension_list(m_straExtension);

         }

      }

      std::string_view strvName(scopedstr.m_begin, (size_t) scopedstr.length());

      for (auto & strExtension : m_straExtension)
      {

         if (ends_with_extension_ci(strvName, strExtension))
         {

            return true;

         }

      }

      return false;

   }


   ::string internet::idn_to_ascii(const ::scoped_string & scopedstr)
   {

      auto pidn = internet_idn();

      return pidn ? pidn->to_ascii(scopedstr) : ::string(scopedstr);

   }


   ::string internet::idn_to_unicode(const ::scoped_string & scopedstr)
   {

      auto pidn = internet_idn();

      return pidn ? pidn->to_unicode(scopedstr) : ::string(scopedstr);

   }


} // namespace internet


bool is_http_or_https(const ::scoped_string & scopedstrUrl)
{

   return scheme_is_one_of(scopedstrUrl, "http", "https");

}


bool is_ftp_or_ftps(const ::scoped_string & scopedstrUrl)
{

   return scheme_is_one_of(scopedstrUrl, "ftp", "ftps");

}
