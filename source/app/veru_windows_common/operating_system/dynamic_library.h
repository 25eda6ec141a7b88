#pragma once


#include "veru/operating_system/dynamic_library.h"


namespace windows
{


   // The Win32 side of library loading. Only a bare file name is loaded, and only from the
   // program's own folder with the system folder for its dependencies: no search order, no
   // working folder.
   class dynamic_library :
      public ::operating_system::dynamic_library
   {
   public:


      ::file::path module_path(void * hmodule) override;
      void * module_handle(const ::scoped_string & scopedstrName) override;
      void * module_handle_long_path(const ::scoped_string & scopedstrName) override;
      void * open(const ::scoped_string & scopedstrName, ::string & strMessage) override;
      void * open_single(const ::scoped_string & scopedstrName, ::string & strMessage) override;
      bool close(void * plibrary) override;
      void * raw_get(void * plibrary, const ::scoped_string & scopedstrSymbol) override;


      // The folder of the program's own file, where libraries are loaded from.
      ::file::path program_folder();

      // The name with ".dll" added by the file-name rule; an existing file of the program's folder stays.
      ::string library_file_name(const ::scoped_string & scopedstrName);


   };


} // namespace windows


// An entry point of a module that is already loaded (never loads one); null when absent.
void * module_procedure_address(const ::scoped_string & scopedstrModule, const ::scoped_string & scopedstrProcedure);
