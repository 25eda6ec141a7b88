#include "led_design/screen/boxes_layer.h"
#include "led_design/layer/offscreen_context_scope.h"
#include "led_design/wiring/box_walk.h"

#include "veru/exception/exception.h"
#include "veru/image/image.h"
#include "veru/nano2d/context.h"
#include "veru/string_array/string_array.h"

#include <algorithm>


const char * const LAYER_FONT_FACE = "sans";


namespace
{


   constexpr ::color::color DARK_LABEL_COLOR{ 0, 0, 0, 204 };
   constexpr ::color::color LIGHT_LABEL_COLOR{ 255, 255, 255, 204 };
   constexpr ::color::color LIGHT_LABEL_TEXT_COLOR{ 0, 0, 0, 255 };
   constexpr int INFO_LINE_FONT_SIZE = 14;
   constexpr float PATH_SHIFT = 0.25f;


   // A pixel-aligned outline of the given thickness drawn inward, as four filled bands, so
   // that neighbouring cabinets' outlines meet without overlap.
   void fill_rectangle_outline(::nano2d::context * pcontext, int x, int y, int cx, int cy, int iThickness)
   {

      if (iThickness <= 0 || cx <= 0 || cy <= 0)
      {

         return;

      }

      if (2 * iThickness >= cx || 2 * iThickness >= cy)
      {

         pcontext->rect((float) x, (float) y, (float) cx, (float) cy);

         return;

      }

      const float t = (float) iThickness;

      pcontext->rect((float) x, (float) y, (float) cx, t);

      pcontext->rect((float) x, (float) (y + cy - iThickness), (float) cx, t);

      pcontext->rect((float) x, (float) (y + iThickness), t, (float) (cy - 2 * iThickness));

      pcontext->rect((float) (x + cx - iThickness), (float) (y + iThickness), t, (float) (cy - 2 * iThickness));

   }


   // A path that cannot be generated is switched off, and stays off, so that its error is
   // shown once rather than on every frame.
   template < typename STEP >
   void draw_path_step(::boxes_layer & layer, int & bSwitch, const ::layer_error_callback & callbackError, STEP step)
   {

      try
      {

         step();

      }
      catch (const ::exception & exception)
      {

         bSwitch = 0;

         layer.set_changed();

         if (callbackError)
         {

            callbackError(exception.m_strMessage);

         }

      }

   }


} // namespace


void boxes_layer::_draw_boxes(::nano2d::context * pcontext)
{

   const long long iColors = m_coloraBox.get_count();

   if (iColors <= 0)
   {

      return;

   }

   const long long iTints = m_coloraBoxTint.get_count();

   long long k = 0;

   for_each_box([&](float fLeft, float fTop, float fRight, float fBottom, unsigned short uColumn, unsigned short uRow, int)
   {

      if (uColumn == 0)
      {

         k = uRow;

      }

      const long long iEntry = k / 2;

      const bool bTint = (k % 2) != 0;

      k++;

      if (m_setExcludeBoxes.contains(cabinet_key(uColumn, uRow)))
      {

         return false;

      }

      // A tint list shorter than the colours (a file may hold one) wraps by its own count;
      // without tints the base colour is used.
      const auto & color = (bTint && iTints > 0) ? m_coloraBoxTint[iEntry % iTints] : m_coloraBox[iEntry % iColors];

      pcontext->begin_path();

      pcontext->rect(fLeft, fTop, fRight - fLeft, fBottom - fTop);

      pcontext->fill_color(color);

      pcontext->fill();

      return false;

   }, *this, false);

}


void boxes_layer::_draw_boxes_grid(::nano2d::context * pcontext)
{

   pcontext->begin_path();

   if (m_fRotation == 0.0f)
   {

      for_each_box([&](float fLeft, float fTop, float fRight, float fBottom, unsigned short, unsigned short, int)
      {

         const int x = (int) fLeft;

         const int y = (int) fTop;

         fill_rectangle_outline(pcontext, x, y, (int) fRight - x, (int) fBottom - y, m_iGridWidth);

         return false;

      }, *this, false);

      pcontext->fill_color(m_colorBoxBorder);

      pcontext->fill();

      return;

   }

   const float g = (float) m_iGridWidth / 2.0f;

   for_each_box([&](float fLeft, float fTop, float fRight, float fBottom, unsigned short, unsigned short, int)
   {

      pcontext->rect(fLeft + g, fTop + g, fRight - fLeft - 1.0f - g, fBottom - fTop - 1.0f - g);

      return false;

   }, *this, false);

   pcontext->stroke_color(m_colorBoxBorder);

   pcontext->stroke_width((float) m_iGridWidth);

   pcontext->stroke();

}


void boxes_layer::draw(::nano2d::context * pcontext, const ::layer_error_callback & callbackError)
{

   const int iWidth = get_pixel_width();

   const int iHeight = get_pixel_height();

   if ((long long) iWidth * iHeight == 0)
   {

      return;

   }

   auto poffscreen = prepare_offscreen(iWidth, iHeight);

   if (!poffscreen)
   {

      if (callbackError)
      {

         callbackError("Offscreen allocated nullptr.");

      }

      return;

   }

   ::offscreen_context_scope scope(pcontext, poffscreen);

   draw_layer(pcontext, callbackError);

}


void boxes_layer::draw_layer(::nano2d::context * pcontext, const ::layer_error_callback & callbackError)
{

   if (m_bDrawBoxes)
   {

      _draw_boxes(pcontext);

   }

   if (m_bDrawGrid)
   {

      _draw_boxes_grid(pcontext);

   }

   if (m_bDrawBoxesNames)
   {

      _draw_boxes_names(pcontext);

   }

   if (m_bDrawCircle)
   {

      draw_center_circle(pcontext);

      draw_center_cross(pcontext);

   }

   const auto shift_data = [this]()
   {

      m_snakeData.m_fShiftX = m_snakeData.m_fShiftY = m_bDrawPowerSnake ? PATH_SHIFT : 0.0f;

   };

   const auto shift_power = [this]()
   {

      m_snakePower.m_fShiftX = m_snakePower.m_fShiftY = m_bDrawSnake ? -PATH_SHIFT : 0.0f;

   };

   const int iArrowSize = std::max(m_iBoxWidth, m_iBoxHeight) / 20;

   if (m_bDrawSnake)
   {

      shift_data();

      draw_path_step(*this, m_bDrawSnake, callbackError, [&]() { m_descriptionData.draw_snake(pcontext, m_snakeData); });

   }

   if (m_bDrawPowerSnake)
   {

      shift_power();

      draw_path_step(*this, m_bDrawPowerSnake, callbackError, [&]() { m_descriptionPower.draw_snake(pcontext, m_snakePower); });

   }

   if (m_bDrawSnake)
   {

      shift_data();

      m_snakeData.m_iArrowSize = iArrowSize;

      draw_path_step(*this, m_bDrawSnake, callbackError, [&]() { m_descriptionData.draw_markers(pcontext, m_snakeData); });

   }

   if (m_bDrawPowerSnake)
   {

      shift_power();

      m_snakePower.m_iArrowSize = iArrowSize;

      draw_path_step(*this, m_bDrawPowerSnake, callbackError, [&]() { m_descriptionPower.draw_markers(pcontext, m_snakePower); });

   }

   draw_labels(pcontext);

}


void boxes_layer::draw_labels(::nano2d::context * pcontext)
{

   const int iLabelSize = m_iLabelFontSize.bound();

   const int iNameBound = m_iLayerNameFontSize.bound();

   const int iNameSize = iNameBound == 0 ? iLabelSize : iNameBound;

   const int a = (iLabelSize + iNameSize) / 2;

   const ::string strPower = get_power_label_text();

   const auto straLines = description_lines();

   const int iCentred = e_label_align_centre | e_label_align_middle;

   for (long long i = 0; i < straLines.get_count(); i++)
   {

      draw_anchored_label(pcontext, a + (int) i * iLabelSize, straLines[i], m_colorLabelFont, DARK_LABEL_COLOR, LAYER_FONT_FACE, iLabelSize, iCentred);

   }

   if (m_bDrawLayerName)
   {

      draw_anchored_label(pcontext, 0, get_display_name(), LIGHT_LABEL_TEXT_COLOR, LIGHT_LABEL_COLOR, LAYER_FONT_FACE, iNameSize, iCentred);

   }

   if (m_bDrawPower)
   {

      draw_anchored_label(pcontext, -a, strPower, m_colorLabelFont, DARK_LABEL_COLOR, LAYER_FONT_FACE, iLabelSize, iCentred);

   }

   if (m_bDrawInfoLine)
   {

      draw_anchored_label(pcontext, 5, info_line_text(), LIGHT_LABEL_TEXT_COLOR, LIGHT_LABEL_COLOR, LAYER_FONT_FACE, INFO_LINE_FONT_SIZE, e_label_align_centre | e_label_align_bottom);

   }

   struct corner_t { int iCorner; int iAlign; };

   static const corner_t s_cornera[] =
   {
      { e_corner_top_left, e_label_align_left | e_label_align_top },
      { e_corner_top_right, e_label_align_right | e_label_align_top },
      { e_corner_bottom_left, e_label_align_left | e_label_align_bottom },
      { e_corner_bottom_right, e_label_align_right | e_label_align_bottom },
   };

   for (const auto & corner : s_cornera)
   {

      if (m_iCornersMode & corner.iCorner)
      {

         draw_anchored_label(pcontext, 0, corner_text(corner.iCorner), m_colorLabelFont, DARK_LABEL_COLOR, LAYER_FONT_FACE, iLabelSize, corner.iAlign);

      }

   }

}
