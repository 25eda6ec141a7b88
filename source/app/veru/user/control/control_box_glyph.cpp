#include "veru/user/control/control_box_glyph.h"

#include "veru/draw2d/brush.h"
#include "veru/draw2d/graphics.h"
#include "veru/draw2d/path.h"
#include "veru/draw2d/pen.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/item.h"


namespace user
{


   namespace
   {


      constexpr double GLYPH_EPSILON = 2.220446049250313e-16;
      constexpr double GLYPH_QUARTER_TURN = 0.7853981633974483;
      constexpr long long GLYPH_ELEMENT_FILL = 0x40000010;
      constexpr long long GLYPH_ELEMENT_OUTLINE = 0x40000009;
      constexpr unsigned char GLYPH_LARGE_HOVER = 189;
      constexpr unsigned char GLYPH_LARGE_NORMAL = 121;
      constexpr unsigned char GLYPH_SMALL_HOVER = 211;
      constexpr unsigned char GLYPH_SMALL_NORMAL = 89;
      constexpr int GLYPH_SYMBOL_CLOSE = 1;
      constexpr int GLYPH_SYMBOL_MINIMIZE = 4;
      constexpr int GLYPH_SYMBOL_MAXIMIZE = 6;
      constexpr long long GLYPH_CLOSE_LARGE = 0x4000002e;
      constexpr long long GLYPH_CLOSE_SMALL = 0x4000002d;


      ::rectangle_type < double > glyph_inset(const ::rectangle_type < double > & rectangle, double dLeft, double dTop, double dRight, double dBottom)
      {

         return { rectangle.left + dLeft, rectangle.top + dTop, rectangle.right - dRight, rectangle.bottom - dBottom };

      }


      // The large outlined symbols: insets in fractions of the shorter side, a pen a third of
      // the inset rectangle's shorter side.
      ::user::control_box_outline glyph_large_outline(const ::rectangle_type < double > & rectangle, double dLeft, double dTop, double dRight, double dBottom)
      {

         const double m = ::user::control_box_minimum(rectangle);

         ::user::control_box_outline outline;

         outline.m_rectangle = glyph_inset(rectangle, dLeft * m, dTop * m, dRight * m, dBottom * m);

         outline.m_dPenWidth = ::user::control_box_minimum(outline.m_rectangle) / 3.0;

         return outline;

      }


      ::rectangle_type < double > glyph_item_rectangle(::item * pitem)
      {

         auto & rectangle = pitem->m_rectangleStored;

         return { (double) rectangle.left, (double) rectangle.top, (double) rectangle.right, (double) rectangle.bottom };

      }


      ::color::color glyph_color(::draw2d::graphics * pgraphics, ::user::interaction * pinteraction, long long eelement)
      {

         return pinteraction->get_color(pinteraction->get_style_for_graphics(pgraphics), eelement, 0);

      }


      ::color::color glyph_with_alpha(::color::color color, unsigned char uchAlpha)
      {

         color.m_uchAlpha = uchAlpha;

         return color;

      }


      bool glyph_hover_item_is(::user::interaction * pinteraction, long long eelement)
      {

         return pinteraction->m_pitemHover && (long long) pinteraction->m_pitemHover->m_eelement == eelement;

      }


      ::pointer < ::draw2d::pen > glyph_pen(::user::interaction * pinteraction, double dWidth, const ::color::color & color)
      {

         ::pointer < ::draw2d::pen > ppen;

         ::factory::__øconstruct(pinteraction, pinteraction->factory_map(), ppen);

         ppen->create_solid(dWidth, color);

         return ppen;

      }


      ::pointer < ::draw2d::brush > glyph_brush(::user::interaction * pinteraction, const ::color::color & color)
      {

         ::pointer < ::draw2d::brush > pbrush;

         ::factory::__øconstruct(pinteraction, pinteraction->factory_map(), pbrush);

         pbrush->create_solid(color);

         return pbrush;

      }


      void glyph_draw_outline(::draw2d::graphics * pgraphics, ::draw2d::pen * ppen, const ::rectangle_type < double > & rectangle, int iSymbol)
      {

         pgraphics->set_smooth_mode(::draw2d::e_smooth_mode_none);

         pgraphics->set(ppen);

         pgraphics->set_smooth_mode(::draw2d::e_smooth_mode_high);

         pgraphics->draw_symbol(rectangle, iSymbol);

      }


      void draw_large_outlined(::draw2d::graphics * pgraphics, ::user::interaction * pinteraction, int iFlags, const ::user::control_box_outline & outline, int iSymbol)
      {

         pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

         auto color = glyph_with_alpha(glyph_color(pgraphics, pinteraction, GLYPH_ELEMENT_FILL), iFlags == 2 ? GLYPH_LARGE_HOVER : GLYPH_LARGE_NORMAL);

         auto ppen = glyph_pen(pinteraction, outline.m_dPenWidth, color);

         glyph_draw_outline(pgraphics, ppen.get(), outline.m_rectangle, iSymbol);

      }


      void draw_small_button(::draw2d::graphics * pgraphics, ::user::interaction * pinteraction, ::item * pitem, bool bHover, int iSymbol)
      {

         pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

         auto rectangle = glyph_item_rectangle(pitem);

         auto colorFill = glyph_color(pgraphics, pinteraction, GLYPH_ELEMENT_FILL);

         auto colorOutline = glyph_color(pgraphics, pinteraction, GLYPH_ELEMENT_OUTLINE);

         auto pbrush = glyph_brush(pinteraction, colorFill);

         pgraphics->set(pbrush.get());

         const unsigned char uchAlpha = bHover ? GLYPH_SMALL_HOVER : GLYPH_SMALL_NORMAL;

         colorFill = glyph_with_alpha(colorFill, uchAlpha);

         colorOutline = glyph_with_alpha(colorOutline, uchAlpha);

         auto outline = ::user::small_button_outline(rectangle);

         auto ppen = glyph_pen(pinteraction, outline.m_dPenWidth, colorOutline);

         pgraphics->set_smooth_mode(::draw2d::e_smooth_mode_none);

         pgraphics->fill_rectangle(rectangle, colorFill);

         pgraphics->set(ppen.get());

         pgraphics->set_smooth_mode(::draw2d::e_smooth_mode_high);

         pgraphics->draw_symbol(outline.m_rectangle, iSymbol);

      }


   } // namespace


   double control_box_minimum(const ::rectangle_type < double > & rectangle)
   {

      const double w = rectangle.right - rectangle.left;

      const double h = rectangle.bottom - rectangle.top;

      return w - h > GLYPH_EPSILON ? h : w;

   }


   control_box_outline large_maximize_outline(const ::rectangle_type < double > & rectangle)
   {

      return glyph_large_outline(rectangle, 0.15, 0.15, 0.15, 0.1);

   }


   control_box_outline large_minimize_outline(const ::rectangle_type < double > & rectangle)
   {

      return glyph_large_outline(rectangle, 0.077, 0.11, 0.077, 0.13);

   }


   control_box_outline small_button_outline(const ::rectangle_type < double > & rectangle)
   {

      const double m = control_box_minimum(rectangle);

      control_box_outline outline;

      outline.m_rectangle = glyph_inset(rectangle, m / 5.0, m / 5.0, m / 5.0, m / 5.0);

      outline.m_dPenWidth = m / 10.0;

      return outline;

   }


   bool draw_control_box_item(::draw2d::graphics * pgraphics, ::user::interaction * pinteraction, ::item * pitem, int iFlags)
   {

      using routine = void (*)(::draw2d::graphics *, ::user::interaction *, ::item *, int);

      struct kind_routine { long long m_eelement; routine m_routine; };

      static const kind_routine s_kindroutinea[] =
      {
         { 0x4000002e, &draw_close_button },
         { 0x4000003c, &draw_maximize_button },
         { 0x4000003e, &draw_minimize_button },
         { 0x4000002d, &draw_close_button_small },
         { 0x4000003b, &draw_maximize_button_small },
         { 0x4000003d, &draw_minimize_button_small },
         { 0x40000037, &draw_corner_button },
         { 0x40000038, &draw_corner_button },
      };

      for (auto & kindroutine : s_kindroutinea)
      {

         if (kindroutine.m_eelement == (long long) pitem->m_eelement)
         {

            kindroutine.m_routine(pgraphics, pinteraction, pitem, iFlags);

            return true;

         }

      }

      return false;

   }


   void draw_close_button(::draw2d::graphics * pgraphics, ::user::interaction * pinteraction, ::item * pitem, int)
   {

      pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

      if (!pitem->m_ppath)
      {

         auto rectangle = glyph_item_rectangle(pitem);

         const double dw = (rectangle.right - rectangle.left) * (1.0 - 0.89) / 2.0;

         const double dh = (rectangle.bottom - rectangle.top) * (1.0 - 0.89) / 2.0;

         auto rectangleBar = glyph_inset(rectangle, dw, dh, dw, dh);

         const double m = control_box_minimum(rectangleBar);

         rectangleBar = glyph_inset(rectangleBar, 0.0, m / 3.0, 0.0, m / 3.0);

         ::factory::__øconstruct(pinteraction, pinteraction->factory_map(), pitem->m_ppath);

         const ::point_type < double > pointCentre{ (rectangleBar.left + rectangleBar.right) / 2.0, (rectangleBar.top + rectangleBar.bottom) / 2.0 };

         pitem->m_ppath->add_rectangle_rotated_about(rectangleBar, pointCentre, GLYPH_QUARTER_TURN);

         pitem->m_ppath->add_rectangle_rotated_about(rectangleBar, pointCentre, -GLYPH_QUARTER_TURN);

      }

      auto color = glyph_with_alpha(glyph_color(pgraphics, pinteraction, GLYPH_ELEMENT_FILL), glyph_hover_item_is(pinteraction, GLYPH_CLOSE_LARGE) ? GLYPH_LARGE_HOVER : GLYPH_LARGE_NORMAL);

      auto pbrush = glyph_brush(pinteraction, color);

      pgraphics->set(pbrush.get());

      pgraphics->fill_path(pitem->m_ppath.get());

   }


   void draw_maximize_button(::draw2d::graphics * pgraphics, ::user::interaction * pinteraction, ::item * pitem, int iFlags)
   {

      draw_large_outlined(pgraphics, pinteraction, iFlags, large_maximize_outline(glyph_item_rectangle(pitem)), GLYPH_SYMBOL_MAXIMIZE);

   }


   void draw_minimize_button(::draw2d::graphics * pgraphics, ::user::interaction * pinteraction, ::item * pitem, int iFlags)
   {

      draw_large_outlined(pgraphics, pinteraction, iFlags, large_minimize_outline(glyph_item_rectangle(pitem)), GLYPH_SYMBOL_MINIMIZE);

   }


   void draw_close_button_small(::draw2d::graphics * pgraphics, ::user::interaction * pinteraction, ::item * pitem, int)
   {

      draw_small_button(pgraphics, pinteraction, pitem, glyph_hover_item_is(pinteraction, GLYPH_CLOSE_SMALL), GLYPH_SYMBOL_CLOSE);

   }


   void draw_maximize_button_small(::draw2d::graphics * pgraphics, ::user::interaction * pinteraction, ::item * pitem, int iFlags)
   {

      draw_small_button(pgraphics, pinteraction, pitem, iFlags == 2, GLYPH_SYMBOL_MAXIMIZE);

   }


   void draw_minimize_button_small(::draw2d::graphics * pgraphics, ::user::interaction * pinteraction, ::item * pitem, int iFlags)
   {

      draw_small_button(pgraphics, pinteraction, pitem, iFlags == 2, GLYPH_SYMBOL_MINIMIZE);

   }


   void draw_corner_button(::draw2d::graphics * pgraphics, ::user::interaction * pinteraction, ::item * pitem, int iFlags)
   {

      pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

      auto rectangle = glyph_item_rectangle(pitem);

      auto color = glyph_color(pgraphics, pinteraction, GLYPH_ELEMENT_FILL);

      auto pbrush = glyph_brush(pinteraction, color);

      pgraphics->set(pbrush.get());

      pgraphics->set_smooth_mode(::draw2d::e_smooth_mode_none);

      pgraphics->fill_rectangle(rectangle, glyph_with_alpha(color, iFlags == 2 ? GLYPH_SMALL_HOVER : GLYPH_SMALL_NORMAL));

   }


} // namespace user
