#include "veru/file/file_name.h"

#include "veru/string/string.h"


namespace file
{


   namespace
   {


      bool is_separator(char ch)
      {

         return ch == '/' || ch == '\\';

      }


      bool is_dot_dot(const char * pszBegin, const char * pszEnd)
      {

         return pszEnd - pszBegin == 2 && pszBegin[0] == '.' && pszBegin[1] == '.';

      }


   } // namespace


   bool is_single_file_name(const ::scoped_string & scopedstrName)
   {

      auto pszBegin = scopedstrName.begin();

      auto pszEnd = scopedstrName.end();

      if (pszBegin == pszEnd || is_dot_dot(pszBegin, pszEnd) || (pszEnd - pszBegin == 1 && *pszBegin == '.'))
      {

         return false;

      }

      for (auto psz = pszBegin; psz < pszEnd; psz++)
      {

         if (*psz == '\0' || *psz == ':' || is_separator(*psz))
         {

            return false;

         }

      }

      return true;

   }


   bool is_path_under_root(const ::scoped_string & scopedstrPath)
   {

      auto pszBegin = scopedstrPath.begin();

      auto pszEnd = scopedstrPath.end();

      if (pszBegin == pszEnd)
      {

         return true;

      }

      if (is_separator(*pszBegin))
      {

         return false;

      }

      auto pszPart = pszBegin;

      for (auto psz = pszBegin; psz <= pszEnd; psz++)
      {

         if (psz < pszEnd && (*psz == '\0' || *psz == ':'))
         {

            return false;

         }

         if (psz == pszEnd || is_separator(*psz))
         {

            if (is_dot_dot(pszPart, psz))
            {

               return false;

            }

            pszPart = psz + 1;

         }

      }

      return true;

   }


} // namespace file
