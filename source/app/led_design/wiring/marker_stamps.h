#pragma once


#include "led_design/screen/opaque_runs.h"
#include "veru/color/color.h"
#include "veru/object/particle.h"

#include <functional>
#include <map>
#include <tuple>
#include <vector>


namespace image { class image; }
namespace nano2d { class context; }


// Port markers are a few shapes repeated at many places: each shape is drawn once on a
// picture of its own and its pixels are written at every place it comes again. Only shapes
// whose pixels are all opaque or clear are kept (then writing equals drawing over anything),
// and only under a context state and target that draw them as the picture did.
class marker_stamps :
   virtual public ::particle
{
public:


   // Draws the shape with its centre at the given point, on the context it is handed.
   using draw_shape = std::function < void(::nano2d::context * pcontext, float x, float y) >;


   struct key
   {
      int iShape;
      int iSize;
      double dStrokeWidth;
      unsigned int uColor;
      // Where the centre falls inside its pixel.
      float fx;
      float fy;
      bool operator < (const key & k) const
      {
         return std::tie(iShape, iSize, dStrokeWidth, uColor, fx, fy) < std::tie(k.iShape, k.iSize, k.dStrokeWidth, k.uColor, k.fx, k.fy);
      }
   };


   struct shape_t
   {
      bool bWhole = false;
      // Places relative to the shape's origin.
      std::vector < ::opaque_run > runa;
   };


   static constexpr ::size_t s_iShapeLimit = 256;


   std::map < key, shape_t > m_map;


   // False when the shape must be drawn through the context (nothing was written).
   bool stamp(::nano2d::context * pcontext, ::image::image * pimageTarget, int iShape, int iSize, const ::color::color & color, float x, float y, const draw_shape & draw);


protected:


   shape_t capture(::nano2d::context * pcontext, ::image::image * pimageTarget, const key & key, const ::color::color & color, const draw_shape & draw);


};
