#include "folder_zip/folder.h"
#include "folder_zip/member_name.h"
#include "veru/exception/exception.h"
#include "veru/file/listing.h"
#include "veru/file/memory_file.h"
#include "veru/function/callable_function.h"
#include "veru/memory/memory.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array.h"

#include <cstddef>
#include <cstdint>
#include <cstring>


namespace
{


   constexpr long long MAXIMUM_LOOKUPS = 8;


   // A name the check lets through stays below the extraction folder: relative, "/" separated,
   // with no empty, "." or ".." part and none of the forms a drive or stream needs.
   void check_member_name(const ::scoped_string & scopedstrName)
   {

      ::string strRelative;

      if (!::folder_zip::safe_relative_name(scopedstrName, strRelative))
      {

         return;

      }

      auto psz = strRelative.c_str();

      auto iLength = strRelative.length();

      if (iLength <= 0 || (long long) ::strlen(psz) != iLength || ::strchr(psz, ':') || ::strchr(psz, '\\'))
      {

         __builtin_trap();

      }

      long long iStart = 0;

      for (long long i = 0; i <= iLength; i++)
      {

         if (i < iLength && psz[i] != '/')
         {

            continue;

         }

         auto iPart = i - iStart;

         if (iPart == 0 || (iPart == 1 && psz[iStart] == '.') || (iPart == 2 && psz[iStart] == '.' && psz[iStart + 1] == '.'))
         {

            __builtin_trap();

         }

         iStart = i + 1;

      }

   }


   void read_member(::folder_zip::folder & folder, const ::string & strName)
   {

      auto pfile = folder.get_file(strName);

      if (pfile)
      {

         char buffer[4096];

         while (pfile->read(buffer, sizeof(buffer)) > 0)
         {

         }

         pfile->seek_to_begin();

         pfile->read(buffer, 16);

      }

      ::memory memory;

      folder.read_file(memory, strName);

   }


   void browse(const uint8_t * pData, size_t iSize)
   {

      auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

      pfile->write(pData, (memsize) iSize);

      pfile->seek_to_begin();

      auto pfolder = ::pointer < ::folder_zip::folder >::adopt(new ::folder_zip::folder());

      pfolder->open(pfile, 2);

      ::file::listing listing;

      listing.m_uchOption = 1;

      pfolder->enumerate(listing);

      // Each lookup walks the members again: a few of them show every path, and more would
      // only make the run slow.
      long long cLookup = 0;

      for (auto & path : listing)
      {

         if (++cLookup > MAXIMUM_LOOKUPS)
         {

            break;

         }

         ::string strName(path);

         check_member_name(strName);

         try
         {

            read_member(*pfolder, strName);

            pfolder->has_sub_folder(strName);

            pfolder->locate_folder(strName);

         }
         catch (const ::exception &)
         {

         }

      }

      ::string_array straName;

      pfolder->enumerate_names(straName, "", ::file::e_listing_kind_all);

      pfolder->locate(::function_of < bool(const char *) >([](const char * pszName) { check_member_name(pszName); return false; }));

   }


} // namespace


extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   check_member_name(::scoped_string((const char *) pData, (long long) iSize));

   try
   {

      browse(pData, iSize);

   }
   catch (const ::exception &)
   {

   }

   return 0;

}
