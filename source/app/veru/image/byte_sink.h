#pragma once


#include "veru/heap/heap_index.h"


namespace image
{


   class image;


   // Where an encoder's bytes go, in their order.
   class byte_sink
   {
   public:


      virtual ~byte_sink() = default;

      virtual void write(const void * pdata, memsize iSize) = 0;


   };


   // BMP (format 2) and TGA (5) from the pixels, colours un-premultiplied, to the sink; false
   // for other formats or when the writer gives up.
   bool write_base_format(byte_sink & sink, ::image::image * pimage, int iFormat);


} // namespace image
