#include "led_design/psd/psd_saver.h"

#include "led_design/layer/app_layer.h"
#include "veru/image/image.h"

#include "led_design/format/text_file.h"
#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/text/utf8_to_utf16.h"

#include <algorithm>
#include <climits>
#include <ostream>


namespace
{


   constexpr int PSD_MAXIMUM_SIDE = 30000;
   constexpr long long PSD_MAXIMUM_LAYERS = 32767;
   constexpr long long PSD_MAXIMUM_LENGTH = 0xFFFFFFFFLL;
   constexpr int PSD_PASCAL_NAME_BYTES = 15;


   // Big-endian numbers into a byte buffer.
   class psd_bytes
   {
   public:


      std::vector < unsigned char > m_data;


      void u8(unsigned int u) { m_data.push_back((unsigned char) u); }
      void u16(unsigned int u) { u8(u >> 8); u8(u); }
      void u32(unsigned long long u) { u16((unsigned int) (u >> 16) & 0xFFFF); u16((unsigned int) u & 0xFFFF); }
      void text(const char * psz) { for (; *psz; psz++) u8((unsigned char) *psz); }


   };


   const unsigned int * pixel_row(const void * ppixels, int iStride, int y)
   {

      return (const unsigned int *) ((const unsigned char *) ppixels + (long long) iStride * y);

   }


   // The name's first bytes that end on a character boundary, then spaces.
   void write_pascal_name(psd_bytes & bytes, const ::string & strName)
   {

      const unsigned char * p = (const unsigned char *) strName.c_str();

      long long iLength = std::min < long long >(strName.length(), PSD_PASCAL_NAME_BYTES);

      while (iLength > 0 && iLength < strName.length() && (p[iLength] & 0xC0) == 0x80)
      {

         iLength--;

      }

      bytes.u8(PSD_PASCAL_NAME_BYTES);

      for (long long i = 0; i < PSD_PASCAL_NAME_BYTES; i++)
      {

         bytes.u8(i < iLength ? p[i] : ' ');

      }

   }


   // The whole name in UTF-16, so that readers show it as typed.
   void write_unicode_name(psd_bytes & bytes, const ::string & strName)
   {

      long long iUnits = utf8_to_utf16_length(strName.c_str(), strName.length());

      std::vector < wd16_character > units((size_t) iUnits + 1);

      utf8_to_utf16(units.data(), strName.c_str(), strName.length());

      long long iData = 4 + 2 * iUnits;

      long long iPadded = (iData + 3) / 4 * 4;

      bytes.text("8BIMluni");

      bytes.u32((unsigned long long) iPadded);

      bytes.u32((unsigned long long) iUnits);

      for (long long i = 0; i < iUnits; i++)
      {

         bytes.u16((unsigned int) units[(size_t) i]);

      }

      for (long long i = iData; i < iPadded; i++)
      {

         bytes.u8(0);

      }

   }


   std::vector < unsigned char > layer_record(const ::PSDSaver::layinfo_desc_t & layinfo)
   {

      psd_bytes bytes;

      bytes.u32((unsigned int) layinfo.top);

      bytes.u32((unsigned int) layinfo.left);

      bytes.u32((unsigned int) ((long long) layinfo.top + layinfo.height));

      bytes.u32((unsigned int) ((long long) layinfo.left + layinfo.width));

      bytes.u16(4);

      for (unsigned int uChannel : { 0xFFFFu, 0u, 1u, 2u })
      {

         bytes.u16(uChannel);

         bytes.u32((unsigned long long) layinfo.red.size());

      }

      bytes.text("8BIMnorm");

      bytes.u8(255);

      bytes.u8(0);

      bytes.u8(0);

      bytes.u8(0);

      psd_bytes extra;

      extra.u32(0);

      extra.u32(0);

      write_pascal_name(extra, layinfo.name);

      write_unicode_name(extra, layinfo.name);

      bytes.u32(extra.m_data.size());

      bytes.m_data.insert(bytes.m_data.end(), extra.m_data.begin(), extra.m_data.end());

      return bytes.m_data;

   }


   [[noreturn]] void throw_too_large(const char * pszWhat)
   {

      throw ::exception(::error_failed, ::string("The PSD file cannot be written: ") + pszWhat);

   }


   void write_block(std::ostream & stream, const std::vector < unsigned char > & data)
   {

      stream.write((const char *) data.data(), (std::streamsize) data.size());

   }


   // Every layer record, then every layer's channels in the records' order.
   std::vector < std::vector < unsigned char > > layer_records(const std::vector < ::PSDSaver::layinfo_desc_t > & layinfoa, long long & iLayerInfo)
   {

      std::vector < std::vector < unsigned char > > records;

      iLayerInfo = layinfoa.empty() ? 0 : 2;

      for (const auto & layinfo : layinfoa)
      {

         records.push_back(layer_record(layinfo));

         iLayerInfo += (long long) records.back().size() + 4 * (long long) layinfo.red.size();

      }

      iLayerInfo += iLayerInfo & 1;

      return records;

   }


   void check_limits(const std::vector < ::PSDSaver::layinfo_desc_t > & layinfoa, const void * ppixels, int iWidth, int iHeight, long long iLayerInfo)
   {

      if (ppixels == nullptr)
      {

         throw_too_large("there is no picture.");

      }

      if (iWidth < 1 || iHeight < 1 || iWidth > PSD_MAXIMUM_SIDE || iHeight > PSD_MAXIMUM_SIDE)
      {

         throw_too_large("the picture must be 1 to 30000 pixels wide and high.");

      }

      if ((long long) layinfoa.size() > PSD_MAXIMUM_LAYERS)
      {

         throw_too_large("it holds at most 32767 layers.");

      }

      for (const auto & layinfo : layinfoa)
      {

         if ((long long) layinfo.top + layinfo.height > INT_MAX || (long long) layinfo.left + layinfo.width > INT_MAX
            || (long long) layinfo.red.size() > PSD_MAXIMUM_LENGTH)
         {

            throw_too_large("a layer is too large.");

         }

      }

      if (iLayerInfo + 8 > PSD_MAXIMUM_LENGTH)
      {

         throw_too_large("the layers are too large.");

      }

   }


   // The components of the top-left width x height pixels, each plane behind a compression
   // word 0, in one pass over the pixels.
   void split_planes(int iWidth, int iHeight, const void * ppixels, int iStride, std::vector < unsigned char > * pplanes[], int iPlanes, unsigned int uChannelMap)
   {

      const unsigned int uRedShift = (uChannelMap & 0xff) * 8;

      const unsigned int uGreenShift = (uChannelMap >> 8 & 0xff) * 8;

      const unsigned int uBlueShift = (uChannelMap >> 16 & 0xff) * 8;

      const unsigned int uAlphaShift = (uChannelMap >> 24 & 0xff) * 8;

      const size_t iArea = (size_t) iWidth * (size_t) iHeight;

      for (int i = 0; i < iPlanes; i++)
      {

         pplanes[i]->assign(2 + iArea, 0);

      }

      unsigned char * pRed = pplanes[0]->data() + 2;

      unsigned char * pGreen = pplanes[1]->data() + 2;

      unsigned char * pBlue = pplanes[2]->data() + 2;

      unsigned char * pAlpha = iPlanes > 3 ? pplanes[3]->data() + 2 : nullptr;

      size_t k = 0;

      for (int y = 0; y < iHeight; y++)
      {

         const unsigned int * pRow = pixel_row(ppixels, iStride, y);

         for (int x = 0; x < iWidth; x++, k++)
         {

            const unsigned int u = pRow[x];

            pRed[k] = (unsigned char) (u >> uRedShift);

            pGreen[k] = (unsigned char) (u >> uGreenShift);

            pBlue[k] = (unsigned char) (u >> uBlueShift);

            if (pAlpha)
            {

               pAlpha[k] = (unsigned char) (u >> uAlphaShift);

            }

         }

      }

   }


} // namespace


void PSDSaver::add_layer_image(int iLeft, int iTop, int iWidth, int iHeight, const void * ppixels, int iStride, const ::scoped_string & scopedstrName, unsigned int uChannelMap)
{

   if (iWidth < 0 || iHeight < 0 || (ppixels == nullptr && (long long) iWidth * iHeight > 0))
   {

      return;

   }

   layinfo_desc_t layinfo;

   layinfo.left = iLeft;

   layinfo.top = iTop;

   layinfo.width = iWidth;

   layinfo.height = iHeight;

   std::vector < unsigned char > * pplanes[] = { &layinfo.red, &layinfo.green, &layinfo.blue, &layinfo.alpha };

   split_planes(iWidth, iHeight, ppixels, iStride, pplanes, 4, uChannelMap);

   layinfo.name = scopedstrName.is_empty() ? ::string("NoName") : ::string(scopedstrName.m_begin, scopedstrName.length());

   m_layinfoa.push_back(std::move(layinfo));

}


void PSDSaver::save(const void * ppixels, int iWidth, int iHeight, int iStride, const ::file::path & path, unsigned int uChannelMap)
{

   long long iLayerInfo = 0;

   layer_records(m_layinfoa, iLayerInfo);

   check_limits(m_layinfoa, ppixels, iWidth, iHeight, iLayerInfo);

   write_file_replacing(path, [&](std::ostream & stream) { write(stream, ppixels, iWidth, iHeight, iStride, uChannelMap); });

}


void PSDSaver::write(std::ostream & stream, const void * ppixels, int iWidth, int iHeight, int iStride, unsigned int uChannelMap) const
{

   long long iLayerInfo = 0;

   auto records = layer_records(m_layinfoa, iLayerInfo);

   check_limits(m_layinfoa, ppixels, iWidth, iHeight, iLayerInfo);

   psd_bytes header;

   header.text("8BPS");

   header.u16(1);

   for (int i = 0; i < 6; i++)
   {

      header.u8(0);

   }

   header.u16(3);

   header.u32((unsigned int) iHeight);

   header.u32((unsigned int) iWidth);

   header.u16(8);

   header.u16(3);

   header.u32(0);

   header.u32(0);

   header.u32((unsigned long long) iLayerInfo + 8);

   header.u32((unsigned long long) iLayerInfo);

   if (!m_layinfoa.empty())
   {

      header.u16((unsigned int) m_layinfoa.size());

   }

   write_block(stream, header.m_data);

   long long iWritten = m_layinfoa.empty() ? 0 : 2;

   for (const auto & record : records)
   {

      write_block(stream, record);

      iWritten += (long long) record.size();

   }

   for (const auto & layinfo : m_layinfoa)
   {

      for (const auto * pdata : { &layinfo.alpha, &layinfo.red, &layinfo.green, &layinfo.blue })
      {

         write_block(stream, *pdata);

         iWritten += (long long) pdata->size();

      }

   }

   psd_bytes tail;

   if (iWritten < iLayerInfo)
   {

      tail.u8(0);

   }

   tail.u32(0);

   tail.u16(0);

   write_block(stream, tail.m_data);

   std::vector < unsigned char > red, green, blue;

   std::vector < unsigned char > * pplanes[] = { &red, &green, &blue };

   split_planes(iWidth, iHeight, ppixels, iStride, pplanes, 3, uChannelMap);

   for (const auto * pplane : pplanes)
   {

      stream.write((const char *) pplane->data() + 2, (std::streamsize) pplane->size() - 2);

   }

}


void PSDSaver::add_layer(::app_layer * player)
{

   if (!player || !player->m_pimageOffscreen)
   {

      return;

   }

   auto pimage = player->m_pimageOffscreen;

   pimage->map();

   const int iWidth = player->get_width();

   const int iHeight = player->get_height();

   // An offscreen left from an earlier size (a draw that stopped early) is not the layer's
   // picture, and copying the layer's size out of it would read past its pixels.
   if (!pimage->m_pimage32 || pimage->m_size.cx != iWidth || pimage->m_size.cy != iHeight)
   {

      return;

   }

   add_layer_image(player->m_iOffsetX, player->m_iOffsetY, iWidth, iHeight, pimage->m_pimage32, pimage->m_iScan, player->get_display_name(), pimage->m_uChannelMap);

}
