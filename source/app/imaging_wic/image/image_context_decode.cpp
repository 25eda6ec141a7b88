#include "imaging_wic/image/image_context.h"
#include "imaging_wic/wic/com_pointer.h"
#include "imaging_wic/wic/wic_decoder.h"
#include "veru/exception/exception.h"
#include "veru/exception/no_memory.h"
#include "veru/function/pixel_rows.h"
#include "veru/image/exif_orientation.h"
#include "veru/image/image.h"
#include "veru/image/image_frame.h"
#include "veru/memory/memory.h"
#include "veru/trace/trace_statement.h"

#include <windows.h>
#include <wincodec.h>


namespace imaging_wic
{


   namespace
   {


      // A metadata value, cleared when it goes.
      class wic_property
      {
      public:


         PROPVARIANT m_propvariant;


         wic_property() { PropVariantInit(&m_propvariant); }
         wic_property(const wic_property &) = delete;
         ~wic_property() { PropVariantClear(&m_propvariant); }


         wic_property & operator = (const wic_property &) = delete;


         // True when the query succeeded.
         bool query(IWICMetadataQueryReader * preader, const wchar_t * pwszName)
         {

            PropVariantClear(&m_propvariant);

            return SUCCEEDED(preader->GetMetadataByName(pwszName, &m_propvariant));

         }


         VARTYPE type() const { return m_propvariant.vt; }


      };


      // The query as an unsigned 16-bit value, when it succeeds with that type.
      bool wic_query_ui2(IWICMetadataQueryReader * preader, const wchar_t * pwszName, unsigned short & us)
      {

         wic_property property;

         if (!property.query(preader, pwszName) || property.type() != VT_UI2)
         {

            return false;

         }

         us = property.m_propvariant.uiVal;

         return true;

      }


      int wic_orientation(IWICBitmapFrameDecode * pframe)
      {

         com_pointer < IWICMetadataQueryReader > preader;

         if (FAILED(pframe->GetMetadataQueryReader(preader.out())) || !preader)
         {

            return -1;

         }

         wic_property property;

         if (property.query(preader.get(), L"/app1/ifd/{ushort=274}") || property.query(preader.get(), L"/ifd/{ushort=274}"))
         {

            return (int) property.m_propvariant.uiVal;

         }

         return -1;

      }


      // One GIF frame's rectangle, delay and disposal; false when the frame is to be skipped.
      bool wic_gif_frame_description(IWICBitmapFrameDecode * pframe, ::image::image_frame * pimageframe)
      {

         com_pointer < IWICMetadataQueryReader > preader;

         if (FAILED(pframe->GetMetadataQueryReader(preader.out())) || !preader)
         {

            return false;

         }

         unsigned short usLeft = 0, usTop = 0, usWidth = 0, usHeight = 0;

         if (!wic_query_ui2(preader.get(), L"/imgdesc/Left", usLeft)
            || !wic_query_ui2(preader.get(), L"/imgdesc/Top", usTop)
            || !wic_query_ui2(preader.get(), L"/imgdesc/Width", usWidth)
            || !wic_query_ui2(preader.get(), L"/imgdesc/Height", usHeight))
         {

            return false;

         }

         pimageframe->m_rectangle = { usLeft, usTop, usLeft + usWidth, usTop + usHeight };

         ::veru::time timeDelay;

         wic_property propertyDelay;

         if (propertyDelay.query(preader.get(), L"/grctlext/Delay"))
         {

            if (propertyDelay.type() != VT_UI2)
            {

               return false;

            }

            long long iMilliseconds = (long long) propertyDelay.m_propvariant.uiVal * 10;

            timeDelay = { iMilliseconds / 1000, (iMilliseconds % 1000) * 1'000'000 };

         }

         if (timeDelay.m_iSecond < 0 || (timeDelay.m_iSecond == 0 && timeDelay.m_iNanosecond < 20'000'000))
         {

            timeDelay = { 0, 90'000'000 };

         }

         pimageframe->m_timeDelay = timeDelay;

         wic_property propertyDisposal;

         int iDisposal = -1;

         bool bDisposalOk = true;

         if (propertyDisposal.query(preader.get(), L"/grctlext/Disposal"))
         {

            if (propertyDisposal.type() == VT_UI1)
            {

               iDisposal = propertyDisposal.m_propvariant.bVal;

            }
            else
            {

               bDisposalOk = false;

            }

         }

         pimageframe->set_disposal(iDisposal);

         return bDisposalOk;

      }


   } // namespace


   IWICImagingFactory * image_context::create_imaging_factory()
   {

      IWICImagingFactory * pfactory = nullptr;

      HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory, (void **) &pfactory);

      // A thread that never joined COM (the one that makes the windows) joins an apartment of
      // its own on its first picture, for the rest of its life.
      if (hr == CO_E_NOTINITIALIZED && SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
      {

         hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory, (void **) &pfactory);

      }

      if (FAILED(hr))
      {

         ::particle::global_trace_information_format("Failed creating WICImagingFactory1 %x", (unsigned int) hr);

         return nullptr;

      }

      return pfactory;

   }


   bool image_context::copy_bitmap_source_to_image(::image::image * pimage, IWICBitmapSource * psource, IWICImagingFactory * pfactory)
   {

      UINT uSourceWidth = 0;

      UINT uSourceHeight = 0;

      // Outside input: the size is checked before anything is allocated for it, the
      // decoder's own copy included.
      if (psource->GetSize(&uSourceWidth, &uSourceHeight) != S_OK || !is_acceptable_size(uSourceWidth, uSourceHeight))
      {

         return false;

      }

      com_pointer < IWICBitmap > pbitmap;

      if (pfactory->CreateBitmapFromSource(psource, WICBitmapCacheOnLoad, pbitmap.out()) != S_OK)
      {

         return false;

      }

      UINT uWidth = 0;

      UINT uHeight = 0;

      if (pbitmap->GetSize(&uWidth, &uHeight) != S_OK)
      {

         return false;

      }

      WICRect rect{ 0, 0, (INT) uWidth, (INT) uHeight };

      com_pointer < IWICBitmapLock > plock;

      if (pbitmap->Lock(&rect, WICBitmapLockRead, plock.out()) != S_OK)
      {

         return false;

      }

      UINT uStride = 0;

      plock->GetStride(&uStride);

      UINT uSize = 0;

      BYTE * pdata = nullptr;

      if (plock->GetDataPointer(&uSize, &pdata) != S_OK || !pdata || !lock_holds_rows(uWidth, uHeight, uStride, uSize))
      {

         return false;

      }

      if (!pimage->create({ (int) uWidth, (int) uHeight }, 1, false))
      {

         return false;

      }

      pimage->map();

      ::copy_pixel_rows(pimage->m_pimage32, (int) uWidth, (int) uHeight, pimage->m_iScan, (const unsigned int *) pdata, (int) uStride);

      return true;

   }


   bool image_context::lock_holds_rows(unsigned int uWidth, unsigned int uHeight, unsigned int uStride, unsigned int uSize)
   {

      const unsigned long long uRow = (unsigned long long) uWidth * 4;

      if (uHeight == 0)
      {

         return true;

      }

      return uStride >= uRow && (unsigned long long) uStride * (uHeight - 1) + uRow <= uSize;

   }


   bool image_context::gif_frames_fit_budget(unsigned long long uFrames, unsigned int uWidth, unsigned int uHeight)
   {

      const unsigned long long uPixels = (unsigned long long) uWidth * uHeight;

      return uPixels == 0 || uFrames <= s_uMaxGifFrameBytes / 4 / uPixels;

   }


   void image_context::_decode_image(::image::image * pimage, ::memory & memory)
   {

      ::image::mark_failed(pimage);

      com_pointer < IWICImagingFactory > pfactory;

      pfactory.m_p = create_imaging_factory();

      if (!pfactory)
      {

         return;

      }

      com_pointer < IWICStream > pstream;

      com_pointer < IWICBitmapDecoder > pdecoder;

      if (!wic_open_decoder(pfactory.get(), memory, pstream, pdecoder))
      {

         return;

      }

      com_pointer < IWICBitmapFrameDecode > pframe;

      if (FAILED(pdecoder->GetFrame(0, pframe.out())))
      {

         return;

      }

      int iOrientation = wic_orientation(pframe.get());

      // Some decoders (Wine's JPEG one) give no metadata: the EXIF block is read directly.
      if (iOrientation < 1)
      {

         const int iExif = ::image::jpeg_exif_orientation((const unsigned char *) memory.data(), (long long) memory.size());

         iOrientation = iExif > 0 ? iExif : iOrientation;

      }

      com_pointer < IWICFormatConverter > pconverter;

      if (!wic_convert_frame(pfactory.get(), pframe.get(), pconverter))
      {

         return;

      }

      if (!copy_bitmap_source_to_image(pimage, pconverter.get(), pfactory.get()))
      {

         return;

      }

      pimage->m_iOrientation = iOrientation;

      pimage->apply_orientation(iOrientation);

      ::image::mark_loaded_with_success(pimage);

   }


   ::color::color image_context::get_gif_background_color(IWICMetadataQueryReader * preader, IWICBitmapDecoder * pdecoder, IWICImagingFactory * pfactory)
   {

      ::color::color color{ 0, 0, 0, 0 };

      wic_property propertyFlag;

      if (!propertyFlag.query(preader, L"/logscrdesc/GlobalColorTableFlag") || propertyFlag.type() != VT_BOOL || !propertyFlag.m_propvariant.boolVal)
      {

         return color;

      }

      wic_property propertyIndex;

      if (!propertyIndex.query(preader, L"/logscrdesc/BackgroundColorIndex") || propertyIndex.type() != VT_UI1)
      {

         return color;

      }

      UINT uIndex = propertyIndex.m_propvariant.bVal;

      com_pointer < IWICPalette > ppalette;

      if (FAILED(pfactory->CreatePalette(ppalette.out())) || FAILED(pdecoder->CopyPalette(ppalette.get())))
      {

         return color;

      }

      WICColor colora[256] = {};

      UINT uActual = 0;

      if (FAILED(ppalette->GetColors(256, colora, &uActual)) || uIndex >= uActual)
      {

         return color;

      }

      auto u = colora[uIndex];

      return { (unsigned char) (u >> 16), (unsigned char) (u >> 8), (unsigned char) u, (unsigned char) (u >> 24) };

   }


   void image_context::_decode_frames(::image::image * pimageCanvas, ::pointer < ::image::image_frame_array > & pframea, ::memory & memory)
   {

      com_pointer < IWICImagingFactory > pfactory;

      pfactory.m_p = create_imaging_factory();

      com_pointer < IWICStream > pstream;

      com_pointer < IWICBitmapDecoder > pdecoder;

      UINT uCount = 0;

      com_pointer < IWICMetadataQueryReader > preader;

      if (!pfactory || !wic_open_decoder(pfactory.get(), memory, pstream, pdecoder)
         || FAILED(pdecoder->GetFrameCount(&uCount)) || FAILED(pdecoder->GetMetadataQueryReader(preader.out())) || !preader)
      {

         throw ::exception(::error_failed);

      }

      unsigned short usWidth = 0;

      unsigned short usHeight = 0;

      if (!wic_query_ui2(preader.get(), L"/logscrdesc/Width", usWidth) || !wic_query_ui2(preader.get(), L"/logscrdesc/Height", usHeight))
      {

         throw ::exception(::error_failed);

      }

      // Outside input: a bounded number of frames, each of a bounded size, and all of them
      // together within the budget, since each keeps a copy of the whole screen.
      if (!is_acceptable_size(usWidth, usHeight) || uCount > s_uMaxFrames || !gif_frames_fit_budget(uCount, usWidth, usHeight))
      {

         throw ::exception(::error_failed, "GIF too large");

      }

      pframea->m_size = { usWidth, usHeight };

      pframea->m_colorBackground = get_gif_background_color(preader.get(), pdecoder.get(), pfactory.get());

      pframea->m_framea.set_size(uCount);

      ::pointer < ::image::image > pimageWork;

      for (UINT u = 0; u < uCount; u++)
      {

         auto & pframe = pframea->m_framea[u];

         if (!pframe)
         {

            pframe = ::pointer < ::image::image_frame >::adopt(new ::image::image_frame());

            if (!pframe)
            {

               throw ::no_memory();

            }

            pframe->initialize(this);

         }

         pframe->m_pimage = new_image();

         pframe->m_iFrame = u;

         if (!pimageWork)
         {

            pimageWork = new_image();

         }

         pimageWork->create(pframea->m_size, 0, false);

         pimageWork->map();

         pimageWork->clear(0);

         pimageWork->clear_flag(::e_flag_success);

         com_pointer < IWICBitmapFrameDecode > pframedecode;

         com_pointer < IWICFormatConverter > pconverter;

         if (SUCCEEDED(pdecoder->GetFrame(u, pframedecode.out()))
            && wic_convert_frame(pfactory.get(), pframedecode.get(), pconverter)
            && copy_bitmap_source_to_image(pimageWork, pconverter.get(), pfactory.get())
            && wic_gif_frame_description(pframedecode.get(), pframe))
         {

            ::image::mark_loaded(pimageWork);

         }

         if (pimageWork->has_flag(::e_flag_success))
         {

            pframe->compose(pimageCanvas, pimageWork, pframea);

         }

      }

   }


} // namespace imaging_wic
