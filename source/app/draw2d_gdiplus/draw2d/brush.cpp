#include "draw2d_gdiplus/draw2d/brush.h"
#include "draw2d_gdiplus/gdiplus/conversion.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "draw2d_gdiplus/gdiplus/native_data.h"
#include "veru/draw2d/bitmap.h"
#include "veru/draw2d/graphics.h"
#include "veru/draw2d/path.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"

#include <cmath>


namespace draw2d_gdiplus
{


   brush::brush() = default;


   brush::~brush()
   {

      destroy_os_data();

   }


   void brush::create_os_data(::draw2d::graphics * pgraphics, int iIndex)
   {

      GpBrush * pbrush = nullptr;

      try
      {

         switch (m_ebrush)
         {
         case ::draw2d::e_brush_linear_gradient_point_color:
         {

            PointF point1((REAL) m_point1.x, (REAL) m_point1.y);

            PointF point2((REAL) m_point2.x, (REAL) m_point2.y);

            GpLineGradient * plinegradient = nullptr;

            GdipCreateLineBrush(&point1, &point2, argb(m_color1), argb(m_color2), WrapModeTile, &plinegradient);

            pbrush = plinegradient;

            break;

         }
         case ::draw2d::e_brush_radial_gradient_color:
         {

            GpPath * ppath = nullptr;

            GdipCreatePath(FillModeAlternate, &ppath);

            GdipAddPathEllipse(ppath, (REAL) (m_point.x - m_size.cx * 0.5), (REAL) (m_point.y - m_size.cy * 0.5), (REAL) m_size.cx, (REAL) m_size.cy);

            GpPathGradient * ppathgradient = nullptr;

            GdipCreatePathGradientFromPath(ppath, &ppathgradient);

            GdipDeletePath(ppath);

            if (ppathgradient)
            {

               PointF pointCenter((REAL) m_point.x, (REAL) m_point.y);

               GdipSetPathGradientCenterPoint(ppathgradient, &pointCenter);

               GdipSetPathGradientCenterColor(ppathgradient, argb(m_color1));

               ARGB argbSurround = argb(m_color2);

               INT iCount = 1;

               GdipSetPathGradientSurroundColorsWithCount(ppathgradient, &argbSurround, &iCount);

            }

            pbrush = ppathgradient;

            break;

         }
         case ::draw2d::e_brush_pattern:

            pbrush = create_pattern_brush();

            break;

         case ::draw2d::e_brush_box_gradient:

            pbrush = create_box_gradient_brush(pgraphics);

            break;

         default:
         {

            GpSolidFill * psolidfill = nullptr;

            GdipCreateSolidFill(argb(m_color), &psolidfill);

            pbrush = psolidfill;

            break;

         }
         }

      }
      catch (...)
      {

         // A brush that cannot be built draws nothing.
         pbrush = nullptr;

      }

      m_pbrush = pbrush;

      m_osdata[0] = pbrush;

   }


   ::Gdiplus::GpBrush * brush::create_pattern_brush()
   {

      m_pimagePattern.release();

      if (!m_pimage || !m_pimage->is_ok() || !m_pimage->m_pbitmap)
      {

         return nullptr;

      }

      ::image::image * pimage = m_pimage;

      if (m_size.cx > 0.0 && m_size.cy > 0.0)
      {

         ::size_type < int > size{ (int) m_size.cx, (int) m_size.cy };

         ::factory::__øconstruct(this, factory_map(), m_pimagePattern);

         m_pimagePattern->create(size);

         auto pgraphics = (GpGraphics *) m_pimagePattern->get_graphics()->os_data(0);

         GdipDrawImageRectI(pgraphics, (GpImage *) m_pimage->m_pbitmap->os_data(), 0, 0, size.cx, size.cy);

         GdipFlush(pgraphics, FlushIntentionSync);

         pimage = m_pimagePattern;

      }

      auto pbitmap = (GpImage *) pimage->m_pbitmap->os_data();

      if (!pbitmap)
      {

         return nullptr;

      }

      GpTexture * ptexture = nullptr;

      GdipCreateTexture(pbitmap, WrapModeTile, &ptexture);

      return ptexture;

   }


   ::Gdiplus::GpBrush * brush::create_box_gradient_brush(::draw2d::graphics * pgraphics)
   {

      double dLeft = m_point.x;

      double dTop = m_point.y;

      double dRight = dLeft + m_size.cx;

      double dBottom = dTop + m_size.cy;

      double dSmaller = (m_size.cx - m_size.cy > std::ldexp(1.0, -52)) ? m_size.cy : m_size.cx;

      if (2.0 * m_dRadius > dSmaller)
      {

         return nullptr;

      }

      ::pointer < ::draw2d::path > ppath;

      ::factory::__øconstruct(this, factory_map(), ppath);

      ppath->add_round_rectangle({ dLeft, dTop, dRight, dBottom }, m_dRadius, ::draw2d::e_border_all);

      GpPathGradient * ppathgradient = nullptr;

      GdipCreatePathGradientFromPath(native_of < GpPath >(ppath, pgraphics), &ppathgradient);

      if (!ppathgradient)
      {

         return nullptr;

      }

      PointF pointCenter((REAL) ((dLeft + dRight) / 2.0), (REAL) ((dTop + dBottom) / 2.0));

      GdipSetPathGradientCenterPoint(ppathgradient, &pointCenter);

      GdipSetPathGradientCenterColor(ppathgradient, argb(m_color1));

      ARGB argbaSurround[4] = { argb(m_color2), argb(m_color2), argb(m_color2), argb(m_color2) };

      INT iCount = 4;

      GdipSetPathGradientSurroundColorsWithCount(ppathgradient, argbaSurround, &iCount);

      return ppathgradient;

   }


   void brush::destroy_os_data()
   {

      if (m_pbrush)
      {

         GdipDeleteBrush(m_pbrush);

         m_pbrush = nullptr;

      }

      clear_os_data();

   }


} // namespace draw2d_gdiplus
