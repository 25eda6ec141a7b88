#include "veru/image/exif_orientation.h"

#include <cstddef>
#include <cstdint>


// The EXIF reader of JPEG bytes answers 1 to 8 or -1 and reads only the bytes it is given.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   const int iOrientation = ::image::jpeg_exif_orientation(pData, (long long) iSize);

   if (iOrientation != -1 && (iOrientation < 1 || iOrientation > 8))
   {

      __builtin_trap();

   }

   return 0;

}
