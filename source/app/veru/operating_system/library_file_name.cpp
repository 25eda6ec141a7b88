#include "veru/operating_system/library_file_name.h"

#include "veru/platform/library_name.h"
#include "veru/string/string.h"

#include <cstring>



namespace operating_system
{


   bool is_refused_library_extension(const ::scoped_string & scopedstrName)
   {

      static const char * const s_pszaExtension[] = { ".ilk", ".pdb", ".lib", ".exp" };

      for (auto pszExtension : s_pszaExtension)
      {

         if (::ends_with_ascii_ci(scopedstrName, pszExtension))
         {

            return true;

         }

      }

      return false;

   }


   bool is_bare_library_name(const ::scoped_string & scopedstrName)
   {

      if (scopedstrName.is_empty())
      {

         return false;

      }

      auto iLength = scopedstrName.length();

      for (long long i = 0; i < iLength; i++)
      {

         auto ch = scopedstrName.m_begin[i];

         // A NUL would end the text the system sees before the part that was checked.
         if (ch == '/' || ch == '\\' || ch == ':' || ch == '\0')
         {

            return false;

         }

         if (ch == '.' && i + 1 < iLength && scopedstrName.m_begin[i + 1] == '.')
         {

            return false;

         }

      }

      return true;

   }


   ::string library_file_name(const ::scoped_string & scopedstrName, const char * pszLowerSuffix, bool bExistsAsGiven)
   {

      ::string strName(scopedstrName);

      if (::strchr(strName.c_str(), '.') && bExistsAsGiven)
      {

         return strName;

      }

      if (::ends_with_ascii_ci(strName, pszLowerSuffix))
      {

         return strName;

      }

      return strName + pszLowerSuffix;

   }


} // namespace operating_system
