#pragma once


#include "veru/object/object.h"


namespace draw2d
{


   // What draws for an element: its two unit conversions and a uniform scale. The host's own
   // conversions change nothing.
   class host :
      virtual public ::object
   {
   public:


      double m_dScaleX = 1.0;
      double m_dScaleY = 1.0;


      host();
      ~host() override;


      // Font points to pixels.
      virtual double point_to_pixel(float fValue);
      // Device-independent pixels to pixels.
      virtual double dip_to_pixel(float fValue);


   };


} // namespace draw2d
