#pragma once


#include "veru/draw2d/region.h"


namespace draw2d_gdiplus
{


   // The GDI+ region; its native region comes with clipping.
   class region :
      virtual public ::draw2d::region
   {
   public:


      region();
      ~region() override;


   };


} // namespace draw2d_gdiplus
