#include "imaging_wic/image/image_context.h"
#include "imaging_wic/wic/com_pointer.h"
#include "imaging_wic/wic/wic_pixel_strips.h"
#include "veru/exception/exception.h"
#include "veru/file/file.h"
#include "veru/handler_manager/com_apartment.h"
#include "veru/image/image.h"
#include "veru/image/straight_pixels.h"
#include "veru/memory/memory.h"

#include <algorithm>
#include <cfloat>
#include <vector>

#include <windows.h>
#include <shlwapi.h>
#include <wincodec.h>


namespace imaging_wic
{


   namespace
   {


      constexpr ULONG s_ulTransferChunk = 1024 * 1024;


      const GUID & wic_container_of(int iFormat)
      {

         switch (iFormat)
         {
         case e_image_format_bmp: return GUID_ContainerFormatBmp;
         case e_image_format_gif: return GUID_ContainerFormatGif;
         case e_image_format_jpeg: return GUID_ContainerFormatJpeg;
         default: return GUID_ContainerFormatPng;
         }

      }


      HRESULT wic_write_option(IPropertyBag2 * ppropertybag, const wchar_t * pszName, const VARIANT & variant)
      {

         PROPBAG2 propbag{};

         propbag.pstrName = (LPOLESTR) pszName;

         return ppropertybag->Write(1, &propbag, (VARIANT *) &variant);

      }


      HRESULT wic_write_quality(IPropertyBag2 * ppropertybag, float fQuality)
      {

         VARIANT variant;

         VariantInit(&variant);

         variant.vt = VT_R4;

         variant.fltVal = fQuality;

         return wic_write_option(ppropertybag, L"ImageQuality", variant);

      }


      HRESULT wic_write_png_filter(IPropertyBag2 * ppropertybag, unsigned char uchFilter)
      {

         VARIANT variant;

         VariantInit(&variant);

         variant.vt = VT_UI1;

         variant.bVal = uchFilter;

         return wic_write_option(ppropertybag, L"FilterOption", variant);

      }


      // A format the encoder does not take: the straight pixels through WIC's converter (an
      // indexed container also needs a palette made from the picture).
      HRESULT wic_write_converted(IWICImagingFactory * pfactory, IWICBitmapFrameEncode * pframe, ::image::image * pimage, const WICPixelFormatGUID & format)
      {

         pimage->map();

         UINT uWidth = (UINT) pimage->m_size.cx;

         UINT uHeight = (UINT) pimage->m_size.cy;

         UINT uScan = uWidth * 4;

         std::vector < unsigned int > pixelsStraight((size_t) uWidth * uHeight);

         for (UINT y = 0; y < uHeight; y++)
         {

            ::image::straight_row(pixelsStraight.data() + (size_t) y * uWidth, pimage->pixel_address(0, (int) y), (int) uWidth);

         }

         com_pointer < IWICBitmap > pbitmap;

         HRESULT hr = pfactory->CreateBitmapFromMemory(uWidth, uHeight, GUID_WICPixelFormat32bppBGRA, uScan, uScan * uHeight, (BYTE *) pixelsStraight.data(), pbitmap.out());

         if (FAILED(hr))
         {

            return hr;

         }

         com_pointer < IWICFormatConverter > pconverter;

         com_pointer < IWICPalette > ppalette;

         if (IsEqualGUID(format, GUID_WICPixelFormat8bppIndexed))
         {

            if (FAILED(hr = pfactory->CreatePalette(ppalette.out())) || FAILED(hr = ppalette->InitializeFromBitmap(pbitmap.get(), 256, TRUE)))
            {

               return hr;

            }

            pframe->SetPalette(ppalette.get());

         }

         if (FAILED(hr = pfactory->CreateFormatConverter(pconverter.out())))
         {

            return hr;

         }

         hr = pconverter->Initialize(pbitmap.get(), format, WICBitmapDitherTypeNone, ppalette.get(), 0.0, WICBitmapPaletteTypeCustom);

         if (FAILED(hr))
         {

            return hr;

         }

         WICRect rect{ 0, 0, (INT) uWidth, (INT) uHeight };

         return pframe->WriteSource(pconverter.get(), &rect);

      }


      // The encoder receives straight colours (premultiplied ones would darken every
      // semi-transparent pixel) in a format it writes as it is: JPEG and any opaque
      // picture go as 24-bit BGR, so the file carries no alpha and the encoder converts
      // nothing; GIF is left to its palette conversion. A picture over black goes as
      // 24-bit BGR of its premultiplied colours, which are the composed ones.
      HRESULT wic_write_pixels(IWICImagingFactory * pfactory, IWICBitmapFrameEncode * pframe, ::image::image * pimage, const ::image::save_options & saveoptions)
      {

         const int iFormat = saveoptions.format;

         const bool bOverBlack = saveoptions.over_black && iFormat != e_image_format_gif;

         bool bBgr24 = bOverBlack || iFormat == e_image_format_jpeg || (iFormat != e_image_format_gif && !::image::has_translucent_pixel(pimage));

         WICPixelFormatGUID format = bBgr24 ? GUID_WICPixelFormat24bppBGR : GUID_WICPixelFormat32bppBGRA;

         HRESULT hr = pframe->SetPixelFormat(&format);

         if (FAILED(hr))
         {

            return hr;

         }

         if (IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) || IsEqualGUID(format, GUID_WICPixelFormat32bppBGRA))
         {

            const auto epixels = !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) ? e_strip_pixels_bgra : bOverBlack ? e_strip_pixels_bgr_over_black : e_strip_pixels_bgr;

            return write_pixel_strips(pframe, pimage, epixels) ? S_OK : E_FAIL;

         }

         return wic_write_converted(pfactory, pframe, pimage, format);

      }


      // The stream's bytes from its start, a chunk at a time; false when reading fails.
      template < typename SINK >
      bool wic_copy_stream(IStream * pstream, SINK sink)
      {

         STATSTG statstg{};

         if (FAILED(pstream->Stat(&statstg, STATFLAG_NONAME)))
         {

            return false;

         }

         LARGE_INTEGER liStart{};

         if (FAILED(pstream->Seek(liStart, STREAM_SEEK_SET, nullptr)))
         {

            return false;

         }

         std::vector < unsigned char > buffer(s_ulTransferChunk);

         unsigned long long uTotal = 0;

         while (uTotal < statstg.cbSize.QuadPart)
         {

            ULONG ulRead = 0;

            if (FAILED(pstream->Read(buffer.data(), s_ulTransferChunk, &ulRead)) || ulRead == 0)
            {

               break;

            }

            sink(buffer.data(), ulRead);

            uTotal += ulRead;

         }

         return uTotal == statstg.cbSize.QuadPart;

      }


   } // namespace


   float image_context::jpeg_image_quality(int iQuality)
   {

      float fQuality = (float) iQuality / 100.0f;

      if (1.0 - (double) fQuality <= DBL_EPSILON)
      {

         fQuality = 1.0f;

      }

      if (fQuality < 0.0f)
      {

         fQuality = 0.0f;

      }

      return fQuality;

   }


   bool image_context::encode_image_to_stream(IStream * pstream, ::image::image * pimage, const ::image::save_options & saveoptions)
   {

      if (!pimage || pimage->m_size.cx < 1 || pimage->m_size.cy < 1)
      {

         return false;

      }

      com_pointer < IWICImagingFactory > pfactory;

      if (FAILED(CoCreateInstance(CLSID_WICImagingFactory2, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory, (void **) pfactory.out())))
      {

         // Older platforms have only the first factory; it encodes the same containers.
         pfactory.m_p = create_imaging_factory();

         if (!pfactory)
         {

            return false;

         }

      }

      com_pointer < IWICStream > pwicstream;

      com_pointer < IWICBitmapEncoder > pencoder;

      com_pointer < IWICBitmapFrameEncode > pframe;

      com_pointer < IPropertyBag2 > ppropertybag;

      if (FAILED(pfactory->CreateStream(pwicstream.out())) || FAILED(pwicstream->InitializeFromIStream(pstream))
         || FAILED(pfactory->CreateEncoder(wic_container_of(saveoptions.format), nullptr, pencoder.out()))
         || FAILED(pencoder->Initialize(pwicstream.get(), WICBitmapEncoderNoCache))
         || FAILED(pencoder->CreateNewFrame(pframe.out(), ppropertybag.out())))
      {

         return false;

      }

      // Quality -1 is "not given": the encoder keeps its default.
      if (saveoptions.format == e_image_format_jpeg && saveoptions.quality >= 0 && ppropertybag)
      {

         if (FAILED(wic_write_quality(ppropertybag.get(), jpeg_image_quality(saveoptions.quality))))
         {

            return false;

         }

      }

      // The row-above filter alone: a wall's rows mostly repeat the row above, so its
      // output is nearly all zeros, which the encoder's fixed-level deflate packs fastest;
      // on 8K frames it was faster than the left-neighbour, Paeth and the adaptive choice.
      if (saveoptions.format == e_image_format_png && ppropertybag)
      {

         wic_write_png_filter(ppropertybag.get(), WICPngFilterUp);

      }

      if (FAILED(pframe->Initialize(ppropertybag.get())))
      {

         return false;

      }

      if (saveoptions.dpi > 0)
      {

         pframe->SetResolution((double) saveoptions.dpi, (double) saveoptions.dpi);

      }

      if (FAILED(pframe->SetSize((UINT) pimage->m_size.cx, (UINT) pimage->m_size.cy)))
      {

         return false;

      }

      if (FAILED(wic_write_pixels(pfactory.get(), pframe.get(), pimage, saveoptions)))
      {

         return false;

      }

      return SUCCEEDED(pframe->Commit()) && SUCCEEDED(pencoder->Commit());

   }


   bool image_context::encode_into(::memory & memory, ::image::image * pimage, const ::image::save_options & saveoptions)
   {

      // BMP too: Wine's encoder stores no alpha; the base writer keeps it in a version-4 header.
      if (saveoptions.format == e_image_format_tga || saveoptions.format == e_image_format_bmp)
      {

         return write_base_format(memory, pimage, saveoptions.format);

      }

      com_pointer < IStream > pstream;

      pstream.m_p = SHCreateMemStream(nullptr, 0);

      if (!pstream || !encode_image_to_stream(pstream.get(), pimage, saveoptions))
      {

         return false;

      }

      ::memory memoryEncoded;

      if (!wic_copy_stream(pstream.get(), [&memoryEncoded](const void * p, ULONG ul) { memoryEncoded.append(p, ul); }))
      {

         return false;

      }

      memory.append(memoryEncoded.data(), memoryEncoded.size());

      return true;

   }


   // A failed encode appends nothing and raises, so that no save reports a broken file as written.
   void image_context::encode_image(::memory & memory, ::image::image * pimage, const ::image::save_options & saveoptions)
   {

      if (!pimage)
      {

         throw ::exception(::error_bad_argument);

      }

      ::operating_system::initialize_single_threaded_apartment();

      if (!encode_into(memory, pimage, saveoptions))
      {

         throw ::exception(::error_failed, "image_context::encode_image: the encoder failed");

      }

   }


   bool image_context::save_image_to_file(::file::file * pfile, ::image::image * pimage, const ::image::save_options & saveoptions)
   {

      if (!pimage || !pfile)
      {

         return false;

      }

      ::memory memory;

      if (!encode_into(memory, pimage, saveoptions))
      {

         return false;

      }

      pfile->write(memory.data(), memory.size());

      return true;

   }


} // namespace imaging_wic
