#pragma once


namespace image
{


   class image;


   // The row with its colours divided by alpha (straight), blue, green, red, alpha.
   void straight_row(unsigned int * pTarget, const unsigned int * pSource, int iCount);

   // The row itself when every pixel is opaque, else its straight copy in the scratch row
   // (room for iCount pixels).
   const unsigned int * straight_row_of(const unsigned int * pRow, int iCount, unsigned int * pScratch);

   // The row with red and blue exchanged: red, green, blue, alpha in memory.
   void red_first_row(unsigned int * pTarget, const unsigned int * pSource, int iCount);

   // The row's straight colours in red, green, blue, alpha order.
   void straight_red_first_row(unsigned int * pTarget, const unsigned int * pSource, int iCount);

   bool has_translucent_pixel(const unsigned int * pRow, int iCount);

   bool has_translucent_pixel(::image::image * pimage);


} // namespace image
