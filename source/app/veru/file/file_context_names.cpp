#include "veru/file/file_context.h"

#include "veru/string/string.h"

#include <cstring>


namespace
{


   bool is_name_separator(char ch)
   {

      return ch == '/' || ch == '\\';

   }


   ::string without_trailing_separators(const ::string & str)
   {

      long long iLength = str.length();

      while (iLength > 0 && is_name_separator(str.c_str()[iLength - 1]))
      {

         iLength--;

      }

      return ::string(str.c_str(), iLength);

   }


} // namespace


::file::path file_context::with_extension(const ::file::path & path, const ::scoped_string & scopedstrExtension)
{

   auto pathNew = path;

   set_extension(pathNew, scopedstrExtension);

   return pathNew;

}


void file_context::set_extension(::file::path & path, const ::scoped_string & scopedstrExtension)
{

   ::string str = path;

   auto psz = str.c_str();

   long long iLength = str.length();

   long long iCut = iLength;

   // The final character is never the extension's dot, and no dot before the last separator
   // belongs to the name.
   for (long long i = iLength - 2; i >= 0 && !is_name_separator(psz[i]); i--)
   {

      if (psz[i] == '.')
      {

         iCut = i;

         break;

      }

   }

   ::string strNew(psz, iCut);

   if (!scopedstrExtension.is_empty())
   {

      strNew += ".";

      strNew += ::string(scopedstrExtension);

   }

   path = strNew;

}


void file_context::remove_trailing_separators(::file::path & path)
{

   path = without_trailing_separators(path);

}


int file_context::compare_paths(const ::file::path & path1, const ::file::path & path2)
{

   auto str1 = without_trailing_separators(path1);

   auto str2 = without_trailing_separators(path2);

   long long iCount = (str1.length() < str2.length() ? str2.length() : str1.length()) + 1;

   int iOrder = ::string_order_ci(str1.c_str(), str2.c_str(), iCount);

   return iOrder < 0 ? -1 : iOrder > 0 ? 1 : 0;

}
