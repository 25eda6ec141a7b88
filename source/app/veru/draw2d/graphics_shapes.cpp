#include "veru/draw2d/graphics.h"
#include "veru/draw2d/brush.h"
#include "veru/draw2d/path.h"
#include "veru/draw2d/pen.h"
#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"
#include "veru/image/image_drawing.h"

#include <cmath>


namespace draw2d
{


   namespace
   {


      // Whole numbers grow by one under up; negative fractions stay under both.
      double up(double x)
      {

         double f = std::fmod(x, 1.0);

         return f >= 0.0 ? x + 1.0 - f : x;

      }


      double down(double x)
      {

         double f = std::fmod(x, 1.0);

         return f >= 0.0 ? x - f : x;

      }


      // Switches smoothing off for a scope and restores it.
      class aliased_scope
      {
      public:

         ::draw2d::graphics * m_pgraphics;
         ::draw2d::enum_smooth_mode m_esmoothmode;

         explicit aliased_scope(::draw2d::graphics * pgraphics) :
            m_pgraphics(pgraphics),
            m_esmoothmode(pgraphics->get_smoothing_mode())
         {

            if (m_esmoothmode != ::draw2d::e_smooth_mode_none)
            {

               m_pgraphics->set_smooth_mode(::draw2d::e_smooth_mode_none);

            }

         }

         ~aliased_scope()
         {

            if (m_esmoothmode != ::draw2d::e_smooth_mode_none)
            {

               m_pgraphics->set_smooth_mode(m_esmoothmode);

            }

         }

      };


      ::color::color with_opacity(::color::color color, int iOpacity)
      {

         color.m_uchAlpha = (unsigned char) iOpacity;

         return color;

      }


      bool radius_fits(const ::rectangle_type < double > & rectangle, double dRadius)
      {

         return 2.0 * dRadius <= rectangle.width() && 2.0 * dRadius <= rectangle.height();

      }


      ::rectangle_type < double > shrunk(const ::rectangle_type < double > & rectangle, double dx, double dy)
      {

         return { rectangle.left + dx, rectangle.top + dy, rectangle.right - dx, rectangle.bottom - dy };

      }


   } // namespace


   void graphics::draw_inset_3d_border(const ::rectangle_type < double > & rectangle, const ::color::color & colorTopLeft, const ::color::color & colorBottomRight, double dWidth, int eborder)
   {

      double T = (eborder & e_border_top) ? dWidth : 0.0;

      double L = (eborder & e_border_left) ? dWidth : 0.0;

      double B = (eborder & e_border_bottom) ? dWidth : 0.0;

      double l = rectangle.left, t = rectangle.top, r = rectangle.right, b = rectangle.bottom;

      aliased_scope scope(this);

      if (eborder & e_border_top)
      {

         fill_rectangle({ down(l), down(t), down(l) + up(r - l), down(t) + up(dWidth) }, colorTopLeft);

      }

      if (eborder & e_border_left)
      {

         fill_rectangle({ down(l), down(t) + up(T), down(l) + up(dWidth), down(t) + up(b - t) }, colorTopLeft);

      }

      if (eborder & e_border_bottom)
      {

         fill_rectangle({ down(l) + up(L), up(b) - up(dWidth), down(l) + up(r - l), up(b) }, colorBottomRight);

      }

      if (eborder & e_border_right)
      {

         fill_rectangle({ up(r) - up(dWidth), down(t) + up(T), up(r), down(t) + up(b - t) - up(B) }, colorBottomRight);

      }

   }


   void graphics::draw_inset_border(const ::rectangle_type < double > & rectangle, const ::color::color & color, double dWidth, int eborder)
   {

      draw_inset_3d_border(rectangle, color, color, dWidth, eborder);

   }


   void graphics::frame_rectangle(const ::rectangle_type < double > & rectangle, const ::color::color & color, int iWidth)
   {

      draw_inset_border(shrunk(rectangle, -1.0, -1.0), color, (double) iWidth, e_border_all);

   }


   void graphics::draw_3d_rectangle(const ::rectangle_type < int > & rectangle, const ::color::color & colorTopLeft, int iOpacityTopLeft, const ::color::color & colorBottomRight, int iOpacityBottomRight)
   {

      auto colorTl = with_opacity(colorTopLeft, iOpacityTopLeft);

      auto colorBr = with_opacity(colorBottomRight, iOpacityBottomRight);

      double l = rectangle.left, t = rectangle.top, r = rectangle.right, b = rectangle.bottom;

      fill_rectangle({ l, t, r - 1.0, t + 1.0 }, colorTl);

      fill_rectangle({ l, t, l + 1.0, b - 1.0 }, colorTl);

      fill_rectangle({ r - 1.0, t + 1.0, r, b }, colorBr);

      fill_rectangle({ l + 1.0, b - 1.0, r, b }, colorBr);

   }


   void graphics::fill_rectangle_aliased(const ::rectangle_type < double > & rectangle, const ::color::color & color)
   {

      aliased_scope scope(this);

      fill_rectangle(rectangle, color);

   }


   bool graphics::draw_round_rectangle(const ::rectangle_type < double > & rectangle, ::draw2d::pen * ppen, double dRadius)
   {

      return draw_round_rectangle(rectangle, ppen, dRadius, e_border_all);

   }


   bool graphics::draw_round_rectangle(const ::rectangle_type < double > & rectangle, ::draw2d::pen * ppen, double dRadius, int eborder)
   {

      if ((eborder & e_border_all) == 0 || !radius_fits(rectangle, dRadius))
      {

         return false;

      }

      ::pointer < ::draw2d::path > ppath;

      ::factory::__øconstruct(this, factory_map(), ppath);

      ppath->add_round_rectangle(rectangle, dRadius, (::draw2d::enum_border) (eborder & e_border_all));

      return draw_path(ppath.get(), ppen);

   }


   bool graphics::fill_round_rectangle(const ::rectangle_type < double > & rectangle, ::draw2d::brush * pbrush, double dRadius)
   {

      ::pointer < ::draw2d::path > ppath;

      ::factory::__øconstruct(this, factory_map(), ppath);

      ppath->begin_figure();

      ppath->add_round_rectangle(rectangle, dRadius, e_border_all);

      ppath->close_figure();

      return fill_path(ppath.get(), pbrush);

   }


   bool graphics::fill_round_rectangle(const ::rectangle_type < double > & rectangle, const ::color::color & color, double dRadius)
   {

      ::pointer < ::draw2d::brush > pbrush;

      ::factory::__øconstruct(this, factory_map(), pbrush);

      pbrush->create_solid(color);

      return fill_round_rectangle(rectangle, pbrush.get(), dRadius);

   }


   bool graphics::fill_and_draw_round_rectangle(const ::rectangle_type < double > & rectangle, double dRadius)
   {

      bool bFilled = fill_round_rectangle(rectangle, m_pbrush.get(), dRadius);

      bool bDrawn = draw_round_rectangle(rectangle, m_ppen.get(), dRadius);

      return bFilled && bDrawn;

   }


   void graphics::draw_error_line(double x1, double y, double x2, bool bWavy)
   {

      if (!bWavy)
      {

         draw_line(x1, y, x2, y);

         return;

      }

      ::color::color color = m_ppen ? m_ppen->m_color : ::color::color();

      double D = x2 - x1 + 1.0;

      ::pointer < ::image::image > pimage;

      ::factory::__øconstruct(this, factory_map(), pimage);

      if (!pimage || !pimage->create({ (int) D, 6 }))
      {

         throw ::exception(::error_failed);

      }

      pimage->map();

      pimage->fill_byte(0);

      auto plot = [&](double m, double v, double f)
      {

         int x = (int) std::round(m);

         int yPixel = (int) std::round(v);

         if (!pimage->is_inside(x, yPixel))
         {

            return;

         }

         auto p = (unsigned char *) pimage->pixel_address(x, yPixel);

         int iAlpha = pimage->m_uChannelMap >> 24;

         int i = (int) ((1.0 - std::fmod(std::fabs(v), 1.0)) * (1.0 - std::fmod(std::fabs(m), 1.0)) * 255.0 * 0.125 * f + p[iAlpha]);

         int j = std::min(i, 255) * color.m_uchAlpha / 255;

         p[(pimage->m_uChannelMap >> 0) & 0xff] = (unsigned char) (color.m_uchRed * j / 255);

         p[(pimage->m_uChannelMap >> 8) & 0xff] = (unsigned char) (color.m_uchGreen * j / 255);

         p[(pimage->m_uChannelMap >> 16) & 0xff] = (unsigned char) (color.m_uchBlue * j / 255);

         p[iAlpha] = (unsigned char) j;

      };

      for (double m = 0.0; m < D; m += 0.125)
      {

         double t = std::fmod(m, 7.0) - 3.5;

         double n = std::fmod(m, 7.0) < 3.5 ? 1.0 : -1.0;

         double u = std::sin(2.0 * m * 3.1415 / 7.0) - std::fmod(m, 3.5) / 16.099999999999998;

         double a = (u + std::sqrt(12.25 - t * t) * n * 0.05) * 1.33 + 2.5;

         plot(m, a - 0.7, 1.02);

         plot(m, a + 0.7, 1.02);

         plot(m, a, 4.6);

      }

      set_alpha_mode(e_alpha_mode_blend);

      ::image::image_drawing imagedrawing;

      imagedrawing.m_rectangleTarget = { x1, y, x1 + D, y + 6.0 };

      imagedrawing.m_pimagesource = ::pointer < ::image::image_source_interface >(pimage.get());

      draw(imagedrawing);

   }


   void graphics::draw_symbol(const ::rectangle_type < double > & rectangle, int iSymbol)
   {

      double w = rectangle.width();

      double h = rectangle.height();

      double pw = m_ppen ? m_ppen->m_dWidth : 0.0;

      auto rings = [&](double dShrink)
      {

         auto e = shrunk(rectangle, dShrink, dShrink);

         draw_ellipse(e);

         draw_ellipse(m_ppen ? shrunk(e, (int) (pw * 0.5), (int) (pw * 0.5)) : e);

         draw_ellipse(m_ppen ? shrunk(e, (int) pw, (int) pw) : e);

      };

      auto line_across = [this](const ::rectangle_type < double > & r, double y)
      {

         move_to(r.left, y);

         line_to(r.right, y);

      };

      switch (iSymbol)
      {
      case 1:
      {

         auto r = shrunk(rectangle, w / 7.0, h / 7.0);

         ::pointer < ::draw2d::path > ppath;

         ::factory::__øconstruct(this, factory_map(), ppath);

         ppath->begin_figure();

         ppath->add_line({ r.left, r.top }, { r.right, r.bottom });

         ppath->end_figure();

         ppath->begin_figure();

         ppath->add_line({ r.left, r.bottom }, { r.right, r.top });

         ppath->end_figure();

         draw_path(ppath.get(), m_ppen.get());

         return;

      }
      case 2:
      case 3:
      {

         auto r = shrunk(rectangle, h / 3.0, h / 3.0);

         double yBase = iSymbol == 2 ? r.bottom : r.top;

         double yTip = iSymbol == 2 ? r.top : r.bottom;

         const ::point_type < double > points[3] = { { r.left, yBase }, { r.right, yBase }, { (r.left + r.right) * 0.5, yTip } };

         fill_and_draw_polygon(points, 3);

         return;

      }
      case 4:
      {

         auto r = shrunk(rectangle, 0.0, h / 7.0);

         move_to(rectangle.left, r.bottom);

         line_to(rectangle.right, r.bottom);

         return;

      }
      case 5:
      {

         auto R = shrunk(rectangle, 0.0, h / 7.0);

         double hR = R.height();

         ::rectangle_type < double > A{ rectangle.left, R.top, rectangle.right - w / 3.0, R.bottom - hR / 3.0 };

         ::rectangle_type < double > B{ R.right - A.width(), R.bottom - A.height(), R.right, R.bottom };

         draw_rectangle(B);

         if (m_ppen)
         {

            m_ppen->set_start_cap(e_line_cap_flat);

            m_ppen->set_end_cap(e_line_cap_flat);

            line_across(B, B.top + pw * 0.5);

            line_across(B, B.top + pw);

         }

         line_across(A, A.top);

         if (!m_ppen)
         {

            return;

         }

         line_across(A, A.top + pw * 0.5);

         line_across(A, A.top + pw);

         m_ppen->set_start_cap(e_line_cap_square);

         m_ppen->set_end_cap(e_line_cap_square);

         m_ppen->set_modified();

         move_to(A.left, A.top + pw);

         line_to(A.left, A.bottom);

         line_to(B.left, B.bottom);

         move_to(A.right, A.top + pw);

         line_to(A.right, (int) (B.top - pw));

         return;

      }
      case 6:
         draw_rectangle(shrunk(rectangle, 0.0, h / 7.0));
         return;
      case 7:
         rings(h * 0.5);
         return;
      case 8:
         return;
      case 9:
         rings(h * 0.125);
         return;
      default:
         throw ::interface_only();
      }

   }


} // namespace draw2d
