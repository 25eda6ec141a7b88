#pragma once


#include "veru/object/particle.h"

#include <vector>


namespace image { class image; }


// The centre marks' own pixels, kept as runs: a layer drawn again with the same marks
// writes them instead of stroking them across the whole raster once more.
class centre_marks_stamp :
   virtual public ::particle
{
public:


   // Everything the marks' pixels follow.
   struct key_t
   {
      int iWidth = 0;
      int iHeight = 0;
      int iLineWidth = 0;
      int iRadius = 0;
      unsigned int uColor = 0;
      bool operator == (const key_t &) const = default;
   };


   struct run_t
   {
      int y;
      int xBegin;
      int xEnd;
      unsigned int uPixel;
   };


   key_t m_key;
   bool m_bCaptured = false;
   // Every touched pixel was opaque, so writing it back equals drawing it on any background.
   bool m_bWholePixels = false;
   std::vector < run_t > m_runa;


   bool holds(const key_t & key) const;
   // From a cleared image the marks alone were drawn on.
   void capture(const key_t & key, ::image::image * pimage);
   void stamp(::image::image * pimage) const;


};
