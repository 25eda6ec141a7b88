#pragma once


struct IWICBitmapFrameEncode;
namespace image { class image; }


namespace imaging_wic
{


   // Hands the image's rows to the frame in strips of straight colours: 32bppBGRA, or
   // 24bppBGR with alpha dropped. Opaque 32-bit strips go straight from the image; the
   // others pass through one strip buffer, so no copy of the whole picture is made.
   bool write_pixel_strips(IWICBitmapFrameEncode * pframe, ::image::image * pimage, bool bBgr24);


} // namespace imaging_wic
