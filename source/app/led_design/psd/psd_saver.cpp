#include "led_design/psd/psd_saver.h"

#include "led_design/document/layer_placement.h"
#include "led_design/layer/app_layer.h"
#include "veru/image/image.h"

#include "led_design/format/text_file.h"
#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/scan/code_point_walk.h"
#include "veru/text/utf8_to_utf16.h"

#include <algorithm>
#include <climits>
#include <ostream>


namespace
{


   constexpr int PSD_MAXIMUM_SIDE = 30000;
   constexpr long long PSD_MAXIMUM_LAYERS = 32767;
   constexpr long long PSD_MAXIMUM_LENGTH = 0xFFFFFFFFLL;
   constexpr size_t PSD_PASCAL_NAME_MAXIMUM = 255;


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


   // The name in the format's single-byte text, for readers that take no other: each
   // character that is the same in Latin-1 and in Windows' Western code page as its byte,
   // any other as "?"; at most 255 bytes, then zeros up to a multiple of 4 with the count.
   void write_pascal_name(psd_bytes & bytes, const ::string & strName)
   {

      std::vector < unsigned char > name;

      const char * p = strName.c_str();

      const char * pEnd = p + strName.length();

      while (p < pEnd && name.size() < PSD_PASCAL_NAME_MAXIMUM)
      {

         auto step = step_utf8_code_point(p, pEnd);

         const unsigned int u = step.m_uCodePoint;

         name.push_back((u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF) ? (unsigned char) u : (unsigned char) '?');

         p += step.m_iUnits;

      }

      bytes.u8((unsigned int) name.size());

      bytes.m_data.insert(bytes.m_data.end(), name.begin(), name.end());

      for (size_t i = 1 + name.size(); i % 4 != 0; i++)
      {

         bytes.u8(0);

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

         bytes.u32((unsigned long long) layinfo.channel_length());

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

         iLayerInfo += (long long) records.back().size() + 4 * layinfo.channel_length();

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
            || layinfo.channel_length() > PSD_MAXIMUM_LENGTH)
         {

            throw_too_large("a layer is too large.");

         }

      }

      if (iLayerInfo + 8 > PSD_MAXIMUM_LENGTH)
      {

         throw_too_large("the layers are too large.");

      }

   }


   // How a channel's bytes come from the pixels.
   enum enum_channel_form : int
   {
      // Straight colour: a layer's channels, an opaque merged image.
      e_channel_straight,
      // Colour composed over white: the form in which readers take the merged image's
      // transparency, its fourth channel, back out.
      e_channel_over_white,
   };


   // One component of a row of pixels, with straight colour when they are premultiplied, or
   // composed over white.
   void split_row(unsigned char * pTarget, const unsigned int * pRow, int iWidth, unsigned int uChannelMap, int iChannel, bool bPremultiplied, enum_channel_form eform)
   {

      const unsigned int uShift = (uChannelMap >> (8 * iChannel) & 0xff) * 8;

      const unsigned int uAlphaShift = (uChannelMap >> 24 & 0xff) * 8;

      if (eform == e_channel_over_white && iChannel != 3)
      {

         for (int x = 0; x < iWidth; x++)
         {

            const unsigned int uAlpha = pRow[x] >> uAlphaShift & 0xff;

            const unsigned int uColour = pRow[x] >> uShift & 0xff;

            const unsigned int uPremultiplied = bPremultiplied ? uColour : (uColour * uAlpha + 127) / 255;

            pTarget[x] = (unsigned char) std::min(255u, uPremultiplied + 255 - uAlpha);

         }

         return;

      }

      if (!bPremultiplied || iChannel == 3)
      {

         for (int x = 0; x < iWidth; x++)
         {

            pTarget[x] = (unsigned char) (pRow[x] >> uShift);

         }

         return;

      }

      for (int x = 0; x < iWidth; x++)
      {

         const unsigned int uAlpha = pRow[x] >> uAlphaShift & 0xff;

         const unsigned int uColour = pRow[x] >> uShift & 0xff;

         pTarget[x] = uAlpha == 0 ? 0 : (unsigned char) std::min(255u, (uColour * 255 + uAlpha / 2) / uAlpha);

      }

   }


   // The compression word 0, then the channel row by row, through a buffer of about a
   // megabyte so that the stream sees few large writes.
   void write_channel(std::ostream & stream, const void * ppixels, int iStride, int iWidth, int iHeight, unsigned int uChannelMap, int iChannel, bool bPremultiplied, enum_channel_form eform, bool bCompressionWord, std::vector < unsigned char > & buffer)
   {

      if (bCompressionWord)
      {

         stream.write("\0\0", 2);

      }

      if (iWidth <= 0 || iHeight <= 0)
      {

         return;

      }

      const int iRows = std::max(1, std::min(iHeight, (1 << 20) / iWidth));

      buffer.resize((size_t) iRows * (size_t) iWidth);

      for (int y = 0; y < iHeight; y += iRows)
      {

         const int iCount = std::min(iRows, iHeight - y);

         for (int i = 0; i < iCount; i++)
         {

            split_row(buffer.data() + (size_t) i * (size_t) iWidth, pixel_row(ppixels, iStride, y + i), iWidth, uChannelMap, iChannel, bPremultiplied, eform);

         }

         stream.write((const char *) buffer.data(), (std::streamsize) iCount * iWidth);

      }

   }


   // Readers take the merged image's fourth channel as its transparency only from a negative
   // layer count, which needs a layer: without one, an empty record stands in.
   std::vector < ::PSDSaver::layinfo_desc_t > written_layers(const std::vector < ::PSDSaver::layinfo_desc_t > & layinfoa, bool bMergedTransparency)
   {

      if (!layinfoa.empty() || !bMergedTransparency)
      {

         return layinfoa;

      }

      ::PSDSaver::layinfo_desc_t layinfo;

      layinfo.name = "NoName";

      return { layinfo };

   }


} // namespace


void PSDSaver::add_layer_image(int iLeft, int iTop, int iWidth, int iHeight, const void * ppixels, int iStride, const ::scoped_string & scopedstrName, unsigned int uChannelMap, bool bPremultiplied)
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

   layinfo.pixels = ppixels;

   layinfo.stride = iStride;

   layinfo.channelmap = uChannelMap;

   layinfo.premultiplied = bPremultiplied;

   layinfo.name = scopedstrName.is_empty() ? ::string("NoName") : ::string(scopedstrName.m_begin, scopedstrName.length());

   m_layinfoa.push_back(std::move(layinfo));

}


void PSDSaver::save(const void * ppixels, int iWidth, int iHeight, int iStride, const ::file::path & path, unsigned int uChannelMap, bool bPremultiplied)
{

   long long iLayerInfo = 0;

   const auto layinfoa = written_layers(m_layinfoa, m_bMergedTransparency);

   layer_records(layinfoa, iLayerInfo);

   check_limits(layinfoa, ppixels, iWidth, iHeight, iLayerInfo);

   write_file_replacing(path, [&](std::ostream & stream) { write(stream, ppixels, iWidth, iHeight, iStride, uChannelMap, bPremultiplied); });

}


void PSDSaver::write(std::ostream & stream, const void * ppixels, int iWidth, int iHeight, int iStride, unsigned int uChannelMap, bool bPremultiplied) const
{

   long long iLayerInfo = 0;

   const auto layinfoa = written_layers(m_layinfoa, m_bMergedTransparency);

   auto records = layer_records(layinfoa, iLayerInfo);

   check_limits(layinfoa, ppixels, iWidth, iHeight, iLayerInfo);

   psd_bytes header;

   header.text("8BPS");

   header.u16(1);

   for (int i = 0; i < 6; i++)
   {

      header.u8(0);

   }

   header.u16(m_bMergedTransparency ? 4 : 3);

   header.u32((unsigned int) iHeight);

   header.u32((unsigned int) iWidth);

   header.u16(8);

   header.u16(3);

   header.u32(0);

   header.u32(0);

   header.u32((unsigned long long) iLayerInfo + 8);

   header.u32((unsigned long long) iLayerInfo);

   // A negative count tells that the merged image's first extra channel is its transparency.
   if (!layinfoa.empty())
   {

      const int iCount = (int) layinfoa.size();

      header.u16((unsigned int) (m_bMergedTransparency ? -iCount : iCount) & 0xFFFF);

   }

   write_block(stream, header.m_data);

   long long iWritten = layinfoa.empty() ? 0 : 2;

   for (const auto & record : records)
   {

      write_block(stream, record);

      iWritten += (long long) record.size();

   }

   std::vector < unsigned char > row;

   for (const auto & layinfo : layinfoa)
   {

      for (int iChannel : { 3, 0, 1, 2 })
      {

         write_channel(stream, layinfo.pixels, layinfo.stride, layinfo.width, layinfo.height, layinfo.channelmap, iChannel, layinfo.premultiplied, e_channel_straight, true, row);

         iWritten += layinfo.channel_length();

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

   if (!m_bMergedTransparency)
   {

      for (int iChannel : { 0, 1, 2 })
      {

         write_channel(stream, ppixels, iStride, iWidth, iHeight, uChannelMap, iChannel, bPremultiplied, e_channel_straight, false, row);

      }

      return;

   }

   for (int iChannel : { 0, 1, 2, 3 })
   {

      write_channel(stream, ppixels, iStride, iWidth, iHeight, uChannelMap, iChannel, bPremultiplied, e_channel_over_white, false, row);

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

   ::rectangle_type < int > rectangle{ player->m_iOffsetX, player->m_iOffsetY, player->m_iOffsetX + iWidth, player->m_iOffsetY + iHeight };

   // A turned layer is stored as the frame composed it: turned, over the pixels it covers.
   if (player->m_fRotation != 0.f)
   {

      rectangle = placed_layer_bounds(player);

      pimage = player->m_pimagePlaced && player->m_rectanglePlaced == rectangle ? player->m_pimagePlaced : placed_layer_picture(player, rectangle);

      if (!pimage || !pimage->m_pimage32)
      {

         return;

      }

   }

   // The image's pixels are premultiplied; the record holds the image until the writing.
   add_layer_image(rectangle.left, rectangle.top, rectangle.width(), rectangle.height(), pimage->m_pimage32, pimage->m_iScan, player->get_display_name(), pimage->m_uChannelMap, true);

   m_layinfoa.back().image = pimage;

}


std::vector < unsigned char > PSDSaver::layinfo_desc_t::channel(int iChannel) const
{

   std::vector < unsigned char > data((size_t) channel_length(), 0);

   for (int y = 0; y < height; y++)
   {

      split_row(data.data() + 2 + (size_t) y * (size_t) width, pixel_row(pixels, stride, y), width, channelmap, iChannel, premultiplied, e_channel_straight);

   }

   return data;

}
