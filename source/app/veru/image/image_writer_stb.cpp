#include "veru/image/image_context.h"
#include "veru/image/byte_sink.h"
#include "veru/image/image.h"
#include "veru/image/straight_pixels.h"
#include "veru/memory/memory.h"

#include <algorithm>
#include <cstring>
#include <memory>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>


namespace image
{


   namespace
   {


      constexpr memsize s_iBmpHeader = 14 + 108;

      constexpr memsize s_iTgaHeader = 18;


      // The writers hand over a few bytes at a time: they are copied behind the bytes
      // written so far, into a memory sized for the whole file beforehand.
      class memory_sink :
         public byte_sink
      {
      public:


         ::memory &     m_memory;
         memsize        m_iWritten;


         memory_sink(::memory & memory, memsize iStart) : m_memory(memory), m_iWritten(iStart) {}


         void write(const void * pdata, memsize iSize) override
         {

            memsize iEnd = m_iWritten + iSize;

            if (iEnd > m_memory.size())
            {

               // Doubled, so that growth past the estimate stays amortised.
               m_memory.set_size(std::max(iEnd, m_memory.size() * 2));

            }

            std::memcpy(m_memory.data() + m_iWritten, pdata, (size_t) iSize);

            m_iWritten = iEnd;

         }


      };


      void stb_write_to_sink(void * pcontext, void * pdata, int iSize)
      {

         ((byte_sink *) pcontext)->write(pdata, iSize);

      }


      // The file's size: exact for the BMP, a bound for the TGA, whose packets cost at most
      // one byte per pixel more than the pixels (raw packets of one pixel each).
      memsize base_format_size(int iFormat, int w, int h)
      {

         memsize cbPixels = (memsize) w * h * 4;

         if (iFormat == e_image_format_bmp)
         {

            return s_iBmpHeader + cbPixels;

         }

         return s_iTgaHeader + cbPixels + (memsize) w * h;

      }


   } // namespace


   bool write_base_format(byte_sink & sink, ::image::image * pimage, int iFormat)
   {

      if (iFormat != e_image_format_bmp && iFormat != e_image_format_tga)
      {

         return false;

      }

      pimage->map();

      int w = pimage->m_size.cx;

      int h = pimage->m_size.cy;

      // Left uninitialised: every row is written before the writer reads it.
      std::unique_ptr < unsigned int[] > ppixels(new unsigned int[(size_t) w * h]);

      for (int y = 0; y < h; y++)
      {

         ::image::straight_red_first_row(ppixels.get() + (size_t) y * w, pimage->pixel_address(0, y), w);

      }

      int iWritten = iFormat == e_image_format_bmp
         ? stbi_write_bmp_to_func(&stb_write_to_sink, &sink, w, h, 4, ppixels.get())
         : stbi_write_tga_to_func(&stb_write_to_sink, &sink, w, h, 4, ppixels.get());

      return iWritten != 0;

   }


   bool image_context::write_base_format(::memory & memory, ::image::image * pimage, int iFormat)
   {

      if (iFormat != e_image_format_bmp && iFormat != e_image_format_tga)
      {

         return false;

      }

      memsize iStart = memory.size();

      memory.set_size(iStart + base_format_size(iFormat, pimage->m_size.cx, pimage->m_size.cy));

      memory_sink sink(memory, iStart);

      bool bWritten = ::image::write_base_format(sink, pimage, iFormat);

      memory.set_size(bWritten ? sink.m_iWritten : iStart);

      return bWritten;

   }


} // namespace image
