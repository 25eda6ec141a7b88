#include "led_design/screen/boxes_layer.h"
#include "led_design/screen/centre_marks_stamp.h"
#include "led_design/screen/fitting_font_size.h"
#include "led_design/screen/layer_text.h"
#include "led_design/screen/pixel_runs.h"
#include "led_design/screen/recorded_labels.h"
#include "led_design/screen/untransformed_target.h"
#include "led_design/layer/offscreen_context_scope.h"
#include "led_design/wiring/box_walk.h"
#include "led_design/wiring/grid_axis.h"

#include "veru/draw2d/graphics.h"
#include "veru/exception/exception.h"
#include "veru/image/image.h"
#include "veru/nano2d/context.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/nano2d/paint.h"
#include "veru/nano2d/shape_cache.h"
#include "veru/nano2d/text_masks.h"
#include "veru/string/text_functions.h"
#include "veru/string_array/string_array.h"

#include <algorithm>
#include <cmath>
#include <vector>


const char * const LAYER_FONT_FACE = "sans";


namespace
{


   constexpr ::color::color DARK_LABEL_COLOR{ 0, 0, 0, 204 };
   constexpr ::color::color LIGHT_LABEL_COLOR{ 255, 255, 255, 204 };
   constexpr ::color::color LIGHT_LABEL_TEXT_COLOR{ 0, 0, 0, 255 };
   constexpr int INFO_LINE_FONT_SIZE = 14;
   constexpr float PATH_SHIFT = 0.25f;


   void fill_band(::nano2d::context * pcontext, int x, int y, int cx, int cy)
   {

      if (cx <= 0 || cy <= 0)
      {

         return;

      }

      pcontext->begin_path();

      pcontext->rect((float) x, (float) y, (float) cx, (float) cy);

      pcontext->fill();

   }


   // The layer's own offscreen while `draw` draws it untransformed, synchronised and mapped
   // for writing its pixels; null when there is none.
   ::image::image * writable_target(::image::image * pimage)
   {

      if (!pimage || !draws_untransformed(pimage))
      {

         return nullptr;

      }

      pimage->get_graphics()->sync();

      pimage->map();

      return pimage->m_pimage32 ? pimage : nullptr;

   }


   struct marks_target_reset
   {

      ::image::image *& m_rpimage;

      bool & m_rbToClear;

      ~marks_target_reset() { m_rpimage = nullptr; m_rbToClear = false; }

   };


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


void boxes_layer::for_each_box_colour(const std::function < void(float fLeft, float fTop, float fRight, float fBottom, const ::color::color & color) > & visit)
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
      visit(fLeft, fTop, fRight, fBottom, (bTint && iTints > 0) ? m_coloraBoxTint[iEntry % iTints] : m_coloraBox[iEntry % iColors]);

      return false;

   }, *this, false);

}


void boxes_layer::_draw_boxes(::nano2d::context * pcontext)
{

   if (write_opaque_boxes(pcontext))
   {

      return;

   }

   clear_offscreen_left();

   for_each_box_colour([&](float fLeft, float fTop, float fRight, float fBottom, const ::color::color & color)
   {

      pcontext->begin_path();

      pcontext->rect(fLeft, fTop, fRight - fLeft, fBottom - fTop);

      pcontext->fill_color(color);

      pcontext->fill();

   });

}


// Opaque cabinets with whole-pixel edges on the layer's own offscreen while `draw` draws it
// (untransformed, unclipped, as for the kept base) are written as the drawing back-end writes
// such fills, but a pixel row across all the cabinets of a row at a time: one cabinet after
// another, each short row lands on a page of its own and the writes take several times as long.
// False, with nothing written, when any cabinet needs the context.
bool boxes_layer::write_opaque_boxes(::nano2d::context * pcontext)
{

   if (!m_pimageMarksTarget || !draws_untransformed(m_pimageMarksTarget))
   {

      return false;

   }

   std::vector < pixel_run > runa;

   bool bWritable = true;

   ::color::color colorLast;

   for_each_box_colour([&](float fLeft, float fTop, float fRight, float fBottom, const ::color::color & color)
   {

      const auto whole = [](float f) { return f == std::floor(f) && std::fabs(f) <= 1e9f; };

      if (color.m_uchAlpha != 255 || !whole(fLeft) || !whole(fTop) || !whole(fRight) || !whole(fBottom))
      {

         bWritable = false;

         return;

      }

      runa.push_back({ (int) fLeft, (int) fTop, (int) fRight, (int) fBottom, ::nano2d::argb_of(color) });

      colorLast = color;

   });

   auto pimage = bWritable ? writable_target(m_pimageMarksTarget) : nullptr;

   if (!pimage)
   {

      return false;

   }

   write_runs_row_by_row(pimage, runa, m_bOffscreenToClear);

   m_bOffscreenToClear = false;

   if (!runa.empty())
   {

      pcontext->fill_color(colorLast);

   }

   pcontext->begin_path();

   return true;

}


void boxes_layer::_draw_boxes_grid(::nano2d::context * pcontext)
{

   if (m_fRotation == 0.0f)
   {

      _draw_boxes_pixel_grid(pcontext);

      return;

   }

   pcontext->begin_path();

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


// Every cabinet's outline, whole pixels inward from its edges cut to integers, as bands
// that do not overlap (a translucent border blends once): full-width bands at the top and
// bottom of each row, and pieces of the side bands between them. Many small fills rather
// than one large path: the drawing back-end's cost follows the area a fill spans.
void boxes_layer::_draw_boxes_pixel_grid(::nano2d::context * pcontext)
{

   const auto axisX = grid_axis::columns_of(*this);

   const auto axisY = grid_axis::rows_of(*this);

   const int t = m_iGridWidth;

   if (t <= 0 || axisX.m_iCount <= 0 || axisY.m_iCount <= 0)
   {

      return;

   }

   pcontext->fill_color(m_colorBoxBorder);

   std::vector < pixel_run > runa;

   const auto band = [&runa, this](int x, int y, int cx, int cy)
   {

      if (cx > 0 && cy > 0)
      {

         runa.push_back({ x, y, x + cx, y + cy, ::nano2d::argb_of(m_colorBoxBorder) });

      }

   };

   const int xFirst = (int) axisX.start(0);

   const int cxRow = (int) axisX.end(axisX.m_iCount - 1) - xFirst;

   for (int iRow = 0; iRow < axisY.m_iCount; iRow++)
   {

      const int y = (int) axisY.start(iRow);

      const int cy = (int) axisY.end(iRow) - y;

      // A border of half a cabinet or more covers it whole; the settings take any width.
      if (2LL * t >= cy)
      {

         band(xFirst, y, cxRow, cy);

         continue;

      }

      band(xFirst, y, cxRow, t);

      for (int iColumn = 0; iColumn < axisX.m_iCount; iColumn++)
      {

         const int x = (int) axisX.start(iColumn);

         const int cx = (int) axisX.end(iColumn) - x;

         if (2LL * t >= cx)
         {

            band(x, y + t, cx, cy - 2 * t);

            continue;

         }

         band(x, y + t, t, cy - 2 * t);

         band(x + cx - t, y + t, t, cy - 2 * t);

      }

      band(xFirst, y + cy - t, cxRow, t);

   }

   // The bands do not overlap: opaque ones come out the same in any order. Whole pixels
   // beyond a float's exact integers would be moved by the context's float rectangles.
   const auto exact = [](int i) { return i >= -(1 << 24) && i <= (1 << 24); };

   const bool bExact = std::all_of(runa.begin(), runa.end(), [&exact](const pixel_run & run)
   {

      return exact(run.xLeft) && exact(run.yTop) && exact(run.xRight) && exact(run.yBottom);

   });

   auto pimage = m_colorBoxBorder.m_uchAlpha == 255 && bExact ? writable_target(m_pimageMarksTarget) : nullptr;

   if (pimage)
   {

      write_runs_row_by_row(pimage, runa, false);

      pcontext->begin_path();

      return;

   }

   for (auto & run : runa)
   {

      fill_band(pcontext, run.xLeft, run.yTop, run.xRight - run.xLeft, run.yBottom - run.yTop);

   }

}


void boxes_layer::draw(::nano2d::context * pcontext, const ::layer_error_callback & callbackError)
{

   const int iWidth = get_pixel_width();

   const int iHeight = get_pixel_height();

   if ((long long) iWidth * iHeight == 0)
   {

      return;

   }

   // Before the offscreen is chosen: marks of the same shape in a new colour need no
   // drawing, and the base kept without them still holds.
   if (m_bDrawCircle && m_pcentremarksstamp)
   {

      m_pcentremarksstamp->recolour(get_centre_marks_key());

   }

   auto poffscreen = offscreen_for_base(pcontext, iWidth, iHeight);

   if (!poffscreen)
   {

      if (callbackError)
      {

         callbackError(::formatf("The screen \"%s\" of %d x %d pixels cannot be drawn and is left out of the picture.", get_display_name().c_str(), iWidth, iHeight));

      }

      return;

   }

   if (m_bDrawCircle)
   {

      keep_centre_marks(poffscreen);

   }

   ::offscreen_context_scope scope(pcontext, poffscreen);

   m_pimageMarksTarget = poffscreen;

   const marks_target_reset reset{ m_pimageMarksTarget, m_bOffscreenToClear };

   if (!m_pshapecacheLabels)
   {

      m_pshapecacheLabels = ::pointer < ::nano2d::shape_cache >::adopt(new ::nano2d::shape_cache());

   }

   m_pshapecacheLabels->next_pass();

   if (!m_ptextmasks)
   {

      m_ptextmasks = ::pointer < ::nano2d::text_masks >::adopt(new ::nano2d::text_masks(::nano2d::text_masks::e_first_draw_kept));

   }

   m_ptextmasks->next_pass();

   // The offscreen's own context: it lives as long as this draw.
   if (auto pcontext2d = dynamic_cast < ::nano2d::draw2d_context * >(pcontext))
   {

      pcontext2d->set_text_masks(m_ptextmasks);

   }

   draw_layer(pcontext, callbackError);

}


::nano2d::shape_cache * boxes_layer::labels_shape_cache()
{

   return m_pimageMarksTarget ? m_pshapecacheLabels.get() : nullptr;

}


void boxes_layer::draw_base_steps(::nano2d::context * pcontext, bool bCentreMarks)
{

   if (m_bDrawBoxes)
   {

      _draw_boxes(pcontext);

   }

   clear_offscreen_left();

   if (m_bDrawGrid)
   {

      _draw_boxes_grid(pcontext);

   }

   if (m_bDrawBoxesNames)
   {

      draw_layer_text([&]() { _draw_boxes_names(pcontext); });

   }

   if (m_bDrawCircle && bCentreMarks)
   {

      draw_centre_marks(pcontext);

   }

}


void boxes_layer::draw_layer(::nano2d::context * pcontext, const ::layer_error_callback & callbackError)
{

   draw_base(pcontext);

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

   draw_layer_text([&]()
   {

      const recorded_labels_scope scope(pcontext, labels_shape_cache());

      draw_labels(pcontext);

   });

}


void boxes_layer::draw_labels(::nano2d::context * pcontext)
{

   struct corner_t { int iCorner; int iAlign; };

   static const corner_t s_cornera[] =
   {
      { e_corner_top_left, e_label_align_left | e_label_align_top },
      { e_corner_top_right, e_label_align_right | e_label_align_top },
      { e_corner_bottom_left, e_label_align_left | e_label_align_bottom },
      { e_corner_bottom_right, e_label_align_right | e_label_align_bottom },
   };

   const ::string strPower = get_power_label_text();

   const auto straLines = description_lines();

   // The texts drawn at the label size, which all fit within the anchors' margins.
   ::string_array straLabels(straLines);

   if (m_bDrawPower)
   {

      straLabels.add(strPower);

   }

   for (const auto & corner : s_cornera)
   {

      if (m_iCornersMode & corner.iCorner)
      {

         straLabels.add(corner_text(corner.iCorner));

      }

   }

   const int iLimit = labels_font_size_limit();

   const int iFitWidth = get_pixel_width() - 2 * LABEL_MARGIN_X;

   const int iFitHeight = get_pixel_height() - 2 * LABEL_MARGIN_Y;

   const int iNameBound = std::min(m_iLayerNameFontSize.bound(), iLimit);

   ::string_array straName;

   straName.add(get_display_name());

   // A name of the automatic size is drawn at the label size: it fits with the labels.
   if (iNameBound == 0 && m_bDrawLayerName)
   {

      straLabels.add(straName[0]);

   }

   const int iLabelSize = fitting_font_size(pcontext, LAYER_FONT_FACE, std::min(m_iLabelFontSize.bound(), iLimit), straLabels, iFitWidth, iFitHeight);

   // Fitted also when it is not drawn: it spaces the lines below it.
   const int iNameSize = iNameBound == 0 ? iLabelSize : fitting_font_size(pcontext, LAYER_FONT_FACE, iNameBound, straName, iFitWidth, iFitHeight);

   const int a = (iLabelSize + iNameSize) / 2;

   const int iCentred = e_label_align_centre | e_label_align_middle;

   for (long long i = 0; i < straLines.get_count(); i++)
   {

      draw_anchored_label(pcontext, a + (int) i * iLabelSize, straLines[i], m_colorLabelFont, DARK_LABEL_COLOR, LAYER_FONT_FACE, iLabelSize, iCentred);

   }

   if (m_bDrawLayerName)
   {

      draw_anchored_label(pcontext, 0, straName[0], LIGHT_LABEL_TEXT_COLOR, LIGHT_LABEL_COLOR, LAYER_FONT_FACE, iNameSize, iCentred);

   }

   if (m_bDrawPower)
   {

      draw_anchored_label(pcontext, -a, strPower, m_colorLabelFont, DARK_LABEL_COLOR, LAYER_FONT_FACE, iLabelSize, iCentred);

   }

   if (m_bDrawInfoLine)
   {

      draw_anchored_label(pcontext, 5, info_line_text(), LIGHT_LABEL_TEXT_COLOR, LIGHT_LABEL_COLOR, LAYER_FONT_FACE, INFO_LINE_FONT_SIZE, e_label_align_centre | e_label_align_bottom);

   }

   for (const auto & corner : s_cornera)
   {

      if (m_iCornersMode & corner.iCorner)
      {

         draw_anchored_label(pcontext, 0, corner_text(corner.iCorner), m_colorLabelFont, DARK_LABEL_COLOR, LAYER_FONT_FACE, iLabelSize, corner.iAlign);

      }

   }

}
