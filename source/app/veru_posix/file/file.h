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
      // The size, the access and modification times in whole seconds (no creation time is
      // kept here) and the path of the open file.
      ::file::file_status get_status() override;
      // What was written is flushed first, so that closing writes nothing after the times; the
      // creation time is not kept here.
      void set_file_time(const ::veru::time * ptimeCreation, const ::veru::time * ptimeAccess, const ::veru::time * ptimeModification) override;


      // The stream mode that gives the flags' access and creation.
      static const char * stream_mode(unsigned int eopen);


   };


} // namespace veru_posix
