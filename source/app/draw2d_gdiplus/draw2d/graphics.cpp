#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/draw2d/bitmap.h"
#include "draw2d_gdiplus/draw2d/pen.h"
#include "draw2d_gdiplus/gdiplus/conversion.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "draw2d_gdiplus/gdiplus/native_data.h"
#include "veru/draw2d/brush.h"
#include "veru/exception/throw_exception.h"
#include "veru/image/image.h"
#include "veru/object/synchronous_lock.h"

#include <algorithm>
#include <cmath>
#include <vector>


namespace draw2d_gdiplus
{


   namespace
   {


      constexpr double g_dPi = 3.141592653589793;

      // Unpremultiplying reads the image's pixel through these byte offsets.
      unsigned int unpremultiply_positions(unsigned int uChannelMap)
      {

         unsigned int uRed = uChannelMap & 0xff;

         unsigned int uGreen = (uChannelMap >> 8) & 0xff;

         unsigned int uBlue = (uChannelMap >> 16) & 0xff;

         unsigned int uAlpha = (uChannelMap >> 24) & 0xff;

         return (uAlpha << 24) | (uRed << 16) | (uGreen << 8) | uBlue;

      }


      // GDI+ takes whole-pixel edges and the width as 32-bit integers and works in single
      // precision: edges beyond 2^24, where floats still hold every pixel, are brought in
      // to it (a span that covers any picture); past it a covering fill drew nothing.
      constexpr double g_dWholePixelReach = 16777216.0;


      // The rectangle with its edges brought within reach; false when an edge is no number.
      bool within_reach(const ::rectangle_type < double > & rectangle, ::rectangle_type < double > & rectangleReach)
      {

         for (double dEdge : { rectangle.left, rectangle.top, rectangle.right, rectangle.bottom })
         {

            if (std::isnan(dEdge))
            {

               return false;

            }

         }

         auto reach = [](double dEdge) { return std::clamp(dEdge, -g_dWholePixelReach, g_dWholePixelReach); };

         rectangleReach = { reach(rectangle.left), reach(rectangle.top), reach(rectangle.right), reach(rectangle.bottom) };

         return true;

      }


   } // namespace


   graphics::graphics()
   {

      m_etextrenderinghint = ::draw2d::e_text_rendering_hint_system_default;

   }


   graphics::~graphics()
   {

      DeleteDC();

   }


   void graphics::DeleteDC()
   {

      delete_surface();

      delete_paths();

      if (m_hdcMemory)
      {

         if (!::DeleteDC(m_hdcMemory))
         {

            trace_information_format("graphics::DeleteDC : Failed to delete GDI device context");

         }

         m_hdcMemory = nullptr;

      }

   }


   void graphics::attach(::Gdiplus::GpGraphics * pgraphics)
   {

      DeleteDC();

      m_pgraphics = pgraphics;

      m_osdata[0] = pgraphics;

   }


   ::Gdiplus::GpGraphics * graphics::detach()
   {

      auto pgraphics = m_pgraphics;

      m_pgraphics = nullptr;

      m_hdcAttach = nullptr;

      clear_os_data();

      return pgraphics;

   }


   void graphics::attach_os_data(void * posdata)
   {

      attach((GpGraphics *) posdata);

   }


   void * graphics::detach_os_data()
   {

      return detach();

   }


   bool graphics::set_alpha_mode(::draw2d::enum_alpha_mode ealphamode)
   {

      if (!m_pgraphics)
      {

         return false;

      }

      CompositingMode compositingmode = CompositingModeSourceOver;

      GdipGetCompositingMode(m_pgraphics, &compositingmode);

      if (ealphamode == ::draw2d::e_alpha_mode_set && compositingmode != CompositingModeSourceCopy)
      {

         record(GdipSetCompositingMode(m_pgraphics, CompositingModeSourceCopy));

      }
      else if (ealphamode == ::draw2d::e_alpha_mode_blend && compositingmode != CompositingModeSourceOver)
      {

         record(GdipSetCompositingMode(m_pgraphics, CompositingModeSourceOver));

      }

      m_ealphamode = ealphamode;

      return true;

   }


   bool graphics::set_smooth_mode(::draw2d::enum_smooth_mode esmoothmode)
   {

      if (!m_pgraphics)
      {

         return false;

      }

      static const SmoothingMode smoothingmodea[] = { SmoothingModeNone, SmoothingModeHighQuality, SmoothingModeAntiAlias, SmoothingModeAntiAlias8x8 };

      if (esmoothmode >= 0 && esmoothmode <= 3)
      {

         record(GdipSetSmoothingMode(m_pgraphics, smoothingmodea[esmoothmode]));

      }

      m_esmoothmode = esmoothmode;

      return true;

   }


   bool graphics::set_interpolation_mode(::draw2d::enum_interpolation_mode einterpolationmode)
   {

      auto pgraphics = surface_or_throw();

      InterpolationMode interpolationmode = InterpolationModeLowQuality;

      if (einterpolationmode == ::draw2d::e_interpolation_mode_nearest_neighbor)
      {

         interpolationmode = InterpolationModeNearestNeighbor;

      }
      else if (einterpolationmode == ::draw2d::e_interpolation_mode_high_quality_bicubic)
      {

         interpolationmode = InterpolationModeHighQualityBicubic;

      }

      record(GdipSetInterpolationMode(pgraphics, interpolationmode));

      return true;

   }


   bool graphics::set_compositing_quality(::draw2d::enum_compositing_quality ecompositingquality)
   {

      if (!m_pgraphics)
      {

         return false;

      }

      if (ecompositingquality >= 0 && ecompositingquality <= 2)
      {

         record(GdipSetCompositingQuality(m_pgraphics, (CompositingQuality) ecompositingquality));

      }

      m_ecompositingquality = ecompositingquality;

      return true;

   }


   bool graphics::set_text_rendering_hint(::draw2d::enum_text_rendering_hint etextrenderinghint)
   {

      if (!m_pgraphics)
      {

         return false;

      }

      static const TextRenderingHint textrenderinghinta[] =
      {
         TextRenderingHintSystemDefault, TextRenderingHintSystemDefault, TextRenderingHintAntiAlias,
         TextRenderingHintAntiAliasGridFit, TextRenderingHintSingleBitPerPixel,
         TextRenderingHintSingleBitPerPixelGridFit, TextRenderingHintClearTypeGridFit,
      };

      if (etextrenderinghint >= 1 && etextrenderinghint <= 7)
      {

         record(GdipSetTextRenderingHint(m_pgraphics, textrenderinghinta[etextrenderinghint - 1]));

      }

      m_etextrenderinghint = etextrenderinghint;

      return true;

   }


   bool graphics::create_memory_graphics(::draw2d::graphics * pgraphicsCompatible)
   {

      DeleteDC();

      HDC hdcReference = nullptr;

      HDC hdcBorrowed = nullptr;

      auto pgraphicsOther = dynamic_cast < ::draw2d_gdiplus::graphics * >(pgraphicsCompatible);

      if (pgraphicsOther)
      {

         if (pgraphicsOther->m_hdcAttach)
         {

            hdcReference = pgraphicsOther->m_hdcAttach;

         }
         else if (pgraphicsOther->m_hdcMemory)
         {

            hdcReference = pgraphicsOther->m_hdcMemory;

         }
         else if (pgraphicsOther->m_pgraphics)
         {

            GdipGetDC(pgraphicsOther->m_pgraphics, &hdcBorrowed);

            hdcReference = hdcBorrowed;

         }

      }

      HDC hdc = ::CreateCompatibleDC(hdcReference);

      if (hdcBorrowed)
      {

         GdipReleaseDC(pgraphicsOther->m_pgraphics, hdcBorrowed);

      }

      if (!hdc)
      {

         ::throw_plain_exception();

      }

      m_hdcMemory = hdc;

      GpGraphics * pgraphics = nullptr;

      GdipCreateFromHDC(hdc, &pgraphics);

      prepare_surface(pgraphics);

      return true;

   }


   bool graphics::set(::draw2d::bitmap * pbitmap)
   {

      if (::is_null(pbitmap))
      {

         ::throw_plain_exception();

      }

      delete_surface();

      // Bitmaps build their native bitmap when asked to, not on first use.
      GpGraphics * pgraphics = nullptr;

      if (auto pimage = (GpImage *) pbitmap->os_data(0))
      {

         GdipGetImageGraphicsContext(pimage, &pgraphics);

      }

      prepare_surface(pgraphics);

      m_pbitmap = pbitmap;

      return true;

   }


   double graphics::get_dpix()
   {

      if (!m_pgraphics)
      {

         return 96.0;

      }

      REAL fDpi = 96.0f;

      GdipGetDpiX(m_pgraphics, &fDpi);

      return fDpi;

   }


   double graphics::get_dpiy()
   {

      if (!m_pgraphics)
      {

         return 96.0;

      }

      REAL fDpi = 96.0f;

      GdipGetDpiY(m_pgraphics, &fDpi);

      return fDpi;

   }


   bool graphics::flush()
   {

      ::synchronous_lock lock(m_pmutex.m_pparticle);

      lock.lock();

      return GdipFlush(surface_or_throw(), FlushIntentionFlush) == Ok;

   }


   bool graphics::sync()
   {

      ::synchronous_lock lock(m_pmutex.m_pparticle);

      lock.lock();

      return GdipFlush(surface_or_throw(), FlushIntentionSync) == Ok;

   }


   bool graphics::update_clip()
   {

      return true;

   }


   bool graphics::add_clip_item(::draw2d::clip_item * pclipitem)
   {

      ::throw_plain_exception();

   }


   bool graphics::add_clip_polygon(const ::polygon_type < double > & polygon)
   {

      ::throw_plain_exception();

   }


   bool graphics::add_clip_ellipse(const ::ellipse_type < double > & ellipse)
   {

      ::throw_plain_exception();

   }


   bool graphics::add_clip_rectangle(const ::rectangle_type < double > & rectangle)
   {

      ::throw_plain_exception();

   }


   bool graphics::line_to(double x, double y)
   {

      auto pgraphics = surface_or_throw();

      ::synchronous_lock lock(m_pmutex.m_pparticle);

      lock.lock();

      auto ppenGdiplus = dynamic_cast < ::draw2d_gdiplus::pen * >(m_ppen.get());

      if (ppenGdiplus && ppenGdiplus->m_iRecordedAlignment != 0)
      {

         if (auto ppen = native_of < GpPen >(ppenGdiplus, this))
         {

            GdipSetPenMode(ppen, PenAlignmentCenter);

         }

         ppenGdiplus->m_iRecordedAlignment = 0;

      }

      auto ppen = native_of < GpPen >(m_ppen, this);

      record(GdipDrawLine(pgraphics, ppen, (REAL) m_point.x, (REAL) m_point.y, (REAL) x, (REAL) y));

      m_point = { x, y };

      return true;

   }


   bool graphics::draw_line(double x1, double y1, double x2, double y2, ::draw2d::pen * ppen)
   {

      if (::is_null(ppen))
      {

         ::throw_plain_exception();

      }

      ::synchronous_lock lock(m_pmutex.m_pparticle);

      lock.lock();

      record(GdipDrawLine(m_pgraphics, native_of < GpPen >(ppen, this), (REAL) x1, (REAL) y1, (REAL) x2, (REAL) y2));

      m_point = { x2, y2 };

      return true;

   }


   bool graphics::draw_arc(const ::rectangle_type < double > & rectangle, double dStart, double dSweep)
   {

      auto ppen = native_of < GpPen >(m_ppen, this);

      record(GdipDrawArc(m_pgraphics, ppen, (REAL) rectangle.left, (REAL) rectangle.top, (REAL) rectangle.width(), (REAL) rectangle.height(),
         (REAL) (dStart * 180.0 / g_dPi), (REAL) (dSweep * 180.0 / g_dPi)));

      return true;

   }


   bool graphics::draw_lines(const ::point_type < double > * ppoints, long long iCount)
   {

      if (iCount <= 0)
      {

         return false;

      }

      auto points = single_precision(ppoints, iCount);

      record(GdipDrawLines(m_pgraphics, native_of < GpPen >(m_ppen, this), points.data(), (INT) iCount));

      return true;

   }


   bool graphics::draw_ellipse(const ::rectangle_type < double > & rectangle)
   {

      auto pgraphics = surface_or_throw();

      auto ppen = native_of < GpPen >(m_ppen, this);

      if (!ppen)
      {

         ::throw_plain_exception();

      }

      auto iStatus = GdipDrawEllipse(pgraphics, ppen, (REAL) rectangle.left, (REAL) rectangle.top, (REAL) rectangle.width(), (REAL) rectangle.height());

      if (iStatus != Ok)
      {

         record(iStatus);

         trace_warning_format("Gdiplus Failed to DrawEllipse (%f, %f, %f, %f)", rectangle.left, rectangle.top, rectangle.width(), rectangle.height());

      }

      return iStatus == Ok;

   }


   bool graphics::fill_ellipse(const ::rectangle_type < double > & rectangle)
   {

      auto pgraphics = surface_or_throw();

      auto pbrush = native_of < GpBrush >(m_pbrush, this);

      if (!pbrush)
      {

         ::throw_plain_exception();

      }

      auto iStatus = GdipFillEllipse(pgraphics, pbrush, (REAL) rectangle.left, (REAL) rectangle.top, (REAL) rectangle.width(), (REAL) rectangle.height());

      if (iStatus != Ok)
      {

         record(iStatus);

         trace_warning_format("Gdiplus Failed to FillEllipse (%f, %f, %f, %f)", rectangle.left, rectangle.top, rectangle.width(), rectangle.height());

      }

      return iStatus == Ok;

   }


   bool graphics::draw_polygon(const ::point_type < double > * ppoints, long long iCount)
   {

      if (iCount <= 0)
      {

         return false;

      }

      auto points = single_precision(ppoints, iCount);

      record(GdipDrawPolygon(m_pgraphics, native_of < GpPen >(m_ppen, this), points.data(), (INT) iCount));

      return true;

   }


   bool graphics::fill_polygon(const ::point_type < double > * ppoints, long long iCount)
   {

      if (iCount < 1)
      {

         return false;

      }

      auto points = single_precision(ppoints, iCount);

      record(GdipFillPolygon(m_pgraphics, native_of < GpBrush >(m_pbrush, this), points.data(), (INT) iCount, (FillMode) get_fill_mode()));

      return true;

   }


   bool graphics::draw_rectangle(const ::rectangle_type < double > & rectangle, ::draw2d::pen * ppen)
   {

      if (draw_opaque_outline(rectangle, ppen))
      {

         return true;

      }

      record(GdipDrawRectangle(m_pgraphics, native_of < GpPen >(ppen, this), (REAL) rectangle.left, (REAL) rectangle.top, (REAL) rectangle.width(), (REAL) rectangle.height()));

      return true;

   }


   void graphics::fill_rectangle(const ::rectangle_type < double > & rectangle, const ::color::color & color)
   {

      if (!m_pgraphics)
      {

         return;

      }

      consult_fill_rectangle_log_switch(rectangle);

      ::rectangle_type < double > rectangleReach;

      if (!within_reach(rectangle, rectangleReach) || fills_no_pixel(color) || fill_opaque_pixels(rectangleReach, color))
      {

         return;

      }

      GpSolidFill * psolidfill = nullptr;

      GdipCreateSolidFill(argb(color), &psolidfill);

      if (!psolidfill)
      {

         return;

      }

      record(GdipFillRectangle(m_pgraphics, psolidfill, (REAL) rectangleReach.left, (REAL) rectangleReach.top, (REAL) rectangleReach.width(), (REAL) rectangleReach.height()));

      GdipDeleteBrush(psolidfill);

   }


   bool graphics::fills_no_pixel(const ::color::color & color)
   {

      CompositingMode ecompositing = CompositingModeSourceCopy;

      return color.m_uchAlpha == 0 && m_pgraphics && GdipGetCompositingMode(m_pgraphics, &ecompositing) == Ok && ecompositing == CompositingModeSourceOver;

   }


   bool graphics::fill_rectangle(const ::rectangle_type < double > & rectangle, ::draw2d::brush * pbrush)
   {

      if (::is_null(pbrush))
      {

         ::throw_plain_exception();

      }

      consult_fill_rectangle_log_switch(rectangle);

      ::rectangle_type < double > rectangleReach;

      if (!within_reach(rectangle, rectangleReach))
      {

         return false;

      }

      // Whole pixels: the edges are truncated, not rounded.
      INT x = (INT) rectangleReach.left;

      INT y = (INT) rectangleReach.top;

      INT cx = (INT) (rectangleReach.right - rectangleReach.left);

      INT cy = (INT) (rectangleReach.bottom - rectangleReach.top);

      if (pbrush->m_ebrush == ::draw2d::e_brush_solid && fill_opaque_pixels({ (double) x, (double) y, (double) x + cx, (double) y + cy }, pbrush->m_color))
      {

         return true;

      }

      auto iStatus = GdipFillRectangleI(m_pgraphics, native_of < GpBrush >(pbrush, this), x, y, cx, cy);

      if (iStatus != Ok)
      {

         record(iStatus);

         trace_warning_format("Gdiplus Failed to FillRectangle (%d, %d, %d, %d)", x, y, cx, cy);

      }

      return iStatus == Ok;

   }


   unsigned char * graphics::target_pixel(const ::point_type < double > & point)
   {

      int x = (int) point.x;

      int y = (int) point.y;

      if (::is_null(m_pimage) || !m_pimage->is_ok() || !m_pimage->is_inside(x, y))
      {

         return nullptr;

      }

      m_pimage->map();

      return (unsigned char *) m_pimage->pixel_address(x, y);

   }


   ::color::color graphics::set_pixel(const ::point_type < double > & point, const ::color::color & color)
   {

      auto pb = target_pixel(point);

      if (!pb)
      {

         fill_rectangle(::rectangle_type < double >{ point.x, point.y, point.x + 1.0, point.y + 1.0 }, color);

         return color;

      }

      unsigned int uMap = m_pimage->m_uChannelMap;

      unsigned int uAlpha = color.m_uchAlpha;

      pb[uMap & 0xff] = (unsigned char) (color.m_uchRed * uAlpha / 255);

      pb[(uMap >> 8) & 0xff] = (unsigned char) (color.m_uchGreen * uAlpha / 255);

      pb[(uMap >> 16) & 0xff] = (unsigned char) (color.m_uchBlue * uAlpha / 255);

      pb[(uMap >> 24) & 0xff] = (unsigned char) uAlpha;

      return color;

   }


   ::color::color graphics::get_pixel(const ::point_type < double > & point)
   {

      auto pb = target_pixel(point);

      if (!pb)
      {

         return ::color::color(0, 0, 0, 0);

      }

      return color_from_argb(unpremultiply_pixel(pb, unpremultiply_positions(m_pimage->m_uChannelMap)));

   }


   ::color::color graphics::blend_pixel(const ::point_type < double > & point, const ::color::color & color)
   {

      auto pb = target_pixel(point);

      if (!pb)
      {

         fill_rectangle(::rectangle_type < double >{ point.x, point.y, point.x + 1.0, point.y + 1.0 }, color);

         return color;

      }

      unsigned int uMap = m_pimage->m_uChannelMap;

      auto colorExisting = color_from_argb(unpremultiply_pixel(pb, unpremultiply_positions(uMap)));

      double g = color.m_uchAlpha / 255.0;

      unsigned int uAlpha = pb[(uMap >> 24) & 0xff];

      auto blend = [&](unsigned char uchExisting, unsigned char uchNew)
      {
         auto uBlended = (unsigned int) std::trunc(uchExisting * (1.0 - g) + uchNew * g);
         return (unsigned char) (uBlended * uAlpha / 255);
      };

      // The existing alpha is kept: blending onto transparency stays transparent.
      pb[uMap & 0xff] = blend(colorExisting.m_uchRed, color.m_uchRed);

      pb[(uMap >> 8) & 0xff] = blend(colorExisting.m_uchGreen, color.m_uchGreen);

      pb[(uMap >> 16) & 0xff] = blend(colorExisting.m_uchBlue, color.m_uchBlue);

      return color;

   }


   int graphics::start_page()
   {

      ::StartPage(m_hdcAttach);

      delete_surface();

      GpGraphics * pgraphics = nullptr;

      GdipCreateFromHDC(m_hdcAttach, &pgraphics);

      prepare_surface(pgraphics);

      // The page's surface is not the context's native data.
      m_osdata[0] = nullptr;

      return 1;

   }


   int graphics::end_page()
   {

      delete_surface();

      return ::EndPage(m_hdcAttach);

   }


   int graphics::abort_doc()
   {

      return ::AbortDoc(m_hdcAttach);

   }


   int graphics::end_doc()
   {

      return ::EndDoc(m_hdcAttach);

   }


   int graphics::save()
   {

      GraphicsState state = 0;

      record(GdipSaveGraphics(surface_or_throw(), &state));

      return (int) state;

   }


   bool graphics::restore(int iState)
   {

      record(GdipRestoreGraphics(surface_or_throw(), (GraphicsState) iState));

      return true;

   }


   int graphics::get_fill_mode()
   {

      return FillModeWinding;

   }


   void graphics::delete_surface()
   {

      if (!m_pgraphics)
      {

         return;

      }

      if (GdipDeleteGraphics(m_pgraphics) != Ok)
      {

         trace_information_format("graphics::DeleteDC : Failed to delete Gdiplus::Graphics");

      }

      m_pgraphics = nullptr;

      m_osdata[0] = nullptr;

   }


   void graphics::prepare_surface(::Gdiplus::GpGraphics * pgraphics)
   {

      m_pgraphics = pgraphics;

      if (pgraphics)
      {

         GdipSetPageUnit(pgraphics, UnitPixel);

      }

      set_text_rendering_hint(::draw2d::e_text_rendering_hint_system_default_b);

      set_smooth_mode(::draw2d::e_smooth_mode_antialias_8x8);

      m_osdata[0] = pgraphics;

   }


   ::Gdiplus::GpGraphics * graphics::surface_or_throw()
   {

      if (!m_pgraphics)
      {

         ::throw_plain_exception();

      }

      return m_pgraphics;

   }


   void graphics::record(int iStatus)
   {

      if (iStatus != Ok)
      {

         m_iStatus = iStatus;

      }

   }


} // namespace draw2d_gdiplus
