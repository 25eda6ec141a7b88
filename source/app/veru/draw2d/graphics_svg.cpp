#include "veru/draw2d/graphics.h"
#include "veru/draw2d/pen.h"
#include "veru/draw2d/save_context.h"
#include "veru/factory/construct.h"
#include "veru/geometry/cubic_bezier.h"
#include "veru/image/svg/svg_picture.h"

#include <cmath>


namespace draw2d
{


   namespace
   {


      // The outline colour: opaque green, 0xff008000.
      constexpr ::color::color s_colorOutline{ 0, 128, 0, 255 };


      // The tolerance follows from the drawing's and the box's proportions; nothing is scaled.
      float outline_tolerance(const ::image::svg_picture * psvgpicture, int cx, int cy)
      {

         float hw = psvgpicture->m_fWidth * 0.5f;

         float hh = psvgpicture->m_fHeight * 0.5f;

         float W = (float) cx;

         float H = (float) cy;

         constexpr float f = 1.2f;

         float m = H / hh > W / hw
            ? (hw + hw * f - (hh - (H / W) * hw * f)) / W
            : (hw + (W / H) * hh * f - (hh - hh * f)) / W;

         return m / 3.0f;

      }


      // Puts the caller's pen back however the drawing ends, a back end's throw included.
      class outline_pen_keeper
      {
      public:

         ::draw2d::graphics * m_pgraphics;
         ::pointer < ::draw2d::pen > m_ppenPrevious;

         explicit outline_pen_keeper(::draw2d::graphics * pgraphics) : m_pgraphics(pgraphics), m_ppenPrevious(pgraphics->m_ppen) {}
         ~outline_pen_keeper() { m_pgraphics->m_ppen = m_ppenPrevious; }

         outline_pen_keeper(const outline_pen_keeper &) = delete;
         outline_pen_keeper & operator = (const outline_pen_keeper &) = delete;

      };


      // An empty box or picture would make the tolerance 0/0: a curve would then be split to
      // the depth limit everywhere.
      bool outline_has_area(const ::image::svg_picture * psvgpicture, int cx, int cy)
      {

         return cx > 0 && cy > 0 && psvgpicture->m_fWidth > 0.0f && psvgpicture->m_fHeight > 0.0f;

      }


      // A point drawn truncated must be finite and within int.
      bool svg_point_fits_int(float f)
      {

         return std::isfinite(f) && f >= -2147483648.0f && f < 2147483648.0f;

      }


      bool svg_control_polygon_fits(const float * p)
      {

         return svg_point_fits_int(p[0]) && svg_point_fits_int(p[1]) && svg_point_fits_int(p[2]) && svg_point_fits_int(p[3])
            && std::isfinite(p[4]) && std::isfinite(p[5]) && std::isfinite(p[6]) && std::isfinite(p[7]);

      }


   } // namespace


   void graphics::draw_svg(const char * pszSvg, int x, int y, int cx, int cy)
   {

      auto psvgpicture = ::image::parse_svg(pszSvg, 96.0f);

      if (!psvgpicture)
      {

         return;

      }

      draw_svg(psvgpicture.get(), x, y, cx, cy);

   }


   void graphics::draw_svg(const ::image::svg_picture * psvgpicture, int x, int y, int cx, int cy)
   {

      if (!psvgpicture || !outline_has_area(psvgpicture, cx, cy))
      {

         return;

      }

      ::draw2d::save_context savecontext(this);

      outline_pen_keeper penkeeper(this);

      offset_origin(x, y);

      float fTolerance = outline_tolerance(psvgpicture, cx, cy);

      ::pointer < ::draw2d::pen > ppen;

      ::factory::__øconstruct(this, factory_map(), ppen);

      ppen->create_solid(1.0, s_colorOutline);

      set(ppen.get());

      for (auto & shape : psvgpicture->m_shapea)
      {

         for (auto & path : shape.m_patha)
         {

            draw_svg_path(path.m_faPoint.data(), (int) (path.m_faPoint.size() / 2), path.m_bClosed, fTolerance, s_colorOutline);

         }

      }

   }


   void graphics::draw_svg_path(const float * pfPoints, int iPointCount, bool bClosed, float fTolerance, const ::color::color &)
   {

      if (!pfPoints || iPointCount < 1)
      {

         return;

      }

      begin_path();

      move_to(pfPoints[0], pfPoints[1]);

      auto lineto = [this](float x, float y) { line_to(x, y); };

      for (int i = 0; i + 3 < iPointCount; i += 3)
      {

         auto p = pfPoints + i * 2;

         ::flatten_cubic_bezier(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], fTolerance, 0, lineto);

      }

      if (bClosed)
      {

         line_to(pfPoints[0], pfPoints[1]);

      }

      end_path();

   }


   void graphics::draw_svg_path_points(const float * pfPoints, int iPointCount, bool)
   {

      begin_path();

      for (int i = 0; pfPoints && i + 3 < iPointCount; i += 3)
      {

         auto p = pfPoints + i * 2;

         if (!svg_control_polygon_fits(p))
         {

            continue;

         }

         move_to((int) p[0], (int) p[1]);

         line_to((int) p[2], (int) p[3]);

         line_to(p[4], p[5]);

         line_to(p[6], p[7]);

      }

      end_path();

   }


} // namespace draw2d
