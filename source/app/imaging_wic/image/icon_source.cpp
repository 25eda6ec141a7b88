#include "imaging_wic/image/icon_source.h"
#include "imaging_wic/image/image_context.h"
#include "imaging_wic/wic/com_pointer.h"
#include "imaging_wic/wic/wic_decoder.h"
#include "veru/factory/construct.h"
#include "veru/file/file_context.h"
#include "veru/image/image.h"
#include "veru/platform/application.h"

#include <windows.h>
#include <wincodec.h>


namespace imaging_wic
{


   icon_source::icon_source() = default;


   icon_source::~icon_source() = default;


   void icon_source::load_icon_file(const ::string & strPath)
   {

      m_memory = {};

      m_sizeaFrame.set_size(0);

      auto pfilecontext = m_pcontext ? m_pcontext->get_file_context() : nullptr;

      if (!pfilecontext)
      {

         return;

      }

      m_memory = pfilecontext->read_whole_file(::file::path(strPath));

      list_frames();

   }


   void icon_source::list_sizes(::array < ::size_type < int > > & sizea)
   {

      sizea = m_sizeaFrame;

   }


   ::pointer < ::image::image > icon_source::render(const ::size_type < int > & size)
   {

      int iFrame = frame_for(size);

      if (iFrame < 0 || size.cx <= 0 || size.cy <= 0)
      {

         return {};

      }

      com_pointer < IWICImagingFactory > pfactory;

      pfactory.m_p = ::imaging_wic::image_context::create_imaging_factory();

      com_pointer < IWICStream > pstream;

      com_pointer < IWICBitmapDecoder > pdecoder;

      com_pointer < IWICBitmapFrameDecode > pframe;

      if (!pfactory || !wic_open_decoder(pfactory.get(), m_memory, pstream, pdecoder) || FAILED(pdecoder->GetFrame((UINT) iFrame, pframe.out())))
      {

         return {};

      }

      IWICBitmapSource * psource = pframe.get();

      com_pointer < IWICBitmapScaler > pscaler;

      if (m_sizeaFrame[iFrame] != size)
      {

         if (FAILED(pfactory->CreateBitmapScaler(pscaler.out()))
            || FAILED(pscaler->Initialize(pframe.get(), (UINT) size.cx, (UINT) size.cy, WICBitmapInterpolationModeFant)))
         {

            return {};

         }

         psource = pscaler.get();

      }

      com_pointer < IWICFormatConverter > pconverter;

      if (FAILED(pfactory->CreateFormatConverter(pconverter.out()))
         || FAILED(pconverter->Initialize(psource, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0.0, WICBitmapPaletteTypeCustom)))
      {

         return {};

      }

      ::pointer < ::image::image > pimage;

      ::factory::__øconstruct(this, factory_map(), pimage);

      if (!pimage || !::imaging_wic::image_context::copy_bitmap_source_to_image(pimage, pconverter.get(), pfactory.get()))
      {

         return {};

      }

      return pimage;

   }


   void icon_source::list_frames()
   {

      com_pointer < IWICImagingFactory > pfactory;

      pfactory.m_p = ::imaging_wic::image_context::create_imaging_factory();

      com_pointer < IWICStream > pstream;

      com_pointer < IWICBitmapDecoder > pdecoder;

      UINT uFrames = 0;

      if (!pfactory || !wic_open_decoder(pfactory.get(), m_memory, pstream, pdecoder) || FAILED(pdecoder->GetFrameCount(&uFrames)))
      {

         return;

      }

      for (UINT u = 0; u < uFrames && u < ::imaging_wic::image_context::s_uMaxFrames; u++)
      {

         com_pointer < IWICBitmapFrameDecode > pframe;

         UINT uWidth = 0;

         UINT uHeight = 0;

         if (FAILED(pdecoder->GetFrame(u, pframe.out())) || FAILED(pframe->GetSize(&uWidth, &uHeight)))
         {

            m_sizeaFrame.set_size(0);

            return;

         }

         m_sizeaFrame.add({ (int) uWidth, (int) uHeight });

      }

   }


   int icon_source::frame_for(const ::size_type < int > & size) const
   {

      int iLargest = -1;

      for (int i = 0; i < (int) m_sizeaFrame.size(); i++)
      {

         if (m_sizeaFrame[i] == size)
         {

            return i;

         }

         if (iLargest < 0 || m_sizeaFrame[i].cx > m_sizeaFrame[iLargest].cx)
         {

            iLargest = i;

         }

      }

      return iLargest;

   }


} // namespace imaging_wic
