#pragma once


#include "veru/file/stdio_file.h"


namespace veru_posix
{


   // The POSIX file::file: a standard-I/O file opened by the open flags, creating what they
   // ask for (folder first, a missing file without emptying an existing one).
   class file :
      public ::stdio_file
   {
   public:


      using ::stdio_file::open;

      void open(const ::file::path & path, unsigned long long eopen) override;


      // The stream mode that gives the flags' access and creation.
      static const char * stream_mode(unsigned int eopen);


   };


} // namespace veru_posix
