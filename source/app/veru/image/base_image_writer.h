#pragma once


class memory;


namespace image
{


   class image;


   // A 32-bit BMP appended to the memory: version-4 header with alpha masks, bottom row
   // first, straight colours.
   void append_bmp(::memory & memory, ::image::image * pimage);

   // A run-length encoded 32-bit TGA appended to the memory: bottom row first, straight
   // colours, packets of at most 128 pixels within a row, no footer.
   void append_tga(::memory & memory, ::image::image * pimage);


} // namespace image
