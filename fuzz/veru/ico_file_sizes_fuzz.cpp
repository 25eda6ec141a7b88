#include "veru/exception/exception.h"
#include "veru/image/ico_file_sizes.h"

#include <cstddef>
#include <cstdint>


// An icon file's directory is read only inside the bytes given; bad files throw exception.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   try
   {

      ::image::ico_file_sizes(pData, (long long) iSize);

   }
   catch (const ::exception &)
   {

   }

   return 0;

}
