#pragma once


#include "veru/geometry/rectangle_type.h"

#include <vector>


namespace image { class image; }


namespace nanoui
{


   // The pixels a widget drew in a frame, with what they show summed up in a signature: a
   // later partial frame that would draw the widget again unchanged puts them back instead.
   // Which pixels are the widget's is learnt as it draws: over a clear rectangle, whose
   // pixels it leaves clear are those of what lies under it.
   class kept_picture
   {
   public:


      // In the frame's pixels; empty: nothing kept.
      ::rectangle_type < int > m_rectangle;
      unsigned long long m_uSignature = 0;
      // Clear (0) where the widget drew nothing.
      std::vector < unsigned int > m_pixels;
      std::vector < unsigned int > m_pixelsUnder;


      bool is_kept(const ::rectangle_type < int > & rectangle, unsigned long long uSignature) const;
      // Takes what lies under the rectangle and clears it for the widget to draw on; false
      // when the rectangle leaves the frame.
      bool begin(::image::image * pimage, const ::rectangle_type < int > & rectangle);
      // Puts back what lies under where the widget drew nothing and keeps what it drew; false
      // when it drew a pixel only in part, which then has to be drawn again over what lies
      // under it, put back whole.
      bool finish(::image::image * pimage, unsigned long long uSignature);
      // Writes the kept pixels of the widget back into the frame where they meet the
      // rectangles.
      void put_back(::image::image * pimage, const std::vector < ::rectangle_type < int > > & rectangles) const;
      void drop();


   };


} // namespace nanoui
