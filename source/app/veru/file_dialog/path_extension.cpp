#include "veru/file_dialog/path_extension.h"

#include "veru/exception/exception.h"
#include "veru/string/character_functions.h"


namespace
{


   // Whether the path ends with "." and the extension, ASCII letters compared without case.
   bool ends_with_extension(const ::file::path & path, const ::string & strExtension)
   {

      auto iExtension = strExtension.length();

      auto iPath = path.length();

      if (iPath < iExtension + 1 || path.m_begin[iPath - iExtension - 1] != '.')
      {

         return false;

      }

      auto p = path.m_begin + iPath - iExtension;

      for (long long i = 0; i < iExtension; i++)
      {

         if (::ascii_lower(p[i]) != ::ascii_lower(strExtension.m_begin[i]))
         {

            return false;

         }

      }

      return true;

   }


   ::collection::index find_ending_extension(const ::file::path & path, const ::string_array & stra)
   {

      for (::collection::index i = 0; i < stra.get_count(); i++)
      {

         if (ends_with_extension(path, stra[i]))
         {

            return i;

         }

      }

      return -1;

   }


} // namespace


namespace file
{


   void set_extension_from_list(::file::path & path, const ::string_array & straWanted, const ::string_array & straKnown)
   {

      if (straWanted.is_empty())
      {

         throw ::exception();

      }

      if (find_ending_extension(path, straWanted) >= 0)
      {

         return;

      }

      auto iKnown = find_ending_extension(path, straKnown);

      if (iKnown >= 0)
      {

         path = ::file::path(::string(path.m_begin, path.length() - straKnown[iKnown].length() - 1));

      }

      path += "." + straWanted[0];

   }


} // namespace file
