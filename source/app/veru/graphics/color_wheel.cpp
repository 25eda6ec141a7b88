#include "veru/graphics/color_wheel.h"

#include "veru/color/color_conversion.h"
#include "veru/draw2d/graphics.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"
#include "veru/image/image_drawing.h"
#include "veru/image/image_pixel.h"
#include "veru/nano2d/draw2d_context.h"

#include <cmath>


namespace graphics
{


   namespace
   {


      // Single-precision pi and 2 pi widened, as picking and the rotation use them.
      constexpr double PI_FLOAT = 3.1415927410125732;
      constexpr double TWO_PI_FLOAT = 6.2831854820251465;
      constexpr double TWO_PI = 6.283185307179586;
      constexpr double SQRT_3 = 1.7320508075688772;
      constexpr double HALF_SQRT_3 = 0.8660254037844386;
      constexpr double DOUBLE_EPSILON = 2.220446049250313e-16;


      double line_width_of(double dOuterRadius)
      {

         double u = dOuterRadius / 50.0;

         if (u - 1.5 <= DOUBLE_EPSILON)
         {

            return 1.5;

         }

         if (u - 4.0 >= -DOUBLE_EPSILON)
         {

            return 4.0;

         }

         return u;

      }


      int ring_alpha(double d, double dOuter, double dInner, double e)
      {

         if (d >= dOuter)
         {

            const double a = (e - d + dOuter) / e;

            return a < 0.0 ? 0 : (int) (::fmin(a, 1.0) * 255.0);

         }

         if (d > dInner)
         {

            return 255;

         }

         if (d > dInner - e)
         {

            return (int) (::fmin(::fmax((d - dInner + e) / e, 0.0), 1.0) * 255.0);

         }

         return -1;

      }


   } // namespace


   wheel_geometry::wheel_geometry(const ::rectangle_type < float > & rectangle)
   {

      const float fWidth = rectangle.right - rectangle.left;
      const float fHeight = rectangle.bottom - rectangle.top;

      m_dWidth = fWidth;
      m_dHeight = fHeight;
      m_dSide = ::fmin(m_dWidth, m_dHeight);
      m_dOuterRadius = 0.48 * m_dSide;
      m_dInnerRadius = 0.75 * m_dOuterRadius;
      m_iHalf = ((int) ::ceil(m_dSide) - 1) / 2;
      m_iLeft = (int) ((m_dWidth - m_dSide) * 0.5);
      m_iTop = (int) ((m_dHeight - m_dSide) * 0.5);

   }


   color_wheel::color_wheel() = default;


   color_wheel::~color_wheel() = default;


   ::graphics::enum_wheel_region color_wheel::select_at_point(const ::point_type < int > & point)
   {

      ::graphics::wheel_geometry geometry(m_rectangle);

      const double dx = (double) point.x - (double) (geometry.m_iLeft + geometry.m_iHalf);
      const double dy = (double) point.y - (double) (geometry.m_iTop + geometry.m_iHalf);
      const double d = ::sqrt(dx * dx + dy * dy);

      auto eregion = m_eregionDrag;

      if (eregion == e_wheel_region_none)
      {

         if (d > geometry.m_dOuterRadius)
         {

            return e_wheel_region_none;

         }

         eregion = d >= geometry.m_dInnerRadius ? e_wheel_region_ring : e_wheel_region_triangle;

      }

      if (eregion == e_wheel_region_ring)
      {

         pick_hue(dx, dy);

      }
      else
      {

         pick_in_triangle(dx, dy, geometry.m_dInnerRadius);

      }

      return eregion;

   }


   void color_wheel::pick_hue(double dx, double dy)
   {

      double a = ::atan2(-dy, dx);

      if (a < 0.0)
      {

         a += TWO_PI_FLOAT;

      }

      m_hls.m_dHue = a / TWO_PI_FLOAT;

      // Black and white have no hue to show: a hue pick on them starts from a mid colour.
      const double s = m_hls.m_dSaturation;
      const double l = m_hls.m_dLightness;

      if ((s == 0.0 || s == 1.0) && (l == 0.0 || l == 1.0))
      {

         m_hls.m_dLightness = 0.5;

         m_hls.m_dSaturation = 0.5;

      }

      notify_pick();

   }


   void color_wheel::pick_in_triangle(double dx, double dy, double r)
   {

      const double theta = 2.0 * PI_FLOAT * m_hls.m_dHue;

      const double u = ::cos(theta) * dx - ::sin(theta) * dy;
      const double v = ::cos(theta) * dy + ::sin(theta) * dx;

      const double L = SQRT_3 * r;

      const double uc = u < -r / 2.0 ? -r / 2.0 : ::fmin(u, r);

      const double t = (r - uc) / ::fabs(1.5 * r);

      const double dHalfWidth = t * L / 2.0;

      const double vc = v < -dHalfWidth ? -dHalfWidth : ::fmin(dHalfWidth, v);

      const double dLightness = (vc + L / 2.0) / L;

      m_hls.m_dLightness = dLightness;

      m_hls.m_dSaturation = (dLightness <= 0.0 || dLightness >= 1.0) ? 0.0 : (uc + r / 2.0) / (1.5 * r);

      notify_pick();

   }


   void color_wheel::notify_pick()
   {

      on_hls_changed();

      if (m_callback.is_set())
      {

         m_callback(get_hls());

      }

      request_redraw();

   }


   bool color_wheel::on_mouse_down(const ::point_type < int > & point)
   {

      const float x = (float) point.x + m_rectangle.left;
      const float y = (float) point.y + m_rectangle.top;

      if (x < m_rectangle.left || x > m_rectangle.right || y < m_rectangle.top || y > m_rectangle.bottom)
      {

         return false;

      }

      m_eregionDrag = select_at_point(point);

      if (m_eregionDrag == e_wheel_region_none)
      {

         return false;

      }

      capture_mouse();

      return true;

   }


   bool color_wheel::on_mouse_drag(const ::point_type < int > & point)
   {

      if (m_eregionDrag == e_wheel_region_none)
      {

         return false;

      }

      select_at_point(point);

      return true;

   }


   bool color_wheel::on_mouse_up(const ::point_type < int > &)
   {

      if (m_eregionDrag == e_wheel_region_none)
      {

         return false;

      }

      m_eregionDrag = e_wheel_region_none;

      release_mouse();

      return true;

   }


   void color_wheel::draw_wheel_on_graphics(::draw2d::graphics * pgraphics)
   {

      auto pcontext = ::pointer < ::nano2d::draw2d_context >::adopt(new ::nano2d::draw2d_context());

      pcontext->initialize(this);

      pcontext->set_graphics(pgraphics);

      draw_wheel(pcontext.get());

   }


   void color_wheel::defer_ring_raster(::draw2d::graphics * pgraphics, const ::graphics::wheel_geometry & geometry)
   {

      const int S = geometry.raster_side();

      if (m_pimageRing && m_pimageRing->m_size.cx == S)
      {

         return;

      }

      ::pointer < ::image::image > pimage;

      ::factory::__øconstruct(pgraphics, ::factory::process_factory(), pimage);

      pimage->create({ S, S });

      pimage->map();

      pimage->fill_byte(0);

      const int F = geometry.m_iHalf;
      const double e = line_width_of(geometry.m_dOuterRadius) / 2.0;

      for (int j = 0; j < S; j++)
      {

         auto prow = (unsigned int *) ((unsigned char *) pimage->m_pimage32 + (long long) j * pimage->m_iScan);

         for (int i = 0; i < S; i++)
         {

            const int di = i - F;
            const int dj = j - F;
            const double d = ::sqrt((double) (dj * dj + di * di));

            const int iAlpha = ring_alpha(d, geometry.m_dOuterRadius, geometry.m_dInnerRadius, e);

            // Outside the band the pixel stays clear; just outside r_out a zero alpha too.
            if (iAlpha < 0 || (iAlpha == 0 && d >= geometry.m_dOuterRadius))
            {

               continue;

            }

            ::color::color color;

            ::color::from_hls(color, ::atan2((double) (F - j), (double) (i - F)) / TWO_PI, 0.5, 1.0);

            color.m_uchAlpha = (unsigned char) iAlpha;

            prow[i] = ::image_pixel::premultiplied(pimage->m_uChannelMap, color);

         }

      }

      pimage->unmap();

      m_pimageRing = pimage;

   }


   void color_wheel::draw_wheel(::nano2d::context * pcontext)
   {

      ::graphics::wheel_geometry geometry(m_rectangle);

      const int F = geometry.m_iHalf;
      const int S = geometry.raster_side();
      const int X = (int) ((geometry.m_dWidth - geometry.m_dSide) * 0.5 + (double) m_rectangle.left);
      const int Y = (int) ((geometry.m_dHeight - geometry.m_dSide) * 0.5 + (double) m_rectangle.top);
      const float rOut = (float) geometry.m_dOuterRadius;
      const float rIn = (float) geometry.m_dInnerRadius;
      const float u = (float) line_width_of(geometry.m_dOuterRadius);
      const double dHue = m_hls.m_dHue;
      const double dLightness = m_hls.m_dLightness;
      const double dSaturation = m_hls.m_dSaturation;

      pcontext->save();

      // Only a context over a graphics can show the ring raster; the vector layers draw anywhere.
      auto pdraw2dcontext = dynamic_cast < ::nano2d::draw2d_context * >(pcontext);

      ::pointer < ::draw2d::graphics > pgraphics;

      if (pdraw2dcontext)
      {

         pgraphics = pdraw2dcontext->m_pgraphics;

      }

      if (pgraphics && S > 0)
      {

         pgraphics->set_compositing_quality(::draw2d::e_compositing_quality_high_quality);
         pgraphics->set_interpolation_mode(::draw2d::e_interpolation_mode_high_quality_bicubic);
         pgraphics->set_smooth_mode(::draw2d::e_smooth_mode_high);

         defer_ring_raster(pgraphics.get(), geometry);

         pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

         ::image::image_drawing imagedrawing;

         imagedrawing.m_pimagesource = m_pimageRing.get();

         imagedrawing.m_rectangleTarget = { (double) X, (double) Y, (double) (X + S), (double) (Y + S) };

         imagedrawing.m_colorfilter.m_uOpacity = 255;

         pgraphics->draw(imagedrawing);

      }

      pcontext->save();
      pcontext->translate((float) (X + F), (float) (Y + F));
      pcontext->rotate((float) (-2.0 * PI_FLOAT * dHue));
      pcontext->stroke_width(u);

      pcontext->begin_path();
      pcontext->circle(0.f, 0.f, rIn - 0.5f);
      pcontext->circle(0.f, 0.f, rOut + 0.5f);
      pcontext->stroke_color(::color::color(0, 0, 0, 64));
      pcontext->stroke();

      pcontext->begin_path();
      pcontext->rect(rIn - 1.f, -2.f * u, (rOut - rIn) + 2.f, 4.f * u);
      pcontext->stroke_color(::color::color(255, 255, 255, 192));
      pcontext->stroke();

      auto paintShadow = pcontext->box_gradient(rIn - 3.f, -5.f, (rOut - rIn) + 6.f, 10.f, 2.f, 4.f, ::color::color(0, 0, 0, 128), ::color::color(0, 0, 0, 0));
      pcontext->begin_path();
      pcontext->rect(rIn - 12.f, -14.f, (rOut - rIn) + 24.f, 28.f);
      pcontext->rect(rIn - 2.f, -4.f, (rOut - rIn) + 4.f, 8.f);
      pcontext->path_winding(2);
      pcontext->fill_paint(paintShadow);
      pcontext->fill();

      const float r = rIn - 6.f;
      const float ax = -r / 2.f;
      const float by = (float) (HALF_SQRT_3 * (double) r);

      pcontext->begin_path();
      pcontext->move_to(r, 0.f);
      pcontext->line_to(ax, by);
      pcontext->line_to(ax, -by);
      pcontext->close_path();

      ::color::color colorHue;

      ::color::from_hls(colorHue, dHue, 0.5, 1.0);

      colorHue.m_uchAlpha = 255;

      auto paintHue = pcontext->linear_gradient(r, 0.f, ax, by, colorHue, ::color::color(255, 255, 255, 255));
      pcontext->fill_paint(paintHue);
      pcontext->fill();

      auto paintDark = pcontext->linear_gradient((r + ax) / 2.f, by / 2.f, ax, -by, ::color::color(0, 0, 0, 0), ::color::color(0, 0, 0, 255));
      pcontext->fill_paint(paintDark);
      pcontext->fill();

      pcontext->stroke_color(::color::color(0, 0, 0, 64));
      pcontext->stroke();

      const float ys = (float) ((dLightness - 0.5) * SQRT_3 * (double) r);
      const float xEdge = (float) ((double) ax + 1.5 * (double) r * (1.0 - ::fabs(2.0 * (double) ys / (SQRT_3 * (double) r))));
      const float xs = ::fminf((float) ((double) ax + 1.5 * (double) r * dSaturation), xEdge);

      pcontext->stroke_width(u);
      pcontext->begin_path();
      pcontext->circle(xs, ys, 2.f * u);
      pcontext->stroke_color(::color::color(255, 255, 255, 192));
      pcontext->stroke();

      pcontext->restore();

      pgraphics.release();

      pcontext->restore();

   }


} // namespace graphics
