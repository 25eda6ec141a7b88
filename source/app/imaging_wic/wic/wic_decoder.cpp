#include "imaging_wic/wic/wic_decoder.h"
#include "veru/memory/memory.h"

#include <windows.h>
#include <wincodec.h>


namespace imaging_wic
{


   bool wic_open_decoder(IWICImagingFactory * pfactory, ::memory & memory, com_pointer < IWICStream > & pstream, com_pointer < IWICBitmapDecoder > & pdecoder)
   {

      if (FAILED(pfactory->CreateStream(pstream.out())))
      {

         return false;

      }

      if (!memory.data() || memory.size() <= 0 || memory.size() > 0xFFFFFFFFLL)
      {

         return false;

      }

      if (FAILED(pstream->InitializeFromMemory((BYTE *) memory.data(), (DWORD) memory.size())))
      {

         return false;

      }

      return SUCCEEDED(pfactory->CreateDecoderFromStream(pstream.get(), nullptr, WICDecodeMetadataCacheOnLoad, pdecoder.out()));

   }


   bool wic_convert_frame(IWICImagingFactory * pfactory, IWICBitmapFrameDecode * pframe, com_pointer < IWICFormatConverter > & pconverter)
   {

      if (FAILED(pfactory->CreateFormatConverter(pconverter.out())))
      {

         return false;

      }

      return SUCCEEDED(pconverter->Initialize(pframe, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0.0, WICBitmapPaletteTypeCustom));

   }


} // namespace imaging_wic
