#include "led_design/document/layer_placement.h"

#include "led_design/layer/app_layer.h"
#include "led_design/layer/offscreen_context_scope.h"
#include "led_design/layer/picture_codec.h"
#include "veru/draw2d/graphics.h"
#include "veru/image/image.h"
#include "veru/nano2d/context.h"
#include "veru/nano2d/paint.h"

#include <algorithm>
#include <climits>
#include <cmath>


void paint_placed_layer(::nano2d::context * pcontext, ::app_layer * player, const ::point_type < int > & pointOrigin)
{

   auto x = (float) (player->m_iOffsetX - pointOrigin.x);

   auto y = (float) (player->m_iOffsetY - pointOrigin.y);

   auto w = (float) player->get_pixel_width();

   auto h = (float) player->get_pixel_height();

   pcontext->save();

   pcontext->translate(x, y);

   pcontext->rotate(player->m_fRotation);

   pcontext->translate(-x, -y);

   auto paint = pcontext->image_pattern_from_image(x, y, w, h, 0.f, 1.f, player->m_pimageOffscreen);

   pcontext->begin_path();

   pcontext->rect(x, y, w, h);

   pcontext->fill_paint(paint);

   pcontext->fill();

   pcontext->restore();

}


void placed_layer_corners(::app_layer * player, double * px, double * py)
{

   // The drawing context turns by the float angle in double precision.
   const double c = std::cos((double) player->m_fRotation);

   const double s = std::sin((double) player->m_fRotation);

   const double w = (double) player->get_pixel_width();

   const double h = (double) player->get_pixel_height();

   const double daX[] = { 0.0, w, w, 0.0 };

   const double daY[] = { 0.0, 0.0, h, h };

   for (int i = 0; i < 4; i++)
   {

      px[i] = (double) player->m_iOffsetX + daX[i] * c - daY[i] * s;

      py[i] = (double) player->m_iOffsetY + daX[i] * s + daY[i] * c;

   }

}


::rectangle_type < int > placed_layer_bounds(::app_layer * player)
{

   double x[4];

   double y[4];

   placed_layer_corners(player, x, y);

   auto bound = [](double d) { return (int) std::clamp(d, (double) INT_MIN, (double) INT_MAX); };

   return { bound(std::floor(*std::min_element(x, x + 4))), bound(std::floor(*std::min_element(y, y + 4))),
      bound(std::ceil(*std::max_element(x, x + 4))), bound(std::ceil(*std::max_element(y, y + 4))) };

}


::pointer < ::image::image > placed_layer_picture(::app_layer * player, const ::rectangle_type < int > & rectangleBounds)
{

   auto pimage = picture_codec::create_image(player, rectangleBounds.size());

   if (!pimage || !player->m_pimageOffscreen)
   {

      return {};

   }

   pimage->map();

   pimage->clear(0);

   {

      ::nano2d::context * pcontext = nullptr;

      offscreen_context_scope scope(pcontext, pimage);

      paint_placed_layer(pcontext, player, rectangleBounds.top_left());

   }

   pimage->map();

   return pimage;

}
