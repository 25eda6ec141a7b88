#include "veru/draw2d/host.h"


namespace draw2d
{


   host::host() = default;


   host::~host() = default;


   double host::point_to_pixel(float fValue)
   {

      return fValue;

   }


   double host::dip_to_pixel(float fValue)
   {

      return fValue;

   }


} // namespace draw2d
