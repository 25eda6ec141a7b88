#include "veru/operating_system/dynamic_library.h"

#include "veru/exception/interface_only.h"
#include "veru/exception/library_not_loaded.h"
#include "veru/file/path.h"
#include "veru/operating_system/library_file_name.h"


namespace operating_system
{


   dynamic_library::dynamic_library()
   {

   }


   dynamic_library::~dynamic_library()
   {

   }


   ::file::path dynamic_library::module_path(void * hmodule)
   {

      throw ::interface_only();

   }


   ::file::path dynamic_library::module_path_by_name(const ::scoped_string & scopedstrName)
   {

      auto hmodule = module_handle(scopedstrName);

      if (!hmodule)
      {

         return {};

      }

      return module_path(hmodule);

   }


   void * dynamic_library::module_handle(const ::scoped_string & scopedstrName)
   {

      throw ::interface_only();

   }


   void * dynamic_library::module_handle_long_path(const ::scoped_string & scopedstrName)
   {

      throw ::interface_only();

   }


   void * dynamic_library::find_module_handle(const ::scoped_string & scopedstrName)
   {

      auto hmodule = module_handle_long_path(scopedstrName);

      if (hmodule)
      {

         return hmodule;

      }

      return module_handle(scopedstrName);

   }


   void * dynamic_library::open(const ::scoped_string & scopedstrName, ::string & strMessage)
   {

      throw ::interface_only();

   }


   void * dynamic_library::open_single(const ::scoped_string & scopedstrName, ::string & strMessage)
   {

      throw ::interface_only();

   }


   bool dynamic_library::close(void * plibrary)
   {

      return false;

   }


   void * dynamic_library::raw_get(void * plibrary, const ::scoped_string & scopedstrSymbol)
   {

      throw ::interface_only();

   }


   void dynamic_library::check_library_name(const ::scoped_string & scopedstrName)
   {

      ::string strName(scopedstrName);

      ::string strMessage;

      if (::operating_system::is_refused_library_extension(strName))
      {

         strMessage.format("Not going to try to load library. Invalid file extension in name : \"%s\"", strName.c_str());

      }
      else if (!::operating_system::is_bare_library_name(strName))
      {

         strMessage.format("Not going to try to load library. Only a file name of the program's folder is loaded : \"%s\"", strName.c_str());

      }
      else
      {

         return;

      }

      trace_error_format("%s", strMessage.c_str());

      throw ::library_not_loaded(strMessage);

   }


} // namespace operating_system
