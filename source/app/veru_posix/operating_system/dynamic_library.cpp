#include "veru_posix/operating_system/dynamic_library.h"

#include "veru/exception/library_not_loaded.h"
#include "veru/file/path.h"
#include "veru/operating_system/folder.h"
#include "veru/operating_system/library_file_name.h"
#include "veru/string/string.h"

#include <dlfcn.h>
#include <unistd.h>


namespace operating_system
{


   ::operating_system::dynamic_library * new_dynamic_library()
   {

      return new ::posix::dynamic_library();

   }


} // namespace operating_system


namespace posix
{


   ::string dynamic_library::program_folder()
   {

      auto path = ::operating_system::program_folder();

      if (path.is_empty())
      {

         throw ::library_not_loaded("The program's folder is unknown");

      }

      return path;

   }


   ::string dynamic_library::library_file_name(const ::scoped_string & scopedstrName)
   {

      auto strPath = program_folder() + scopedstrName;

      return ::operating_system::library_file_name(scopedstrName, ".so", ::access(strPath.c_str(), F_OK) == 0);

   }


   void * dynamic_library::open(const ::scoped_string & scopedstrName, ::string & strMessage)
   {

      strMessage.clear();

      check_library_name(scopedstrName);

      auto strFile = library_file_name(scopedstrName);

      auto strPath = program_folder() + strFile;

      auto plibrary = ::dlopen(strPath.c_str(), RTLD_NOW | RTLD_LOCAL);

      if (plibrary)
      {

         strMessage = "node_library_open Success opening " + strPath;

         trace_information_format("%s", strMessage.c_str());

         return plibrary;

      }

      strMessage = "node_library_open Failed opening " + strFile;

      auto pszError = ::dlerror();

      throw ::library_not_loaded(strMessage, "\n dlopen " + strPath + " failed: " + ::string(pszError ? pszError : ""));

   }


   bool dynamic_library::close(void * plibrary)
   {

      if (!plibrary)
      {

         return false;

      }

      return ::dlclose(plibrary) == 0;

   }


   void * dynamic_library::raw_get(void * plibrary, const ::scoped_string & scopedstrSymbol)
   {

      // A null handle would make dlsym search the whole process.
      if (!plibrary)
      {

         return nullptr;

      }

      ::string strSymbol(scopedstrSymbol);

      return ::dlsym(plibrary, strSymbol.c_str());

   }


} // namespace posix
