#include "veru/file/folder_list.h"

#include "veru/string_array/string_array.h"


namespace
{


#if defined(_WIN32)
   bool is_list_ascii_letter(char ch)
   {

      return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');

   }
#endif


   bool ends_entry(const char * pszEntry, const char * psz)
   {

#if defined(_WIN32)
      if (*psz == ';')
      {

         return true;

      }

      return *psz == ':' && !(psz - pszEntry == 1 && is_list_ascii_letter(*pszEntry));
#else
      return *psz == ':';
#endif

   }


} // namespace


::string_array folder_list_entries(const ::scoped_string & scopedstrList)
{

   ::string_array stra;

   auto psz = scopedstrList.m_begin;

   auto pszEnd = psz + scopedstrList.length();

   while (psz < pszEnd)
   {

      auto pszEntryEnd = psz;

      while (pszEntryEnd < pszEnd && !ends_entry(psz, pszEntryEnd))
      {

         pszEntryEnd++;

      }

      if (pszEntryEnd > psz)
      {

         stra.add(::string(psz, (long long) (pszEntryEnd - psz)));

      }

      psz = pszEntryEnd + 1;

   }

   return stra;

}
