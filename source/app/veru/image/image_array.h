#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/geometry/size_type.h"
#include "veru/matter/matter.h"


class payload;


namespace image
{


   class image;


   // One picture cut into a grid of equally sized cells, kept row by row from the top.
   class image_array :
      virtual public ::matter
   {
   public:


      ::pointer_array < ::image::image > m_imagea;


      image_array();
      ~image_array() override;


      // Cells are appended: a second call adds further cells. A negative cell width or height
      // is the natural one (the source's divided by the columns or rows).
      virtual bool load_grid(::particle * pparticleCreator, const ::size_type < int > & size, const ::payload & payloadSource, int iColumns, int iRows, bool bFlagA = false, bool bFlagB = false);
      virtual bool load_grid_natural(::particle * pparticleCreator, const ::payload & payloadSource, int iColumns, int iRows, bool bFlagA = false, bool bFlagB = false);


   };


} // namespace image
