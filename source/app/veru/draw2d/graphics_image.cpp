#include "veru/draw2d/graphics.h"
#include "veru/image/image.h"


namespace draw2d
{


   ::size_type < int > graphics::image_drawer_size()
   {

      auto size = get_size();

      return { (int) size.cx, (int) size.cy };

   }


   bool graphics::has_alpha_blend()
   {

      return (bool) m_pimageAlphaBlend;

   }


} // namespace draw2d
