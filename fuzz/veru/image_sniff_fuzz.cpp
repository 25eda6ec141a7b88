#include "veru/image/image_context.h"
#include "veru/memory/memory.h"

#include <cstddef>
#include <cstdint>


// The loader's recognition of picture data reads every byte it is given and no more.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   ::memory memory(pData, (memsize) iSize);

   bool bSvg = ::image::image_context::is_svg_memory(memory);

   bool bGif = ::image::image_context::is_gif_memory(memory);

   if (bSvg && bGif)
   {

      __builtin_trap();

   }

   return 0;

}
