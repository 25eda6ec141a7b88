#pragma once


struct IWICBitmapFrameEncode;
namespace image { class image; }


namespace imaging_wic
{


   enum enum_strip_pixels
   {
      e_strip_pixels_bgra,
      e_strip_pixels_bgr,
      // The premultiplied colours, alpha dropped: what the picture shows over black.
      e_strip_pixels_bgr_over_black,
   };


   // Hands the image's rows to the frame in strips: straight colours as 32bppBGRA or as
   // 24bppBGR with alpha dropped, or the colours over black as 24bppBGR. Opaque 32-bit strips
   // go straight from the image; the others pass through one strip buffer, so no copy of the
   // whole picture is made.
   bool write_pixel_strips(IWICBitmapFrameEncode * pframe, ::image::image * pimage, enum_strip_pixels epixels);


} // namespace imaging_wic
