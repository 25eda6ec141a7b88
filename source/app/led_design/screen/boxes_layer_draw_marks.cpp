#include "led_design/screen/boxes_layer.h"
#include "led_design/layer/offscreen_context_scope.h"
#include "led_design/screen/centre_marks_stamp.h"

#include "veru/draw2d/graphics.h"
#include "veru/geometry/matrix.h"
#include "veru/image/image.h"
#include "veru/nano2d/context.h"


namespace
{


   bool is_identity(const ::geometry2d::matrix & matrix)
   {

      const ::geometry2d::matrix identity;

      return matrix.m11 == identity.m11 && matrix.m12 == identity.m12 && matrix.m13 == identity.m13
         && matrix.m21 == identity.m21 && matrix.m22 == identity.m22 && matrix.m23 == identity.m23
         && matrix.m31 == identity.m31 && matrix.m32 == identity.m32 && matrix.m33 == identity.m33;

   }


   unsigned int color_key(const ::color::color & color)
   {

      return ((unsigned int) color.m_uchAlpha << 24) | ((unsigned int) color.m_uchRed << 16) | ((unsigned int) color.m_uchGreen << 8) | color.m_uchBlue;

   }


} // namespace


void boxes_layer::draw_centre_marks(::nano2d::context * pcontext)
{

   if (m_pimageMarksTarget && stamp_centre_marks(pcontext, m_pimageMarksTarget))
   {

      return;

   }

   draw_center_circle(pcontext);

   draw_center_cross(pcontext);

}


// The marks are drawn once on a cleared image of the layer's size through a context like the
// layer's own; their pixels are kept when every one is opaque (then GDI+ writes the same
// pixels over any background) and written back while nothing they follow changes.
bool boxes_layer::stamp_centre_marks(::nano2d::context * pcontext, ::image::image * pimageTarget)
{

   auto pgraphicsTarget = pimageTarget->get_graphics();

   ::geometry2d::matrix matrix;

   if (!pgraphicsTarget || !pgraphicsTarget->get_os_matrix(matrix) || !is_identity(matrix))
   {

      return false;

   }

   const ::centre_marks_stamp::key_t key{ get_pixel_width(), get_pixel_height(), m_iCircleWidth, center_circle_radius(), color_key(m_colorCircle) };

   if (!m_pcentremarksstamp)
   {

      m_pcentremarksstamp = ::pointer < ::centre_marks_stamp >::adopt(new ::centre_marks_stamp());

   }

   if (!m_pcentremarksstamp->holds(key))
   {

      auto pimage = create_image({ key.iWidth, key.iHeight });

      if (!pimage)
      {

         return false;

      }

      pimage->get_graphics()->set_alpha_mode(::draw2d::e_alpha_mode_blend);

      pimage->map();

      pimage->clear(0);

      {

         ::nano2d::context * pcontextMarks = nullptr;

         ::offscreen_context_scope scope(pcontextMarks, pimage);

         draw_center_circle(pcontextMarks);

         draw_center_cross(pcontextMarks);

      }

      m_pcentremarksstamp->capture(key, pimage);

   }

   if (!m_pcentremarksstamp->m_bWholePixels)
   {

      return false;

   }

   pgraphicsTarget->sync();

   m_pcentremarksstamp->stamp(pimageTarget);

   // What later steps inherit from the marks' drawing.
   pcontext->stroke_color(m_colorCircle);

   pcontext->stroke_width((float) m_iCircleWidth);

   pcontext->begin_path();

   return true;

}
