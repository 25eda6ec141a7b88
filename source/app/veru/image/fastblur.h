#pragma once


#include "veru/memory/memory.h"
#include "veru/object/object.h"

#include <vector>


namespace image
{


   class image;


   // A box blur of a fixed size and radius, run in place on all four bytes of each pixel;
   // one pass is a horizontal then a vertical window of 2r + 1 pixels, clipped at the edges.
   class fastblur :
      virtual public ::object
   {
   public:


      int m_cx = 0;
      int m_cy = 0;
      int m_iRadius = 0;
      // Entry i is i / (2r + 1): the average of a full window by one lookup.
      ::memory m_memoryDivision;
      // One 32-bit element per pixel of the prepared size.
      ::memory m_memoryBuffer;


      fastblur();
      ~fastblur() override;


      // Any value of 0 or less throws (status -2); the same three values as last time do nothing;
      // a size that cannot be allocated throws no_memory and keeps the previous set-up.
      virtual void initialize(int iWidth, int iHeight, int iRadius);
      // The image must have the initialized size; other images are left alone.
      virtual void blur(::image::image * pimage);


   protected:


      std::vector < unsigned char > m_uchaLine;

      void blur_line(unsigned char * pLine, int iCount, long long iStep);


   };


} // namespace image
