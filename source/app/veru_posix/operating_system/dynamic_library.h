#pragma once


#include "veru/operating_system/dynamic_library.h"


namespace posix
{


   // The native lane's library loading: dlopen of an absolute path in the program's own folder,
   // never a name the loader would search for. Built-in components never reach it.
   class dynamic_library :
      public ::operating_system::dynamic_library
   {
   public:


      void * open(const ::scoped_string & scopedstrName, ::string & strMessage) override;
      bool close(void * plibrary) override;
      void * raw_get(void * plibrary, const ::scoped_string & scopedstrSymbol) override;


      // The folder of the running program, with its trailing '/'.
      ::string program_folder();

      // The name with ".so" added by the file-name rule; an existing file of the program's folder stays.
      ::string library_file_name(const ::scoped_string & scopedstrName);


   };


} // namespace posix
