#include "led_design/wiring/marker_stamps.h"

#include "led_design/layer/offscreen_context_scope.h"
#include "led_design/layer/picture_codec.h"
#include "led_design/screen/untransformed_target.h"

#include "veru/draw2d/graphics.h"
#include "veru/draw2d/pen.h"
#include "veru/image/image.h"
#include "veru/nano2d/context.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/nano2d/paint.h"
#include "veru/nano2d/state.h"

#include <algorithm>
#include <cmath>


namespace
{



   ::draw2d::pen * current_pen(::nano2d::context * pcontext)
   {

      auto pcontext2d = dynamic_cast < ::nano2d::draw2d_context * >(pcontext);

      return pcontext2d && pcontext2d->draw2d_current_state() ? pcontext2d->draw2d_current_state()->pen.get() : nullptr;

   }


   // What else the shape's pixels follow: the pen's kind, caps, joins and alignment, opacity,
   // blending and the context's own transform, as a fresh context has them.
   bool has_fresh_stroke_state(::nano2d::context * pcontext, ::nano2d::context * pcontextFresh)
   {

      auto ppen = current_pen(pcontext);

      auto ppenFresh = current_pen(pcontextFresh);

      if (!ppen || !ppenFresh || ppen->m_etype != ppenFresh->m_etype || ppen->m_elinecapBeg != ppenFresh->m_elinecapBeg || ppen->m_elinecapEnd != ppenFresh->m_elinecapEnd
         || ppen->m_elinejoin != ppenFresh->m_elinejoin || ppen->m_epenalign != ppenFresh->m_epenalign || ppen->m_pbrush || ppenFresh->m_pbrush)
      {

         return false;

      }

      const auto & state = *pcontext->m_pstate;

      const auto & stateFresh = *pcontextFresh->m_pstate;

      return state.line_join == stateFresh.line_join && state.line_cap == stateFresh.line_cap && state.miter_limit == stateFresh.miter_limit
         && state.alpha == stateFresh.alpha && state.shape_antialias == stateFresh.shape_antialias && state.source_rgb_factor == stateFresh.source_rgb_factor
         && state.destination_rgb_factor == stateFresh.destination_rgb_factor && state.source_alpha_factor == stateFresh.source_alpha_factor
         && state.destination_alpha_factor == stateFresh.destination_alpha_factor && std::equal(std::begin(state.transform), std::end(state.transform), std::begin(stateFresh.transform));

   }


   bool same_modes(::draw2d::graphics * pgraphics1, ::draw2d::graphics * pgraphics2)
   {

      return pgraphics1->m_esmoothmode == pgraphics2->m_esmoothmode && pgraphics1->m_ealphamode == pgraphics2->m_ealphamode
         && pgraphics1->m_ecompositingquality == pgraphics2->m_ecompositingquality;

   }


} // namespace


bool marker_stamps::stamp(::nano2d::context * pcontext, ::image::image * pimageTarget, int iShape, int iSize, const ::color::color & color, float x, float y, const draw_shape & draw)
{

   auto ppen = current_pen(pcontext);

   if (!ppen || !pcontext->m_pstate || !pimageTarget || !draws_untransformed(pimageTarget) || !std::isfinite(x) || !std::isfinite(y)
      || std::fabs(x) > 1e6f || std::fabs(y) > 1e6f)
   {

      return false;

   }

   const float xFloor = std::floor(x);

   const float yFloor = std::floor(y);

   const key k{ iShape, iSize, ppen->m_dWidth, ::nano2d::argb_of(color), x - xFloor, y - yFloor };

   auto it = m_map.find(k);

   if (it == m_map.end())
   {

      if (m_map.size() >= s_iShapeLimit)
      {

         m_map.clear();

      }

      it = m_map.emplace(k, capture(pcontext, pimageTarget, k, color, draw)).first;

   }

   const auto & shape = it->second;

   if (!shape.bWhole)
   {

      return false;

   }

   pimageTarget->get_graphics()->sync();

   pimageTarget->map();

   const int xOrigin = (int) xFloor;

   const int yOrigin = (int) yFloor;

   for (const auto & run : shape.runa)
   {

      const int yPixel = yOrigin + run.y;

      const int xBegin = std::max(0, xOrigin + run.xBegin);

      const int xEnd = std::min(pimageTarget->m_size.cx, xOrigin + run.xEnd);

      if (yPixel < 0 || yPixel >= pimageTarget->m_size.cy || xBegin >= xEnd)
      {

         continue;

      }

      std::fill(pimageTarget->pixel_address(xBegin, yPixel), pimageTarget->pixel_address(xEnd, yPixel), run.uPixel);

   }

   return true;

}


// The shape drawn alone, centred in a clear picture with room for its outline's miters,
// through a fresh context of the target's kind with the caller's stroke width and colour.
marker_stamps::shape_t marker_stamps::capture(::nano2d::context * pcontext, ::image::image * pimageTarget, const key & key, const ::color::color & color, const draw_shape & draw)
{

   shape_t shape;

   const int iCentre = key.iSize + 4 + (int) std::ceil(6.0 * std::max(1.0, key.dStrokeWidth));

   if (iCentre > 512)
   {

      return shape;

   }

   auto pimage = picture_codec::create_image(pimageTarget, { 2 * iCentre, 2 * iCentre });

   if (!pimage)
   {

      return shape;

   }

   pimage->map();

   pimage->clear(0);

   {

      ::nano2d::context * pcontextShape = nullptr;

      ::offscreen_context_scope scope(pcontextShape, pimage);

      if (!has_fresh_stroke_state(pcontext, pcontextShape) || !same_modes(pimage->get_graphics(), pimageTarget->get_graphics()))
      {

         return shape;

      }

      pcontextShape->fill_color(color);

      pcontextShape->stroke_color(color);

      pcontextShape->stroke_width((float) key.dStrokeWidth);

      draw(pcontextShape, (float) iCentre + key.fx, (float) iCentre + key.fy);

   }

   if (!collect_opaque_runs(pimage, shape.runa, true))
   {

      return {};

   }

   for (auto & run : shape.runa)
   {

      run.y -= iCentre;

      run.xBegin -= iCentre;

      run.xEnd -= iCentre;

   }

   shape.bWhole = !shape.runa.empty();

   return shape;

}
