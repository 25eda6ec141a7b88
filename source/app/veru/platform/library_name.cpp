#include "veru/platform/library_name.h"

#include "veru/string/character_functions.h"
#include "veru/string/string.h"


namespace
{


   bool equals_ascii_ci(const char * p, const char * pszLower, long long iCount)
   {

      for (long long i = 0; i < iCount; i++)
      {

         if (ascii_lower(p[i]) != pszLower[i])
         {

            return false;

         }

      }

      return true;

   }


   void cut_suffix_ci(::string & str, const char * pszSuffix, long long iSuffixLength)
   {

      if (::ends_with_ascii_ci(str, pszSuffix))
      {

         str = ::string(str.c_str(), str.length() - iSuffixLength);

      }

   }


} // namespace


bool ends_with_ascii_ci(const ::scoped_string & scopedstr, const char * pszLowerSuffix)
{

   auto iSuffixLength = ::text_length(pszLowerSuffix);

   auto iLength = scopedstr.length();

   return iLength >= iSuffixLength && equals_ascii_ci(scopedstr.m_begin + iLength - iSuffixLength, pszLowerSuffix, iSuffixLength);

}


::string normalize_library_name(const ::scoped_string & scopedstrName)
{

   ::string str(scopedstrName);

   cut_suffix_ci(str, ".dll", 4);

   cut_suffix_ci(str, ".so", 3);

   cut_suffix_ci(str, ".dylib", 6);

   if (str.length() >= 3 && equals_ascii_ci(str.c_str(), "lib", 3))
   {

      str = ::string(str.c_str() + 3);

   }

   return str;

}


::string normalize_implementation_name(const ::scoped_string & scopedstrComponent, const ::scoped_string & scopedstrImplementation)
{

   ::string strComponent(scopedstrComponent);

   ::string strImplementation(scopedstrImplementation);

   auto iComponentLength = strComponent.length();

   if (strImplementation.length() <= iComponentLength || strImplementation[iComponentLength] != '_')
   {

      return strImplementation;

   }

   for (long long i = 0; i < iComponentLength; i++)
   {

      if (ascii_lower(strImplementation[i]) != ascii_lower(strComponent[i]))
      {

         return strImplementation;

      }

   }

   return ::string(strImplementation.c_str() + iComponentLength + 1);

}
