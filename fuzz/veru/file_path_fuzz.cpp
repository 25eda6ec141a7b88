#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/string/string.h"
#include "veru/string_array/path_array.h"

#include <cstddef>
#include <cstdint>
#include <cstring>


namespace
{


   // The text up to the first line feed is the path; the rest is what is joined to it.
   void split_input(const char * psz, long long iSize, ::scoped_string & scopedstrPath, ::scoped_string & scopedstrJoin)
   {

      auto pszFeed = (const char *) ::memchr(psz, '\n', (size_t) iSize);

      if (!pszFeed)
      {

         scopedstrPath = ::scoped_string(psz, iSize);

         return;

      }

      scopedstrPath = ::scoped_string(psz, pszFeed - psz);

      scopedstrJoin = ::scoped_string(pszFeed + 1, iSize - (pszFeed + 1 - psz));

   }


   // A normalised text has "/" separators only and ends at its NUL ("data:" texts stay as given).
   void check_normalised(const ::file::path & path)
   {

      if (path.m_etype == ::file::e_path_data)
      {

         return;

      }

      if ((long long) ::strlen(path.c_str()) != path.length() || ::strchr(path.c_str(), '\\'))
      {

         __builtin_trap();

      }

   }


   void exercise(const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrJoin)
   {

      ::file::path path(scopedstrPath);

      check_normalised(path);

      ::file::path::detect_type(scopedstrPath);

      path.name();

      path.name_range();

      check_normalised(path.folder());

      auto pathJoined = path / scopedstrJoin;

      check_normalised(pathJoined);

      ::file::path pathEdited(path);

      pathEdited /= scopedstrJoin;

      pathEdited += scopedstrJoin;

      ::file::path_array patha;

      ::file::path_array pathaRemainder;

      pathJoined.ascendants_path(patha, &pathaRemainder);

      if (patha.get_count() != pathaRemainder.get_count())
      {

         __builtin_trap();

      }

      ::file_path_normalized(scopedstrPath);

      ::file_path_folder(scopedstrPath);

      ::file_path_name(scopedstrPath);

      ::file_path_is_same(scopedstrPath, scopedstrJoin);

      ::file_path_is_root(path);

   }


} // namespace


extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   ::scoped_string scopedstrPath;

   ::scoped_string scopedstrJoin;

   split_input((const char *) pData, (long long) iSize, scopedstrPath, scopedstrJoin);

   try
   {

      exercise(scopedstrPath, scopedstrJoin);

   }
   catch (const ::exception &)
   {

   }

   return 0;

}
