#include "led_design/screen/boxes_layer.h"
#include "led_design/screen/base_pixels.h"
#include "led_design/screen/untransformed_target.h"

#include "veru/draw2d/graphics.h"
#include "veru/image/image.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/nano2d/paint.h"

#include <algorithm>
#include <string>
#include <vector>


namespace
{


   void append_value(std::string & str, double d)
   {

      str += std::to_string(d);

      str += ',';

   }


   void append_colors(std::string & str, const ::color_array & colora)
   {

      for (auto & color : colora)
      {

         append_value(str, (double) ::nano2d::argb_of(color));

      }

      str += ';';

   }


   // Everything the cabinets, grid, names and centre marks are drawn from; marks kept apart
   // from the base are not part of it.
   std::string base_key(::boxes_layer & layer, ::nano2d::context * pcontext, bool bMarksApart)
   {

      std::string str;

      for (double d : { (double) layer.get_pixel_width(), (double) layer.get_pixel_height(), (double) layer.m_iBoxWidth, (double) layer.m_iBoxHeight,
         (double) layer.m_iColumns, (double) layer.m_iRows, (double) layer.m_iHalfColumns, (double) layer.m_bDrawBoxes, (double) layer.m_bDrawGrid,
         (double) layer.m_bDrawBoxesNames, (double) layer.m_iGridWidth, (double) ::nano2d::argb_of(layer.m_colorBoxBorder),
         (double) (layer.m_fRotation == 0.0f), (double) ::nano2d::argb_of(layer.m_colorBoxesNames), (double) layer.boxes_names_font_size(),
         (double) layer.m_bBoxesNamesReverse })
      {

         append_value(str, d);

      }

      if (bMarksApart)
      {

         str += "marks apart;";

      }
      else
      {

         for (double d : { (double) layer.m_bDrawCircle, (double) layer.circle_width(), (double) layer.center_circle_radius(), (double) ::nano2d::argb_of(layer.m_colorCircle) })
         {

            append_value(str, d);

         }

      }

      append_colors(str, layer.m_coloraBox);

      append_colors(str, layer.m_coloraBoxTint);

      std::vector < unsigned int > uaExcluded(layer.m_setExcludeBoxes.begin(), layer.m_setExcludeBoxes.end());

      std::sort(uaExcluded.begin(), uaExcluded.end());

      for (auto u : uaExcluded)
      {

         append_value(str, (double) u);

      }

      // The names' faces come from the drawing context's fonts.
      auto pcontext2d = dynamic_cast < ::nano2d::draw2d_context * >(pcontext);

      str += std::to_string((unsigned long long) (pcontext2d ? pcontext2d->m_pfontsink.get() : nullptr));

      return str;

   }


} // namespace


// A kept base is copied over the whole offscreen: clearing it first would be wasted. A base
// drawn anew over the offscreen of the last draw leaves the clearing to its first step, which
// writing opaque cabinets directly does on the way.
::pointer < ::image::image > boxes_layer::offscreen_for_base(::nano2d::context * pcontext, int iWidth, int iHeight)
{

   m_bOffscreenToClear = false;

   auto poffscreen = m_pimageOffscreen;

   if (!poffscreen || poffscreen->m_size != ::size_type < int > { iWidth, iHeight } || !draws_untransformed(poffscreen))
   {

      return prepare_offscreen(iWidth, iHeight);

   }

   auto poffscreenReused = reuse_offscreen(iWidth, iHeight);

   m_bOffscreenToClear = poffscreenReused && !(m_pbasepixels && m_pbasepixels->holds(base_key(*this, pcontext, centre_marks_stand_apart()), poffscreen));

   return poffscreenReused;

}


void boxes_layer::clear_offscreen_left()
{

   if (!m_bOffscreenToClear)
   {

      return;

   }

   m_bOffscreenToClear = false;

   if (m_pimageOffscreen)
   {

      m_pimageOffscreen->get_graphics()->sync();

      m_pimageOffscreen->map();

      m_pimageOffscreen->clear(0);

   }

}


void boxes_layer::draw_base(::nano2d::context * pcontext)
{

   auto pimage = m_pimageMarksTarget;

   if (!pimage || !draws_untransformed(pimage))
   {

      clear_offscreen_left();

      draw_base_steps(pcontext);

      return;

   }

   const bool bMarksApart = centre_marks_stand_apart();

   const auto strKey = base_key(*this, pcontext, bMarksApart);

   if (!m_pbasepixels)
   {

      m_pbasepixels = ::pointer < ::base_pixels >::adopt(new ::base_pixels());

   }

   pimage->get_graphics()->sync();

   if (m_pbasepixels->holds(strKey, pimage))
   {

      m_pbasepixels->restore(pimage);

      m_bOffscreenToClear = false;

      leave_base_state(pcontext);

   }
   else
   {

      draw_base_steps(pcontext, !bMarksApart);

      pimage->get_graphics()->sync();

      m_pbasepixels->keep(strKey, pimage);

   }

   if (bMarksApart)
   {

      draw_centre_marks(pcontext);

   }

}


// What later steps find in the context after the base steps drew. They set their fill
// colours and text settings before they use them; the stroke width the markers' outlines
// take is the one the grid or the marks left.
void boxes_layer::leave_base_state(::nano2d::context * pcontext)
{

   if (m_bDrawGrid)
   {

      if (m_fRotation == 0.0f)
      {

         if (m_iGridWidth > 0)
         {

            pcontext->fill_color(m_colorBoxBorder);

         }

      }
      else
      {

         pcontext->begin_path();

         pcontext->stroke_color(m_colorBoxBorder);

         pcontext->stroke_width((float) m_iGridWidth);

      }

   }

   if (m_bDrawBoxesNames)
   {

      pcontext->fill_color(m_colorBoxesNames);

      pcontext->font_size((float) names_drawn_font_size(pcontext));

      pcontext->font_face(LAYER_FONT_FACE);

      pcontext->text_align(e_label_align_centre | e_label_align_middle);

   }

   if (m_bDrawCircle)
   {

      pcontext->stroke_color(m_colorCircle);

      pcontext->stroke_width((float) circle_width());

   }

   pcontext->begin_path();

}
