#include "veru/image/base_image_writer.h"
#include "veru/image/image.h"
#include "veru/image/straight_pixels.h"
#include "veru/memory/memory.h"

#include <cstring>
#include <memory>
#include <vector>


namespace image
{


   namespace
   {


      constexpr int s_iBmpHeader = 14 + 108;

      constexpr int s_iTgaHeader = 18;

      constexpr int s_iTgaPacket = 128;


      void put_le16(unsigned char * p, unsigned int u)
      {

         p[0] = (unsigned char) u;

         p[1] = (unsigned char) (u >> 8);

      }


      void put_le32(unsigned char * p, unsigned int u)
      {

         put_le16(p, u);

         put_le16(p + 2, u >> 16);

      }


      void put_bmp_header(unsigned char * p, int w, int h)
      {

         std::memset(p, 0, s_iBmpHeader);

         p[0] = 'B';

         p[1] = 'M';

         put_le32(p + 2, (unsigned int) (s_iBmpHeader + (long long) w * h * 4));

         put_le32(p + 10, s_iBmpHeader);

         put_le32(p + 14, 108);

         put_le32(p + 18, (unsigned int) w);

         put_le32(p + 22, (unsigned int) h);

         put_le16(p + 26, 1);

         put_le16(p + 28, 32);

         // Bit fields, then the red, green, blue and alpha masks.
         put_le32(p + 30, 3);

         put_le32(p + 54, 0x00FF0000u);

         put_le32(p + 58, 0x0000FF00u);

         put_le32(p + 62, 0x000000FFu);

         put_le32(p + 66, 0xFF000000u);

      }


      void put_tga_header(unsigned char * p, int w, int h)
      {

         std::memset(p, 0, s_iTgaHeader);

         p[2] = 10;

         put_le16(p + 12, (unsigned int) w);

         put_le16(p + 14, (unsigned int) h);

         p[16] = 32;

         // Eight alpha bits, origin at the bottom left.
         p[17] = 8;

      }


      // The length of the raw packet at the row's start: pixels that each differ from the
      // one before, ending before a pair of equal pixels (which starts a run).
      int tga_raw_length(const unsigned int * p, int iCount)
      {

         if (iCount < 2)
         {

            return iCount;

         }

         int n = 2;

         for (int k = 2; k < iCount && n < s_iTgaPacket; k++)
         {

            if (p[k] == p[k - 1])
            {

               return n - 1;

            }

            n++;

         }

         return n;

      }


      // One row's packets; returns the end of what was written.
      unsigned char * put_tga_row(unsigned char * pOut, const unsigned int * p, int w)
      {

         for (int i = 0; i < w;)
         {

            if (i + 1 < w && p[i] == p[i + 1])
            {

               int n = 2;

               while (i + n < w && n < s_iTgaPacket && p[i + n] == p[i])
               {

                  n++;

               }

               *pOut++ = (unsigned char) (0x80 | (n - 1));

               std::memcpy(pOut, p + i, 4);

               pOut += 4;

               i += n;

               continue;

            }

            int n = tga_raw_length(p + i, w - i);

            *pOut++ = (unsigned char) (n - 1);

            std::memcpy(pOut, p + i, (size_t) n * 4);

            pOut += (size_t) n * 4;

            i += n;

         }

         return pOut;

      }


   } // namespace


   // Opaque rows are copied as they are: the file holds pixels in the image's own byte order.
   void append_bmp(::memory & memory, ::image::image * pimage)
   {

      pimage->map();

      int w = pimage->m_size.cx;

      int h = pimage->m_size.cy;

      memsize iStart = memory.size();

      size_t cbRow = (size_t) w * 4;

      memory.set_size(iStart + s_iBmpHeader + (memsize) (cbRow * h));

      auto pOut = (unsigned char *) memory.data() + iStart;

      put_bmp_header(pOut, w, h);

      pOut += s_iBmpHeader;

      std::vector < unsigned int > rowScratch((size_t) w);

      for (int y = h - 1; y >= 0; y--, pOut += cbRow)
      {

         std::memcpy(pOut, straight_row_of(pimage->pixel_address(0, y), w, rowScratch.data()), cbRow);

      }

   }


   void append_tga(::memory & memory, ::image::image * pimage)
   {

      pimage->map();

      int w = pimage->m_size.cx;

      int h = pimage->m_size.cy;

      // At most one packet byte per pixel more than the pixels themselves; the untouched
      // rest of the buffer costs no memory.
      size_t cbBound = s_iTgaHeader + (size_t) h * ((size_t) w * 5 + 1);

      std::unique_ptr < unsigned char[] > pbuffer(new unsigned char[cbBound]);

      put_tga_header(pbuffer.get(), w, h);

      auto pOut = pbuffer.get() + s_iTgaHeader;

      std::vector < unsigned int > rowScratch((size_t) w);

      for (int y = h - 1; y >= 0; y--)
      {

         pOut = put_tga_row(pOut, straight_row_of(pimage->pixel_address(0, y), w, rowScratch.data()), w);

      }

      memory.append(pbuffer.get(), (memsize) (pOut - pbuffer.get()));

   }


} // namespace image
