#include "led_design/menu/web_address.h"

#include <cstring>


namespace
{


   // The length of the scheme and "://" that begin the text, case-insensitively; 0 for none.
   long long web_scheme_length(const char * p, long long iLength)
   {

      const char * pszaScheme[] = { "https://", "http://" };

      for (auto pszScheme : pszaScheme)
      {

         auto iScheme = (long long) std::strlen(pszScheme);

         if (iLength < iScheme)
         {

            continue;

         }

         bool bMatch = true;

         for (long long i = 0; i < iScheme && bMatch; i++)
         {

            char ch = p[i];

            if (ch >= 'A' && ch <= 'Z')
            {

               ch = (char) (ch - 'A' + 'a');

            }

            bMatch = ch == pszScheme[i];

         }

         if (bMatch)
         {

            return iScheme;

         }

      }

      return 0;

   }


} // namespace


bool is_web_address(const ::scoped_string & scopedstr)
{

   const char * p = scopedstr.m_begin;

   const long long iLength = scopedstr.length();

   auto iScheme = web_scheme_length(p, iLength);

   if (iScheme == 0 || iScheme >= iLength || p[iScheme] == '/')
   {

      return false;

   }

   // Blanks, quotes and control characters would let the shell read the text as more than one
   // address.
   for (long long i = 0; i < iLength; i++)
   {

      const auto uch = (unsigned char) p[i];

      if (uch <= ' ' || uch == 0x7f || uch == '"')
      {

         return false;

      }

   }

   return true;

}
