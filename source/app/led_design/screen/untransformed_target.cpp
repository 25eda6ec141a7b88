#include "led_design/screen/untransformed_target.h"

#include "veru/draw2d/graphics.h"
#include "veru/geometry/matrix.h"
#include "veru/image/image.h"


bool draws_untransformed(::image::image * pimage)
{

   auto pgraphics = pimage ? pimage->get_graphics() : nullptr;

   ::geometry2d::matrix matrix;

   const ::geometry2d::matrix identity;

   return pgraphics && pgraphics->get_os_matrix(matrix)
      && matrix.m11 == identity.m11 && matrix.m12 == identity.m12 && matrix.m13 == identity.m13
      && matrix.m21 == identity.m21 && matrix.m22 == identity.m22 && matrix.m23 == identity.m23
      && matrix.m31 == identity.m31 && matrix.m32 == identity.m32 && matrix.m33 == identity.m33;

}
