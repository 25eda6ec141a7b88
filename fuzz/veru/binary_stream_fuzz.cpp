#include "veru/atom/atom.h"
#include "veru/exception/exception.h"
#include "veru/file/memory_file.h"
#include "veru/memory/memory.h"
#include "veru/stream/binary_stream.h"
#include "veru/string/string.h"

#include <cstddef>
#include <cstdint>


namespace
{


   // One read chosen by the byte before it, as a stored file mixes them.
   void read_one(::binary_stream & stream, unsigned char uchOperation)
   {

      switch (uchOperation % 6)
      {
      case 0: { ::payload payload; stream.read_payload(payload); break; }
      case 1: { ::string str; stream.read_string(str); break; }
      case 2: { ::atom atom; stream.read_atom(atom); break; }
      case 3: { ::memory memory; stream.read_memory(memory); break; }
      case 4: stream.read_object(); break;
      default: stream.read_size(); break;
      }

   }


} // namespace


extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   ::memory_file file(pData, (memsize) iSize);

   ::binary_stream stream(&file);

   try
   {

      unsigned char uchOperation = 0;

      while (!stream.is_failed() && stream.read_bytes(&uchOperation, 1) == 1)
      {

         read_one(stream, uchOperation);

      }

   }
   catch (const ::exception &)
   {

   }

   return 0;

}
