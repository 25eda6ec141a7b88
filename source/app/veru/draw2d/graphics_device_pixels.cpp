#include "veru/draw2d/graphics.h"

#include "veru/collection/pointer_array.h"
#include "veru/draw2d/clip_item.h"
#include "veru/geometry/matrix.h"
#include "veru/image/image.h"
#include "veru/image/image_drawing.h"


namespace draw2d
{


   void graphics::draw_opaque_picture(::image::image * pimage, const ::point_type < int > & point)
   {

      ::geometry2d::matrix matrix;

      const bool bMatrix = get_os_matrix(matrix);

      // Device pixels: drawn without the world transform; the clip stays where it is.
      set_os_matrix({});

      ::image::image_drawing imagedrawing;

      imagedrawing.m_pimagesource = pimage;

      imagedrawing.m_rectangleTarget = { (double) point.x, (double) point.y, (double) (point.x + pimage->m_size.cx), (double) (point.y + pimage->m_size.cy) };

      draw_image_raw(imagedrawing);

      if (bMatrix)
      {

         set_os_matrix(matrix);

      }

   }


   bool graphics::clip_to_device_rectangle(const ::rectangle_type < int > & rectangle)
   {

      ::geometry2d::matrix matrix;

      if (!get_os_matrix(matrix))
      {

         return false;

      }

      set_os_matrix({});

      reset_clip();

      // As a frame's clip is made: a clip of that kind reads back as the rectangle it is.
      ::pointer_array < ::draw2d::clip_item > clipitema;

      clipitema.add(::pointer < ::draw2d::clip_item >::adopt(new ::draw2d::clip_rectangle(rectangle)));

      intersect_clip(clipitema);

      set_os_matrix(matrix);

      return true;

   }


   ::image::image * graphics::in_place_pixels(::string &)
   {

      return nullptr;

   }


} // namespace draw2d
