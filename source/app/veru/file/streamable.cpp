#include "veru/file/streamable.h"
#include "veru/memory/memory.h"
#include "veru/status/e_status.h"
#include "veru/string/string.h"


namespace file
{


   void streamable::reserved_streamable_operation()
   {

      throw ::error_not_supported;

   }


   long long streamable::flush()
   {

      throw ::error_not_supported;

   }


   long long streamable::close()
   {

      throw ::error_not_supported;

   }


   long long streamable::reserved_streamable_query()
   {

      throw ::error_not_supported;

   }


   memsize streamable::set_size(memsize)
   {

      throw ::error_not_supported;

   }


   memsize streamable::get_size()
   {

      throw ::error_not_supported;

   }


   memsize streamable::remaining_size()
   {

      throw ::error_not_supported;

   }


   memsize streamable::read_into(::memory & memory, memsize iSize)
   {

      memsize iRemaining = remaining_size();

      if (iSize < 0 || iSize > iRemaining)
      {

         iSize = iRemaining;

      }

      if (iSize < 0)
      {

         iSize = 0;

      }

      memory.set_size(iSize);

      memsize iRead = 0;

      while (iRead < iSize)
      {

         memsize iLast = read(memory.data() + iRead, iSize - iRead);

         if (iLast < 1)
         {

            break;

         }

         iRead += iLast;

      }

      // Cut to what arrived: the caller must not see bytes that were never read.
      memory.set_size(iRead);

      return iRead;

   }


   ::memory streamable::read_memory(memsize iSize)
   {

      ::memory memory;

      read_into(memory, iSize);

      return memory;

   }


   void streamable::read_text(::string & str, memsize iSize)
   {

      ::memory memory;

      read_into(memory, iSize);

      memory.to_string(str);

   }


   ::string streamable::read_text(memsize iSize)
   {

      ::string str;

      read_text(str, iSize);

      return str;

   }


   ::string streamable::read_all_text()
   {

      seek_to_begin();

      return read_text();

   }


   ::memory streamable::read_all_memory()
   {

      seek_to_begin();

      return read_memory();

   }


   memsize streamable::read_all_into(::memory & memory)
   {

      seek_to_begin();

      return read_into(memory);

   }


} // namespace file
