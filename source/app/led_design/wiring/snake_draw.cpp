#include "led_design/screen/boxes_layer.h"
#include "led_design/screen/connector.h"
#include "led_design/screen/layer_text.h"
#include "led_design/screen/recorded_labels.h"
#include "led_design/wiring/port_palette.h"

#include "veru/nano2d/context.h"

#include <cfloat>


namespace
{


   constexpr ::color::color START_MARKER_COLOR{ 0, 255, 0, 255 };
   constexpr ::color::color END_MARKER_COLOR{ 255, 0, 0, 255 };
   constexpr ::color::color OTHER_MARKER_COLOR{ 0, 0, 255, 255 };
   constexpr ::color::color MARKER_LABEL_COLOR{ 0, 0, 0, 108 };
   constexpr ::color::color EDITED_MARKER_LABEL_COLOR{ 120, 180, 220, 204 };


   bool is_port_start(const ::datagram::box & box) { return box.m_bStart && box.m_bStartSet; }

   bool is_port_end(const ::datagram::box & box) { return box.m_bEnd && box.m_bEndSet; }


   bool is_skipped(const ::snake & snake, const ::datagram::box & box)
   {

      const auto & layer = *snake.m_player;

      return layer.m_bSkipBlankBoxes && layer.m_setExcludeBoxes.contains(cabinet_key(box.m_iColumn, box.m_iRow));

   }


   // Port ends sit on the centre line along the way to their neighbour and move only
   // sideways; without a neighbour a box takes both shifts.
   ::point_type < float > shifted_point(const ::snake & snake, const ::datagram::box & box, const ::datagram::box * pneighbour)
   {

      const float cx = (box.m_fLeft + box.m_fRight) / 2.0f;

      const float cy = (box.m_fTop + box.m_fBottom) / 2.0f;

      const float dx = (box.m_fRight - box.m_fLeft) * snake.m_fShiftX;

      const float dy = (box.m_fBottom - box.m_fTop) * snake.m_fShiftY;

      if (pneighbour && pneighbour->m_iRow == box.m_iRow)
      {

         return { cx, cy + dy };

      }

      if (pneighbour && pneighbour->m_iColumn == box.m_iColumn)
      {

         return { cx + dx, cy };

      }

      return { cx + dx, cy + dy };

   }


   // The point of box i on the drawn line. An end looks back, a start ahead (the first point
   // always ahead); a missing neighbour is taken from the other side.
   ::point_type < float > path_point(const ::snake & snake, long long i, bool bFirstPoint)
   {

      const auto & boxa = snake.m_boxa;

      const auto & box = boxa[i];

      if (!is_port_start(box) && !is_port_end(box))
      {

         return shifted_point(snake, box, nullptr);

      }

      const bool bBack = is_port_end(box) && !bFirstPoint;

      const bool bHasPrevious = i > 0;

      const bool bHasNext = i + 1 < boxa.get_count();

      long long iNeighbour = -1;

      if (bBack)
      {

         iNeighbour = bHasPrevious ? i - 1 : (bHasNext ? i + 1 : -1);

      }
      else
      {

         iNeighbour = bHasNext ? i + 1 : (bHasPrevious ? i - 1 : -1);

      }

      return shifted_point(snake, box, iNeighbour < 0 ? nullptr : &boxa[iNeighbour]);

   }


   enum enum_arrow
   {
      e_arrow_right,
      e_arrow_left,
      e_arrow_down,
      e_arrow_up,
   };


   enum_arrow arrow_toward(const ::datagram::box & box, const ::datagram::box & neighbour)
   {

      if (neighbour.m_fTop == box.m_fTop)
      {

         return neighbour.m_fRight > box.m_fLeft ? e_arrow_right : e_arrow_left;

      }

      return neighbour.m_fTop > box.m_fTop ? e_arrow_down : e_arrow_up;

   }


   void add_arrow(::nano2d::context * pcontext, enum_arrow earrow, float x, float y, float s)
   {

      struct corners_t { float ax, ay, bx, by, cx, cy; };

      const corners_t corners[] =
      {
         { -s, -s, -s, s, s, 0 },
         { s, s, s, -s, -s, 0 },
         { -s, -s, s, -s, 0, s },
         { -s, s, s, s, 0, -s },
      };

      const auto & c = corners[earrow];

      pcontext->move_to(x + c.ax, y + c.ay);

      pcontext->line_to(x + c.bx, y + c.by);

      pcontext->line_to(x + c.cx, y + c.cy);

   }


   // Beside the arrow, away from the neighbour it points to; kept on the layer at the side
   // it would leave.
   ::rectangle_type < float > marker_label_rectangle(enum_arrow earrow, float x, float y, float g, float hw, float tw, float th, float fLayerWidth)
   {

      ::rectangle_type < float > rectangle;

      if (earrow == e_arrow_right || earrow == e_arrow_left)
      {

         if (earrow == e_arrow_right)
         {

            rectangle.right = x - g;

            rectangle.left = rectangle.right - tw;

            if (rectangle.left < 0.0f)
            {

               rectangle.left = x - hw;

               rectangle.right = rectangle.left + tw;

            }

         }
         else
         {

            rectangle.left = x + g;

            rectangle.right = rectangle.left + tw;

            if (rectangle.right > fLayerWidth)
            {

               rectangle.right = fLayerWidth;

               rectangle.left = rectangle.right - tw;

            }

         }

         rectangle.top = y - th / 2.0f;

         rectangle.bottom = y + th / 2.0f;

      }
      else
      {

         if (earrow == e_arrow_down)
         {

            rectangle.bottom = y - g;

            rectangle.top = rectangle.bottom - th;

         }
         else
         {

            rectangle.top = y + g;

            rectangle.bottom = rectangle.top + th;

         }

         rectangle.left = x - tw / 2.0f;

         rectangle.right = x + tw / 2.0f;

      }

      rectangle.left -= 1.0f;

      rectangle.right += 1.0f;

      rectangle.top += 1.0f;

      rectangle.bottom -= 1.0f;

      return rectangle;

   }


} // namespace


void snake_description::draw_snake(::nano2d::context * pcontext, ::snake & snake)
{

   generate_path(snake);

   const auto & boxa = snake.m_boxa;

   if (boxa.is_empty())
   {

      return;

   }

   pcontext->save();

   long long iPort = 0;

   pcontext->stroke_color(port_color(iPort));

   pcontext->stroke_width((float) m_iWidth);

   pcontext->begin_path();

   pcontext->move_to_point(path_point(snake, 0, true));

   const ::datagram::box * pboxPrevious = nullptr;

   for (long long i = 0; i < boxa.get_count(); i++)
   {

      const auto & box = boxa[i];

      if (is_skipped(snake, box))
      {

         continue;

      }

      const auto point = path_point(snake, i, false);

      if (pboxPrevious && is_port_end(*pboxPrevious))
      {

         pcontext->stroke();

         iPort++;

         pcontext->stroke_color(port_color(iPort));

         pcontext->begin_path();

         pcontext->move_to_point(point);

      }
      else
      {

         pcontext->line_to_point(point);

      }

      pboxPrevious = &box;

   }

   pcontext->stroke();

   pcontext->restore();

}


void snake_description::draw_markers(::nano2d::context * pcontext, ::snake & snake)
{

   const auto & boxa = snake.m_boxa;

   for (long long i = 0; i < boxa.get_count(); i++)
   {

      const auto & box = boxa[i];

      if (is_skipped(snake, box))
      {

         continue;

      }

      if (is_port_end(box))
      {

         if (i == 0)
         {

            continue;

         }

         const auto point = shifted_point(snake, box, &boxa[i - 1]);

         draw_marker(pcontext, snake, point.x, point.y, box, boxa[i - 1], false, true);

         continue;

      }

      if (i + 1 >= boxa.get_count())
      {

         continue;

      }

      const auto & next = boxa[i + 1];

      if (is_port_start(box))
      {

         const auto point = shifted_point(snake, box, &next);

         draw_marker(pcontext, snake, point.x, point.y, box, next, true, false);

      }
      else if (i % 3 == 2)
      {

         const auto point = shifted_point(snake, box, nullptr);

         draw_marker(pcontext, snake, point.x, point.y, box, next, false, false);

      }

   }

}


void snake_description::draw_marker(::nano2d::context * pcontext, ::snake & snake, float x, float y, const ::datagram::box & box, const ::datagram::box & neighbour, bool bStart, bool bEnd)
{

   if (snake.m_bPower && bEnd)
   {

      return;

   }

   auto & layer = *snake.m_player;

   pcontext->state_switch(false);

   const long long iNumber = box.m_iNumber < 0 ? neighbour.m_iNumber : box.m_iNumber;

   auto pconnector = layer.get_connector(&snake, iNumber, bStart, bEnd);

   const ::string strLabel = pconnector ? pconnector->get_text() : ::string();

   const auto & colorMarker = bStart ? START_MARKER_COLOR : (bEnd ? END_MARKER_COLOR : OTHER_MARKER_COLOR);

   pcontext->fill_color(colorMarker);

   pcontext->stroke_color(colorMarker);

   const auto earrow = arrow_toward(box, neighbour);

   const float s = (float) snake.m_iArrowSize;

   const auto draw_arrow = [earrow, s](::nano2d::context * pcontextArrow, float xArrow, float yArrow)
   {

      pcontextArrow->begin_path();

      add_arrow(pcontextArrow, earrow, xArrow, yArrow, s);

      pcontextArrow->close_path();

      pcontextArrow->fill();

      pcontextArrow->stroke();

   };

   if (layer.stamp_marker(pcontext, earrow, snake.m_iArrowSize, colorMarker, x, y, draw_arrow))
   {

      pcontext->begin_path();

   }
   else
   {

      draw_arrow(pcontext, x, y);

   }

   const int iFontSize = layer.boxes_names_font_size();

   if (strLabel.is_empty() || iFontSize <= 0)
   {

      pcontext->state_switch(true);

      return;

   }

   draw_layer_text([&]()
   {

      const recorded_labels_scope scope(pcontext, layer.labels_shape_cache());

      const float hw = (box.m_fRight - box.m_fLeft) / 2.0f;

      const float hh = (box.m_fBottom - box.m_fTop) / 2.0f;

      const float g = (hw / 5.0f - hh / 5.0f > DBL_EPSILON) ? hh / 5.0f : hw / 5.0f;

      pcontext->font_size((float) iFontSize);

      pcontext->font_face(LAYER_FONT_FACE);

      pcontext->text_align(e_label_align_centre | e_label_align_middle);

      float fa[4] = {};

      pcontext->text_bounds(x, y, strLabel, fa);

      const auto rectangle = marker_label_rectangle(earrow, x, y, g, hw, fa[2] - fa[0], fa[3] - fa[1], (float) layer.get_pixel_width());

      // Only one marker has an editor open at a time: the canvas's active one.
      const auto & colorLabel = pconnector->is_edit_active() ? EDITED_MARKER_LABEL_COLOR : MARKER_LABEL_COLOR;

      pcontext->fill_color(colorLabel);

      pcontext->stroke_color(colorLabel);

      pcontext->begin_path();

      pcontext->rect(rectangle.left, rectangle.top, rectangle.right - rectangle.left, rectangle.bottom - rectangle.top);

      pcontext->close_path();

      pcontext->fill();

      pcontext->fill_color(colorMarker);

      pcontext->text((rectangle.left + rectangle.right) / 2.0f, (rectangle.top + rectangle.bottom) / 2.0f, strLabel);

      pconnector->m_rectangle = rectangle;

   });

   pcontext->state_switch(true);

}
