#pragma once


#include "led_design/screen/opaque_runs.h"
#include "veru/object/particle.h"

#include <vector>


namespace image { class image; }


// Everything the centre marks' pixels follow.
struct centre_marks_key
{
   int iWidth = 0;
   int iHeight = 0;
   int iLineWidth = 0;
   int iRadius = 0;
   unsigned int uColor = 0;
   bool operator == (const centre_marks_key &) const = default;
};


// The centre marks' own pixels, kept as runs: a layer drawn again with the same marks
// writes them instead of stroking them across the whole raster once more.
class centre_marks_stamp :
   virtual public ::particle
{
public:


   ::centre_marks_key m_key;
   bool m_bCaptured = false;
   // Some pixels were drawn and every one opaque, so writing them back equals drawing them
   // on any background.
   bool m_bWholePixels = false;
   std::vector < ::opaque_run > m_runa;


   bool holds(const ::centre_marks_key & key) const;
   // Marks of the same shape in another opaque colour cover the same pixels, each of that
   // colour: the runs take it. False (nothing changed) when that cannot be told.
   bool recolour(const ::centre_marks_key & key);
   // From a cleared image the marks alone were drawn on.
   void capture(const ::centre_marks_key & key, ::image::image * pimage);
   void stamp(::image::image * pimage) const;
   // The image the marks were captured from cleared again: only their runs where they are
   // all its drawn pixels, for an 8K raster's marks cover a small part of it.
   void erase(::image::image * pimage) const;


};
