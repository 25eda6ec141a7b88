#include "veru/image/image_context.h"
#include "veru/image/image.h"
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


      // Straight red, green, blue, alpha rows from premultiplied blue, green, red, alpha.
      std::vector < unsigned char > stb_straight_rgba(::image::image * pimage)
      {

         pimage->map();

         int w = pimage->m_size.cx;

         int h = pimage->m_size.cy;

         std::vector < unsigned char > bytes((size_t) w * h * 4);

         auto pTarget = bytes.data();

         for (int y = 0; y < h; y++)
         {

            auto pSource = (const unsigned char *) pimage->pixel_address(0, y);

            for (int x = 0; x < w; x++, pSource += 4, pTarget += 4)
            {

               unsigned int a = pSource[3];

               for (int i = 0; i < 3; i++)
               {

                  unsigned int c = pSource[2 - i];

                  pTarget[i] = a == 255 ? (unsigned char) c : a == 0 ? 0 : (unsigned char) std::min(255u, (c * 255u + a / 2) / a);

               }

               pTarget[3] = (unsigned char) a;

            }

         }

         return bytes;

      }


   } // namespace


   bool image_context::write_base_format(::memory & memory, ::image::image * pimage, int iFormat)
   {

      if (iFormat != e_image_format_bmp && iFormat != e_image_format_tga)
      {

         return false;

      }

      auto bytes = stb_straight_rgba(pimage);

      int w = pimage->m_size.cx;

      int h = pimage->m_size.cy;

      std::vector < unsigned char > bytesFile;

      bytesFile.reserve(bytes.size() + 256);

      int iWritten = iFormat == e_image_format_bmp
         ? stbi_write_bmp_to_func(&stb_append_to_bytes, &bytesFile, w, h, 4, bytes.data())
         : stbi_write_tga_to_func(&stb_append_to_bytes, &bytesFile, w, h, 4, bytes.data());

      if (!iWritten)
      {

         return false;

      }

      memory.append(bytesFile.data(), (memsize) bytesFile.size());

      return true;

   }


} // namespace image
