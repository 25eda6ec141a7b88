#include "veru/operating_system/trace_environment.h"

#include "veru/file/path.h"
#include "veru/string/string.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>


namespace operating_system
{


   // HOME stands for the profile folder here.
   ::file::path user_profile_folder()
   {

      auto pszHome = ::getenv("HOME");

      return ::file::path(::string(pszHome ? pszHome : ""));

   }


   unsigned int file_attributes(const ::scoped_string & scopedstrPath, bool & bFolder)
   {

      ::string strPath(scopedstrPath);

      struct ::stat st = {};

      if (::stat(strPath.c_str(), &st) != 0)
      {

         if (errno == ENOENT)
         {

            return 2;

         }

         if (errno == ENOTDIR)
         {

            return 3;

         }

         // ERROR_ACCESS_DENIED stands for every other failure.
         return 5;

      }

      bFolder = S_ISDIR(st.st_mode);

      return 0;

   }


   bool is_debugger_present()
   {

      return false;

   }


} // namespace operating_system
