#include "led_design/screen/boxes_layer.h"
#include "led_design/layer/offscreen_context_scope.h"
#include "led_design/screen/centre_marks_stamp.h"
#include "led_design/screen/untransformed_target.h"
#include "led_design/wiring/marker_stamps.h"

#include "veru/draw2d/graphics.h"
#include "veru/image/image.h"
#include "veru/nano2d/context.h"
#include "veru/nano2d/paint.h"


void boxes_layer::draw_centre_marks(::nano2d::context * pcontext)
{

   if (m_pimageMarksTarget && stamp_centre_marks(pcontext, m_pimageMarksTarget))
   {

      return;

   }

   draw_center_circle(pcontext);

   draw_center_cross(pcontext);

}


::centre_marks_key boxes_layer::get_centre_marks_key()
{

   return { get_pixel_width(), get_pixel_height(), circle_width(), center_circle_radius(), ::nano2d::argb_of(m_colorCircle) };

}


// Drawn alone on the cleared offscreen through a context of its own, the marks' pixels are
// kept when every one is opaque (then GDI+ writes the same pixels over any background); the
// offscreen is cleared again for the layer.
void boxes_layer::keep_centre_marks(::image::image * poffscreen)
{

   const auto key = get_centre_marks_key();

   if (!m_pcentremarksstamp)
   {

      m_pcentremarksstamp = ::pointer < ::centre_marks_stamp >::adopt(new ::centre_marks_stamp());

   }

   if (m_pcentremarksstamp->holds(key))
   {

      return;

   }

   clear_offscreen_left();

   {

      ::nano2d::context * pcontextMarks = nullptr;

      ::offscreen_context_scope scope(pcontextMarks, poffscreen);

      draw_center_circle(pcontextMarks);

      draw_center_cross(pcontextMarks);

   }

   m_pcentremarksstamp->capture(key, poffscreen);

   m_pcentremarksstamp->erase(poffscreen);

}


bool boxes_layer::centre_marks_stand_apart()
{

   return m_bDrawCircle && m_pcentremarksstamp && m_pcentremarksstamp->holds(get_centre_marks_key()) && m_pcentremarksstamp->m_bWholePixels;

}


bool boxes_layer::stamp_centre_marks(::nano2d::context * pcontext, ::image::image * pimageTarget)
{

   if (!m_pcentremarksstamp || !m_pcentremarksstamp->holds(get_centre_marks_key()) || !m_pcentremarksstamp->m_bWholePixels || !draws_untransformed(pimageTarget))
   {

      return false;

   }

   pimageTarget->get_graphics()->sync();

   m_pcentremarksstamp->stamp(pimageTarget);

   // What later steps inherit from the marks' drawing.
   pcontext->stroke_color(m_colorCircle);

   pcontext->stroke_width((float) circle_width());

   pcontext->begin_path();

   return true;

}


bool boxes_layer::stamp_marker(::nano2d::context * pcontext, int iShape, int iSize, const ::color::color & color, float x, float y, const std::function < void(::nano2d::context *, float, float) > & draw)
{

   if (!m_pimageMarksTarget)
   {

      return false;

   }

   if (!m_pmarkerstamps)
   {

      m_pmarkerstamps = ::pointer < ::marker_stamps >::adopt(new ::marker_stamps());

   }

   return m_pmarkerstamps->stamp(pcontext, m_pimageMarksTarget, iShape, iSize, color, x, y, draw);

}
