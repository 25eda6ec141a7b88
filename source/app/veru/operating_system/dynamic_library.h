#pragma once


#include "veru/department/department.h"
#include "veru/string/string_fwd.h"


namespace file { class path; }


namespace operating_system
{


   // The department through which native code libraries are opened, closed and searched.
   // Handles are opaque; the caller (a library object) owns what it opens.
   class dynamic_library :
      public ::veru::department
   {
   public:


      dynamic_library();
      ~dynamic_library() override;


      virtual ::file::path module_path(void * hmodule);
      virtual ::file::path module_path_by_name(const ::scoped_string & scopedstrName);
      virtual void * module_handle(const ::scoped_string & scopedstrName);
      virtual void * module_handle_long_path(const ::scoped_string & scopedstrName);
      // The long-path lookup first, then the plain one.
      virtual void * find_module_handle(const ::scoped_string & scopedstrName);
      // A handle or library_not_loaded; strMessage holds the outcome text.
      virtual void * open(const ::scoped_string & scopedstrName, ::string & strMessage);
      // One try; null on failure.
      virtual void * open_single(const ::scoped_string & scopedstrName, ::string & strMessage);
      virtual bool close(void * plibrary);
      virtual void * raw_get(void * plibrary, const ::scoped_string & scopedstrSymbol);


   protected:


      // Throws library_not_loaded (after an error trace) for a refused extension or a name that is
      // not a bare file name: only files of the program's own folder are ever loaded.
      void check_library_name(const ::scoped_string & scopedstrName);


   };


   // The operating system's department; made by the platform.
   ::operating_system::dynamic_library * new_dynamic_library();


} // namespace operating_system
