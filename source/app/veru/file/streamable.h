#pragma once


#include "veru/file/readable.h"
#include "veru/file/translatable.h"
#include "veru/file/writable.h"
#include "veru/string/string_fwd.h"


class memory;


namespace file
{


   // Reading, writing and seeking joined, with the whole-contents operations.
   class streamable :
      virtual public ::file::translatable,
      virtual public ::file::readable,
      virtual public ::file::writable
   {
   public:


      virtual void reserved_streamable_operation();
      virtual long long flush();
      virtual long long close();
      virtual long long reserved_streamable_query();
      // The new size.
      virtual memsize set_size(memsize iSize);
      virtual memsize get_size();
      virtual memsize remaining_size();
      // Replaces the contents of the memory by up to iSize bytes (all remaining when negative);
      // returns the bytes read.
      virtual memsize read_into(::memory & memory, memsize iSize = -1);
      virtual ::memory read_memory(memsize iSize = -1);
      virtual void read_text(::string & str, memsize iSize = -1);
      virtual ::string read_text(memsize iSize = -1);
      virtual ::string read_all_text();
      virtual ::memory read_all_memory();
      virtual memsize read_all_into(::memory & memory);


   };


} // namespace file
