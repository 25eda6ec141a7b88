#include "veru/image/image_context.h"
#include "veru/image/image.h"
#include "veru/image/straight_pixels.h"
#include "veru/memory/memory.h"

#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>


namespace image
{


   namespace
   {


      // The writers hand over a few bytes at a time: they gather in a vector, whose growth
      // is amortised, and reach the memory in one piece.
      void stb_append_to_bytes(void * pcontext, void * pdata, int iSize)
      {

         auto pbytes = (std::vector < unsigned char > *) pcontext;

         pbytes->insert(pbytes->end(), (const unsigned char *) pdata, (const unsigned char *) pdata + iSize);

      }


   } // namespace


   bool image_context::write_base_format(::memory & memory, ::image::image * pimage, int iFormat)
   {

      if (iFormat != e_image_format_bmp && iFormat != e_image_format_tga)
      {

         return false;

      }

      auto pixels = ::image::straight_pixels(pimage, true);

      int w = pimage->m_size.cx;

      int h = pimage->m_size.cy;

      std::vector < unsigned char > bytesFile;

      bytesFile.reserve(pixels.size() * 4 + 256);

      int iWritten = iFormat == e_image_format_bmp
         ? stbi_write_bmp_to_func(&stb_append_to_bytes, &bytesFile, w, h, 4, pixels.data())
         : stbi_write_tga_to_func(&stb_append_to_bytes, &bytesFile, w, h, 4, pixels.data());

      if (!iWritten)
      {

         return false;

      }

      memory.append(bytesFile.data(), (memsize) bytesFile.size());

      return true;

   }


} // namespace image
