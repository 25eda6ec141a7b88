#pragma once


#include "imaging_wic/wic/com_pointer.h"


class memory;
struct IWICImagingFactory;
struct IWICStream;
struct IWICBitmapDecoder;
struct IWICBitmapFrameDecode;
struct IWICFormatConverter;


namespace imaging_wic
{


   // A decoder over the bytes (kept by the stream, which must outlive it); false when none fits.
   bool wic_open_decoder(IWICImagingFactory * pfactory, ::memory & memory, com_pointer < IWICStream > & pstream, com_pointer < IWICBitmapDecoder > & pdecoder);
   // The frame as premultiplied 32-bit BGRA.
   bool wic_convert_frame(IWICImagingFactory * pfactory, IWICBitmapFrameDecode * pframe, com_pointer < IWICFormatConverter > & pconverter);


} // namespace imaging_wic
