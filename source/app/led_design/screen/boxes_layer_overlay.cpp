#include "led_design/screen/boxes_layer.h"
#include "led_design/screen/fitting_font_size.h"
#include "led_design/screen/measurement_text.h"
#include "led_design/wiring/box_walk.h"

#include "veru/nano2d/context.h"
#include "veru/string/number_text.h"
#include "veru/string_array/string_array.h"

#include <algorithm>
#include <climits>
#include <string>


void boxes_layer::draw_center_cross(::nano2d::context * pcontext)
{

   pcontext->stroke_color(m_colorCircle);

   pcontext->stroke_width((float) circle_width());

   const int w = get_pixel_width();

   const int h = get_pixel_height();

   const int cx = w / 2;

   const int cy = h / 2;

   pcontext->begin_path();

   for (int x = 0; x < w + 5; x += 10)
   {

      pcontext->move_to((float) x, (float) cy);

      pcontext->line_to((float) (x + 5), (float) cy);

   }

   pcontext->stroke();

   pcontext->begin_path();

   for (int y = 0; y < h + 5; y += 10)
   {

      pcontext->move_to((float) cx, (float) y);

      pcontext->line_to((float) cx, (float) (y + 5));

   }

   pcontext->stroke();

}


int boxes_layer::circle_width() const
{

   return std::clamp(m_iCircleWidth, 0, MAXIMUM_CABINET_PIXELS);

}


int boxes_layer::center_circle_radius()
{

   const int c = circle_width();

   const int m = std::min(get_pixel_width(), get_pixel_height());

   return (m / 2 - c / 2) / 2;

}


void boxes_layer::draw_center_circle(::nano2d::context * pcontext)
{

   const float w = (float) get_pixel_width();

   const float h = (float) get_pixel_height();

   pcontext->begin_path();

   pcontext->stroke_color(m_colorCircle);

   pcontext->stroke_width((float) circle_width());

   pcontext->circle(w * 0.5f, h * 0.5f, (float) center_circle_radius());

   pcontext->stroke();

   pcontext->begin_path();

   pcontext->move_to(0.0f, 0.0f);

   pcontext->line_to(w, h);

   pcontext->stroke();

   pcontext->begin_path();

   pcontext->move_to(w, 0.0f);

   pcontext->line_to(0.0f, h);

   pcontext->stroke();

}


namespace
{


   // Along one axis: the margin in from the low or high edge, or the middle.
   int anchor_along(int iAlign, int iLow, int iHigh, int iMiddle, int iExtent, int iMargin)
   {

      if (iAlign & iLow)
      {

         return iMargin;

      }

      if (iAlign & iHigh)
      {

         return iExtent - iMargin;

      }

      if (iAlign & iMiddle)
      {

         return iExtent / 2;

      }

      return 0;

   }


} // namespace


::point_type < int > boxes_layer::label_anchor(int iAlign)
{

   return
   {
      anchor_along(iAlign, e_label_align_left, e_label_align_right, e_label_align_centre, get_pixel_width(), LABEL_MARGIN_X),
      anchor_along(iAlign, e_label_align_top, e_label_align_bottom, e_label_align_middle, get_pixel_height(), LABEL_MARGIN_Y)
   };

}


void boxes_layer::draw_anchored_label(::nano2d::context * pcontext, int iOffsetY, const ::string & strText, const ::color::color & colorText, const ::color::color & colorBox, const ::string & strFontFace, int iFontSize, int iAlign)
{

   const auto pointAnchor = label_anchor(iAlign);

   const float x = (float) pointAnchor.x;

   const float y = (float) (pointAnchor.y + iOffsetY);

   pcontext->font_size((float) iFontSize);

   pcontext->font_face(strFontFace);

   pcontext->text_align(iAlign);

   float fa[4] = {};

   pcontext->text_bounds(x, y, strText, fa);

   pcontext->begin_path();

   pcontext->rect(fa[0], fa[1], fa[2] - fa[0], fa[3] - fa[1]);

   pcontext->fill_color(colorBox);

   pcontext->fill();

   pcontext->fill_color(colorText);

   pcontext->stroke_color(colorText);

   pcontext->text(x, y, strText);

}


int boxes_layer::names_drawn_font_size(::nano2d::context * pcontext)
{

   const int iSize = boxes_names_font_size();

   if (iSize < 1 || m_iColumns < 1 || m_iRows < 1)
   {

      return iSize;

   }

   // No name is wider than its most letters in the widest capital and its most digits.
   const bool bReverse = m_bBoxesNamesReverse != 0;

   const int iLetters = (bReverse ? m_iRows - 1 : m_iColumns - 1) / 26 + 1;

   const int iDigits = (int) ::number_text(bReverse ? m_iColumns : m_iRows).length();

   ::string_array straWidest;

   straWidest.add((std::string((size_t) iLetters, 'W') + std::string((size_t) iDigits, '0')).c_str());

   return fitting_font_size(pcontext, LAYER_FONT_FACE, iSize, straWidest, m_iBoxWidth, INT_MAX);

}


void boxes_layer::_draw_boxes_names(::nano2d::context * pcontext)
{

   pcontext->fill_color(m_colorBoxesNames);

   pcontext->font_size((float) names_drawn_font_size(pcontext));

   pcontext->font_face(LAYER_FONT_FACE);

   pcontext->text_align(e_label_align_centre | e_label_align_middle);

   const bool bReverse = m_bBoxesNamesReverse != 0;

   for_each_box([&](float fLeft, float fTop, float fRight, float fBottom, unsigned short uColumn, unsigned short uRow, int)
   {

      pcontext->text((fLeft + fRight) / 2.0f, (fTop + fBottom) / 2.0f, cabinet_name(uColumn, uRow, bReverse));

      return false;

   }, *this, false);

}
